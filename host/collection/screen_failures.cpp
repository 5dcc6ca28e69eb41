/*
 * Runs a screen's action in one try block and turns what it throws into a single text, which is
 * shown in one error box after the handler ends.
 */
#include "host/collection/screen_failures.h"

#include "host/collection/collection_titles.h"

#include "platform/pixkit/pix_exception.h"
#include "platform/vcl/dialogs.h"
#include "src/collection/exception.h"

namespace host::collection {

bool whenFailing(const std::function<void()> &work)
{
    QString problem;
    try {
        work();
        return true;
    } catch (const CollectionError &e) {
        problem = e.message();
    } catch (const quira::collection::Exception &e) {
        problem = e.message();
    } catch (const pixkit::EKitPixException &e) {
        problem = e.message();
    } catch (const std::exception &e) {
        // The bytes of what() are read as UTF-8, so accented text must be thrown in that encoding.
        problem = QString::fromUtf8(e.what());
    }
    vcl::MessageDlg(problem, vcl::MsgType::Error, vcl::mbOK);
    return false;
}

} // namespace host::collection
