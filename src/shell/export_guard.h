#pragma once
// What every export runs its body in: no exception crosses the C boundary. The silent
// abort ends quietly; anything else goes to the application's exception handler, as
// the host would have shown it.

#include "platform/rtl/abort.h"
#include "src/shell/application.h"

#include <stdexcept>

namespace quira::shell {

template <class Body>
void guardExport(Body &&body) noexcept
{
    try {
        body();
    } catch (const rtl::EAbort &) {
    } catch (const std::exception &error) {
        reportException(error);
    } catch (...) {
        reportException(std::runtime_error("Erro desconhecido na biblioteca financeira."));
    }
}

} // namespace quira::shell
