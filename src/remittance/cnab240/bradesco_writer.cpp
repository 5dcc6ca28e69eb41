/*
 * Checks rows for payment through Bradesco and turns each one into its CNAB 240 detail records.
 * bradescoLotKind is the shared map: itemRecords chooses the segments by its form, the lot header
 * takes its layout version from it, and validate tells validateTail whether it knows the launch
 * form. A launch form added there therefore also needs its case in the switch of itemRecords. The
 * writer's constructor hands the file and lot tables to the base class, and the entry function at
 * the end runs the writer through runCnab240.
 */
#include "src/remittance/cnab240/bradesco_writer.h"

#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/cnab240/generic_writer.h"
#include "src/remittance/pix_payment.h"

namespace quira::remittance::cnab240 {

namespace bradesco_messages {
// Logged for the TED forms 03, 41, 43 and 44, of which validate asks the agency, the account and
// the account's digit but not the agency's digit.
const QString contaSemDigitoAgencia = QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!");
const QString nossoNumero =
    QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
} // namespace bradesco_messages

using namespace bradesco_messages;
using namespace generic_messages;

std::optional<BradescoLotKind> bradescoLotKind(const QString &modality)
{
    if (isOneOf(modality, {"01", "02", "03", "41", "43", "44"}))
        return BradescoLotKind{BradescoForm::Credit, "045"};
    // A transfer goes as a credit, a QR code as a slip, each in its lot's layout.
    if (modality == QLatin1String("45"))
        return BradescoLotKind{BradescoForm::PixTransfer, "045"};
    if (modality == QLatin1String("47"))
        return BradescoLotKind{BradescoForm::PixQrCode, "040"};
    if (isOneOf(modality, {"30", "31"}))
        return BradescoLotKind{BradescoForm::Slip, "040"};
    if (modality == QLatin1String("11"))
        return BradescoLotKind{BradescoForm::Bill, "012"};
    if (isOneOf(modality, {"16", "17", "18", "21", "22", "23", "24"}))
        return BradescoLotKind{BradescoForm::Tax, "012"};
    return std::nullopt;
}

// The order of the tests matters: Pix is settled before the payee's bank, so form 45 to bank 237
// gives "009", not "000". Form 03 gives "000" to bank 237 and "018" to bank 341; forms 01 and 02
// end at "000" for whatever bank.
QString bradescoClearingCode(qint64 payeeBank, const QString &modality)
{
    if (isOneOf(modality, {"45", "47"}))
        return QStringLiteral("009");
    if (payeeBank == 237)
        return QStringLiteral("000");
    // Launch form 03 is a TED at this bank, which has given up DOCs and their clearing.
    if (isOneOf(modality, {"03", "41", "43", "44"}))
        return QStringLiteral("018");
    return QStringLiteral("000");
}

// The tests don't stop at the first failure, so one row can log several messages: a form 03 row
// with neither bank nor agency logs both bancoFornecedor and contaSemDigitoAgencia.
void BradescoWriter::validate(const Row &item, ItemValidator &v)
{
    const bool title = titleItem(item);
    const QString m = item.text(QStringLiteral("MODALIDADE_PAGAMENTO"));
    // The text is read into a member and payeeBank is only a reference to it, so a second read
    // into that member further down would change what the later tests see.
    item.textInto(columnName("CODIGO_BANCO_FORNECEDOR"), m_readPayeeBank);
    const QString &payeeBank = m_readPayeeBank;
    const bool slip = isCode(m, "31");
    // Only a slip asks whose account the payee holds.
    const bool bradescoPayee = slip && item.integer(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) == 237;
    // The payee's account is asked of these launch forms only.
    const bool account = bradescoPayee || isOneOf(m, {"01", "02", "03", "05", "41", "43", "44"});
    // Each of these three flags stays false when the launch form asks for no account, so the tests
    // below need not repeat that condition.
    const bool noAgency = account && blank(item, "CODIGO_AGENCIA_FORNECEDOR");
    const bool noAccount = account && (blank(item, "CONTA_CORRENTE") || blank(item, "DIGITO_CONTA_CORRENTE"));
    // Kept apart from noAgency because the TED forms accept a row without the agency's digit,
    // while 01, 02, 05 and a slip of bank 237 don't.
    const bool noAgencyDigit = account && blank(item, "DIGITO_AGENCIA_FORNECEDOR");
    if (title)
        v.titleTests(item);
    v.commonModality(item, m);
    if (isOneOf(m, {"03", "41", "43", "44", "31"}) && isBlank(payeeBank))
        v.log(item, bancoFornecedor);
    if (bradescoPayee && (noAgency || noAgencyDigit || noAccount))
        v.log(item, contaCompleta);
    if (isCode(m, "02") && (noAgency || noAgencyDigit))
        v.log(item, agencia);
    if (isOneOf(m, {"01", "05"}) && (noAgency || noAgencyDigit || noAccount))
        v.log(item, contaCompleta);
    if (isOneOf(m, {"03", "41", "43", "44"}) && (noAgency || noAccount))
        v.log(item, contaSemDigitoAgencia);
    if (bradescoPayee && blank(item, "CARTEIRA"))
        v.log(item, carteira);
    if (bradescoPayee && blank(item, "NOSSO_NUMERO"))
        v.log(item, nossoNumero);
    if (title && isCode(m, "01") && isOneOf(item.text(QStringLiteral("TIPO_DOCUMENTO")), {"01", "03"})
        && !titleNumberIsNumeric(item))
        v.log(item, numeroTitulo);
    if (slip) {
        // A slip of bank 237 is judged by its NOSSO_NUMERO, one of another bank by its
        // CAMPO_LIVRE. Spaces at the ends don't count towards the five characters: " 1234 " has
        // four and is logged.
        const char *ownNumber = isCode(payeeBank, "237") ? "NOSSO_NUMERO" : "CAMPO_LIVRE";
        if (item.text(columnName(ownNumber)).trimmed().size() < 5 || blank(item, "DIGITO_CODIGO_BARRA")
            || blank(item, "CODIGO_INDICE"))
            v.log(item, codigoBarras);
        if (blank(item, "FATOR_VENCIMENTO"))
            v.log(item, fatorVencimento);
    }
    checkPixQrCode(item, m, v);
    checkPixTransfer(item, m, v);
    validateTail(item, v, m, bradescoLotKind(m).has_value(), {QStringLiteral("Bradesco"), false, true});
}

void BradescoWriter::validateBatch(Cursor &items, ItemValidator &v) { checkPixFileApart(items, v); }

// The kind comes from the lot's launch form, and a form without one yields no records. Records
// stand in the output in the order of the add calls, so each case lists its segments in file
// order.
ItemRecords BradescoWriter::itemRecords(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                                        QStringList *negatives)
{
    const std::optional<BradescoLotKind> kind = bradescoLotKind(lot.modalidade);
    if (!kind)
        return {};
    // Only a slip's segment J (a Pix one too) states the charges and the document's value.
    const bool slip = kind->form == BradescoForm::Slip || kind->form == BradescoForm::PixQrCode;
    ItemBuilder b = summedBuilder(lot, item, firstSequence, overflows, negatives, slip);
    switch (kind->form) {
    case BradescoForm::Credit:
    case BradescoForm::PixTransfer: {
        const bool pix = kind->form == BradescoForm::PixTransfer;
        // Must be set before segment A is added: its clearing code, TED purpose and account kind
        // are all worked out from itemModality.
        b.r.itemModality = item.text(QStringLiteral("MODALIDADE_PAGAMENTO"));
        // The key's kind is looked at only for a Pix transfer; a plain credit passes false and
        // gets the credit table.
        b.add(bradesco::segmentA(pix, pix && isPixByAccountDetails(item)));
        b.add(bradesco::segmentB(pix));
        break;
    }
    case BradescoForm::PixQrCode:
        b.add(bradesco::segmentJ(true));
        b.add(bradesco::segmentJ52(lot.modalidade));
        break;
    case BradescoForm::Slip:
        b.add(bradesco::segmentJ(false));
        b.add(bradesco::segmentJ52(lot.modalidade));
        break;
    case BradescoForm::Bill:
        b.add(bradesco::segmentO());
        // Segment W accompanies segment O only for a bill marked as FGTS; other bills are a single
        // O record.
        if (item.integer(QStringLiteral("PAGAMENTO_FGTS")) == 1)
            b.add(bradesco::segmentW());
        break;
    case BradescoForm::Tax:
        b.add(bradesco::segmentN(lot.modalidade));
        break;
    }
    return b.out;
}

// The functions themselves are passed, not their results, so each table is built when it is first
// asked for.
BradescoWriter::BradescoWriter()
    : Cnab240Writer({bradesco::fileHeader, bradesco::lotHeader, bradesco::lotTrailer, bradesco::fileTrailer})
{
}

RunResult GeraPagamentoEletronicoBradescoCNAB240(RunEnvironment &env)
{
    return runCnab240<BradescoWriter>(env);
}

} // namespace quira::remittance::cnab240
