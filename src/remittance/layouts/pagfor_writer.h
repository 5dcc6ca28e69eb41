#pragma once
// GeraPagamentoEletronicoBradesco and GeraPagamentoEletronicoBradescoV2: the Bradesco
// PAG-FOR supplier-payment file of 500-character records, header "0", one detail "1"
// an item, trailer "9". The first version names the payee a modality row gives in the
// detail; the second always the supplier.

#include "src/remittance/layouts/layout_writer.h"

namespace quira::remittance::layouts {

namespace pagfor {
// The modalities the file has a detail for.
bool takes(const QString &modality);
const LayoutTable &header();
// The detail whose identification block names the payee of the modality row when
// `payeeForm` and the row has one, else the supplier.
const LayoutTable &detail(bool payeeForm);
const LayoutTable &trailer();
} // namespace pagfor

namespace pagfor_messages {
extern const QString bancoFornecedor;
extern const QString agenciaConta;
extern const QString agencia;
extern const QString agenciaContaSemDigitoAgencia;
extern const QString carteira;
extern const QString nossoNumero;
extern const QString numeroTitulo;
extern const QString codigoBarras;
extern const QString fatorVencimento;
extern const QString gateV1;
// The bank issues a cheque order only to a payee whose address and postal code it is given.
QString enderecoChequeOp(const QString &titulo);
} // namespace pagfor_messages

class PagforWriter : public LayoutWriter {
public:
    explicit PagforWriter(bool payeeForm) : m_payeeForm(payeeForm) {}
    RunPolicy policy() const override;
    void validate(const Row &item, ItemValidator &v) override;

protected:
    const LayoutTable *headerTable() const override { return &pagfor::header(); }
    const LayoutTable *detailTable(const LayoutRecord &r) const override;
    const LayoutTable &trailerTable() const override { return pagfor::trailer(); }
    QString bankName() const override { return QStringLiteral("Bradesco PAGFOR"); }
    // The bank's micro-to-micro transmission reads the byte 1A after the trailer as the
    // file's end.
    bool endOfFileMark() const override { return true; }

private:
    bool m_payeeForm;
};

// Over the host's contexts.
RunResult GeraPagamentoEletronicoBradesco(RunEnvironment &env);
RunResult GeraPagamentoEletronicoBradescoV2(RunEnvironment &env);

} // namespace quira::remittance::layouts
