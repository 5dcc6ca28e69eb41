#include "src/remittance/cnab240/itau_writer.h"

#include "src/remittance/fields.h"

#include "platform/rtl/clock.h"

#include <stdexcept>

namespace quira::remittance::cnab240 {

namespace {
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
};

const AdjustmentRules kItauAdjustment{true, false};
} // namespace

const ItauModality *itauModality(const QString &code)
{
    for (const auto &m : kModalities)
        if (code == QLatin1String(m.code))
            return &m;
    return nullptr;
}

namespace itau_messages {
const QString modalidadeLancamento =
    QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
const QString tipoServico = QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!");
const QString linhaDigitavel =
    QStringLiteral("\"Pagamento\" obriga que seja informado a linha digitável do boleto!");
const QString receitaBruta =
    QStringLiteral("DARF Simples obriga que seja informada a receita bruta acumulada!");
QString modalidadeNaoAceita(const QString &code)
{
    return QStringLiteral("Modalidade de pagamento %1 não é aceita no arquivo do Itaú!").arg(code);
}
} // namespace itau_messages

using namespace itau_messages;

void ItauWriter::prepare(const Row *payment, const Row *parameter, const QDate &today,
                         const QTime &now)
{
    m_payment = payment;
    m_parameter = parameter;
    m_today = today;
    m_now = now;
    m_marker.clear();
    m_lotHeaderOverflows.clear();
    m_taxCharges = {};
    m_ipvaDeductions = {};
}

ItauRecord ItauWriter::base() const
{
    ItauRecord r;
    r.payment = m_payment;
    r.parameter = m_parameter;
    r.today = m_today;
    r.now = m_now;
    r.marker = m_marker;
    r.taxCharges = m_taxCharges;
    r.ipvaDeductions = m_ipvaDeductions;
    return r;
}

