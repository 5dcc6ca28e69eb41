#include "platform/oracle/plain_functions.h"

#include "platform/rtl/ascii.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace ora::detail::plain {

namespace {

// A value as the general way reads it into text, where that text is plain ASCII: the
// bytes of an ASCII text, or a whole number's decimal digits (as QString::number writes
// them). Not plain: a real number (written with the session's decimal separator), a
// blob, a text with other bytes. An argument not given reads as a Null.
class Text {
public:
    explicit Text(sqlite3_value *v)
    {
        switch (v ? sqlite3_value_type(v) : SQLITE_NULL) {
        case SQLITE_NULL:
            m_null = true;
            m_plain = true;
            break;
        case SQLITE_TEXT: {
            const std::string_view bytes = TextBytes(v);
            m_data = bytes.data();
            m_size = int(bytes.size());
            m_plain = rtl::isAscii(m_data, m_size);
            break;
        }
        case SQLITE_INTEGER: {
            m_plain = true;
            m_data = m_digits;
            m_size = writeNumber(sqlite3_value_int64(v), m_digits);
            break;
        }
        default: break;
        }
    }
    Text(const Text &) = delete;
    Text &operator=(const Text &) = delete;

    bool plain() const { return m_plain; }
    bool null() const { return m_null; }
    std::string_view view() const { return {m_data, size_t(m_size)}; }
    int size() const { return m_size; }

private:
    static int writeNumber(sqlite3_int64 n, char *out)
    {
        char reversed[24];
        int k = 0;
        // Unsigned, so that the lowest number has its digits too.
        sqlite3_uint64 u = n < 0 ? sqlite3_uint64(0) - sqlite3_uint64(n) : sqlite3_uint64(n);
        do {
            reversed[k++] = char('0' + u % 10);
            u /= 10;
        } while (u);
        int size = 0;
        if (n < 0)
            out[size++] = '-';
        while (k)
            out[size++] = reversed[--k];
        return size;
    }

    bool m_plain = false;
    bool m_null = false;
    const char *m_data = "";
    int m_size = 0;
    char m_digits[24];
};

// A number argument as the general way takes it, cut to a whole number: an integer, or a
// real number truncated. Not plain: a text (read with the session's separators), a blob.
struct Whole {
    explicit Whole(sqlite3_value *v)
    {
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: null = plain = true; break;
        case SQLITE_INTEGER:
            value = sqlite3_value_int64(v);
            plain = true;
            break;
        case SQLITE_FLOAT: {
            const double d = std::trunc(sqlite3_value_double(v));
            // Beyond what a whole number holds the general way decides.
            if (std::fabs(d) < 9e15) {
                value = sqlite3_int64(d);
                plain = true;
            }
            break;
        }
        default: break;
        }
    }
    bool plain = false;
    bool null = false;
    sqlite3_int64 value = 0;
};

constexpr sqlite3_int64 kWidest = 1 << 16;

// A text being made: in the object itself while it is short (the answers of these
// functions nearly always are), on the heap beyond that.
class Built {
public:
    Built() = default;
    Built(const Built &) = delete;
    Built &operator=(const Built &) = delete;

    void append(std::string_view part)
    {
        if (m_size + part.size() > sizeof m_local && m_heap.empty())
            m_heap.assign(m_local, m_size);
        if (!m_heap.empty() || m_size + part.size() > sizeof m_local) {
            m_heap.append(part);
        } else {
            std::memcpy(m_local + m_size, part.data(), part.size());
        }
        m_size += part.size();
    }
    std::string_view view() const { return m_heap.empty() ? std::string_view(m_local, m_size) : std::string_view(m_heap); }

private:
    char m_local[256];
    size_t m_size = 0;
    std::string m_heap;
};

