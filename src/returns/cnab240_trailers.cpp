#include "src/returns/cnab240_trailers.h"

#include <algorithm>

namespace quira::returns {

namespace {

using Finding = ReadFrame::Finding;

// Banks whose trailers count the records without the authentication segments Z, which
// FEBRABAN's counts (G056, G057) take in: Banco do Brasil. Their counts agree either way.
constexpr QStringView kBanksCountingWithoutZ[] = {u"001"};

bool countsWithoutZ(const ReadFrame &frame)
{
    const QString bank = frame.firstLine().raw(1, 3);
    return std::find(std::begin(kBanksCountingWithoutZ), std::end(kBanksCountingWithoutZ), bank)
           != std::end(kBanksCountingWithoutZ);
}

bool isSegmentZ(const RecordLine &line) { return line.rawView(8, 8) == u"3" && line.rawView(14, 14) == u"Z"; }

// What a trailer's count of records says of the records the file holds: the same count,
// fewer records than it counts (lines lost), or more (lines doubled or added).
enum class Count { Agrees, Missing, Extra };

struct Counted {
    int records = 0;
    int z = 0;  // of them, authentication segments Z
};

Count compare(int stated, const Counted &counted, bool withoutZ)
{
    if (stated == counted.records || (withoutZ && stated == counted.records - counted.z))
        return Count::Agrees;
    // Below the records held, a bank that counts without the Z is read by its own count.
    const int held = withoutZ && stated < counted.records ? counted.records - counted.z : counted.records;
    return stated > held ? Count::Missing : Count::Extra;
}

// "204", or "204, 146 sem os segmentos Z" where the bank may count without them.
QString countedText(const Counted &counted, bool withoutZ)
{
    if (!withoutZ || counted.z == 0)
        return QString::number(counted.records);
    return QString("%1, %2 sem os segmentos Z").arg(counted.records).arg(counted.records - counted.z);
}

// The records that complete a detail carry no amount of the lot's sums.
bool completesADetail(const RecordLine &line)
{
    const QStringView segment = line.rawView(14, 14);
    if (segment == u"J")
        return isJ52(J52Test::CodeOnly, line);
    return segment.size() == 1 && QStringView(u"BCDEFWZ5").contains(segment.at(0));
}

// What a lot's details add up to. A bank sums either what was asked or what it paid,
// and the readers read the one or the other by segment: the trailer agrees with the lot
// when it states one of these sums.
struct LotSums {
    rtl::Currency documents, paid, asked;
    bool known = true;  // every detail's amounts were read

    void add(const SegmentMap &map, const RecordLine &line)
    {
        const auto documento = line.amount(map[Field::ValorDocumento].positions.from, map[Field::ValorDocumento].positions.to);
        const auto pago = line.amount(map[Field::ValorPagamento].positions.from, map[Field::ValorPagamento].positions.to);
        // A credit's amount asked (120-134) beside the real one the readers show.
        const auto asked1 = map.segment == 'A' ? line.amount(120, 134) : pago;
        if (!documento || !pago || !asked1) {
            known = false;
            return;
        }
        documents += *documento;
        paid += *pago;
        asked += *asked1;
    }
    bool agreesWith(rtl::Currency stated) const { return stated == documents || stated == paid || stated == asked; }
};

struct OpenLot {
    int headerLine = 0;  // 0: no lot is open
    QString number;
    Counted counted;
    bool taxes = false;
    // The bank refused the lot, as for totals it found different: its figures are not
    // held against its records.
    bool refused = false;
    LotSums sums;

    // As the clerk finds it in the file: by its number, or where it opens when its
    // header leaves the number blank.
    QString name() const
    {
        return number.trimmed().isEmpty() ? QString("lote aberto na linha %1").arg(headerLine)
                                          : QString("lote %1").arg(number);
    }
};

constexpr QStringView kLotRefusals[] = {u"HA", u"TA"};

QString lotRefusalIn(const RecordLine &line)
{
    for (int at = 231; at < 240; at += 2) {
        const QString code = line.text(at, at + 1);
        if (std::find(std::begin(kLotRefusals), std::end(kLotRefusals), code) != std::end(kLotRefusals))
            return code;
    }
    return {};
}

class TrailerCheck {
public:
    TrailerCheck(const Cnab240Profile &profile, ReadFrame &frame)
        : m_profile(profile), m_frame(frame), m_withoutZ(countsWithoutZ(frame))
    {
    }

    void run()
    {
        const qsizetype last = m_frame.lastRecord();
        for (qsizetype i = 0; i <= last; ++i) {
            const RecordLine line = m_frame.lineAt(i);
            const int lineNumber = int(i + 1);
            if (m_fileTrailerLine != 0) {
                m_frame.notWhole(lineNumber, "o arquivo continua depois do trailer do arquivo", Finding::Disagrees);
                return;
            }
            ++m_counted.records;
            if (isSegmentZ(line))
                ++m_counted.z;
            take(line, lineNumber);
        }
        if (m_fileTrailerLine == 0 && last >= 0) {
            closeOpenLot();
            m_frame.notWhole(int(last + 1), "o arquivo termina sem o trailer do arquivo: foi cortado depois desta linha");
        }
    }

private:
    void take(const RecordLine &line, int lineNumber)
    {
        const QStringView type = line.rawView(8, 8);
        if (type == u"1") {
            closeOpenLot();
            ++m_lots;
            m_lot = OpenLot{lineNumber, line.raw(4, 7), {1, 0}};
            m_lot.refused = !lotRefusal(m_frame, lineNumber - 1).isEmpty();
        } else if (type == u"3") {
            if (m_lot.headerLine == 0)
                return;
            ++m_lot.counted.records;
            if (isSegmentZ(line))
                ++m_lot.counted.z;
            if (const std::optional<SegmentMap> map = m_profile.detailMap(line); map && !completesADetail(line)) {
                m_lot.taxes = m_lot.taxes || map->segment == 'N';
                m_lot.sums.add(*map, line);
            } else if (!completesADetail(line)) {
                m_lot.sums.known = false;  // a detail whose amounts this reader does not know
            }
        } else if (type == u"5") {
            closeLot(line, lineNumber);
        } else if (type == u"9") {
            closeOpenLot();
            m_fileTrailerLine = lineNumber;
            checkFileTrailer(line, lineNumber);
        }
    }

