#pragma once
// How the entries show a screen they made: modally, only when the server's clock and the
// workstation's agree within three hours (the screen's dates come from the server and
// its prints from both), freeing it afterwards whatever happened; or without waiting,
// the screen then living on (hidden when closed) with its owner.

namespace vcl {
class TForm;
}

namespace quira::shell {

// The most the two clocks may differ by for a modal screen: 0.125 day.
inline constexpr long long kDiferencaMaximaRelogiosMs = 3LL * 60 * 60 * 1000;

void MostraFormulario(vcl::TForm *Formulario, bool Modal);

} // namespace quira::shell
