/*
 * Checks payment items and chooses the records each one gives in a CNAB 240 file whose bank is
 * known only from the register. prepare() has to run first, because it condenses the register row
 * into m_account, which validate() and itemRecords() read for the rest of the run. Both go by
 * genericForm(), which sorts launch forms into credits, slips, bills and taxes, so validation can
 * already tell that an item would give no records. The layouts themselves are the tables in the
 * generic namespace: the constructor hands the headers and trailers to the base writer, and
 * itemRecords() adds the segments.
 */
#include "src/remittance/cnab240/generic_writer.h"

#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/fields.h"

namespace quira::remittance::cnab240 {

namespace generic_messages {
const QString bancoFornecedor = QStringLiteral("Código banco fornecedor incorreto!");
const QString agencia = QStringLiteral("Verifique a Agencia e dígito da Agência!");
const QString contaCompleta =
    QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
const QString carteira =
    QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
const QString codigoBarras =
    QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
const QString fatorVencimento = QStringLiteral(
    "O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
const QString codigoIspb = QStringLiteral(
    "O campo \"Código ISPB\" Identificação do Banco no SPB  não pode ser zero, para títulos com modalidade "
    "pagamento 41!");
const QString numeroTitulo = QStringLiteral(
    "Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
QString versaoArquivo(const QString &banco)
{
    return QStringLiteral("Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão "
                          "preenchidos corretamente no Cadastro do Banco %1")
        .arg(banco);
}
QString versaoLote(const QString &banco)
{
    return QStringLiteral("O campo \"Versão Layout Lote\" não está preenchido corretamente no Cadastro do Banco %1")
        .arg(banco);
}
} // namespace generic_messages

using namespace generic_messages;

// Narrower than the lists in genericLotVersion(): form 02, for one, has a lot version but no form
// here, so itemRecords() returns nothing for it. Form 10 counts as a credit for bank 748 alone.
std::optional<GenericForm> genericForm(const QString &modality, qint64 payingBank)
{
    if (isOneOf(modality, {"01", "03", "05", "41", "43"}) || (modality == QLatin1String("10") && payingBank == 748))
        return GenericForm::Credit;
    if (isOneOf(modality, {"30", "31"}))
        return GenericForm::Slip;
    if (modality == QLatin1String("11"))
        return GenericForm::Bill;
    if (isOneOf(modality, {"16", "17", "18"}))
        return GenericForm::Tax;
    return std::nullopt;
}

QString genericLotVersion(const QString &modality, qint64 payingBank, const Row &parameter)
{
    // Tested before the forms, so for Sicredi the register's lot version holds whatever the launch
    // form, and the fixed versions below are never reached.
    if (payingBank == 748)
        return CompletaZeros(parameter.text(QStringLiteral("VERSAO_LEIAUTE_LOTE_PAGFOR")), 3);
    // Bank 41 takes its credit lots' version from the register's file version, zero-filled to
    // three places ("30" gives "030"); its slip, bill and tax lots use the same constants as other
    // banks.
    if (isOneOf(modality, {"01", "02", "03", "05", "41", "43", "44", "45", "47"}))
        return payingBank == 41 ? CompletaZeros(parameter.text(QStringLiteral("VERSAO_LEIAUTE_ARQUIVO_PAGFOR")), 3)
                                : QStringLiteral("045");
    if (isOneOf(modality, {"30", "31"}))
        return QStringLiteral("040");
    if (isOneOf(modality, {"11", "16", "17", "18", "21", "22", "23", "24"}))
        return QStringLiteral("012");
    return {};
}

qint64 GenericWriter::payingBank() const
{
    // Without a register row the bank is 0, and bankCode() then gives "000".
    return m_parameter ? m_parameter->integer(QStringLiteral("CODIGO_BANCO")) : 0;
}

QString GenericWriter::bankCode() const
{
    return CompletaZeros(QString::number(payingBank()), 3);
}

// Nothing here returns early, so one item can gather several messages. The tests on the register
// and on the paying bank read m_account and mean nothing before prepare() has run.
void GenericWriter::validate(const Row &item, ItemValidator &v)
{
    const bool title = titleItem(item);
    const QString m = item.text(QStringLiteral("MODALIDADE_PAGAMENTO"));
    // payeeBank refers to this member buffer rather than to a copy. Refilling m_readPayeeBank
    // further down would change the value under the tests that still use it.
    item.textInto(columnName("CODIGO_BANCO_FORNECEDOR"), m_readPayeeBank);
    const QString &payeeBank = m_readPayeeBank;
    if (title)
        v.titleTests(item);
    v.commonModality(item, m);
    if (isOneOf(m, {"01", "03", "05", "41", "43", "30", "31"}) && isBlank(payeeBank))
        v.log(item, bancoFornecedor);
    // Form 02 needs only the agency and its digit; the forms in the next test need the account and
    // its digit as well.
    if (isCode(m, "02") && (blank(item, "CODIGO_AGENCIA_FORNECEDOR") || blank(item, "DIGITO_AGENCIA_FORNECEDOR")))
        v.log(item, agencia);
    if (isOneOf(m, {"01", "03", "05", "41", "43"})
        && (blank(item, "CODIGO_AGENCIA_FORNECEDOR") || blank(item, "DIGITO_AGENCIA_FORNECEDOR")
            || blank(item, "CONTA_CORRENTE") || blank(item, "DIGITO_CONTA_CORRENTE")))
        v.log(item, contaCompleta);
    if (isCode(m, "31")) {
        const bool bradesco = item.integer(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) == 237;
        if (bradesco && blank(item, "CARTEIRA"))
            v.log(item, carteira);
        // The slip's own number is looked for in NOSSO_NUMERO when the payee's bank is 237 and in
        // CAMPO_LIVRE otherwise. Fewer than five characters counts as a misread code: "1234" is
        // logged, "12345" passes.
        const QString ownNumber = isCode(payeeBank, "237") ? item.text(QStringLiteral("NOSSO_NUMERO"))
                                                           : item.text(QStringLiteral("CAMPO_LIVRE"));
        if (ownNumber.size() < 5 || blank(item, "DIGITO_CODIGO_BARRA") || blank(item, "CODIGO_INDICE"))
            v.log(item, codigoBarras);
        if (blank(item, "FATOR_VENCIMENTO"))
            v.log(item, fatorVencimento);
    }
    if (m_parameter) {
        // Asked of Sicredi alone because its segment B is the only one in this file that states
        // CODIGO_ISPB.
        if (m_account.payingBank == 748 && isCode(m, "41") && blank(item, "CODIGO_ISPB"))
            v.log(item, codigoIspb);
    }
    if (title && isCode(m, "01") && isOneOf(item.text(QStringLiteral("TIPO_DOCUMENTO")), {"01", "03"})
        && !titleNumberIsNumeric(item))
        v.log(item, numeroTitulo);
    if (m_parameter) {
        // The gaps were found once in prepare(), but they are logged against the item, so every
        // item validated in the run repeats them.
        if (m_account.fileVersionMissing)
            v.log(item, versaoArquivo(m_account.banco));
        if (m_account.lotVersionMissing)
            v.log(item, versaoLote(m_account.banco));
    }
    validateTail(item, v, m, genericForm(m, m_account.payingBank).has_value(), m_account.tail);
}

// The base class goes first because payingBank() and bankCode() read m_parameter, not the
// argument. The account is filled in a fresh local and then moved over the member, so nothing
// survives from an earlier run; without a register row, both "missing" flags stay false.
void GenericWriter::prepare(const Row *payment, const Row *parameter, const QDate &today, const QTime &now)
{
    Cnab240Writer::prepare(payment, parameter, today, now);
    Account a;
    a.payingBank = payingBank();
    if (parameter) {
        a.banco = parameter->text(QStringLiteral("CODIGO_BANCO"));
        // Not trimmed: the register holds blanks where a version was cleared.
        a.fileVersionMissing = parameter->text(QStringLiteral("VERSAO_LEIAUTE_ARQUIVO_PAGFOR")).isEmpty()
            || parameter->text(QStringLiteral("DENSIDADE_GRAVACAO_PAGFOR")).isEmpty();
        // Only bank 748 is tested, as genericLotVersion() reads this column for no other. Trimming
        // makes a column of blanks count as missing.
        a.lotVersionMissing = a.payingBank == 748
            && parameter->text(QStringLiteral("VERSAO_LEIAUTE_LOTE_PAGFOR")).trimmed().isEmpty();
    }
    a.tail = {QStringLiteral("banco %1").arg(bankCode()), false, false};
    m_account = std::move(a);
}

// The form comes from the lot's launch form, not from the item's own column. A form without
// records gives an empty result before any builder is made.
ItemRecords GenericWriter::itemRecords(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                                       QStringList *negatives)
{
    const std::optional<GenericForm> form = genericForm(lot.modalidade, m_account.payingBank);
    if (!form)
        return {};
    // Only the slip's segment J states the charges and the document's value.
    ItemBuilder b = summedBuilder(lot, item, firstSequence, overflows, negatives, *form == GenericForm::Slip);
    switch (*form) {
    // The order of the add() calls is the order of the records, so segment B has to follow the A
    // it completes, as J-52 follows J below.
    case GenericForm::Credit:
        b.add(generic::segmentA());
        b.add(generic::segmentB());
        break;
    case GenericForm::Slip:
        b.add(generic::segmentJ());
        b.add(generic::segmentJ52());
        break;
    case GenericForm::Bill:
        b.add(generic::segmentO());
        // Segment W completes the segment O just added and is written only when the item is marked
        // with 1 as an FGTS payment.
        if (item.integer(QStringLiteral("PAGAMENTO_FGTS")) == 1)
            b.add(generic::segmentW());
        break;
    case GenericForm::Tax:
        b.add(generic::segmentN(lot.modalidade));
        break;
    }
    return b.out;
}

// The accessors are passed as functions and not called here, so each table is still built on first
// use. Their order is fixed: file header, lot header, lot trailer, file trailer.
GenericWriter::GenericWriter()
    : Cnab240Writer({generic::fileHeader, generic::lotHeader, generic::lotTrailer, generic::fileTrailer})
{
}

RunResult GeraPagamentoEletronicoCNAB240(RunEnvironment &env)
{
    return runCnab240<GenericWriter>(env);
}

} // namespace quira::remittance::cnab240
