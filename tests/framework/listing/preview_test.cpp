// The report bases' own preview: the engine's window, maximised, with the whole page in
// view.

#include "listing_fixture.h"

#include "platform/report/preview_viewer.h"
#include "platform/report/preview_window.h"
#include "src/framework/listagem.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

using namespace quira::framework;
using namespace listing_test;

namespace {

TEST(PreviewDaListagem, OpensMaximisedOnTheWholePageAndReturnsWhenClosed)
{
    Tabela t;
    t.colunas({{"CODIGO", "Código", 100}});
    TF_Listagem l;
    l.CriaRelatorio(&t.grid);
    bool visto = false;
    // Preview blocks until its window closes, so the checks run from timers inside its event loop.
    // This function tries again every 20 ms until the preview is the active modal window.
    std::function<void()> olha = [&] {
        auto *window = qobject_cast<report::PreviewWindow *>(QApplication::activeModalWidget());
        if (!window) {
            QTimer::singleShot(20, olha);
            return;
        }
        // The extra delay lets the window finish showing; with the window as context, the call is
        // dropped if the window goes first.
        QTimer::singleShot(20, window, [&, window] {
            visto = true;
            EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
            EXPECT_EQ(window->zoomList()->currentText(), "Página Inteira");
            EXPECT_EQ(window->viewer()->zoomMode(), report::PreviewViewer::ZoomMode::WholePage);
            EXPECT_EQ(window->viewer()->pageCount(), 1);
            // Closing the window is what lets Preview return.
            window->reject();
        });
    };
    QTimer::singleShot(0, olha);
    l.Preview();
    // Proves that the checks inside the timer really ran.
    EXPECT_TRUE(visto);
}

} // namespace
