#pragma once
// One engine for the seven CNAB 240 payment return readers; each reader is a profile.

#include "src/returns/cnab240_profile.h"
#include "src/returns/return_context.h"

namespace quira::returns {

void readCnab240(const Cnab240Profile &profile, ReturnScreen &screen, ItemLookup &lookup);

} // namespace quira::returns
