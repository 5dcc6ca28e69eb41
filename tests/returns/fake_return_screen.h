#pragma once
// A return screen and an item table held in memory, so reader tests see exactly what a
// read leaves behind: rows, caption, confirmation kind, process button and warnings.

#include "src/returns/return_context.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <vector>

namespace quira::returns::test {

class FakeScreen : public ReturnScreen {
public:
    explicit FakeScreen(const QStringList &lines = {}) { setLines(lines); }

    void setLines(const QStringList &lines)
    {
        m_path = m_dir.filePath("retorno.ret");
        QFile file(m_path);
        file.open(QIODevice::WriteOnly);
        for (const QString &line : lines)
            file.write(line.toLatin1() + "\r\n");
    }
    void setPath(const QString &path) { m_path = path; }

    QString filePath() const override { return m_path; }
    void setCaption(const QString &c) override { caption = c; }
    int tipoConfirmacao() const override { return tipo; }
    void setTipoConfirmacao(int k) override { tipo = k; }
    void setProcessaEnabled(bool e) override { processaEnabled = e; }
    void repaint() override { ++repaints; }
    void clearGrid() override { rows.clear(); }
    RowMark addRow(const ReturnRow &row) override
    {
        rows.push_back(row);
        return RowMark(rows.size());
    }
    void withdrawVerdict(RowMark row) override
    {
        ReturnRow &withdrawn = rows.at(size_t(row - 1));
        withdrawn.set(Column::SITUACAO, QStringLiteral("RESPONDIDO DE NOVO"));
        withdrawn.clear(Column::DATA_PAGAMENTO);
        withdrawn.set(Column::AGENDAMENTO, 0);
    }
    void annotate(RowMark row, const QString &note) override { rows.at(size_t(row - 1)).set(Column::AVISO, note); }
    void firstRow() override {}
    std::optional<QString> localizaPagamento(qint64 id) override
    {
        if (localiza.contains(id))
            return localiza.value(id);
        return std::nullopt;
    }
    void warn(const QString &text) override { warnings << text; }
    void inform(const QString &text) override { notes << text; }

    QString caption = "anterior";
    int tipo = 7;
    bool processaEnabled = true;
    int repaints = 0;
    std::vector<ReturnRow> rows;
    QStringList warnings;
    QStringList notes;
    QMap<qint64, QString> localiza;

    QString value(size_t row, Column column) const
    {
        const auto &cell = rows.at(row).cell(column);
        return cell ? cell->toString() : QStringLiteral("<não definido>");
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

class FakeLookup : public ItemLookup {
public:
    std::optional<FoundItem> electronicItem(double n) override
    {
        asked << n;
        if (electronic.contains(qint64(n)))
            return asAsked(electronic.value(qint64(n)));
        return std::nullopt;
    }
    std::optional<FoundItem> transferItem(double n) override
    {
        if (confirmedTransfers.contains(qint64(n)))
            return asAsked(confirmedTransfers.value(qint64(n)));
        if (transfers.contains(qint64(n)))
            return FoundItem{qint64(n), 0, transferAccounts.value(qint64(n))};
        return std::nullopt;
    }
    std::optional<qint64> modalityByTrackingCode(const QString &code) override
    {
        if (tracking.contains(code))
            return tracking.value(code);
        return std::nullopt;
    }
    QMap<qint64, FoundItem> electronic;
    QList<qint64> transfers;
    QMap<qint64, CreditedAccount> transferAccounts;  // the company's own account each credits
    QMap<qint64, FoundItem> confirmedTransfers;      // transfers an earlier return confirmed
    QMap<QString, qint64> tracking;
    QList<double> asked;
};

// A fixed-width line of `width` blanks with texts laid at 1-based positions.
inline QString record(int width, std::initializer_list<std::pair<int, QString>> fields)
{
    QString line(width, ' ');
    for (const auto &[pos, text] : fields)
        line.replace(pos - 1, text.size(), text);
    return line;
}

// A CNAB 240 return closed as the FEBRABAN layout closes it (G057, G049, G056): each lot
// trailer (record type 5) counts its lot's records, header and trailer included, and the
// file trailer (type 9) the lots and the records of the file. The sums stay zero, as a
// bank that states none leaves them; the tests of the sums write theirs.
inline QStringList cnab240Closed(QStringList lines)
{
    int lots = 0, inLot = 0;
    for (QString &line : lines) {
        const QChar type = line.size() >= 8 ? line.at(7) : QChar();
        if (type == u'1') {
            ++lots;
            inLot = 1;
        } else if (type == u'3') {
            ++inLot;
        } else if (type == u'5') {
            line.replace(17, 6, QString::number(inLot + 1).rightJustified(6, u'0'));
            inLot = 0;
        } else if (type == u'9') {
            line.replace(17, 6, QString::number(lots).rightJustified(6, u'0'));
            line.replace(23, 6, QString::number(lines.size()).rightJustified(6, u'0'));
        }
    }
    return lines;
}

// A PAG-FOR 500 return closed by its trailer (the last line): records of the file at 2-7,
// the sum of the amounts paid (205-219) of its transactions at 8-24.
inline QStringList pagforClosed(QStringList lines)
{
    qint64 cents = 0;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i)
        cents += lines.at(i).mid(204, 15).toLongLong();
    QString &trailer = lines.last();
    trailer.replace(1, 6, QString::number(lines.size()).rightJustified(6, u'0'));
    trailer.replace(7, 17, QString::number(cents).rightJustified(17, u'0'));
    return lines;
}

} // namespace quira::returns::test