    // A lot that the next lot, the file trailer or the end of the file closes.
    void closeOpenLot()
    {
        if (m_lot.headerLine != 0)
            m_frame.notWhole(m_lot.headerLine, QString("o %1 não tem trailer de lote").arg(m_lot.name()));
        m_lot = {};
    }

    void closeLot(const RecordLine &trailer, int lineNumber)
    {
        if (m_lot.headerLine == 0) {
            m_frame.notWhole(lineNumber, "trailer de lote sem o header do lote");
            return;
        }
        ++m_lot.counted.records;
        const QString lot = QString("o trailer do %1").arg(m_lot.name());
        checkCount(trailer, lineNumber, {18, 23}, m_lot.counted,
                   [&](const QString &stated, const QString &counted) {
                       return QString("%1 conta %2 registros, e o lote tem %3").arg(lot, stated, counted);
                   },
                   lot + " traz uma quantidade de registros que não é um número");
        if (!m_lot.refused)
            checkLotSum(trailer, lineNumber, lot);
        m_lot = {};
    }

    // A count the trailer states, held against the records counted; a count left blank
    // or at zero states nothing.
    template <typename Disagreement>
    void checkCount(const RecordLine &trailer, int lineNumber, records::Positions at, const Counted &counted,
                    Disagreement disagreement, const QString &notANumber)
    {
        if (notStated(trailer, at.from, at.to))
            return;
        const std::optional<int> stated = countField(trailer, at.from, at.to);
        if (!stated) {
            m_frame.notWhole(lineNumber, notANumber, Finding::Disagrees);
            return;
        }
        const Count count = compare(*stated, counted, m_withoutZ);
        if (count == Count::Agrees)
            return;
        m_frame.notWhole(lineNumber, disagreement(QString::number(*stated), countedText(counted, m_withoutZ)),
                         count == Count::Missing ? Finding::Cut : Finding::Disagrees);
    }

    void checkLotSum(const RecordLine &trailer, int lineNumber, const QString &lot)
    {
        std::vector<records::Positions> fields{{24, 41}};
        if (m_lot.taxes && m_profile.taxLotTotal.isSet())
            fields = {m_profile.taxLotPrincipal, m_profile.taxLotTotal};
        std::optional<rtl::Currency> stated;
        for (const records::Positions &at : fields) {
            if (notStated(trailer, at.from, at.to))
                continue;  // a bank that states no sum, as on some consistency returns
            stated = trailer.amount(at.from, at.to);
            if (!stated) {
                m_frame.notWhole(lineNumber, lot + " traz uma soma dos valores que não é um número", Finding::Disagrees);
                return;
            }
            if (!m_lot.sums.known || m_lot.sums.agreesWith(*stated))
                return;
        }
        if (stated)
            m_frame.notWhole(lineNumber,
                             QString("%1 soma %2, e os itens do lote somam %3")
                                 .arg(lot, moneyText(*stated),
                                      moneyText(m_lot.taxes ? m_lot.sums.paid : m_lot.sums.asked)),
                             Finding::Disagrees);
    }

    void checkFileTrailer(const RecordLine &trailer, int lineNumber)
    {
        checkCount(trailer, lineNumber, {18, 23}, Counted{m_lots, 0},
                   [](const QString &stated, const QString &counted) {
                       return QString("o trailer do arquivo conta %1 lotes, e o arquivo tem %2").arg(stated, counted);
                   },
                   "o trailer do arquivo traz uma quantidade de lotes que não é um número");
        checkCount(trailer, lineNumber, {24, 29}, m_counted,
                   [](const QString &stated, const QString &counted) {
                       return QString("o trailer do arquivo conta %1 registros, e o arquivo tem %2").arg(stated, counted);
                   },
                   "o trailer do arquivo traz uma quantidade de registros que não é um número");
    }

    const Cnab240Profile &m_profile;
    ReadFrame &m_frame;
    const bool m_withoutZ;
    OpenLot m_lot;
    int m_lots = 0;
    Counted m_counted;
    int m_fileTrailerLine = 0;
};

} // namespace

QString lotRefusal(const ReadFrame &frame, qsizetype headerIndex)
{
    if (const QString code = lotRefusalIn(frame.lineAt(headerIndex)); !code.isEmpty())
        return code;
    for (qsizetype i = headerIndex + 1; i < frame.lineCount(); ++i) {
        const RecordLine line = frame.lineAt(i);
        const QStringView type = line.rawView(8, 8);
        if (type == u"5")
            return lotRefusalIn(line);
        if (type == u"1" || type == u"9")
            break;
    }
    return {};
}

void checkCnab240Trailers(const Cnab240Profile &profile, ReadFrame &frame)
{
    TrailerCheck(profile, frame).run();
}

} // namespace quira::returns
