/*
 * Runs event handlers so that their exceptions stop here and reach one replaceable handler
 * instead. guarded() catches what fn throws and passes it to handleException(), which rethrows it
 * to sort it by type.
 */
#include "platform/vcl/dispatch.h"

#include "platform/rtl/abort.h"
#include "platform/vcl/dialogs.h"

namespace vcl {

namespace {

void defaultHandler(QObject *, const std::exception &error)
{
    MessageDlg(errorMessage(error), MsgType::Error, mbOK);
}

ExceptionHandler &handlerSlot()
{
    static ExceptionHandler handler = defaultHandler;
    return handler;
}

} // namespace

QString errorMessage(const std::exception &error)
{
    if (auto *e = dynamic_cast<const Exception *>(&error))
        return e->message();
    return QString::fromUtf8(error.what());
}

void setApplicationExceptionHandler(ExceptionHandler handler)
{
    handlerSlot() = handler ? std::move(handler) : ExceptionHandler(defaultHandler);
}

const ExceptionHandler &applicationExceptionHandler() { return handlerSlot(); }

void handleException(QObject *sender, std::exception_ptr error)
{
    try {
        // The pointer must hold an exception: rethrowing a null one is undefined. The clauses are
        // tried in order, so EAbort has to stay first.
        std::rethrow_exception(error);
    } catch (const rtl::EAbort &) {
    } catch (const std::exception &e) {
        // The handler itself must not take the event loop down.
        try {
            handlerSlot()(sender, e);
        } catch (...) {
        }
    } catch (...) {
        // Something thrown that is no std::exception, such as an int, has no text, so a fixed one
        // stands in.
        try {
            handlerSlot()(sender, std::runtime_error("Erro desconhecido"));
        } catch (...) {
        }
    }
}

bool guarded(QObject *sender, const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (...) {
        handleException(sender, std::current_exception());
        return false;
    }
}

} // namespace vcl
