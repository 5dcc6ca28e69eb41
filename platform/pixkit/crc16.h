#pragma once
// CRC16-CCITT (polynomial 1021, initial value FFFF, no reflection, no final xor): the
// check of every BR Code text, computed over everything up to and including "6304".

#include <cstdint>
#include <string_view>

namespace pixkit {

uint16_t crc16Ccitt(std::string_view data);
// Four upper-case hexadecimal digits, as written after "6304".
void crc16Hex(uint16_t crc, char out[4]);

} // namespace pixkit
