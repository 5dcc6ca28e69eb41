#include "tests/printing/printing_fixture.h"

namespace quira::printing::test {

// The host's engine, whichever it is: a file's handle or a server's connection.
DemoDatabase::DemoDatabase() { module.AdoptEngine(host.database().EngineHandle()); }

DemoDatabase::~DemoDatabase() { module.DetachEngine(); }

} // namespace quira::printing::test

#include <ostream>

namespace quira::printing::test {

SetupAnswers::SetupAnswers(std::deque<bool> answers) : m_answers(std::move(answers))
{
    textprinter::setSetupRunner([this](textprinter::SetupChoice &, QWidget *) {
        ++asked;
        if (m_answers.empty())
            return true;
        const bool answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

SetupAnswers::~SetupAnswers() { textprinter::setSetupRunner(nullptr); }

RecordingPrinter::RecordingPrinter()
{
    RDprint.Name = QStringLiteral("RDprint");
    RDprint.PortaComunicacao = QStringLiteral("LPT1");
    RDprint.Acentuacao = textprinter::TAcentuacao::Transliterate;
    RDprint.TamanhoQteLinhas = 24;
    RDprint.TamanhoQteColunas = 82;
    RDprint.TamanhoQteLPP = textprinter::TLinhasPorPolegada::Seis;
    RDprint.FonteTamanhoPadrao = textprinter::TFonteTamanho::S12cpp;
}

std::vector<Item> itemsOf(const textprinter::TextPage &page)
{
    std::vector<Item> items;
    for (const auto &placed : page.items)
        items.push_back({placed.line, placed.column, placed.text, placed.styles});
    return items;
}

void PrintTo(const Item &item, std::ostream *os)
{
    *os << "{" << item.line << ", " << item.column << ", \"" << item.text.toStdString() << "\", " << item.styles << "}";
}

} // namespace quira::printing::test
