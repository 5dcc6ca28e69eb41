/*
 * Checks the payment items of an Itaú file and turns each into its CNAB 240 segments. One table
 * ties a modality code to a form, which picks the segments, and to a marker, which picks the form
 * of the lot trailer. While the items of a lot are written, the writer gathers the tax sums and
 * the marker, and base() copies them into the records made from it. The lot header therefore has
 * to come before the lot's items, as it clears the sums, and the trailer after them.
 */
#include "src/remittance/cnab240/itau_writer.h"

#include "src/remittance/fields.h"
#include "src/remittance/pix_payment.h"

namespace quira::remittance::cnab240 {

namespace {
// A tax code needs more than its entry here: segmentN and taxAmounts choose by the code itself and
// would treat an unknown one as a vehicle tax without discount.
const ItauModality kModalities[] = {
    {"01", ItauForm::Credit, "AB"},      {"02", ItauForm::Credit, "AB"},
    {"03", ItauForm::Credit, "AB"},      {"05", ItauForm::Credit, "AB"},
    {"06", ItauForm::Credit, "AB"},      {"07", ItauForm::Credit, "AB"},
    {"10", ItauForm::Credit, "AB"},      {"41", ItauForm::Credit, "AB"},
    {"43", ItauForm::Credit, "AB"},      {"60", ItauForm::Credit, "AB"},
    {"45", ItauForm::PixTransfer, "AB"}, {"47", ItauForm::PixQrCode, "J52"},
    {"13", ItauForm::Bill, "O"},         {"19", ItauForm::Bill, "O"},
    {"28", ItauForm::Bill, "O"},         {"30", ItauForm::Slip, "J52"},
    {"31", ItauForm::Slip, "J52"},       {"16", ItauForm::Tax, "N2"},
    {"17", ItauForm::Tax, "N1"},         {"18", ItauForm::Tax, "N3"},
    {"22", ItauForm::Tax, "N5"},         {"25", ItauForm::Tax, "N_IPVA_DPVAT"},
    {"27", ItauForm::Tax, "N_IPVA_DPVAT"},
    // GNRE and the taxes with a bar code: a segment O, as a utility bill.
    {"91", ItauForm::Bill, "O"},
};

const AdjustmentRules kItauAdjustment{true, false};
} // namespace

const ItauModality *itauModality(const QString &code)
{
    return launchFormOf(kModalities, code);
}

const char *itauLotLayout(const QString &modality)
{
    const ItauModality *m = itauModality(modality);
    // A code missing from the table gives a null entry and so falls to "040" with the credits and
    // Pix transfers.
    if (m && m->form != ItauForm::Credit && m->form != ItauForm::PixTransfer)
        return "030";
    return "040";
}

namespace itau_messages {
const QString modalidadeLancamento =
    QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
const QString linhaDigitavel =
    QStringLiteral("\"Pagamento\" obriga que seja informado a linha digitável do boleto!");
QString modalidadeNaoAceita(const QString &code)
{
    return run_messages::modalidadeNaoAceita(code, QStringLiteral("Itaú"));
}
} // namespace itau_messages

using namespace itau_messages;

// The way the running state of the writer reaches the tables, which see nothing but the record.
Cnab240Record ItauWriter::base() const
{
    Cnab240Record r = Cnab240Writer::base();
    r.marker = m_marker;
    r.lotPrincipal = m_lotPrincipal;
    r.lotOthers = m_lotOthers;
    r.lotCharges = m_lotCharges;
    return r;
}

void ItauWriter::validate(const Row &item, ItemValidator &v)
{
    const QString m = item.text(QStringLiteral("MODALIDADE_PAGAMENTO"));
    const bool title = titleAndModalityRules(item, m, v);
    checkPixQrCode(item, m, v);
    checkPixTransfer(item, m, v);
    validateTail(item, v, m, itauModality(m) != nullptr, {QStringLiteral("Itaú"), title, true});
}

void ItauWriter::validateBatch(Cursor &items, ItemValidator &v) { checkPixFileApart(items, v); }

LotFrame ItauWriter::lotFrame() const
{
    LotFrame frame;
    // Goes together with the sequenceStep of 0 in itemRecords: a slip that is item 5 of its lot
    // writes J, J-52 and B all with number 5, and the next item gets 6.
    frame.sequencePerItem = true;
    return frame;
}

bool titleAndModalityRules(const Row &item, const QString &modality, ItemValidator &v)
{
    const bool title = titleItem(item);
    if (title) {
        v.titleTests(item);
        const QStringView code = QStringView(modality).trimmed();
        // A failed test does not end the checks, so one item can log several messages. An empty
        // code matches none of the bill codes below and skips the typed line test.
        if (code.isEmpty())
            v.log(item, modalidadeLancamento);
        if (blankColumn(item, columnName("FINALIDADE_DOC")))
            v.log(item, run_messages::tipoServico);
        if (isOneOf(code, {"13", "19", "28", "91"}) && blankColumn(item, columnName("LINHA_DIGITAVEL_BOLETO")))
            v.log(item, linhaDigitavel);
    }
    v.commonModality(item, modality);
    return title;
}

ItemRecords ItauWriter::itemRecords(const Lot &lot, const Row &item, int firstSequence,
                                    Overflows *overflows, QStringList *negatives)
{
    // Every item of a lot asks the same: the last lot's answer is kept.
    if (m_lotModalityCode.isNull() || m_lotModalityCode != lot.modalidade) {
        m_lotModalityCode = lot.modalidade;
        // A null answer is kept too, so a code without an entry is not looked up again for each
        // item of its lot.
        m_lotModality = itauModality(m_lotModalityCode);
    }
    const ItauModality *modality = m_lotModality;
    // No records make writeLots pass over the item: it takes no number and adds nothing to the
    // sums.
    if (!modality)
        return {};
    ItemBuilder b = adjustedBuilder(lot, item, firstSequence, overflows, negatives, kItauAdjustment);
    // Every record of a payment carries its number: the J-52 and the B complete their A,
    // J or N.
    b.sequenceStep = 0;
    Cnab240Record &r = b.r;
    switch (modality->form) {
    case ItauForm::Credit:
    case ItauForm::PixTransfer:
        b.add(itau::segmentA(r));
        b.add(itau::segmentB(r));
        break;
    case ItauForm::PixQrCode:
        // Paid as a slip whose code is the QR code's: its amount is stated once, in J.
        b.add(itau::segmentJ(r));
        b.add(itau::segmentJ52(r));
        b.add(itau::segmentJ52Pix());
        break;
    case ItauForm::Bill:
        b.add(itau::segmentO());
        break;
    case ItauForm::Slip:
        b.add(itau::segmentJ(r));
        b.add(itau::segmentJ52(r));
        b.add(itau::segmentB(r));
        break;
    case ItauForm::Tax: {
        b.add(itau::segmentN(r));
        b.add(itau::segmentBTax(r));
        // A call that collects overflows leaves the lot sums and the marker alone. Without this
        // test, an item run once to collect them and once to be written would count twice in the
        // trailer.
        if (!overflows) {
            const itau::TaxAmounts amounts = itau::taxAmounts(r);
            m_lotPrincipal += amounts.principal;
            m_lotOthers += amounts.others;
            m_lotCharges += amounts.charges;
        }
        break;
    }
    }
    if (!overflows && m_marker != QLatin1String(modality->marker))
        m_marker = QString::fromLatin1(modality->marker);
    return b.out;
}

namespace {
// The A form of the lot trailer; lotTrailerTable gives each lot the form its segment
// marker calls for.
const Cnab240Table &anyLotTrailer()
{
    Cnab240Record r;
    return itau::lotTrailer(r);
}
} // namespace

ItauWriter::ItauWriter() : Cnab240Writer({itau::fileHeader, itau::lotHeader, anyLotTrailer, itau::fileTrailer}) {}

const Cnab240Table &ItauWriter::lotTrailerTable(const Cnab240Record &r) const { return itau::lotTrailer(r); }

QString ItauWriter::lotHeader(WriteContext &context, const Lot &lot)
{
    // Cleared before any item of the lot is added. This relies on lotFrame leaving
    // lotHeaderWithFirstItem off: with it on, writeLots asks for the first item's records before
    // the header, and that item's amounts would be lost here.
    m_lotPrincipal = {};
    m_lotOthers = {};
    m_lotCharges = {};
    return Cnab240Writer::lotHeader(context, lot);
}

RunResult GeraPagamentoEletronicoItau(RunEnvironment &env)
{
    return runCnab240<ItauWriter>(env);
}

} // namespace quira::remittance::cnab240
