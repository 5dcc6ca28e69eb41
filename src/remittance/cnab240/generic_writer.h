#pragma once
// GeraPagamentoEletronicoCNAB240: the CNAB 240 supplier-payment file for a bank without a
// writer of its own, its code from the paying account and its layout versions and
// recording density from the bank register. Banks 41 (Banrisul) and 748 (Sicredi) get
// their own values in a few fields.

#include "src/remittance/cnab240/cnab240_writer.h"

namespace quira::remittance::cnab240 {

namespace generic_messages {
extern const QString bancoFornecedor;
extern const QString agencia;
extern const QString contaCompleta;
extern const QString carteira;
extern const QString codigoBarras;
extern const QString fatorVencimento;
extern const QString codigoIspb;
extern const QString numeroTitulo;
QString versaoArquivo(const QString &banco);
QString versaoLote(const QString &banco);
} // namespace generic_messages

// The segments each launch form gives in this file.
enum class GenericForm { Credit, Slip, Bill, Tax };
// The form of a launch form for the paying bank; nothing for a form the file has no
// records for.
std::optional<GenericForm> genericForm(const QString &modality, qint64 payingBank);
// Positions 14-16 of the lot header.
QString genericLotVersion(const QString &modality, qint64 payingBank, const Row &parameter);

class GenericWriter : public Cnab240Writer {
public:
    GenericWriter();
    void prepare(const Row *payment, const Row *parameter, const QDate &today, const QTime &now) override;
    void validate(const Row &item, ItemValidator &validator) override;
    ItemRecords itemRecords(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                            QStringList *negatives = nullptr) override;

private:
    qint64 payingBank() const;
    QString bankCode() const override;

    // What the account's register says for the whole run.
    struct Account {
        qint64 payingBank = 0;
        QString banco;                // CODIGO_BANCO as the messages name it
        bool fileVersionMissing = false;
        bool lotVersionMissing = false;
        TailRules tail;
    };
    Account m_account;
};

namespace generic {
const Cnab240Table &fileHeader();
const Cnab240Table &lotHeader();
const Cnab240Table &segmentA();
const Cnab240Table &segmentB();
const Cnab240Table &segmentJ();
const Cnab240Table &segmentJ52();
const Cnab240Table &segmentO();
const Cnab240Table &segmentW();
const Cnab240Table &segmentN(const QString &modality);
const Cnab240Table &lotTrailer();
const Cnab240Table &fileTrailer();
} // namespace generic

// GeraPagamentoEletronicoCNAB240 over the host's contexts.
RunResult GeraPagamentoEletronicoCNAB240(RunEnvironment &env);

} // namespace quira::remittance::cnab240
