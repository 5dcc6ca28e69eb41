#pragma once
// What stops a Cobrança screen's action (the host's own refusals, the engine's, the Pix
// provider's) shown to the clerk in a message box, with the screen left as it was,
// rather than escaping into Qt's event loop, which would end the program.

#include <functional>

namespace host::collection {

// Runs `work`; what it raises is told in an error box. True when it ran through.
bool whenFailing(const std::function<void()> &work);

} // namespace host::collection
