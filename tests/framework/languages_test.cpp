// The detail bases' captions and questions in the language that the module's dispatcher
// has active (DBSync sets it from the connection parameter LANGUAGE: 1 Portuguese,
// 2 Spanish, 3 English).

#include "platform/vcl/answerer.h"
#include "src/framework/detail_grid5.h"
#include "src/shell/data_module.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace quira::framework;

namespace {

// Makes the protected perguntaGravar callable, so the save question can be read without changing a
// record first.
class Detalhe5 : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::perguntaGravar;
};

} // namespace

TEST(Idiomas, DetailBasesSpeakTheActiveLanguage)
{
    // Portuguese comes last, so its captions too must result from a switch of language and not
    // from the state at start.
    struct Case {
        int language;
        QStringList captions;  // Novo, Sair, Adiciona, Exclui
        QString excluir, gravar;
    };
    const Case cases[] = {
        {2, {"&Nuevo", "&Salir", "&Añade", "&Borra"}, "Desea borrar el registro?", "Desea gravar el registro?"},
        {3, {"&New", "E&xit", "&Adds", "&Delete"}, "Do you delete record?", "Do you save record?"},
        {1, {"&Novo", "&Sair", "&Adiciona", "&Exclui"}, "Deseja excluir registro?",
         "Dados alterados. Deseja gravar o registro?"},
    };
    quira::shell::TDataModule_Library data;
    vcl::Answerer answerer;
    for (const Case &c : cases) {
        // The language is set before the screens are built, and each pass builds new ones, so this
        // covers captions set on creation, not a change on an open screen.
        ASSERT_TRUE(data.siLangDispatcher_Main().setActiveLanguage(c.language)) << c.language;
        Detalhe5 screen5;
        TF_DetailGrid2 screen2;
        // The cast gives both pointers one type, as the braced list requires.
        for (TF_DetailGrid2 *screen : {static_cast<TF_DetailGrid2 *>(&screen5), &screen2}) {
            EXPECT_EQ(QStringList({screen->B_Novo->text(), screen->B_Sair->text(), screen->Adiciona1->text(),
                                   screen->Exclui1->text()}),
                      c.captions)
                << c.language;
            // The menu items repeat the captions of their buttons.
            EXPECT_EQ(screen->Novo1->text(), c.captions[0]);
            EXPECT_EQ(screen->Sair1->text(), c.captions[1]);
        }
        // The answer must be queued before the question is asked; No declines the deletion.
        answerer.reply(vcl::mrNo);
        screen5.ExcluiRegistro(nullptr, true, 0);
        EXPECT_EQ(answerer.last().text, c.excluir);
        EXPECT_EQ(screen5.perguntaGravar(), c.gravar);
    }
}
