/*
 * Runs pdftotext once in PdfProbe's constructor and keeps the words and page sizes in memory,
 * where find() and pageWords() only filter them. The PDF must therefore be complete before a probe
 * is made, and later changes to it are not seen. pdfInfo() is separate and starts pdfinfo at each
 * call.
 */
#pragma once
// Reads back what a PDF holds through poppler's tools: words with their boxes (points
// from the page's top left) and the document's information.

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

struct PdfWord {
    int page = 0;   // from 1
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PdfProbe {
    QList<PdfWord> words;
    // Indexed from 0, while PdfWord counts pages from 1: page 2 has its size in pageSizes[1].
    QList<QSizeF> pageSizes;   // points

    explicit PdfProbe(const QString &path)
    {
        QProcess p;
        p.start("pdftotext", {"-bbox", path, "-"});
        p.waitForFinished(60000);
        // If the tool does not start, this is empty and the probe ends up with no pages and no
        // words.
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        static const QRegularExpression pageRe(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
        static const QRegularExpression wordRe(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
        // Rises at each page tag, and the words that follow take its value.
        int page = 0;
        for (const QString &line : html.split('\n')) {
            if (auto m = pageRe.match(line); m.hasMatch()) {
                ++page;
                pageSizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
            } else if (auto w = wordRe.match(line); w.hasMatch()) {
                QString text = w.captured(5);
                text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
                words.append({page, text, w.captured(1).toDouble(), w.captured(2).toDouble(),
                              w.captured(3).toDouble(), w.captured(4).toDouble()});
            }
        }
    }

    int pageCount() const { return int(pageSizes.size()); }
    // Page 0 stands for the whole document. The text must equal one word, so a phrase has to be
    // looked up word by word.
    QList<PdfWord> find(const QString &text, int page = 0) const
    {
        QList<PdfWord> found;
        for (const PdfWord &w : words)
            if (w.text == text && (page == 0 || w.page == page))
                found.append(w);
        return found;
    }
    QStringList pageWords(int page) const
    {
        QStringList out;
        for (const PdfWord &w : words)
            if (w.page == page)
                out.append(w.text);
        return out;
    }
};

inline QString pdfInfo(const QString &path, const QString &key)
{
    QProcess p;
    p.start("pdfinfo", {path});
    p.waitForFinished(30000);
    // The colon is part of the match, so "Pages" does not pick up the "Page size" line. A key that
    // is not listed gives an empty string.
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(key + ":"))
            return line.mid(key.size() + 1).trimmed();
    return QString();
}

constexpr double kPointsPerMm = 72.0 / 25.4;
