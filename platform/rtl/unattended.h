#pragma once
// Whether the whole process runs for a script with nobody at the screen. The mark lives
// on the application object, so a library loaded into the process sees the host's mark
// even though each carries its own copy of this code.

namespace rtl {

void setUnattended(bool unattended);
bool isUnattended();

} // namespace rtl
