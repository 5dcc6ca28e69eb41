#include "platform/pixkit/crc16.h"

#include <array>

namespace pixkit {

namespace {

constexpr std::array<uint16_t, 256> makeTable()
{
    std::array<uint16_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        uint16_t crc = uint16_t(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
        table[size_t(i)] = crc;
    }
    return table;
}

constexpr auto kTable = makeTable();

} // namespace

uint16_t crc16Ccitt(std::string_view data)
{
    uint16_t crc = 0xFFFF;
    for (unsigned char byte : data)
        crc = uint16_t((crc << 8) ^ kTable[((crc >> 8) ^ byte) & 0xFF]);
    return crc;
}

void crc16Hex(uint16_t crc, char out[4])
{
    static constexpr char digits[] = "0123456789ABCDEF";
    out[0] = digits[(crc >> 12) & 0xF];
    out[1] = digits[(crc >> 8) & 0xF];
    out[2] = digits[(crc >> 4) & 0xF];
    out[3] = digits[crc & 0xF];
}

} // namespace pixkit
