/*
 * Checks what happens to an error thrown inside an event handler and how a handler slot changes
 * hands. An abort ends the click with no message, while other exceptions go on to the
 * application's exception handler or, with none set, to an error box. The last test moves a
 * handler out of its slot and wraps it in another.
 */
#include "platform/rtl/abort.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dispatch.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

// The installed handler captures this, so the destructor has to take it out before the two lists
// go.
struct HandlerSpy {
    HandlerSpy()
    {
        setApplicationExceptionHandler([this](QObject *sender, const std::exception &e) {
            senders.push_back(sender);
            messages.push_back(errorMessage(e));
        });
    }
    ~HandlerSpy() { setApplicationExceptionHandler(nullptr); }
    std::vector<QObject *> senders;
    QStringList messages;
};

} // namespace

TEST(GuardedDispatch, SilentAbortEndsQuietlyOtherErrorsReachTheHandler)
{
    HandlerSpy spy;
    QPushButton button;
    int ran = 0;
    events(&button).OnClick = [&](QObject *) {
        ++ran;
        rtl::Abort();
    };
    button.click();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(spy.messages.isEmpty());

    events(&button).OnClick = [](QObject *) { throw Exception("Falha de gravação"); };
    button.click();
    ASSERT_EQ(spy.messages.size(), 1);
    EXPECT_EQ(spy.messages.first(), "Falha de gravação");
    EXPECT_EQ(spy.senders.front(), &button);
}

TEST(GuardedDispatch, DefaultHandlerShowsAnErrorBox)
{
    Answerer answerer;
    guarded(nullptr, [] { throw std::runtime_error("ORA-00001: violação"); });
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, "ORA-00001: violação");
    EXPECT_EQ(answerer.last().type, MsgType::Error);
}

TEST(EventSlots, HandlersCanBeSwappedWrappedAndDetached)
{
    QPushButton button;
    QStringList log;
    auto &click = events(&button).OnClick;
    click = [&](QObject *) { log << "filho"; };
    // take() empties the slot, so the next click logs nothing. The wrapper then calls its own copy
    // in saved; calling the slot instead would call the wrapper itself without end.
    auto saved = click.take();
    EXPECT_FALSE(click.assigned());
    button.click();
    EXPECT_TRUE(log.isEmpty());
    click = [&, saved](QObject *s) {
        log << "guarda";
        saved(s);
    };
    button.click();
    EXPECT_EQ(log, QStringList({"guarda", "filho"}));
}
