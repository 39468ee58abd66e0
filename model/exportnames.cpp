/*
 * Builds file names as plain strings, without touching the file system. saveName settles a typed
 * name and its format together, by trimming the end, isolating the last path component and looking
 * up its extension in ExportExtensions. defaultFileName assembles a proposal from the date, the
 * milk share and words filtered by fileNameWord.
 */
#include "model/exportnames.h"

#include "model/programname.h"

#include <algorithm>
#include <cstddef>

namespace model {

namespace {

char asciiLower(char c) {
    // Bytes outside A to Z pass unchanged, so UTF-8 sequences stay intact whatever the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string asciiLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return asciiLower(c); });
    return lower;
}

// The comparison is exact, so the caller must lower the case first.
bool isExportExtension(std::string_view lowerExtension) {
    return std::find(ExportExtensions.begin(), ExportExtensions.end(), lowerExtension) !=
           ExportExtensions.end();
}

/// value as decimal digits, with leading zeros up to width.
std::string padded(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    // A longer number is kept whole, never cut to width.
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

/// word without the characters a file name had better not hold: ASCII other than letters,
/// digits, spaces and hyphens. Letters beyond ASCII (UTF-8 bytes from 0x80) stay.
std::string fileNameWord(std::string_view word) {
    std::string kept;
    for (const char c : word) {
        // Where char is signed, bytes from 0x80 are negative and would fail the comparison below
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        const bool asciiLetterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (byte >= 0x80 || asciiLetterOrDigit || c == ' ' || c == '-')
            kept += c;
    }
    return kept;
}

} // namespace

SaveName saveName(std::string_view typedName, std::string_view chosenExtension) {
    std::string_view name = typedName;
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.remove_suffix(1);

    const std::size_t slash = name.rfind('/');
    // Only the last component is searched for a dot, so "a.png/bild" has no extension of its own.
    const std::size_t componentStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view component = name.substr(componentStart);
    const std::size_t dot = component.rfind('.');
    const bool ownExtension =
        dot != std::string_view::npos && isExportExtension(asciiLower(component.substr(dot + 1)));

    if (component.empty() || (ownExtension && dot == 0))
        return {std::string(), asciiLower(chosenExtension)};
    // The name keeps its case while the format is lowered: "bild.PNG" gives "bild.PNG" and "png".
    if (ownExtension)
        return {std::string(name), asciiLower(component.substr(dot + 1))};

    const std::string extension = asciiLower(chosenExtension);
    return {std::string(name) + '.' + extension, extension};
}

std::string defaultFileName(int year, int month, int day, const SliderPositions& positions,
                            const FileNameWords& words) {
    // The milk share in whole percent, rounded half up in integers: 3333 → 33, 3350 → 34.
    const QuantityScale& scale = MilkFractionScale;
    // Clamping keeps the position from being negative, which the half-up rounding relies on, and
    // the product small enough for int.
    const int position = std::clamp(positions.*scale.position, scale.min, scale.max);
    // Adding half the divisor before the truncating division rounds: 3349 gives 339900 / 10000, so
    // 33.
    const int percent = (position * scale.boxFactor + scale.divisor / 2) / scale.divisor;

    std::string name = ProgramName;
    name += ' ';
    name += padded(year, 4);
    name += '-';
    name += padded(month, 2);
    name += '-';
    name += padded(day, 2);
    name += ' ';
    name += fileNameWord(words.milk);
    name += ' ';
    name += std::to_string(percent);
    name += ' ';
    // The rounded number picks the word, so position 149, which is 1.49 percent, takes the
    // singular.
    name += fileNameWord(percent == 1 ? words.onePercent : words.percent);
    return name;
}

} // namespace model
