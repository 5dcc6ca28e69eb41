// The return entries as the host calls them, with what a careless host may hand over.

#include "include/quirafin/exports.h"
#include "include/quirafin/processar_retorno_host_form.h"
#include "src/shell/application.h"
#include "tests/returns/test_application.h"

#include "platform/vcl/answerer.h"

#include <gtest/gtest.h>

namespace {

using Entry = void (*)(ProcessarRetornoHostForm **);
const Entry kEntries[] = {
    ex_processar_retorno_bradesco, ex_processar_retorno_bradescocnab240, ex_processar_retorno_cnab240,
    ex_processar_retorno_brasil,   ex_processar_retorno_hsbc,            ex_processar_retorno_itau,
    ex_processar_retorno_real,     ex_processar_retorno_unibanco,        ex_processar_retorno_santander,
    ex_processar_retorno_safra,
};

} // namespace

// No screen, no pointer to one, or a screen without the grid and the locator the readers
// fill and ask: each entry says so in the module's error box, as the remittance entries
// do, instead of taking the host down.
TEST(ReturnExports, AMissingHostObjectIsToldInsteadOfCrashing)
{
    quira::returns::test::application();
    quira::shell::Application module;
    vcl::Answerer answerer;
    ProcessarRetornoHostForm withoutGrid;
    ProcessarRetornoHostForm *none = nullptr;
    ProcessarRetornoHostForm *partial = &withoutGrid;
    ProcessarRetornoHostForm **const handed[] = {nullptr, &none, &partial};
    for (ProcessarRetornoHostForm **form : handed)
        for (Entry entry : kEntries)
            entry(form);
    ASSERT_EQ(answerer.count(), int(std::size(handed) * std::size(kEntries)));
    for (const vcl::RecordedBox &box : answerer.boxes()) {
        EXPECT_EQ(box.text, "Objetos do processamento de retorno não informados.");
        EXPECT_EQ(box.type, vcl::MsgType::Error);
    }
}
