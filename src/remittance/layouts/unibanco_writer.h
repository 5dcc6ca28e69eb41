#pragma once
// GeraPagamentoEletronicoUnibanco: the bank's "CONTAS A PAGAR" file of 320-character
// records: a header, a type "1" detail for the settlement of the bank's own slips, a
// type "2" detail with its payee, identification, modality and tail blocks and an
// 18-digit control value for every other modality, and a trailer.

#include "src/remittance/layouts/layout_writer.h"

namespace quira::remittance::layouts {

namespace unibanco {

// One of the nine modalities the file takes and the blocks of its detail; the
// settlement of the bank's own slips ("30") has a detail of its own and no blocks.
struct Modality {
    const char *code;
    const LayoutTable *(*payee)();           // B, positions 13-50
    const LayoutTable *(*identification)();  // C, 68-82
    const char *nameColumn;                  // 95-124
    const LayoutTable *(*block)();           // D, 125-262
    const LayoutTable *(*tail)();            // E, 281-314
};
const Modality *modality(const QString &code);

const LayoutTable &header();
const LayoutTable &settlement();  // type "1"
const LayoutTable &payment();     // type "2"
const LayoutTable &trailer();

// The control value of a type "2" detail: (payee + amount) x operation, the three
// operands as the detail writes them (positions 33-50 with blanks read as zeros, 55-67
// and 53); R written with 20 digits, less its first and last. Throws when an operand
// is not a number.
QString controlValue(const QString &payee, const QString &amount, const QString &operation);
// The detail with its control value in 263-280.
QString withControlValue(QString detail);

} // namespace unibanco

namespace unibanco_messages {
QString banco409(const QString &descricao);
QString docOuTed(const QString &descricao);
extern const QString numeroOc;
extern const QString nossoNumero;
extern const QString campoLivre25;
extern const QString cobrancaSemRegistro;
extern const QString bancoFavorecido;
extern const QString digitoCodigoBarra;
extern const QString fatorVencimento;
extern const QString campoLivre;
extern const QString valorDocumento;
QString somenteNumeros(const QString &campo, const QString &titulo);
} // namespace unibanco_messages

class UnibancoWriter : public LayoutWriter {
public:
    RunPolicy policy() const override;
    void validate(const Row &item, ItemValidator &v) override;

protected:
    const LayoutTable *headerTable() const override { return &unibanco::header(); }
    const LayoutTable *detailTable(const LayoutRecord &r) const override;
    const LayoutTable &trailerTable() const override { return unibanco::trailer(); }
    AdjustmentRules adjustmentRules() const override;
    QString bankName() const override { return QStringLiteral("Unibanco"); }
    bool countsFrame() const override { return true; }
    QString detail(const LayoutTable &table, const LayoutRecord &r) const override;
    bool recordRules(const LayoutRecord &r, ItemValidator &v) override;
};

RunResult GeraPagamentoEletronicoUnibanco(RunEnvironment &env);

} // namespace quira::remittance::layouts
