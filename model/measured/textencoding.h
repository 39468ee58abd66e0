// The character encoding of a measurement file, before the reader looks at its lines.
//
// Spreadsheets save "Unicode Text" as UTF-16 (little endian with a byte-order mark, tabs between
// the fields, CR LF line ends); loggers write 8-bit text, some of them with NUL bytes as padding,
// and a file cut by a power loss often ends in a run of NULs. decodeText() turns UTF-16 into
// UTF-8 and removes NUL bytes from 8-bit text; it does not judge which 8-bit character set the
// text is in (UTF-8 or Windows-1252): the reader decides that by the header.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace model::measured {

/// The encoding the bytes were found in.
enum class TextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

/// Text ready for the reader, with what was done to the bytes on the way.
struct DecodedText {
    /// UTF-8 for UTF-16 input; otherwise the original 8-bit bytes without their NULs (UTF-8 or
    /// another 8-bit character set, for the reader to judge).
    std::string text;
    /// Utf8 stands for every 8-bit input, whether UTF-8 or not.
    TextEncoding encoding = TextEncoding::Utf8;
    /// A byte-order mark was found. It is removed from UTF-16 input; a UTF-8 byte-order mark is
    /// kept at the start of text, where the reader expects it.
    bool byteOrderMark = false;
    /// NUL bytes removed: single bytes in 8-bit text, two bytes for each NUL character in
    /// UTF-16.
    std::size_t nulBytesRemoved = 0;
    /// UTF-16 units that stand for no character (a surrogate without its partner), each
    /// replaced by U+FFFD.
    std::size_t invalidUnits = 0;
    /// UTF-16 input of an odd number of bytes: the last byte, half a character, was ignored.
    bool oddByteIgnored = false;
    /// The bytes look like no text at all (control bytes other than tab, line and page ends
    /// all through, as in a ZIP archive or an image): text holds them unchanged, NULs included.
    bool looksBinary = false;
};

/// How many of the first bytes decide whether text without a byte-order mark is UTF-16.
inline constexpr std::size_t Utf16SniffBytes = 1024;

/// The text in bytes, decoded as described at DecodedText.
///
/// UTF-16 is recognised by its byte-order mark (FF FE little endian, FE FF big endian) and,
/// without one, only where there is no doubt: among the first Utf16SniffBytes at least 90 % of
/// the high bytes of the units are 0 and at least 90 % of the low bytes are characters of text.
/// UTF-16 units for U+0000 are removed like NUL bytes, surrogate pairs are joined and lone
/// surrogates replaced.
///
/// The text never grows to more than 1.5 times the bytes (a two-byte UTF-16 unit becomes at most
/// three bytes of UTF-8); the work is one pass over the bytes.
DecodedText decodeText(std::string_view bytes);

/// Whether decodeText(bytes) may give a text other than bytes: false for 8-bit text without NUL
/// bytes (UTF-8 with or without byte-order mark, Windows-1252), which a caller can then read as
/// it is, without the copy. Looks for a byte-order mark of UTF-16 and for a NUL byte (which
/// UTF-16 without byte-order mark, as decodeText() recognises it, always holds).
bool needsDecoding(std::string_view bytes);

} // namespace model::measured
