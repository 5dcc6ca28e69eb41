#pragma once
// Whether a CNAB 240 return holds all the bank sent: each lot closed by its trailer,
// whose count of records and sum of amounts agree with the lot's details, and the file
// closed by its trailer, whose counts of lots and records agree with the file. A file
// cut at a line boundary, a line doubled or lost, is told here by what its trailers say.
// A figure the bank leaves blank or at zero states nothing; a bank known to count its
// records without the authentication segments Z is taken at its word either way.

#include "src/returns/cnab240_profile.h"
#include "src/returns/read_frame.h"

namespace quira::returns {

// Names on the frame every trailer missing or at odds with what the file holds.
// The code with which the bank refused a whole lot ("HA" "Lote não aceito", "TA" "Lote não
// aceito - totais do lote com diferença"), as the lot's header or trailer carries it at
// 231-240; empty for a lot it took in. `headerIndex`: the lot header's line (0-based).
QString lotRefusal(const ReadFrame &frame, qsizetype headerIndex);

void checkCnab240Trailers(const Cnab240Profile &profile, ReadFrame &frame);

} // namespace quira::returns
