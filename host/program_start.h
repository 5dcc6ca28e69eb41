#pragma once
// What quira-host, and the programs that draw its screens, do before Qt starts.

namespace host {

// The freed heap kept, Qt's notes that nobody can act on left out of standard error (a
// session without XDG_RUNTIME_DIR, a window the platform without a display cannot raise
// or size), and the offscreen platform where there is no display: scripts and tests run
// the host on machines without one.
void prepareQtStart();

} // namespace host
