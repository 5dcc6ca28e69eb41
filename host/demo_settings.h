#pragma once
// The demo installation's settings. The library enables its database role with the
// password the installation's settings hold (never one of its own); on a fresh demo the
// host writes one there, beside the demo database it creates.

namespace host {

// When the installation's settings (installationSettingsFile()) hold no role password,
// writes a new random one into their [database] section; a password already there is
// kept. The password is never shown or logged.
void ensureDemoRolePassword();

} // namespace host