void ItauWriter::validate(const Row &item, ItemValidator &v)
{
    const bool titleItem = item.text(QStringLiteral("TIPO")) == QLatin1String("D");
    const QString modality = item.text(QStringLiteral("MODALIDADE_PAGAMENTO")).trimmed();
    const bool noPurpose = item.text(QStringLiteral("FINALIDADE_DOC")).trimmed().isEmpty();
    if (titleItem) {
        v.commonSettled(item);
        v.commonTaxId(item);
        if (modality.isEmpty())
            v.log(item, modalidadeLancamento);
        if (noPurpose)
            v.log(item, tipoServico);
        if ((modality == QLatin1String("13") || modality == QLatin1String("19")
             || modality == QLatin1String("28"))
            && item.text(QStringLiteral("LINHA_DIGITAVEL_BOLETO")).trimmed().isEmpty())
            v.log(item, linhaDigitavel);
    }
    v.commonModality(item);

    // An item that would fall in no lot, or that no record could carry, is refused here
    // rather than left out of the file.
    if (!titleItem && noPurpose)
        v.log(item, tipoServico);
    const QString exact = item.text(QStringLiteral("MODALIDADE_PAGAMENTO"));
    if (!modality.isEmpty() && !itauModality(exact)) {
        v.log(item, modalidadeNaoAceita(exact));
        return;
    }
    if (modality.isEmpty())
        return;
    v.negativeAmount(item);
    if (exact == QLatin1String("18")
        && item.money(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")).isZero()) {
        v.log(item, receitaBruta);
        return;
    }
    const Lot lot{item.text(QStringLiteral("FINALIDADE_DOC")), exact, 1, 1};
    Overflows overflows = lotHeaderOverflows(lot);
    itemRecords(lot, item, 1, &overflows);
    v.overflows(item, overflows);
}

Overflows ItauWriter::lotHeaderOverflows(const Lot &lot)
{
    if (!m_parameter)
        return {};
    // The lot header depends only on the account and the lot: checked once a lot.
    const auto key = std::make_pair(lot.finalidade, lot.modalidade);
    auto known = m_lotHeaderOverflows.find(key);
    if (known == m_lotHeaderOverflows.end()) {
        ItauRecord header = base();
        header.lot = &lot;
        Overflows found;
        itau::lotHeader().check(header, found);
        known = m_lotHeaderOverflows.emplace(key, std::move(found)).first;
    }
    return known->second;
}

ItemRecords ItauWriter::itemRecords(const Lot &lot, const Row &item, int firstSequence,
                                    Overflows *overflows)
{
    const ItauModality *modality = itauModality(lot.modalidade);
    if (!modality)
        return {};
    ItauRecord r = base();
    r.lot = &lot;
    r.item = &item;
    r.adjustment = adjustAmounts(item, m_payment->date(QStringLiteral("DATA_PAGAMENTO")),
                                 m_today, kItauAdjustment);
    r.paid = item.money(QStringLiteral("VALOR_BRUTO"));
    r.document = r.paid - r.adjustment.charges() + r.adjustment.deductions();

    ItemRecords out;
    auto add = [&](const ItauTable &table) {
        r.sequence = firstSequence + int(out.records.size());
        if (overflows) {
            table.check(r, *overflows);
            out.records.emplace_back();
        } else {
            out.records.push_back(table.build(r));
        }
    };
    out.fileAmount = r.paid;
    switch (modality->form) {
    case ItauForm::Credit:
    case ItauForm::PixTransfer:
        add(itau::segmentA(r));
        add(itau::segmentB(r));
        out.lotAmount = r.paid;
        break;
    case ItauForm::PixQrCode:
        add(itau::segmentA(r));
        add(itau::segmentB(r));
        add(itau::segmentJ(r));
        add(itau::segmentJ52(r));
        out.lotAmount = r.paid;
        break;
    case ItauForm::Bill:
        add(itau::segmentO());
        out.lotAmount = r.document;
        break;
    case ItauForm::Slip:
        add(itau::segmentJ(r));
        add(itau::segmentJ52(r));
        add(itau::segmentB(r));
        out.lotAmount = r.document;
        break;
    case ItauForm::Tax:
        add(itau::segmentN(r));
        add(itau::segmentBTax(r));
        out.lotAmount = r.document;
        if (!overflows) {
            m_taxCharges += r.adjustment.charges();
            if (lot.modalidade == QLatin1String("25"))
                m_ipvaDeductions += r.adjustment.deductions();
        }
        break;
    }
    if (!overflows)
        m_marker = QString::fromLatin1(modality->marker);
    return out;
}

QString ItauWriter::fileHeader(WriteContext &)
{
    return itau::fileHeader().build(base());
}

QString ItauWriter::lotHeader(WriteContext &, const Lot &lot)
{
    m_taxCharges = {};
    m_ipvaDeductions = {};
    ItauRecord r = base();
    r.lot = &lot;
    return itau::lotHeader().build(r);
}

ItemRecords ItauWriter::item(WriteContext &, const Lot &lot, const Row &item, int firstSequence)
{
    return itemRecords(lot, item, firstSequence, nullptr);
}

QString ItauWriter::lotTrailer(WriteContext &, const Lot &lot, const LotTotals &totals)
{
    ItauRecord r = base();
    r.lot = &lot;
    r.lotRecords = totals.records;
    r.lotAmount = totals.amount;
    return itau::lotTrailer(r).build(r);
}

QString ItauWriter::fileTrailer(WriteContext &context, int lots)
{
    ItauRecord r = base();
    r.qtdeLotes = lots;
    r.qtdeRegistrosArquivo = context.env.senha.QtdeRegistrosArquivo;
    return itau::fileTrailer().build(r);
}

void ItauWriter::write(WriteContext &context)
{
    writeLots(*this, context);
}

RunResult GeraPagamentoEletronicoItau(RunEnvironment &env)
{
    ItauWriter writer;
    const QDateTime now = rtl::Clock::workstationNow();
    writer.prepare(&env.data.payment(), env.data.parameter(), now.date(), now.time());
    return runRemittance(writer, env);
}

} // namespace quira::remittance::cnab240
