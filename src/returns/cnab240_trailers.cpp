#include "src/returns/cnab240_trailers.h"

#include <algorithm>

namespace quira::returns {

namespace {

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
    int records = 0;
    bool taxes = false;
    LotSums sums;

    // As the clerk finds it in the file: by its number, or where it opens when its
    // header leaves the number blank.
    QString name() const
    {
        return number.trimmed().isEmpty() ? QString("lote aberto na linha %1").arg(headerLine)
                                          : QString("lote %1").arg(number);
    }
};

class TrailerCheck {
public:
    TrailerCheck(const Cnab240Profile &profile, ReadFrame &frame) : m_profile(profile), m_frame(frame) {}

    void run()
    {
        const qsizetype last = m_frame.lastRecord();
        for (qsizetype i = 0; i <= last; ++i) {
            const RecordLine line = m_frame.lineAt(i);
            const int lineNumber = int(i + 1);
            if (m_fileTrailerLine != 0) {
                m_frame.notWhole(lineNumber, "o arquivo continua depois do trailer do arquivo");
                return;
            }
            ++m_records;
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
            m_lot = OpenLot{lineNumber, line.raw(4, 7), 1};
        } else if (type == u"3") {
            if (m_lot.headerLine == 0)
                return;
            ++m_lot.records;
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
        ++m_lot.records;
        const QString lot = QString("o trailer do %1").arg(m_lot.name());
        const std::optional<int> stated = countField(trailer, 18, 23);
        if (!stated)
            m_frame.notWhole(lineNumber, lot + " não traz a quantidade de registros");
        else if (*stated != m_lot.records)
            m_frame.notWhole(lineNumber, QString("%1 conta %2 registros, e o lote tem %3").arg(lot).arg(*stated).arg(m_lot.records));
        checkLotSum(trailer, lineNumber, lot);
        m_lot = {};
    }

    void checkLotSum(const RecordLine &trailer, int lineNumber, const QString &lot)
    {
        std::vector<records::Positions> fields{{24, 41}};
        if (m_lot.taxes && m_profile.taxLotTotal.isSet())
            fields = {m_profile.taxLotPrincipal, m_profile.taxLotTotal};
        std::optional<rtl::Currency> stated;
        for (const records::Positions &at : fields) {
            if (isAllZeros(trailer.text(at)) || trailer.text(at).isEmpty())
                continue;  // a bank that states no sum, as on some consistency returns
            stated = trailer.amount(at.from, at.to);
            if (!stated) {
                m_frame.notWhole(lineNumber, lot + " traz uma soma dos valores que não é um número");
                return;
            }
            if (!m_lot.sums.known || m_lot.sums.agreesWith(*stated))
                return;
        }
        if (stated)
            m_frame.notWhole(lineNumber, QString("%1 soma %2, e os itens do lote somam %3")
                                             .arg(lot, moneyText(*stated),
                                                  moneyText(m_lot.taxes ? m_lot.sums.paid : m_lot.sums.asked)));
    }

    void checkFileTrailer(const RecordLine &trailer, int lineNumber)
    {
        const std::optional<int> lots = countField(trailer, 18, 23);
        const std::optional<int> records = countField(trailer, 24, 29);
        if (!lots || !records) {
            m_frame.notWhole(lineNumber, "o trailer do arquivo não traz a quantidade de lotes e de registros");
            return;
        }
        if (*lots != m_lots)
            m_frame.notWhole(lineNumber, QString("o trailer do arquivo conta %1 lotes, e o arquivo tem %2").arg(*lots).arg(m_lots));
        if (*records != m_records)
            m_frame.notWhole(lineNumber,
                             QString("o trailer do arquivo conta %1 registros, e o arquivo tem %2").arg(*records).arg(m_records));
    }

    const Cnab240Profile &m_profile;
    ReadFrame &m_frame;
    OpenLot m_lot;
    int m_lots = 0;
    int m_records = 0;
    int m_fileTrailerLine = 0;
};

} // namespace

void checkCnab240Trailers(const Cnab240Profile &profile, ReadFrame &frame)
{
    TrailerCheck(profile, frame).run();
}

} // namespace quira::returns
