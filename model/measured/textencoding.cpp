#include "model/measured/textencoding.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace model::measured {

namespace {

unsigned char byteAt(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

/// The control bytes below the blank that text does not hold, one bit each: all but NUL, tab,
/// line ends, vertical tab, form feed, the old end-of-file mark (1A) and escape (1B, in the
/// colour sequences of serial terminals).
constexpr std::uint32_t ForeignControls =
    ~(std::uint32_t{1} << 0 | std::uint32_t{1} << '\t' | std::uint32_t{1} << '\n' |
      std::uint32_t{1} << '\v' | std::uint32_t{1} << '\f' | std::uint32_t{1} << '\r' |
      std::uint32_t{1} << 0x1A | std::uint32_t{1} << 0x1B);

/// How many bytes of text are control bytes it does not hold (ForeignControls, and DEL).
std::size_t countForeignControls(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        count += ((ForeignControls >> (byte & 31)) & unsigned{byte < 32}) | unsigned{byte == 0x7F};
    }
    return count;
}

/// A byte that is a character of text by itself when it is the low byte of a UTF-16 unit whose
/// high byte is 0: printable ASCII, tab, line ends, and the Latin-1 letters and signs (°, ä, µ).
bool isTextByte(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F) || c >= 0xA0;
}

/// The byte order of bytes if they are UTF-16 without a byte-order mark beyond doubt, judged on
/// the first Utf16SniffBytes: at least four units that are not 0, and of these at least 90 % with
/// a high byte of 0 and at least 90 % with a low byte of text. Units that are 0 (padding) do not
/// count either way.
std::optional<TextEncoding> sniffUtf16(std::string_view bytes) {
    const std::size_t n = std::min(bytes.size(), Utf16SniffBytes) / 2 * 2;
    std::size_t units = 0, evenZero = 0, oddZero = 0, evenText = 0, oddText = 0;
    for (std::size_t i = 0; i < n; i += 2) {
        const unsigned char even = byteAt(bytes, i), odd = byteAt(bytes, i + 1);
        if (even == 0 && odd == 0)
            continue;
        ++units;
        evenZero += even == 0;
        oddZero += odd == 0;
        evenText += isTextByte(even);
        oddText += isTextByte(odd);
    }
    if (units < 4)
        return std::nullopt;
    const auto mostOf = [units](std::size_t count) { return count * 10 >= units * 9; };
    if (mostOf(oddZero) && mostOf(evenText))
        return TextEncoding::Utf16LittleEndian;
    if (mostOf(evenZero) && mostOf(oddText))
        return TextEncoding::Utf16BigEndian;
    return std::nullopt;
}

/// Writes c as UTF-8 at out; returns the end of what was written (at most four bytes).
char* putUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

/// The UTF-16 units of units (without a byte-order mark) in out.text as UTF-8, written through a
/// small buffer so that the text grows by whole blocks.
template <bool LittleEndian> void decodeUtf16(std::string_view units, DecodedText& out) {
    out.oddByteIgnored = units.size() % 2 != 0;
    const std::size_t count = units.size() / 2;
    const auto unitAt = [units](std::size_t k) -> char32_t {
        const char32_t first = byteAt(units, 2 * k), second = byteAt(units, 2 * k + 1);
        return LittleEndian ? first | second << 8 : first << 8 | second;
    };
    const auto isLowSurrogate = [](char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    out.text.reserve(count);
    char block[4096];
    char* end = block;
    for (std::size_t k = 0; k < count; ++k) {
        if (end > block + sizeof block - 4) {
            out.text.append(block, static_cast<std::size_t>(end - block));
            end = block;
        }
        const char32_t unit = unitAt(k);
        if (unit == 0) {
            out.nulBytesRemoved += 2;
        } else if (unit < 0xD800 || unit > 0xDFFF) {
            end = putUtf8(end, unit);
        } else if (unit <= 0xDBFF && k + 1 < count && isLowSurrogate(unitAt(k + 1))) {
            end = putUtf8(end, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(k + 1) - 0xDC00));
            ++k;
        } else {
            end = putUtf8(end, 0xFFFD);
            ++out.invalidUnits;
        }
    }
    out.text.append(block, static_cast<std::size_t>(end - block));
}

/// 8-bit text: NUL bytes removed unless the bytes look binary.
void decodeBytes(std::string_view bytes, DecodedText& out) {
    out.byteOrderMark = bytes.starts_with("\xEF\xBB\xBF");
    std::size_t end = bytes.size();
    while (end > 0 && bytes[end - 1] == '\0')
        --end;
    const std::size_t controls = countForeignControls(bytes.substr(0, end));
    // A stray control byte (noise on a serial line) leaves text text; one in 200 does not.
    out.looksBinary = controls >= 2 && controls * 200 > end;
    if (out.looksBinary) {
        out.text.assign(bytes);
        return;
    }
    out.nulBytesRemoved = bytes.size() - end;
    std::string_view rest = bytes.substr(0, end);
    out.text.reserve(end);
    for (std::size_t nul; (nul = rest.find('\0')) != std::string_view::npos;) {
        out.text.append(rest.substr(0, nul));
        ++out.nulBytesRemoved;
        rest.remove_prefix(nul + 1);
    }
    out.text.append(rest);
}

} // namespace

DecodedText decodeText(std::string_view bytes) {
    DecodedText out;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        out.encoding =
            bytes[0] == '\xFF' ? TextEncoding::Utf16LittleEndian : TextEncoding::Utf16BigEndian;
        out.byteOrderMark = true;
        bytes.remove_prefix(2);
    } else if (const auto sniffed = sniffUtf16(bytes)) {
        out.encoding = *sniffed;
    } else {
        decodeBytes(bytes, out);
        return out;
    }
    if (out.encoding == TextEncoding::Utf16LittleEndian)
        decodeUtf16<true>(bytes, out);
    else
        decodeUtf16<false>(bytes, out);
    return out;
}

bool needsDecoding(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
           bytes.find('\0') != std::string_view::npos;
}

} // namespace model::measured
