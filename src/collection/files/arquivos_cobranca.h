#pragma once
// The collection files of the banks that have them, attached to their plug-ins.

namespace quira::collection::files {

// Attaches the remittance and return operations of banks 341, 653 and 104 to their
// plug-ins. Runs once however often it is called; the collection component calls it
// before every file operation, and the module's start-up may call it earlier.
void RegistrarArquivosCobranca();

} // namespace quira::collection::files
