#pragma once
// What a text-mode printer holds between opening and closing a report: the settings it
// was opened with and its pages of texts placed at lines and columns. Every placed text
// knows where it lands on paper (a line printer's head moves in fixed steps, so the
// extents are exact in 1/120 inch), which other texts of its line it touches and whether
// it runs off the page. The back ends print, draw or record this, nothing else.

#include <QString>
#include <QStringList>
#include <vector>

namespace textprinter {

// Lines per inch of the form feed (TamanhoQteLPP).
enum class TLinhasPorPolegada { Seis, Oito };
// Default pitch of a report (FonteTamanhoPadrao): characters per inch.
enum class TFonteTamanho { S10cpp, S12cpp, S17cpp, S20cpp };
// Command set the printer speaks (Impressora).
enum class TModeloImpressora { EscP };
// Accented letters as they are (Normal) or folded to their plain letter (Transliterate).
enum class TAcentuacao { Normal, Transliterate };
enum class TOrientacao { Retrato, Paisagem };

// Styles of ImpF; they combine. Of several condensations the narrowest wins.
enum TEstilo : unsigned {
    negrito = 1u << 0,
    comp12 = 1u << 1,
    comp17 = 1u << 2,
    comp20 = 1u << 3,
};
using TEstilos = unsigned;

// Physical steps: 1/120 inch.
inline constexpr int kTicksPerInch = 120;
// Width of one character at a pitch (17 cpi is the printer's condensed 10 cpi: 17.14).
int characterTicks(TFonteTamanho pitch);
int lineTicks(TLinhasPorPolegada lpp);
// The pitch a text prints at: its condensation, else the report's default.
TFonteTamanho pitchOf(TEstilos styles, TFonteTamanho defaultPitch);
QString pitchName(TFonteTamanho pitch);  // "10 cpi" ...

// Folds the accented Latin letters to their plain letter, one character for one so that
// columns stay where they were; other characters are kept.
QString transliterate(const QString &text);

struct PrinterSettings {
    int lines = 66;
    int columns = 80;
    TLinhasPorPolegada lpp = TLinhasPorPolegada::Seis;
    TFonteTamanho pitch = TFonteTamanho::S10cpp;
    TModeloImpressora model = TModeloImpressora::EscP;
    TAcentuacao accents = TAcentuacao::Normal;
    TOrientacao orientation = TOrientacao::Retrato;
    QString port = QStringLiteral("LPT1");
    QString target;  // where the port's output goes ("cups:FILA"...); empty: the port's own
    int copies = 1;
    int leftMargin = 0;  // in default-pitch columns
    int topMargin = 0;   // in lines

    // Size of the form in 1/120 inch, margins included.
    int widthTicks() const;
    int heightTicks() const;
};

struct PlacedText {
    int line = 0;
    int column = 0;
    QString text;  // as it prints (folded when the printer transliterates)
    TEstilos styles = 0;
    // Horizontal extent from the paper's left edge, and top of its line, in 1/120 inch.
    int startTicks = 0;
    int endTicks = 0;
    int topTicks = 0;
    bool overflow = false;          // beyond the page's lines or columns
    std::vector<int> overlaps;      // indexes of the texts of its page it runs into

    double startInches() const { return double(startTicks) / kTicksPerInch; }
    double endInches() const { return double(endTicks) / kTicksPerInch; }
};

struct TextPage {
    std::vector<PlacedText> items;

    // The page as a grid of default-pitch cells, one text line per line of the form
    // (trailing blanks cut). A text takes one cell a character from its column, whatever
    // its pitch, and a later text overwrites an earlier one: its physical extent is in
    // the item.
    QStringList grid(int lines) const;
};

// The texts beyond the page's lines or columns, on every page.
std::vector<const PlacedText *> overflowsOf(const std::vector<TextPage> &pages);

class TextDocument {
public:
    explicit TextDocument(PrinterSettings settings);

    const PrinterSettings &settings() const { return m_settings; }
    // The target a later Setup chose (the settings keep the one the report was opened with).
    void setTarget(const QString &target) { m_settings.target = target; }
    void setCopies(int copies) { m_settings.copies = copies; }

    // Places a text on the current (last) page; it is kept whatever its position.
    const PlacedText &place(int line, int column, const QString &text, TEstilos styles);
    void newPage();

    const std::vector<TextPage> &pages() const { return m_pages; }
    bool hasText() const;
    std::vector<const PlacedText *> overflows() const { return overflowsOf(m_pages); }

    // Set-up dialog shown for this report, and its answer.
    bool setupShown = false;
    bool setupConfirmed = false;

private:
    PrinterSettings m_settings;
    std::vector<TextPage> m_pages;
};

} // namespace textprinter