// An empty text is Null, as in Oracle.
void resultText(sqlite3_context *context, std::string_view text)
{
    if (text.empty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text64(context, text.data(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

std::string_view TextBytes(sqlite3_value *text)
{
    // The engine gives a text's bytes as a blob's as they stand; an empty one as none.
    const auto *bytes = static_cast<const char *>(sqlite3_value_blob(text));
    const int size = sqlite3_value_bytes(text);
    return bytes ? std::string_view(bytes, size_t(size)) : std::string_view("", 0);
}

void replace(sqlite3_context *context, int argc, sqlite3_value **argv, Call general)
{
    const Text s(argv[0]);
    const Text from(argv[1]);
    if (!s.plain() || !from.plain())
        return general(context, argc, argv);
    if (s.null())
        return sqlite3_result_null(context);
    if (from.size() == 0)
        return resultText(context, s.view());
    const Text to(argc > 2 ? argv[2] : nullptr);
    if (argc > 2 && !to.plain())
        return general(context, argc, argv);
    Built out;
    const std::string_view text = s.view();
    size_t at = 0;
    for (size_t found; (found = text.find(from.view(), at)) != std::string_view::npos; at = found + size_t(from.size())) {
        out.append(text.substr(at, found - at));
        out.append(to.view());
    }
    out.append(text.substr(at));
    resultText(context, out.view());
}

void translate(sqlite3_context *context, int argc, sqlite3_value **argv, Call general)
{
    const Text s(argv[0]);
    const Text from(argv[1]);
    const Text to(argv[2]);
    if (!s.plain() || !from.plain() || !to.plain())
        return general(context, argc, argv);
    if (s.size() == 0 || from.size() == 0 || to.size() == 0)
        return sqlite3_result_null(context);
    // What each character becomes: itself, another one, or nothing (-1). Read from the
    // end, so that the first place of a repeated character is the one that stays.
    int into[128];
    for (int c = 0; c < 128; ++c)
        into[c] = c;
    for (int k = from.size() - 1; k >= 0; --k)
        into[static_cast<unsigned char>(from.view()[size_t(k)])] = k < to.size() ? to.view()[size_t(k)] : -1;
    Built out;
    const std::string_view text = s.view();
    size_t kept = 0;  // the characters from here on are kept as they are, so far
    for (size_t i = 0; i < text.size(); ++i) {
        const int c = into[static_cast<unsigned char>(text[i])];
        if (c == static_cast<unsigned char>(text[i]))
            continue;
        out.append(text.substr(kept, i - kept));
        if (c >= 0) {
            const char changed = char(c);
            out.append(std::string_view(&changed, 1));
        }
        kept = i + 1;
    }
    out.append(text.substr(kept));
    resultText(context, out.view());
}

void substr(sqlite3_context *context, int argc, sqlite3_value **argv, Call general)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(context);
    const Text s(argv[0]);
    const Whole from(argv[1]);
    const Whole count(argc > 2 ? argv[2] : argv[1]);
    if (!s.plain() || !from.plain || !count.plain)
        return general(context, argc, argv);
    const sqlite3_int64 size = s.size();
    sqlite3_int64 pos = from.value == 0 ? 1 : from.value;
    if (pos < 0)
        pos = size + pos + 1;
    if (pos < 1 || pos > size)
        return sqlite3_result_null(context);
    sqlite3_int64 n = size - (pos - 1);
    if (argc > 2) {
        if (count.value < 1)
            return sqlite3_result_null(context);
        n = std::min(n, count.value);
    }
    resultText(context, s.view().substr(size_t(pos - 1), size_t(n)));
}

void length(sqlite3_context *context, int argc, sqlite3_value **argv, Call general)
{
    const Text s(argv[0]);
    if (!s.plain())
        return general(context, argc, argv);
    if (s.size() == 0)
        return sqlite3_result_null(context);
    sqlite3_result_int64(context, s.size());
}

void trim(sqlite3_context *context, int argc, sqlite3_value **argv, Trim which, Call general)
{
    const Text s(argv[0]);
    const Text set(argc > 1 ? argv[1] : nullptr);
    if (!s.plain() || (argc > 1 && !set.plain()))
        return general(context, argc, argv);
    if (s.null() || (argc > 1 && set.size() == 0))
        return sqlite3_result_null(context);
    const std::string_view blanks = argc > 1 ? set.view() : std::string_view(" ");
    std::string_view text = s.view();
    if (which != Trim::Trailing) {
        const size_t first = text.find_first_not_of(blanks);
        text.remove_prefix(first == std::string_view::npos ? text.size() : first);
    }
    if (which != Trim::Leading) {
        const size_t last = text.find_last_not_of(blanks);
        text = text.substr(0, last == std::string_view::npos ? 0 : last + 1);
    }
    resultText(context, text);
}

void pad(sqlite3_context *context, int argc, sqlite3_value **argv, bool left, Call general)
{
    const Text s(argv[0]);
    const Whole width(argv[1]);
    const Text filler(argc > 2 ? argv[2] : nullptr);
    if (!s.plain() || !width.plain || (argc > 2 && !filler.plain()))
        return general(context, argc, argv);
    // An empty filler is a Null one, as in Oracle.
    if (s.null() || width.null || (argc > 2 && filler.size() == 0) || width.value < 1)
        return sqlite3_result_null(context);
    const std::string_view text = s.view();
    if (sqlite3_int64(text.size()) >= width.value)
        return resultText(context, text.substr(0, size_t(width.value)));
    // A very wide one is left to the general way, which says when it cannot be made.
    if (width.value > kWidest)
        return general(context, argc, argv);
    const std::string_view with = argc > 2 ? filler.view() : std::string_view(" ");
    Built out;
    if (!left)
        out.append(text);
    for (size_t need = size_t(width.value) - text.size(); need > 0;) {
        const std::string_view part = with.substr(0, std::min(need, with.size()));
        out.append(part);
        need -= part.size();
    }
    if (left)
        out.append(text);
    resultText(context, out.view());
}

void cat(sqlite3_context *context, int argc, sqlite3_value **argv, Call general)
{
    Built joined;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL: break;
        case SQLITE_TEXT: joined.append(TextBytes(argv[i])); break;
        case SQLITE_INTEGER: {
            const Text digits(argv[i]);
            joined.append(digits.view());
            break;
        }
        // A real number takes the session's decimal separator.
        default: return general(context, argc, argv);
        }
    }
    resultText(context, joined.view());
}

void trunc(sqlite3_context *context, int argc, sqlite3_value **argv, Call general)
{
    if (argc != 1)
        return general(context, argc, argv);
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(context);
    case SQLITE_INTEGER: {
        const sqlite3_int64 n = sqlite3_value_int64(argv[0]);
        if (n > -9000000000000000LL && n < 9000000000000000LL)
            return sqlite3_result_int64(context, n);
        break;
    }
    case SQLITE_FLOAT: {
        // The whole part of the shortest decimal text of a number is the number cut to a
        // whole one, as long as the whole number is one the engine keeps as such.
        const Whole whole(argv[0]);
        if (whole.plain)
            return sqlite3_result_int64(context, whole.value);
        break;
    }
    default: break;
    }
    general(context, argc, argv);
}

} // namespace ora::detail::plain
