/*
 * Turns a Unibanco return file into rows of the host's grid. Each detail is sorted into a kind,
 * and the kind's layout says where every field stands, so one fill routine serves them all. The
 * reference number leads to the payment item or, for details with an account, possibly to a
 * transfer. The reader then adds the type, number and PROCESSAR flag, judges the answer from the
 * status and codes, and hands the row to the frame. Lines that are not details, kinds it does not
 * know and details without an item give no row.
 */
#include "src/returns/other_readers.h"
#include "src/returns/read_frame.h"
#include "src/returns/verdict.h"

#include "platform/records/positions.h"

#include <array>

namespace quira::returns {

namespace {

// Other stands for details of type 2 whose sub-kind has no layout. The reader counts them but
// makes no row.
enum class Kind { Type1, Account, NoAccount, Tax, Other };

using Span = records::Positions;

// What a detail of each kind gives, and where; a place left unset says what the
// column gets instead.
struct KindLayout {
    Span reference;
    Span fornecedor;
    Span banco;          // unset: the constant "409"
    Span agencia;        // unset: set empty
    Span digitoAgencia;  // unset: not set
    Span conta;          // unset: set empty
    Span digitoConta;    // unset: set empty
    Span valorDocumento, valorPagamento;
    std::array<Span, 5> codes;  // unset: set empty
    Span vencimento;
    DateOrder vencimentoOrder;
    Span testedDate;  // unset: always judged
    CampoTotalForm form;
};

// Shared by the account and tax layouts. The list jumps from 389 to 400, and its first entry is
// the one the reader tests for a rejection.
constexpr std::array<Span, 5> kStatusCodes = {{{384, 385}, {386, 387}, {388, 389}, {400, 401}, {402, 403}}};

// Positions of each kind of detail. The payment without an account carries its five
// codes one after another from 378, right behind the status code.
const KindLayout &layoutOf(Kind kind)
{
    // No codes are given, so IR1 to IR5 are set empty and the verdict rests on the status alone.
    static const KindLayout type1{.reference = {273, 282}, .fornecedor = {165, 194}, .banco = {215, 217},
                                  .agencia = {195, 198}, .conta = {199, 204}, .digitoConta = {205, 205},
                                  .valorDocumento = {405, 417}, .valorPagamento = {488, 500},
                                  .vencimento = {399, 404}, .vencimentoOrder = DateOrder::DayMonthYear,
                                  .testedDate = {378, 383}, .form = CampoTotalForm::AccountAndName};
    // Both amounts are read from the same place, so the document and paid values of these rows are
    // equal. The kind without an account and the tax kind do the same.
    static const KindLayout account{.reference = {79, 93}, .fornecedor = {106, 135}, .banco = {44, 47},
                                    .agencia = {48, 51}, .digitoAgencia = {324, 324}, .conta = {52, 61},
                                    .digitoConta = {325, 325}, .valorDocumento = {66, 78},
                                    .valorPagamento = {66, 78}, .codes = kStatusCodes, .vencimento = {253, 258},
                                    .vencimentoOrder = DateOrder::DayMonthYear, .testedDate = {351, 356},
                                    .form = CampoTotalForm::Account};
    static const KindLayout noAccount{
        .reference = {231, 245}, .fornecedor = {106, 135}, .banco = {44, 47}, .valorDocumento = {66, 78},
        .valorPagamento = {66, 78}, .codes = {{{378, 379}, {380, 381}, {382, 383}, {384, 385}, {386, 387}}},
        .vencimento = {253, 258}, .vencimentoOrder = DateOrder::DayMonthYear, .testedDate = {100, 105},
        .form = CampoTotalForm::Name};
    // The due date is year first here: "240315" is 15 March of year 24, where the other layouts
    // would take 24 as the day. With no tested date the answer is judged every time, and with no
    // bank place BANCO becomes "409".
    static const KindLayout tax{.reference = {357, 367}, .fornecedor = {13, 42}, .agencia = {2, 5},
                                .conta = {6, 11}, .digitoConta = {12, 12}, .valorDocumento = {66, 78},
                                .valorPagamento = {66, 78}, .codes = kStatusCodes, .vencimento = {351, 356},
                                .vencimentoOrder = DateOrder::YearMonthDay, .form = CampoTotalForm::NotSet};
    switch (kind) {
    case Kind::Type1:
        return type1;
    case Kind::Account:
        return account;
    case Kind::NoAccount:
        return noAccount;
    // Other would land here too, but the reader skips that kind before it asks for a layout.
    default:
        return tax;
    }
}

Kind kindOf(const QString &type, const QString &subKind)
{
    // The record type decides first, so the sub-kind of a type 1 detail has no effect.
    if (type == "1")
        return Kind::Type1;
    // The size test is needed because contains() also accepts an empty text and runs such as "12".
    // Sub-kind "5" is in none of the lists and ends as Other.
    if (QStringLiteral("0123478").contains(subKind) && subKind.size() == 1)
        return Kind::Account;
    if (subKind == "9")
        return Kind::NoAccount;
    if (subKind == "6")
        return Kind::Tax;
    return Kind::Other;
}

QString textAt(const RecordLine &line, Span span) { return line.text(span.from, span.to); }

// An unset place empties the column, which differs from not touching it: an untouched column keeps
// the value of the host's insert.
void setOrClear(ReturnRow &row, Column column, const RecordLine &line, Span span)
{
    if (!span.isSet())
        row.clear(column);
    else
        row.set(column, textAt(line, span));
}

// Fills everything the layout and the found item give. ID, PROCESSAR and the verdict columns are
// left to the reader. `today` goes into the conversion of the two-digit year.
ReturnRow fill(Kind kind, const RecordLine &line, const FoundItem &item, const QDate &today)
{
    const KindLayout &l = layoutOf(kind);
    ReturnRow row;
    row.set(Column::FORNECEDOR, textAt(line, l.fornecedor));
    row.set(Column::BANCO, !l.banco.isSet() ? QString("409") : textAt(line, l.banco));
    setOrClear(row, Column::AGENCIA, line, l.agencia);
    if (l.digitoAgencia.isSet())
        row.set(Column::DIGITO_AGENCIA, textAt(line, l.digitoAgencia));
    setOrClear(row, Column::CONTA_CORRENTE, line, l.conta);
    setOrClear(row, Column::DIGITO_CONTA_CORRENTE, line, l.digitoConta);
    row.set(Column::VALOR_DOCUMENTO,
            requireAmount(line, l.valorDocumento.from, l.valorDocumento.to).toDouble());
    row.set(Column::VALOR_PAGAMENTO,
            requireAmount(line, l.valorPagamento.from, l.valorPagamento.to).toDouble());
    for (int i = 0; i < 5; ++i)
        setOrClear(row, Column(int(Column::IR1) + i), line, l.codes[size_t(i)]);
    row.set(Column::DATA_VENCIMENTO,
            optionalDate(dateFromShortDigits(textAt(line, l.vencimento), l.vencimentoOrder, today)));
    row.campoTotal = l.form;
    // The tax layout carries no form of its own. Position 334 picks it: "1" gives Darf, "2" gives
    // Gps, and anything else leaves CAMPO_TOTAL unset.
    if (kind == Kind::Tax) {
        const QString taxKind = line.raw(334, 334);
        row.campoTotal = taxKind == "1" ? CampoTotalForm::Darf
                         : taxKind == "2" ? CampoTotalForm::Gps
                                          : CampoTotalForm::NotSet;
    }
    // The reference is shown as the file writes it, while the lookup uses the number parsed from
    // it.
    row.set(Column::NUMERO_PAGAMENTO, textAt(line, l.reference));
    // A default for payment items. The reader replaces it with "T" when the item turned out to be
    // a transfer.
    row.set(Column::TIPO, "D");
    row.set(Column::TIPO_DOCUMENTO, 0);
    row.clear(Column::FORMA_PAGAMENTO);
    // The title number comes from the item found in the database, not from the file.
    row.set(Column::NUMERO_TITULO, QString::number(item.numeroTitulo));
    row.set(Column::ID_TITULO_PAGAR_MODALIDADE, item.idTituloPagarModalidade);
    row.set(Column::CODIGO_BANCO, 409);
    return row;
}

// Used both for the loop and for the cut-file test, so a new detail type added here changes the
// two together.
bool isDetail(const RecordLine &line)
{
    const QString type = line.text(1, 1);
    return type == "1" || type == "2";
}

// Its remittance writes a transfer's number bare, as a payment to the company's own
// account: that account tells it from a title's item of the same number.
std::optional<FoundItem> identify(Kind kind, const RecordLine &line, double number, ItemLookup &lookup, bool &transfer)
{
    // Reset first, so the caller gets a definite answer on each way out.
    transfer = false;
    if (kind == Kind::Account) {
        const KindLayout &l = layoutOf(kind);
        const std::optional<FoundItem> own = lookup.transferItem(number);
        // The comparison is by number, so bank "0409", agency "0123" and account "0000045678" in
        // the file match "409", "123" and "45678" in the register. If the account differs, the
        // number is looked up below as an electronic item.
        if (own && own->destination.sameAs({textAt(line, l.banco), textAt(line, l.agencia), textAt(line, l.conta)})) {
            transfer = true;
            return own;
        }
    }
    return lookup.electronicItem(number);
}

} // namespace

void readUnibanco(ReturnScreen &screen, ItemLookup &lookup, const QDate &today)
{
    ReadFrame frame(screen, RecordShape{500, true});
    screen.setTipoConfirmacao(0);
    screen.setCaption(kCaptionPagamentos);
    // Its remittance's header reads "01REMESSA": our own items, never answered.
    if (!frame.atEnd() && frame.nextLine().raw(3, 9) == "REMESSA")
        frame.refuseRemittance();
    lookup.forBank(409);
    // Makes the lookup return confirmed items as well, so that confirmedBefore can tell a later
    // answer from a first one.
    lookup.findConfirmed(true);
    // Its records of types 1 and 2 are details: a file that ends in one, or in its
    // header, was cut.
    if (const qsizetype last = frame.lastRecord(); last == 0 || (last > 0 && isDetail(frame.lineAt(last))))
        frame.endsWithoutTrailer();
    while (!frame.atEnd()) {
        const RecordLine line = frame.nextLine();
        // The loop runs to the end of the file, so a trailer or any other record type is dropped
        // here, before it is counted.
        if (!isDetail(line))
            continue;
        const Kind kind = kindOf(line.text(1, 1), line.text(65, 65));
        // Taken before the kind and length checks, so details that are skipped below are
        // considered too.
        const int id = frame.consider();
        if (kind == Kind::Other)
            continue;
        if (frame.cutShort(line)) {
            frame.passOver();
            continue;
        }
        const KindLayout &l = layoutOf(kind);
        const auto number = referenceNumber(textAt(line, l.reference));
        bool transfer = false;
        // Without a readable reference no item is looked up. The next test then stops at the
        // missing item, which keeps *number from being read when it is empty.
        const std::optional<FoundItem> item = number ? identify(kind, line, *number, lookup, transfer) : std::nullopt;
        if (!item || frame.repeatsAnAnswer(transfer, *number))
            continue;

        ReturnRow row = fill(kind, line, *item, today);
        if (transfer)
            row.set(Column::TIPO, "T");
        row.set(Column::ID, id);
        const QString status = line.text(376, 377);
        // The accepted status depends on the kind: "17" or "22" for type 1, "52" for the rest.
        // PROCESSAR follows this status alone, while SITUACAO follows the verdict below.
        const bool processar = kind == Kind::Type1 ? (status == "17" || status == "22")
                                                   : status == "52";
        row.set(Column::PROCESSAR, processar ? 1 : 0);

        Verdict verdict = Verdict::None;
        // A tested date of zeros means no verdict yet, whatever the status and codes say.
        const bool judged = !l.testedDate.isSet() || !isAllZeros(textAt(line, l.testedDate));
        if (judged) {
            // A filled first code outweighs the status: an account detail with status "52" and
            // "07" at 384-385 is Rejected, and with that code empty it is Ok. With another status
            // and no code it stays None. Type 1 is left out because it has no code places to read.
            if (kind != Kind::Type1 && !textAt(line, l.codes[0]).isEmpty())
                verdict = Verdict::Rejected;
            else if (processar)
                verdict = Verdict::Ok;
        }
        verdict = frame.confirmedBefore(*item, verdict, row);
        // The due date doubles as the payment date of an OK row. fill reads it as optional, but
        // here it is required, so an OK with an unreadable date ends the read.
        const QString due = textAt(line, l.vencimento);
        applyVerdict(row, verdict, [&] {
            return requireDate(dateFromShortDigits(due, l.vencimentoOrder, today), due);
        });
        frame.addRow(row);
    }
    frame.finish(0, kCaptionPagamentos, true);
}

} // namespace quira::returns
