/*
 * Computes the checksum that closes a BR Code and writes it as text. The tables are built at
 * compile time; crc16Ccitt takes four bytes per step through kSlice and finishes the remaining
 * ones through kTable.
 */
#include "platform/pixkit/crc16.h"

#include <array>

namespace pixkit {

namespace {

// Entry i is the register after shifting byte i through eight steps from zero. Entry 1 reaches the
// top bit at the last step and so becomes 0x1021.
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

// kSlice[k][b]: what byte b does to the register when k more bytes follow it. The CRC
// is linear, so four bytes can be looked up at once and xored together.
constexpr std::array<std::array<uint16_t, 256>, 4> makeSlices()
{
    std::array<std::array<uint16_t, 256>, 4> slices{};
    slices[0] = kTable;
    for (int k = 1; k < 4; ++k)
        for (int i = 0; i < 256; ++i) {
            // Feeding one more zero byte to the previous entry moves it one position further from
            // the end.
            const uint16_t v = slices[size_t(k - 1)][size_t(i)];
            slices[size_t(k)][size_t(i)] = uint16_t((v << 8) ^ kTable[v >> 8]);
        }
    return slices;
}

constexpr auto kSlice = makeSlices();

} // namespace

uint16_t crc16Ccitt(std::string_view data)
{
    uint16_t crc = 0xFFFF;
    const auto *p = reinterpret_cast<const unsigned char *>(data.data());
    size_t n = data.size();
    for (; n >= 4; n -= 4, p += 4) {
        // The register is 16 bits wide, so it mixes with the first two bytes only; the other two
        // index their tables directly.
        const unsigned hi = (crc >> 8) ^ p[0];
        const unsigned lo = (crc & 0xFF) ^ p[1];
        crc = uint16_t(kSlice[3][hi] ^ kSlice[2][lo] ^ kSlice[1][p[2]] ^ kSlice[0][p[3]]);
    }
    // Takes the last zero to three bytes. Empty data passes both loops and returns 0xFFFF.
    for (; n > 0; --n, ++p)
        crc = uint16_t((crc << 8) ^ kTable[((crc >> 8) ^ *p) & 0xFF]);
    return crc;
}

// Leading zeros are kept, so 0x0A3F gives "0A3F". No terminating null is written: callers must
// pass the length 4 along.
void crc16Hex(uint16_t crc, char out[4])
{
    static constexpr char digits[] = "0123456789ABCDEF";
    out[0] = digits[(crc >> 12) & 0xF];
    out[1] = digits[(crc >> 8) & 0xF];
    out[2] = digits[(crc >> 4) & 0xF];
    out[3] = digits[crc & 0xF];
}

} // namespace pixkit
