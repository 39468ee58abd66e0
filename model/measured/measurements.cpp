#include "model/measured/measurements.h"

#include "model/measured/clocktimes.h"
#include "model/measured/textencoding.h"
#include "model/valuetable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <set>
#include <system_error>

namespace model::measured {

namespace {

// ---------------------------------------------------------------------------------------------
// Records and fields

/// One field as it stands in the text: for a quoted field the part between the quotes, with
/// doubled quotes still doubled. Views into the input; nothing is copied while reading.
struct Field {
    std::string_view raw;
    bool quoted = false;
    bool doubledQuotes = false;
};

/// One record: its fields and the line it starts on.
struct Record {
    std::size_t line = 0;
    std::size_t offset = 0; ///< byte offset of its start in the text
    std::vector<Field> fields;

    bool blank() const {
        return std::all_of(fields.begin(), fields.end(),
                           [](const Field& f) { return f.raw.empty(); });
    }
    const Field* field(std::size_t index) const {
        return index < fields.size() ? &fields[index] : nullptr;
    }
};

enum class TokenProblem { None, OpenQuote, AfterQuote, TooManyColumns };

bool isBlankChar(char c) {
    return c == ' ' || c == '\t';
}

inline bool isTrimmed(char c, bool tabsToo) {
    return c == ' ' || (tabsToo && c == '\t');
}

inline std::string_view trim(std::string_view s, bool tabsToo) {
    while (!s.empty() && isTrimmed(s.front(), tabsToo))
        s.remove_prefix(1);
    while (!s.empty() && isTrimmed(s.back(), tabsToo))
        s.remove_suffix(1);
    return s;
}

/// Splits the text into records for one field separator. Quoted fields may hold separators,
/// doubled quotes and line ends. Linear in the text: every byte is looked at a bounded number of
/// times.
class Tokenizer {
public:
    Tokenizer(std::string_view text, FieldSeparator separator, std::size_t offset = 0,
              std::size_t line = 1)
        : text_(text)
        , separator_(separator)
        , pos_(offset)
        , line_(line) {
        separatorChar_ = separatorChar();
        tabIsBlank_ = separator != FieldSeparator::Tab;
        stops_['\n'] = true;
        stops_['\r'] = true;
        if (separator == FieldSeparator::Spaces) {
            stops_[' '] = true;
            stops_['\t'] = true;
        } else {
            stops_[static_cast<unsigned char>(separatorChar())] = true;
        }
    }

    /// The next record, or false at the end of the text or at a problem.
    bool next(Record& record) {
        if (pos_ >= text_.size() || problem_ != TokenProblem::None)
            return false;
        record.line = line_;
        record.offset = pos_;
        record.fields.clear();
        const bool spaces = separator_ == FieldSeparator::Spaces;
        if (spaces)
            skipBlanks();
        if (atLineEnd()) {
            consumeLineEnd();
            return true;
        }
        for (;;) {
            if (record.fields.size() >= MaxColumns)
                return fail(TokenProblem::TooManyColumns, record.line, record.fields.size() + 1);
            Field field;
            if (!readField(field, record))
                return false;
            record.fields.push_back(field);
            if (spaces) {
                skipBlanks();
                if (atLineEnd()) {
                    consumeLineEnd();
                    return true;
                }
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == separatorChar_) {
                ++pos_;
                continue;
            }
            consumeLineEnd();
            return true;
        }
    }

    /// After a problem: leaves the rest of its line and goes on with the next line, so that a
    /// separator can be judged by the lines that do split. A quote left open is taken to end
    /// with its line.
    void skipProblem() {
        problem_ = TokenProblem::None;
        while (!atLineEnd())
            ++pos_;
        consumeLineEnd();
    }

    TokenProblem problem() const { return problem_; }
    std::size_t problemLine() const { return problemLine_; }
    std::size_t problemColumn() const { return problemColumn_; }
    std::string_view problemText() const { return problemText_; }

private:
    char separatorChar() const {
        switch (separator_) {
        case FieldSeparator::Tab:
            return '\t';
        case FieldSeparator::Semicolon:
            return ';';
        case FieldSeparator::Comma:
            return ',';
        case FieldSeparator::Spaces:
            break;
        }
        return ' ';
    }

    bool atLineEnd() const {
        return pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r';
    }

    void consumeLineEnd() {
        if (pos_ >= text_.size())
            return;
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
        ++line_;
    }

    void skipBlanks() {
        while (pos_ < text_.size() && isBlankChar(text_[pos_]))
            ++pos_;
    }

    bool fail(TokenProblem problem, std::size_t line, std::size_t column,
              std::string_view text = {}) {
        problem_ = problem;
        problemLine_ = line;
        problemColumn_ = column;
        problemText_ = text;
        return false;
    }

    bool readField(Field& field, const Record& record) {
        const std::size_t start = pos_;
        const char* const data = text_.data();
        const std::size_t size = text_.size();
        // Blanks before an opening quote are allowed.
        if (pos_ < size && (data[pos_] == '"' || isBlankChar(data[pos_]))) {
            std::size_t look = pos_;
            while (look < size && isTrimmed(data[look], tabIsBlank_))
                ++look;
            if (look < size && data[look] == '"')
                return readQuoted(field, look + 1, record.line, record.fields.size() + 1);
        }
        while (pos_ < size && !stops_[static_cast<unsigned char>(data[pos_])])
            ++pos_;
        field.raw = std::string_view(data + start, pos_ - start);
        if (!field.raw.empty() &&
            (isTrimmed(field.raw.front(), tabIsBlank_) || isTrimmed(field.raw.back(), tabIsBlank_)))
            field.raw = trim(field.raw, tabIsBlank_);
        return true;
    }

    bool readQuoted(Field& field, std::size_t start, std::size_t line, std::size_t column) {
        std::size_t i = start;
        for (;;) {
            // Once a search found no quote up to the end, none after that point finds one: each
            // byte is searched once, however many lines open a quote.
            const std::size_t quote =
                i >= quoteFreeFrom_ ? std::string_view::npos : text_.find('"', i);
            if (quote == std::string_view::npos) {
                quoteFreeFrom_ = std::min(quoteFreeFrom_, i);
                return fail(TokenProblem::OpenQuote, line, column);
            }
            countLines(i, quote);
            if (quote + 1 < text_.size() && text_[quote + 1] == '"') {
                field.doubledQuotes = true;
                i = quote + 2;
                continue;
            }
            field.raw = text_.substr(start, quote - start);
            field.quoted = true;
            pos_ = quote + 1;
            break;
        }
        const std::size_t afterQuote = pos_;
        const bool tabIsBlank = separator_ != FieldSeparator::Tab;
        while (pos_ < text_.size() && (text_[pos_] == ' ' || (tabIsBlank && text_[pos_] == '\t')))
            ++pos_;
        if (atLineEnd())
            return true;
        if (separator_ == FieldSeparator::Spaces ? pos_ > afterQuote
                                                 : text_[pos_] == separatorChar())
            return true;
        // What stands there, up to the next separator or the line end: "(s)" of "\"Zeit\" (s);".
        std::size_t stop = pos_;
        while (stop < text_.size() && stop - pos_ < 40 &&
               !stops_[static_cast<unsigned char>(text_[stop])])
            ++stop;
        return fail(TokenProblem::AfterQuote, line_, column, text_.substr(pos_, stop - pos_));
    }

    /// Counts the line ends in [from, to) of a quoted field.
    void countLines(std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            if (text_[i] == '\n')
                ++line_;
            else if (text_[i] == '\r' && !(i + 1 < to && text_[i + 1] == '\n'))
                ++line_;
        }
    }

    std::string_view text_;
    FieldSeparator separator_;
    std::size_t pos_;
    std::size_t line_;
    TokenProblem problem_ = TokenProblem::None;
    std::size_t problemLine_ = 0;
    std::size_t problemColumn_ = 0;
    std::string_view problemText_;
    std::array<bool, 256> stops_{}; ///< bytes that end an unquoted field
    char separatorChar_ = ',';
    std::size_t quoteFreeFrom_ = std::string_view::npos; ///< no '"' from here to the end
    bool tabIsBlank_ = true; ///< a tab around a field is a blank to trim (not so in tab mode)
};

// ---------------------------------------------------------------------------------------------
// Numbers

/// No number a person or a logger writes is longer; longer fields are text.
constexpr std::size_t MaxNumberLength = 100;

enum class NumberKind { Empty, Number, NonFinite, OutOfRange, NotNumber };

bool isNumberLike(NumberKind kind) {
    return kind == NumberKind::Number || kind == NumberKind::NonFinite ||
           kind == NumberKind::OutOfRange;
}

/// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> ExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

/// The common case of a logger's or a person's number, "-12.345" or "36,35": an optional '-',
/// digits, and a decimal mark followed by digits. When the digits make an integer m below 2^53
/// and there are at most 22 decimals, m / 10^decimals is one correctly rounded division of two
/// exact doubles, so it is bit for bit the value std::from_chars gives (whose own first step is
/// this one); everything else is left to std::from_chars.
std::optional<double> plainDecimal(std::string_view s, bool commaAllowed, bool& usedComma) {
    // At most 19 characters: the digits cannot overflow 64 bits.
    if (s.empty() || s.size() > 19)
        return std::nullopt;
    const char* p = s.data();
    const char* const end = p + s.size();
    const bool negative = *p == '-';
    if (negative)
        ++p;
    const auto isDigit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
    std::uint64_t mantissa = 0;
    const char* const intStart = p;
    while (p < end && isDigit(*p))
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
    if (p == intStart)
        return std::nullopt;
    std::size_t decimals = 0;
    bool comma = false;
    if (p < end) {
        comma = *p == ',';
        if (!(*p == '.' || (comma && commaAllowed)))
            return std::nullopt;
        const char* const fracStart = ++p;
        while (p < end && isDigit(*p))
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
        decimals = static_cast<std::size_t>(p - fracStart);
        if (p != end || decimals == 0)
            return std::nullopt;
    }
    if (mantissa > (std::uint64_t{1} << 53))
        return std::nullopt;
    usedComma = usedComma || comma;
    const double magnitude = static_cast<double>(mantissa) / ExactPowersOfTen[decimals];
    return negative ? -magnitude : magnitude;
}

/// One field as a number: a point or (where commaAllowed) a comma as decimal separator, an
/// optional sign ('+', '-' or U+2212), an optional exponent. Blanks around it are allowed.
NumberKind parseNumber(const Field& field, bool commaAllowed, double& value, bool& usedComma) {
    if (field.doubledQuotes)
        return NumberKind::NotNumber;
    // Unquoted fields come trimmed from the tokenizer.
    std::string_view s = field.quoted ? trim(field.raw, true) : field.raw;
    if (s.empty())
        return NumberKind::Empty;
    if (s.size() > MaxNumberLength)
        return NumberKind::NotNumber;

    std::array<char, 128> buffer;
    std::size_t length = 0;
    bool copy = false;
    bool negative = false;
    if (s.front() == '+') {
        s.remove_prefix(1);
    } else if (s.size() >= 3 && s.substr(0, 3) == "\xe2\x88\x92") { // U+2212 MINUS SIGN
        s.remove_prefix(3);
        negative = true;
    }
    if (s.empty() || s.front() == '+' || (negative && s.front() == '-'))
        return NumberKind::NotNumber;

    if (const std::optional<double> plain = plainDecimal(s, commaAllowed, usedComma)) {
        value = negative ? -*plain : *plain;
        return NumberKind::Number;
    }

    const std::size_t comma = s.find(',');
    if (comma != std::string_view::npos) {
        if (!commaAllowed || s.find(',', comma + 1) != std::string_view::npos ||
            s.find('.') != std::string_view::npos)
            return NumberKind::NotNumber;
        copy = true;
    }
    if (negative)
        copy = true;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (copy) {
        if (s.size() + 1 > buffer.size())
            return NumberKind::NotNumber;
        if (negative)
            buffer[length++] = '-';
        for (const char c : s)
            buffer[length++] = c == ',' ? '.' : c;
        first = buffer.data();
        last = buffer.data() + length;
    }
    double parsed = 0;
    const auto [end, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (end != last || (ec != std::errc{} && ec != std::errc::result_out_of_range))
        return NumberKind::NotNumber;
    if (ec == std::errc::result_out_of_range)
        return NumberKind::OutOfRange;
    if (!std::isfinite(parsed))
        return NumberKind::NonFinite;
    usedComma = usedComma || comma != std::string_view::npos;
    value = parsed;
    return NumberKind::Number;
}

// ---------------------------------------------------------------------------------------------
// Texts

/// The field's text with doubled quotes undone.
std::string unescaped(const Field& field) {
    std::string text;
    text.reserve(field.raw.size());
    for (std::size_t i = 0; i < field.raw.size(); ++i) {
        text += field.raw[i];
        if (field.raw[i] == '"' && field.doubledQuotes && i + 1 < field.raw.size() &&
            field.raw[i + 1] == '"')
            ++i;
    }
    return std::string(trim(text, true));
}

/// The length of the well-formed UTF-8 sequence that starts at text[i] (1 for an ASCII byte),
/// or 0 where the bytes there are no UTF-8: a stray continuation byte, a cut or overlong
/// sequence, a surrogate or a code point beyond U+10FFFF.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    if (byte < 0x80)
        return 1;
    if (byte >= 0xc2 && byte <= 0xdf)
        length = 2;
    else if (byte >= 0xe0 && byte <= 0xef)
        length = 3;
    else if (byte >= 0xf0 && byte <= 0xf4)
        length = 4;
    bool valid = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k)
        valid = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
    if (valid && length == 3) {
        const auto second = static_cast<unsigned char>(text[i + 1]);
        valid = !(byte == 0xe0 && second < 0xa0) && !(byte == 0xed && second >= 0xa0);
    } else if (valid && length == 4) {
        const auto second = static_cast<unsigned char>(text[i + 1]);
        valid = !(byte == 0xf0 && second < 0x90) && !(byte == 0xf4 && second >= 0x90);
    }
    return valid ? length : 0;
}

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8Length(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

/// The text of a file in the Windows code page 1252 (Western Europe; Latin-1 with letters and
/// signs in 80–9F) as UTF-8: every byte becomes its character, the five bytes the code page
/// leaves free (81, 8D, 8F, 90, 9D) become U+FFFD. ASCII stays as it is, so the separators,
/// quotes and line ends stand where they stood.
std::string decodeWindows1252(std::string_view text) {
    static constexpr std::array<char16_t, 32> From80{
        0x20ac, 0xfffd, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xfffd, 0x017d, 0xfffd, 0xfffd, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
        0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0xfffd, 0x017e, 0x0178};
    const auto codeOf = [](char c) -> char16_t {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 && byte < 0xa0 ? From80[byte - 0x80] : byte;
    };
    std::size_t size = 0;
    for (const char c : text)
        size += codeOf(c) < 0x80 ? 1 : codeOf(c) < 0x800 ? 2 : 3;
    std::string out;
    out.reserve(size);
    for (const char c : text) {
        const char16_t code = codeOf(c);
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
    }
    return out;
}

/// Text fit for a message: valid UTF-8 (broken bytes and control characters become U+FFFD) and
/// at most maxChars characters, else cut with "…".
std::string displayText(std::string_view text, std::size_t maxChars = 30) {
    std::string out;
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (chars == maxChars) {
            out += "\u2026";
            break;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool control = byte < 0x20 || byte == 0x7f;
        const std::size_t length = control ? 0 : utf8Length(text, i);
        if (length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\ufffd";
            ++i;
        }
        ++chars;
    }
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

/// The text of a field fit for a message, its doubled quotes undone.
Message fieldText(const Field& field) {
    return literal(displayText(unescaped(field)));
}

// ---------------------------------------------------------------------------------------------
// Headers and units

enum class UnitKind { None, Time, Temperature, Other };

struct Unit {
    UnitKind kind = UnitKind::None;
    TimeUnit time = TimeUnit::Minutes;
    TemperatureUnit temperature = TemperatureUnit::Celsius;
};

bool oneOf(std::string_view s, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), s) != words.end();
}

/// What a unit text names; None for anything that is no unit at all.
Unit classifyUnit(std::string_view text, bool explicitUnit) {
    // Degree signs (U+00B0, U+00BA) and blanks are left out: "° C" = "°C" = "C". One pass over
    // the text, however long a header someone wrote.
    const std::string_view t = trim(text, true);
    std::string s;
    s.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == ' ')
            continue;
        if (c == '\xc2' && i + 1 < t.size() && (t[i + 1] == '\xb0' || t[i + 1] == '\xba')) {
            ++i;
            continue;
        }
        s += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // The degree sign as LaTeX writes it: "$^o$C", "$^\circ$F", "^oC".
    for (const std::string_view degree : {"$^o$", "$^\\circ$", "$^{\\circ}$", "^o", "^\\circ"}) {
        if (s.starts_with(degree) && s.size() > degree.size()) {
            s.erase(0, degree.size());
            break;
        }
    }
    if (s == "\u2103") // ℃
        s = "c";
    else if (s == "\u2109") // ℉
        s = "f";
    Unit unit;
    if (oneOf(s, {"ms", "millisekunden", "milliseconds", "millis"})) {
        unit = {UnitKind::Time, TimeUnit::Milliseconds, {}};
    } else if (oneOf(s, {"s", "sec", "secs", "sek", "sekunde", "sekunden", "second", "seconds"})) {
        unit = {UnitKind::Time, TimeUnit::Seconds, {}};
    } else if (oneOf(s, {"min", "mins", "minute", "minuten", "minutes"})) {
        unit = {UnitKind::Time, TimeUnit::Minutes, {}};
    } else if (oneOf(s, {"h", "std", "stunde", "stunden", "hour", "hours"})) {
        unit = {UnitKind::Time, TimeUnit::Hours, {}};
    } else if (oneOf(s, {"c", "celsius", "gradcelsius", "grad", "gradc", "degc", "degreesc",
                         "degreescelsius", "degreec", "degcelsius"})) {
        unit = {UnitKind::Temperature, {}, TemperatureUnit::Celsius};
    } else if (oneOf(s, {"k", "kelvin"})) {
        unit = {UnitKind::Temperature, {}, TemperatureUnit::Kelvin};
    } else if (oneOf(s, {"f", "fahrenheit", "gradfahrenheit", "degf", "degreesf",
                         "degreesfahrenheit", "degreef", "degfahrenheit"})) {
        unit = {UnitKind::Temperature, {}, TemperatureUnit::Fahrenheit};
    } else if (explicitUnit &&
               (s.find('%') != std::string::npos || s.starts_with("1/") ||
                oneOf(s, {"v",       "mv",      "\u00b5v",     "kv",     "a",       "ma",
                          "\u00b5a", "\u03c9",  "k\u03c9",     "\u03a9", "k\u03a9", "ohm",
                          "kohm",    "w",       "mw",          "kw",     "j",       "kj",
                          "n",       "pa",      "hpa",         "kpa",    "bar",     "mbar",
                          "psi",     "atm",     "lx",          "lux",    "hz",      "khz",
                          "db",      "ppm",     "ppb",         "g",      "mg",      "kg",
                          "ml",      "l",       "mol",         "mol/l",  "ph",      "m",
                          "cm",      "mm",      "km",          "nm",     "m/s",     "km/h",
                          "cm/s",    "m/s^2",   "m/s\u00b2",   "m/s2",   "m/s/s",   "rad",
                          "rad/s",   "rad/s^2", "rad/s\u00b2", "deg",    "n/m",     "n\u00b7m",
                          "nm",      "min^-1",  "min-1",       "s^-1",   "m^2",     "m\u00b2",
                          "m^3",     "m\u00b3"}))) {
        unit.kind = UnitKind::Other;
    }
    return unit;
}

/// A header split into its name and its unit: "Zeit [s]", "Time (s)", "t/min", "Zeit in
/// Minuten", or a unit alone ("Sekunden", "K").
struct Header {
    std::string text; ///< as written, quotes undone
    std::string name; ///< without a recognised unit
    Unit unit;
    bool timeWord = false; ///< names a time even without a unit: "Zeit", "Time", "t"
};

Header parseHeader(std::string text) {
    Header header;
    header.text = text;
    header.name = text;
    const std::string_view t = trim(text, true);
    std::optional<std::size_t> cut;
    std::string_view unitText;
    if (!t.empty() && (t.back() == ']' || t.back() == ')')) {
        const std::size_t open = t.find_last_of(t.back() == ']' ? '[' : '(');
        if (open != std::string_view::npos) {
            cut = open;
            unitText = t.substr(open + 1, t.size() - open - 2);
        }
    }
    if (!cut) {
        if (const std::size_t slash = t.rfind('/'); slash != std::string_view::npos && slash > 0) {
            cut = slash;
            unitText = t.substr(slash + 1);
        } else if (const std::size_t in = lower(t).rfind(" in "); in != std::string::npos) {
            cut = in;
            unitText = t.substr(in + 4);
        }
    }
    if (cut) {
        header.unit = classifyUnit(unitText, true);
        if (header.unit.kind != UnitKind::None)
            header.name = std::string(trim(t.substr(0, *cut), true));
    } else {
        header.unit = classifyUnit(t, false);
    }
    if (header.unit.kind == UnitKind::None) {
        // A unit in brackets inside the header, with more after it: "Time (s) Run #1". Each
        // bracket is looked at once; the last that holds a unit counts.
        for (std::size_t open = t.find_first_of("(["); open != std::string_view::npos;) {
            const std::size_t close = t.find(t[open] == '(' ? ')' : ']', open + 1);
            if (close == std::string_view::npos)
                break;
            const std::string_view inside = t.substr(open + 1, close - open - 1);
            if (inside.size() <= 40) {
                if (const Unit unit = classifyUnit(inside, true); unit.kind != UnitKind::None) {
                    header.unit = unit;
                    std::string name(trim(t.substr(0, open), true));
                    const std::string_view rest = trim(t.substr(close + 1), true);
                    if (!rest.empty())
                        name += (name.empty() ? "" : " ") + std::string(rest);
                    header.name = name;
                }
            }
            open = t.find_first_of("([", close + 1);
        }
    }
    if (header.unit.kind == UnitKind::None) {
        // A temperature unit after a comma, before remarks in brackets: "Temp, °F (LGR S/N:
        // 1042)". A single letter there is rather part of a name ("Becher, A").
        if (const std::size_t comma = t.find(','); comma != std::string_view::npos) {
            std::string_view unit = t.substr(comma + 1);
            unit = trim(unit.substr(0, unit.find_first_of("([")), true);
            if (unit.size() >= 2 && unit.size() <= 20) {
                if (const Unit found = classifyUnit(unit, true);
                    found.kind == UnitKind::Temperature) {
                    header.unit = found;
                    header.name = std::string(trim(t.substr(0, comma), true));
                }
            }
        }
    }
    if (header.unit.kind == UnitKind::None && t.size() <= 20) {
        // A logger's column name with its unit at the end: "tempC", "Temp_F", "temperature-K".
        const std::string l = lower(t);
        for (const std::string_view word : {"temperature", "temperatur", "temp"}) {
            if (!l.starts_with(word))
                continue;
            std::string_view rest = std::string_view(l).substr(word.size());
            if (!rest.empty() &&
                (rest.front() == '_' || rest.front() == '-' || rest.front() == ' '))
                rest.remove_prefix(1);
            if (rest == "c" || rest == "f" || rest == "k") {
                header.unit = classifyUnit(rest, true);
                header.name = std::string(t.substr(0, word.size()));
            }
            break;
        }
    }
    // "t" is a time, "T" a temperature; otherwise the first word tells.
    const std::string_view name = trim(header.name, true);
    const std::string lowered = lower(name);
    const std::string firstWord =
        lowered.substr(0, lowered.find_first_not_of("abcdefghijklmnopqrstuvwxyz"));
    header.timeWord =
        name == "t" ||
        oneOf(firstWord, {"zeit", "time", "dauer", "elapsed", "messzeit", "uhrzeit"}) ||
        header.unit.kind == UnitKind::Time;
    return header;
}

/// Settings of the program that its CSV files carry as constant columns, matched at the start
/// of a header's name: the settings' names and the reading time's in every language the program
/// writes its tables in, and the spellings of older versions.
const std::vector<std::string>& settingNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list{"start-temperatur", "starttemperatur", "anfangstemperatur"};
        for (const Wording* words : ExportWordings) {
            for (const std::string_view name : words->parameterNames)
                list.push_back(lower(name));
            list.push_back(lower(words->readTimeName));
        }
        return list;
    }();
    return names;
}

bool namesSetting(const Header& header) {
    const std::string name = lower(header.name);
    const std::vector<std::string>& names = settingNames();
    return std::any_of(names.begin(), names.end(),
                       [&name](const std::string& s) { return name.starts_with(s); });
}

/// The program's three curves in the order of its value table, in each language it writes.
const std::vector<std::array<std::string_view, 3>>& curveNameSets() {
    static const std::vector<std::array<std::string_view, 3>> sets = [] {
        std::vector<std::array<std::string_view, 3>> list;
        for (const Wording* words : ExportWordings) {
            std::array<std::string_view, 3> names;
            for (std::size_t i = 0; i < names.size(); ++i)
                names[i] = words->curves[i].name;
            list.push_back(names);
        }
        return list;
    }();
    return sets;
}

std::string_view temperatureUnitText(TemperatureUnit unit) {
    switch (unit) {
    case TemperatureUnit::Kelvin:
        return "Kelvin";
    case TemperatureUnit::Fahrenheit:
        return "\u00b0F";
    case TemperatureUnit::Celsius:
        break;
    }
    return "\u00b0C";
}

double toMinutes(double value, TimeUnit unit) {
    switch (unit) {
    case TimeUnit::Milliseconds:
        return value / 60000.0;
    case TimeUnit::Seconds:
        return value / 60.0;
    case TimeUnit::Hours:
        return value * 60.0;
    case TimeUnit::Minutes:
        break;
    }
    return value;
}

double toCelsius(double value, TemperatureUnit unit) {
    switch (unit) {
    case TemperatureUnit::Kelvin:
        return value - 273.15;
    case TemperatureUnit::Fahrenheit:
        return (value - 32.0) * 5.0 / 9.0;
    case TemperatureUnit::Celsius:
        break;
    }
    return value;
}

/// The numbers of two or more columns: "2, 5 und 7", or the first twelve and "…".
Message columnList(const std::vector<std::size_t>& columns) {
    const std::size_t shown = std::min<std::size_t>(columns.size(), 12);
    const std::size_t joined = shown < columns.size() ? shown : shown - 1;
    std::string text;
    for (std::size_t i = 0; i < joined; ++i) {
        if (i > 0)
            text += ", ";
        text += std::to_string(columns[i]);
    }
    if (shown < columns.size())
        return literal(text + " \u2026");
    return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "%1 und %2"),
                   {literal(text), literal(columns.back())});
}

/// The phrase for what a time field should hold: "Zeit in Minuten" …
Message timeExpected(TimeUnit unit) {
    switch (unit) {
    case TimeUnit::Milliseconds:
        return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Zeit in Millisekunden"));
    case TimeUnit::Seconds:
        return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Zeit in Sekunden"));
    case TimeUnit::Hours:
        return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Zeit in Stunden"));
    case TimeUnit::Minutes:
        break;
    }
    return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Zeit in Minuten"));
}

/// The phrase for what a temperature field should hold: "Temperatur in \u00b0C" …
Message temperatureExpected(TemperatureUnit unit) {
    switch (unit) {
    case TemperatureUnit::Kelvin:
        return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Temperatur in Kelvin"));
    case TemperatureUnit::Fahrenheit:
        return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Temperatur in °F"));
    case TemperatureUnit::Celsius:
        break;
    }
    return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Temperatur in °C"));
}

// ---------------------------------------------------------------------------------------------
// Reading

constexpr std::size_t DetectionRecords = 100;
constexpr std::size_t SampleRows = 64;

bool commaAllowed(FieldSeparator separator, const Field& field) {
    return separator != FieldSeparator::Comma || field.quoted;
}

std::size_t numberLikeFields(const Record& record, FieldSeparator separator) {
    std::size_t count = 0;
    for (const Field& f : record.fields) {
        double value = 0;
        bool comma = false;
        if (isNumberLike(parseNumber(f, commaAllowed(separator, f), value, comma)))
            ++count;
    }
    return count;
}

/// The separator under which the most of the first records read as rows of two or more numbers,
/// then the one that finds the most numbers, then the one under which fewer lines break (a quote
/// left open, text after a closing quote, too many columns); ties go to tab, then ';', then ',',
/// then runs of blanks. A line that breaks under a separator counts among the first records but
/// does not end the count: one bad header line must not hide the separator of the whole table,
/// whose reading then reports that line's problem where it is.
FieldSeparator detectSeparator(std::string_view text) {
    constexpr std::array<FieldSeparator, 4> candidates{
        FieldSeparator::Tab, FieldSeparator::Semicolon, FieldSeparator::Comma,
        FieldSeparator::Spaces};
    FieldSeparator best = FieldSeparator::Comma;
    std::pair<std::size_t, std::size_t> bestScore{0, 0};
    std::size_t bestProblems = 0;
    Record record;
    for (const FieldSeparator candidate : candidates) {
        Tokenizer tokenizer(text, candidate);
        std::pair<std::size_t, std::size_t> score{0, 0};
        std::size_t problems = 0;
        std::size_t seen = 0;
        while (seen < DetectionRecords) {
            if (!tokenizer.next(record)) {
                if (tokenizer.problem() == TokenProblem::None)
                    break;
                ++problems;
                ++seen;
                tokenizer.skipProblem();
                continue;
            }
            if (record.blank())
                continue;
            ++seen;
            const std::size_t numbers = numberLikeFields(record, candidate);
            if (numbers >= 2)
                ++score.first;
            score.second += numbers;
        }
        if (score > bestScore ||
            (score == bestScore && score.second > 0 && problems < bestProblems)) {
            bestScore = score;
            bestProblems = problems;
            best = candidate;
        }
    }
    return best;
}

ReadResult failure(Message message, std::size_t line = 0, std::size_t column = 0) {
    ReadResult result;
    result.error = german(message);
    result.message = std::move(message);
    result.errorLine = line;
    result.errorColumn = column;
    return result;
}

ReadResult tokenFailure(const Tokenizer& tokenizer) {
    const std::size_t line = tokenizer.problemLine();
    const std::size_t column = tokenizer.problemColumn();
    switch (tokenizer.problem()) {
    case TokenProblem::OpenQuote:
        return failure(message(BRAUNTRUNK_TR_NOOP(
                                   "model::measured::Messages",
                                   "Zeile %1, Spalte %2: Das Anführungszeichen wird nicht "
                                   "geschlossen (erwartet: ein zweites \" am Ende des Feldes)."),
                               {literal(line), literal(column)}),
                       line, column);
    case TokenProblem::AfterQuote:
        return failure(
            message(
                BRAUNTRUNK_TR_NOOP(
                    "model::measured::Messages",
                    "Zeile %1, Spalte %2: Nach dem schließenden Anführungszeichen steht "
                    "„%3“ (erwartet: Trennzeichen oder Zeilenende)."),
                {literal(line), literal(column), literal(displayText(tokenizer.problemText()))}),
            line, column);
    case TokenProblem::TooManyColumns:
        return failure(
            message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                       "Zeile %1: mehr als %2 Spalten (erwartet: höchstens %2)."),
                    {literal(line), literal(MaxColumns)}),
            line, column);
    case TokenProblem::None:
        break;
    }
    return failure(message(
        BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Die Datei kann nicht gelesen werden.")));
}

Message numberProblem(NumberKind kind, const Field& field, const Message& expected,
                      std::size_t line, std::size_t column) {
    std::vector<Message> args{literal(line), literal(column), fieldText(field), expected};
    switch (kind) {
    case NumberKind::NonFinite:
        return message(
            BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                               "Zeile %1, Spalte %2: „%3“ ist keine endliche Zahl (erwartet: %4)."),
            std::move(args));
    case NumberKind::OutOfRange:
        return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                          "Zeile %1, Spalte %2: „%3“ liegt "
                                          "außerhalb des Zahlenbereichs (erwartet: %4)."),
                       std::move(args));
    default:
        break;
    }
    return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                      "Zeile %1, Spalte %2: „%3“ ist keine Zahl (erwartet: %4)."),
                   std::move(args));
}

/// How each column of the data is used.
/// A comment line: '#' or '//' at its start. A field that is "#" alone with more fields after it
/// is a logger's heading of its running number, no comment.
bool isComment(const Record& record, FieldSeparator separator) {
    if (record.fields.empty() || record.fields.front().quoted)
        return false;
    const std::string_view first = record.fields.front().raw;
    if (first.starts_with("//"))
        return true;
    if (!first.starts_with('#'))
        return false;
    return separator == FieldSeparator::Spaces || first != "#" || record.fields.size() == 1;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// A line of a key=value block ("MIN=0", "DEC=3", "Intervall=30"): a short name, then '='. Such
/// lines are settings of the logger, never data and never the header, also when they hold
/// numbers.
bool isKeyValue(const Record& record) {
    if (record.fields.empty() || record.fields.front().quoted)
        return false;
    const std::string_view first = record.fields.front().raw;
    const std::size_t equals = first.find('=');
    if (equals == std::string_view::npos || equals == 0 || equals > 40)
        return false;
    const std::string_view key = trim(first.substr(0, equals), true);
    if (key.empty() || !isAsciiLetter(key.front()))
        return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '.' ||
               c == '-';
    });
}

/// A line that is neither data nor header: blank, a comment or a key=value line.
bool isSkipped(const Record& record, FieldSeparator separator) {
    return record.blank() || isComment(record, separator) || isKeyValue(record);
}

/// The unit a field of a units row names: "s", "°C", "( mV )", "[K]", "degrees C".
Unit unitOfField(const Field& field) {
    const std::string text = unescaped(field);
    std::string_view t = trim(text, true);
    if (t.size() >= 2 &&
        ((t.front() == '(' && t.back() == ')') || (t.front() == '[' && t.back() == ']')))
        t = trim(t.substr(1, t.size() - 2), true);
    if (t.empty() || t.size() > 40)
        return {};
    return classifyUnit(t, true);
}

/// A row of units under the header: every field that is not empty names a unit.
bool isUnitsRow(const Record& record) {
    std::size_t units = 0;
    for (const Field& f : record.fields) {
        if (trim(f.raw, true).empty())
            continue;
        if (unitOfField(f).kind == UnitKind::None)
            return false;
        ++units;
    }
    return units > 0;
}

/// A row that names the runs above the header, "Run #1","","Run #2","": some fields empty, each
/// of the others a short text with a digit and a word for a run.
bool isRunRow(const Record& record) {
    std::size_t runs = 0;
    std::size_t empty = 0;
    for (const Field& f : record.fields) {
        const std::string_view t = trim(f.raw, true);
        if (t.empty()) {
            ++empty;
            continue;
        }
        if (t.size() > 60 || t.find_first_of("0123456789") == std::string_view::npos)
            return false;
        const std::string l = lower(t);
        bool run = false;
        for (const std::string_view word :
             {"run", "lauf", "messung", "versuch", "durchgang", "serie", "trial"})
            run = run || l.find(word) != std::string::npos;
        if (!run)
            return false;
        ++runs;
    }
    return runs > 0 && empty > 0;
}

struct ColumnPlan {
    std::vector<ColumnRole> use;
    std::vector<Header> headers; ///< empty without a header
};

/// The body of readMeasurements once the text is known to be non-empty text without NUL bytes.
class Reader {
public:
    /// windows1252: text is the UTF-8 made of a file in that code page (decodeWindows1252).
    Reader(std::string_view text, bool windows1252, const ReadOptions& options)
        : text_(text)
        , options_(options) {
        if (windows1252)
            addNote(message(BRAUNTRUNK_TR_NOOP(
                "model::measured::Messages",
                "Die Datei ist nicht in UTF-8 gespeichert; sie wurde als Windows-1252 gelesen.")));
    }

    /// Notes on what was done to the bytes before reading: UTF-16 turned into UTF-8, NUL bytes
    /// dropped.
    void noteDecoding(const DecodedText& decoded) {
        if (decoded.looksBinary)
            return;
        if (decoded.encoding != TextEncoding::Utf8)
            addNote(message(BRAUNTRUNK_TR_NOOP(
                "model::measured::Messages",
                "Die Datei ist in UTF-16 gespeichert; sie wurde in UTF-8 umgewandelt.")));
        if (decoded.nulBytesRemoved == 1)
            addNote(message(
                BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                   "Die Datei enthält ein Nullbyte; es bleibt unberücksichtigt.")));
        else if (decoded.nulBytesRemoved > 1)
            addNote(message(
                BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                   "Die Datei enthält %1 Nullbytes; sie bleiben unberücksichtigt."),
                {literal(decoded.nulBytesRemoved)}));
    }

    /// Whether read() stopped because the texts before the numbers (the header, the lines before
    /// it) are no UTF-8: the file is to be read again as Windows-1252.
    bool notUtf8() const { return notUtf8_; }

    /// Reads the text; with checkUtf8 it first makes sure that the texts before the numbers are
    /// UTF-8, and stops with notUtf8() where they are not. A failure keeps what was found up to
    /// the problem (separator, header, the columns as read), for the import dialog.
    ReadResult read(bool checkUtf8) {
        ReadResult out = readAll(checkUtf8);
        if (!out.ok()) {
            out.fieldSeparator = result_.fieldSeparator;
            out.decimalComma = result_.decimalComma;
            out.headerLine = result_.headerLine;
            out.firstDataLine = result_.firstDataLine;
            out.timeColumn = result_.timeColumn;
            out.timeUnit = result_.timeUnit;
            out.timeUnitAssumed = result_.timeUnitAssumed;
            out.programExport = result_.programExport;
            out.columns = result_.columns;
            out.columnNames = result_.columnNames;
            out.uncertain = result_.uncertain;
            out.uncertainties = result_.uncertainties;
        }
        return out;
    }

private:
    ReadResult readAll(bool checkUtf8) {
        result_.fieldSeparator =
            options_.fieldSeparator ? *options_.fieldSeparator : detectSeparator(text_);
        separator_ = result_.fieldSeparator;

        // The first data row: the first of two rows in a row with two numbers each and as many
        // fields, else the first row with two numbers. Comments and key=value lines are neither.
        Tokenizer finder(text_, separator_);
        Record record;
        Record candidate;
        Record firstTwo;
        bool pending = false;
        bool haveFirstTwo = false;
        bool found = false;
        std::size_t oneNumberLine = 0;
        while (finder.next(record)) {
            if (isSkipped(record, separator_))
                continue;
            if (options_.firstDataLine) {
                if (record.line >= *options_.firstDataLine) {
                    found = true;
                    break;
                }
                continue;
            }
            const std::size_t numbers = numberLikeFields(record);
            if (numbers >= 2) {
                if (pending && (separator_ == FieldSeparator::Spaces ||
                                candidate.fields.size() == record.fields.size())) {
                    std::swap(record, candidate);
                    found = true;
                    break;
                }
                if (!haveFirstTwo) {
                    firstTwo = record;
                    haveFirstTwo = true;
                }
                std::swap(candidate, record);
                pending = true;
            } else {
                if (numbers == 1 && oneNumberLine == 0 && !haveFirstTwo)
                    oneNumberLine = record.line;
                pending = false;
            }
        }
        if (!found && haveFirstTwo) {
            record = firstTwo;
            found = true;
        }
        // The header and the lines before it tell the code page: a spreadsheet saving "Temp
        // (°F)" as "CSV" writes the degree sign as the single byte B0. A broken byte among the
        // numbers is rather a broken number, and said to be one.
        if (checkUtf8 && !isUtf8(text_.substr(0, found ? record.offset : text_.size()))) {
            notUtf8_ = true;
            return {};
        }
        if (!found) {
            if (finder.problem() != TokenProblem::None)
                return tokenFailure(finder);
            if (oneNumberLine != 0)
                return failure(
                    message(BRAUNTRUNK_TR_NOOP(
                                "model::measured::Messages",
                                "Zeile %1: Die Tabelle hat nur eine Spalte mit Zahlen (erwartet: "
                                "Zeit und mindestens eine Temperatur je Zeile)."),
                            {literal(oneNumberLine)}),
                    oneNumberLine);
            return failure(message(BRAUNTRUNK_TR_NOOP(
                "model::measured::Messages", "Die Datei enthält keine Zeile mit Zahlen "
                                             "(erwartet: Zeit und Temperatur je Zeile).")));
        }
        const std::size_t firstData = record.line;
        const std::size_t firstDataOffset = record.offset;
        result_.firstDataLine = firstData;

        // The lines before the data: the last three that are text (the header, a units row
        // under it, a row naming the runs above it).
        std::array<Record, 3> texts;
        std::size_t textCount = 0;
        std::size_t firstNonBlank = 0;
        {
            Tokenizer before(text_, separator_);
            Record line;
            while (before.next(line) && line.offset < firstDataOffset) {
                if (line.blank())
                    continue;
                if (firstNonBlank == 0)
                    firstNonBlank = line.line;
                if (isComment(line, separator_) || isKeyValue(line)) {
                    comments_.push_back(line.line);
                    continue;
                }
                std::swap(texts[0], texts[1]);
                std::swap(texts[1], texts[2]);
                std::swap(texts[2], line);
                textCount = std::min<std::size_t>(textCount + 1, 3);
            }
            if (before.problem() != TokenProblem::None && before.problemLine() < firstData)
                return tokenFailure(before);
        }
        const auto text = [&](std::size_t fromLast) -> const Record* {
            return fromLast < textCount ? &texts[2 - fromLast] : nullptr;
        };
        const Record* header = text(0);
        const Record* units = nullptr;
        const Record* runs = nullptr;
        if (header && isUnitsRow(*header) && text(1) && nonEmptyFields(*text(1)) >= 2 &&
            !isUnitsRow(*text(1))) {
            units = header;
            header = text(1);
            runs = text(2);
        } else {
            runs = text(1);
        }
        if (runs && !isRunRow(*runs))
            runs = nullptr;

        // A header needs two named fields; a single line of text before the data is a title.
        bool haveHeader = header && nonEmptyFields(*header) >= 2;
        Record headerRecord;
        if (haveHeader) {
            headerRecord = *header;
            result_.headerLine = headerRecord.line;
            if (separator_ == FieldSeparator::Comma &&
                nonEmptyFields(record) > headerRecord.fields.size())
                return failure(
                    message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                               "Zeile %1: %2 Felder, die Kopfzeile hat aber nur %3 "
                                               "– Dezimalkommas in einer durch Kommas getrennten "
                                               "Datei? (erwartet: Dezimalpunkt, Semikolon als "
                                               "Trennzeichen oder Zahlen in Anführungszeichen)."),
                            {literal(firstData), literal(nonEmptyFields(record)),
                             literal(headerRecord.fields.size())}),
                    firstData);
            if (separator_ == FieldSeparator::Spaces)
                resplitSpacedHeader(headerRecord, record);
        } else {
            units = nullptr;
            runs = nullptr;
        }
        const std::size_t skippedUntil =
            haveHeader ? (runs ? runs->line : headerRecord.line) : firstData;
        // Comments and key=value lines in the skipped part are told with it.
        std::erase_if(comments_, [&](std::size_t line) { return line < skippedUntil; });
        if (firstNonBlank != 0 && firstNonBlank < skippedUntil)
            result_.skippedLines = {firstNonBlank, skippedUntil - 1};
        if (firstNonBlank != 0 && firstNonBlank + 1 == skippedUntil)
            addNote(message(
                haveHeader
                    ? BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                         "Zeile %1 vor der Kopfzeile bleibt unberücksichtigt.")
                    : BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                         "Zeile %1 vor den Zahlen bleibt unberücksichtigt."),
                {literal(firstNonBlank)}));
        else if (firstNonBlank != 0 && firstNonBlank < skippedUntil)
            addNote(message(
                haveHeader ? BRAUNTRUNK_TR_NOOP(
                                 "model::measured::Messages",
                                 "Zeilen %1 bis %2 vor der Kopfzeile bleiben unberücksichtigt.")
                           : BRAUNTRUNK_TR_NOOP(
                                 "model::measured::Messages",
                                 "Zeilen %1 bis %2 vor den Zahlen bleiben unberücksichtigt."),
                {literal(firstNonBlank), literal(skippedUntil - 1)}));

        // A sample of the data decides which columns hold numbers and which time stamps.
        std::vector<std::size_t> numbers;
        std::vector<std::size_t> textFields;
        DecimalEvidence decimals;
        DateEvidence dates;
        {
            Tokenizer sampler(text_, separator_, firstDataOffset, firstData);
            std::size_t rows = 0;
            while (rows < SampleRows && sampler.next(record)) {
                if (isSkipped(record, separator_))
                    continue;
                ++rows;
                if (record.fields.size() > numbers.size()) {
                    numbers.resize(record.fields.size());
                    textFields.resize(record.fields.size());
                    firstTexts_.resize(record.fields.size());
                    stamps_.resize(record.fields.size());
                }
                for (std::size_t c = 0; c < record.fields.size(); ++c) {
                    const Field& f = record.fields[c];
                    double value = 0;
                    bool comma = false;
                    const NumberKind kind = parseNumber(f, commaAllowed(f), value, comma);
                    if (isNumberLike(kind)) {
                        ++numbers[c];
                        if (kind == NumberKind::Number)
                            decimals.add(f, record.line);
                    } else if (kind == NumberKind::NotNumber) {
                        if (dates.add(f, stamps_[c]))
                            continue;
                        if (textFields[c]++ == 0)
                            firstTexts_[c] = {record.line, f};
                    }
                }
            }
        }
        dateOrder_ = options_.dateOrder ? *options_.dateOrder : dates.order();
        result_.dateOrder = dateOrder_;
        if (!options_.dateOrder && dates.undecided())
            addUncertainty(message(
                BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                   "In Daten wie „%1“ kann der Tag oder der Monat vorn stehen; "
                                   "gelesen wird %2."),
                {literal(dates.ambiguousText),
                 message(dateOrder_ == DateOrder::DayFirst
                             ? BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Tag vor Monat")
                             : BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Monat vor Tag"))}));

        std::vector<Header> headers;
        if (haveHeader) {
            for (const Field& f : headerRecord.fields)
                headers.push_back(parseHeader(unescaped(f)));
            if (units) {
                for (std::size_t c = 0; c < units->fields.size(); ++c) {
                    const Unit unit = unitOfField(units->fields[c]);
                    if (unit.kind == UnitKind::None)
                        continue;
                    if (c >= headers.size())
                        headers.resize(c + 1);
                    if (headers[c].unit.kind == UnitKind::None) {
                        headers[c].unit = unit;
                        headers[c].timeWord = headers[c].timeWord || unit.kind == UnitKind::Time;
                    }
                }
            }
            if (runs) {
                std::string run;
                for (std::size_t c = 0; c < headers.size(); ++c) {
                    if (c < runs->fields.size() && !trim(runs->fields[c].raw, true).empty())
                        run = unescaped(runs->fields[c]);
                    if (!run.empty() && headers[c].name.find(run) == std::string::npos &&
                        !trim(headers[c].name, true).empty())
                        headers[c].name += " (" + run + ")";
                }
            }
            for (const Header& h : headers)
                result_.columnNames.push_back(displayText(h.text, 200));
        }
        if (ReadResult plan = options_.columns.empty()
                                  ? planColumns(headers, numbers, textFields)
                                  : chosenColumns(headers, numbers, textFields);
            !plan.ok())
            return plan;
        if (!options_.decimalComma)
            decimals.judge(*this);

        if (ReadResult rows = readRows(firstDataOffset, firstData); !rows.ok())
            return rows;
        if (!comments_.empty()) {
            if (comments_.size() == 1)
                addNote(message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                   "Zeile %1 ist ein Kommentar und bleibt "
                                                   "unberücksichtigt."),
                                {literal(comments_.front())}));
            else
                addNote(message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                   "%1 Kommentarzeilen (die erste in Zeile %2) "
                                                   "bleiben unberücksichtigt."),
                                {literal(comments_.size()), literal(comments_.front())}));
        }
        if (repeatedTimes_ > 0) {
            if (repeatedTimes_ == 1)
                addNote(message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                   "Zeile %1 wiederholt die Zeit der Zeile davor; "
                                                   "beide Messwerte bleiben erhalten."),
                                {literal(firstRepeatLine_)}));
            else
                addNote(message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                   "%1 Zeilen wiederholen die Zeit der Zeile "
                                                   "davor (die erste ist Zeile %2); beide "
                                                   "Messwerte bleiben erhalten."),
                                {literal(repeatedTimes_), literal(firstRepeatLine_)}));
        }
        return std::move(result_);
    }

    /// The time stamps of one column in the sample.
    struct StampColumn {
        std::size_t count = 0;
        std::size_t withClock = 0;     ///< stamps with a time of day or m:ss, not a date alone
        std::optional<StampKind> kind; ///< of the first stamp
        std::string first;             ///< the first stamp's text
    };

    /// What the stamps of the sample tell about the order of day and month.
    struct DateEvidence {
        bool dayOnly = false;   ///< a date that reads only with the day first ("15.12.2022")
        bool monthOnly = false; ///< a date that reads only with the month first ("12/15/2022")
        bool ambiguous = false;
        bool amPm = false;
        std::string ambiguousText;

        /// Counts field into column when it is a time stamp.
        bool add(const Field& field, StampColumn& column) {
            const std::string_view t = trim(field.raw, true);
            if (t.empty() || t.size() > 64 || field.doubledQuotes)
                return false;
            const std::optional<TimeStamp> day = parseTimeStamp(t, DateOrder::DayFirst);
            const std::optional<TimeStamp> month = parseTimeStamp(t, DateOrder::MonthFirst);
            if (!day && !month)
                return false;
            const TimeStamp& stamp = day ? *day : *month;
            dayOnly = dayOnly || (day && !month);
            monthOnly = monthOnly || (month && !day);
            if (day && month && day->dateOrderAmbiguous && !ambiguous) {
                ambiguous = true;
                ambiguousText = displayText(t);
            }
            const std::string l = lower(t);
            amPm = amPm || l.find("am") != std::string::npos || l.find("pm") != std::string::npos;
            if (column.count++ == 0) {
                column.kind = stamp.kind;
                column.first = displayText(t);
            }
            if (t.find(':') != std::string_view::npos)
                ++column.withClock;
            return true;
        }

        DateOrder order() const {
            if (dayOnly != monthOnly)
                return dayOnly ? DateOrder::DayFirst : DateOrder::MonthFirst;
            return amPm && !dayOnly ? DateOrder::MonthFirst : DateOrder::DayFirst;
        }
        bool undecided() const { return ambiguous && dayOnly == monthOnly; }
    };

    /// What the numbers of the sample tell about the decimal mark: "1,500" between semicolons
    /// may be one and a half or fifteen hundred, and integers alone tell nothing.
    struct DecimalEvidence {
        bool decided = false; ///< a number with a decimal point, or a comma not before 3 digits
        std::size_t ambiguousLine = 0;
        std::string ambiguous; ///< the first number with a comma before exactly three digits

        void add(const Field& field, std::size_t line) {
            const std::string_view s = trim(field.raw, true);
            const std::size_t mark = s.find_first_of(".,");
            if (mark == std::string_view::npos)
                return;
            if (s[mark] == '.') {
                decided = true;
                return;
            }
            const std::string_view after = s.substr(mark + 1);
            const bool threeDigits =
                after.size() == 3 && std::all_of(after.begin(), after.end(),
                                                 [](char c) { return c >= '0' && c <= '9'; });
            if (!threeDigits) {
                decided = true;
            } else if (ambiguousLine == 0) {
                ambiguousLine = line;
                ambiguous = displayText(s);
            }
        }

        void judge(Reader& reader) const {
            if (decided)
                return;
            if (ambiguousLine != 0)
                reader.addUncertainty(
                    message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                               "„%1“ in Zeile %2 kann eine Zahl mit Dezimalkomma "
                                               "oder mit Tausendertrennzeichen sein; das Komma "
                                               "wird als Dezimalkomma gelesen."),
                            {literal(ambiguous), literal(ambiguousLine)}));
        }
    };

    void addNote(Message note) {
        result_.notes.push_back(german(note));
        result_.noteMessages.push_back(std::move(note));
    }

    void addUncertainty(Message why) {
        result_.uncertain = true;
        result_.uncertainties.push_back(std::move(why));
    }

    /// Whether a comma in this field is a decimal mark: as the options say, else wherever the
    /// comma does not separate the fields (or the field is quoted, as in "36,35").
    bool commaAllowed(const Field& field) const {
        if (options_.decimalComma && !*options_.decimalComma)
            return false;
        return measured::commaAllowed(separator_, field);
    }

    /// The fields that hold numbers or time stamps.
    std::size_t numberLikeFields(const Record& record) const {
        std::size_t count = 0;
        for (const Field& f : record.fields) {
            double value = 0;
            bool comma = false;
            const NumberKind kind = parseNumber(f, commaAllowed(f), value, comma);
            if (isNumberLike(kind))
                ++count;
            else if (kind == NumberKind::NotNumber && isStamp(f))
                ++count;
        }
        return count;
    }

    static bool isStamp(const Field& field) {
        const std::string_view t = trim(field.raw, true);
        return !t.empty() && t.size() <= 64 && !field.doubledQuotes &&
               (parseTimeStamp(t, DateOrder::DayFirst) || parseTimeStamp(t, DateOrder::MonthFirst));
    }

    static std::size_t nonEmptyFields(const Record& record) {
        return static_cast<std::size_t>(
            std::count_if(record.fields.begin(), record.fields.end(),
                          [](const Field& f) { return !f.raw.empty(); }));
    }

    /// A header of a blank-separated file splits at every blank ("Zeit [s]" → two fields). When
    /// that gives more fields than the data has, split it at runs of two or more blanks or at
    /// tabs instead.
    void resplitSpacedHeader(Record& header, const Record& data) {
        if (header.fields.size() <= data.fields.size())
            return;
        const std::size_t start = header.offset;
        std::size_t end = start;
        while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r')
            ++end;
        const std::string_view line = text_.substr(start, end - start);
        std::vector<Field> fields;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && isBlankChar(line[i]))
                ++i;
            if (i >= line.size())
                break;
            std::size_t j = i;
            while (j < line.size() && line[j] != '\t' &&
                   !(line[j] == ' ' && j + 1 < line.size() && isBlankChar(line[j + 1])))
                ++j;
            Field f;
            f.raw = trim(line.substr(i, j - i), true);
            if (f.raw.size() >= 2 && f.raw.front() == '"' && f.raw.back() == '"') {
                f.raw = f.raw.substr(1, f.raw.size() - 2);
                f.quoted = true;
                f.doubledQuotes = f.raw.find("\"\"") != std::string_view::npos;
            }
            fields.push_back(f);
            i = j;
        }
        if (fields.size() == data.fields.size()) {
            header.fields = std::move(fields);
        } else {
            addNote(message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                               "Die Kopfzeile (Zeile %1) passt nicht zu den "
                                               "Spalten; die Reihen werden durchnummeriert."),
                            {literal(header.line)}));
            header.fields.clear();
        }
    }

    /// The columns as the options say: no guess, no note on what is left out.
    ReadResult chosenColumns(const std::vector<Header>& headers,
                             const std::vector<std::size_t>& numbers,
                             const std::vector<std::size_t>& texts) {
        const std::size_t columns =
            std::max({numbers.size(), headers.size(), options_.columns.size()});
        use_.assign(columns, ColumnRole::Ignored);
        timeUnits_.assign(columns, TimeUnit::Minutes);
        std::vector<TemperatureUnit> temperatureUnits(columns, TemperatureUnit::Celsius);
        for (std::size_t c = 0; c < options_.columns.size(); ++c) {
            use_[c] = options_.columns[c].role;
            timeUnits_[c] = options_.columns[c].timeUnit;
            temperatureUnits[c] = options_.columns[c].temperatureUnit;
            // A time column holds stamps where the options say so or its first rows do.
            if (use_[c] == ColumnRole::Time &&
                (options_.columns[c].timeStamps || stamped(c, numbers, texts)))
                stampColumns_.insert(c);
        }
        const auto first = std::find(use_.begin(), use_.end(), ColumnRole::Time);
        if (first == use_.end())
            return failure(message(BRAUNTRUNK_TR_NOOP(
                "model::measured::Messages",
                "Keine Spalte enthält Zeiten (erwartet: Zeit und Temperatur je Zeile).")));
        const auto time = static_cast<std::size_t>(first - use_.begin());
        setTimeColumn(time, timeUnits_[time], false);
        return makeSeries(headers, temperatureUnits);
    }

    /// A column of time stamps has more of them than numbers or texts ("0" above "0:30").
    bool stamped(std::size_t c, const std::vector<std::size_t>& numbers,
                 const std::vector<std::size_t>& texts) const {
        return c < stamps_.size() && stamps_[c].count > 0 && stamps_[c].count >= numbers[c] &&
               stamps_[c].count >= texts[c];
    }

    /// Two numbers with a colon ("0:30") are read as minutes and seconds; a person may have
    /// meant hours and minutes.
    void notePlainStamps(std::size_t column) {
        const StampColumn& stamps = stamps_[column];
        if (stamps.kind != StampKind::MinutesSeconds ||
            std::count(stamps.first.begin(), stamps.first.end(), ':') != 1)
            return;
        addUncertainty(message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                  "Zeiten wie „%1“ in Spalte %2 werden als "
                                                  "Minuten und Sekunden gelesen."),
                               {literal(stamps.first), literal(column + 1)}));
    }

    void setTimeColumn(std::size_t column, TimeUnit unit, bool assumed) {
        timeColumn_ = column;
        result_.timeColumn = column + 1;
        result_.timeUnit = unit;
        result_.timeUnitAssumed = assumed;
    }

    /// One series per temperature column, each with the time column it takes its times from;
    /// the columns as read for the result.
    ReadResult makeSeries(const std::vector<Header>& headers,
                          const std::vector<TemperatureUnit>& temperatureUnits) {
        const std::size_t columns = use_.size();
        std::size_t slot = 0;
        bool haveSlot = false;
        std::vector<std::size_t> slotOf(columns, 0);
        for (std::size_t c = 0; c < columns; ++c) {
            if (use_[c] != ColumnRole::Time)
                continue;
            timeColumns_.push_back(c);
            slotUnits_.push_back(timeUnits_[c]);
            slotStamps_.push_back(stampColumns_.contains(c));
            slotKinds_.push_back(c < stamps_.size() ? stamps_[c].kind : std::nullopt);
            slotOf[c] = timeColumns_.size() - 1;
        }
        for (std::size_t c = 0; c < columns; ++c) {
            if (use_[c] == ColumnRole::Time) {
                slot = slotOf[c];
                haveSlot = true;
            }
            if (use_[c] != ColumnRole::Temperature)
                continue;
            Series series;
            series.column = c + 1;
            series.unit = temperatureUnits[c];
            const Header* h = c < headers.size() ? &headers[c] : nullptr;
            if (h && !trim(h->name, true).empty())
                series.label = literal(displayText(h->name, 80));
            else
                series.label = message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Reihe %1"),
                                       {literal(result_.series.size() + 1)});
            series.name = german(series.label);
            if (series.unit != TemperatureUnit::Celsius)
                addNote(
                    message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                               "Spalte %1 („%2“) ist in %3 angegeben "
                                               "und wird in °C umgerechnet."),
                            {literal(c + 1),
                             series.label.text ? series.label : literal(displayText(series.name)),
                             literal(std::string(temperatureUnitText(series.unit)))}));
            result_.series.push_back(std::move(series));
            seriesColumns_.push_back(c);
            seriesSlots_.push_back(haveSlot ? slot : 0);
        }
        result_.columns.assign(columns, ColumnChoice{});
        for (std::size_t c = 0; c < columns; ++c) {
            ColumnChoice& choice = result_.columns[c];
            choice.role = use_[c];
            if (use_[c] == ColumnRole::Time) {
                choice.timeUnit = timeUnits_[c];
                choice.timeStamps = stampColumns_.contains(c);
            }
            if (use_[c] == ColumnRole::Temperature)
                choice.temperatureUnit = temperatureUnits[c];
        }
        if (result_.series.empty())
            return failure(message(BRAUNTRUNK_TR_NOOP(
                                       "model::measured::Messages",
                                       "Zeile %1: Neben der Zeit gibt es keine Temperaturspalte "
                                       "(erwartet: Zeit und mindestens eine Temperatur je Zeile)."),
                                   {literal(result_.headerLine ? result_.headerLine : 1)}),
                           result_.headerLine ? result_.headerLine : 1);
        return {};
    }

    ReadResult planColumns(const std::vector<Header>& headers,
                           const std::vector<std::size_t>& numbers,
                           const std::vector<std::size_t>& texts) {
        const std::size_t columns = std::max(numbers.size(), headers.size());
        use_.assign(columns, ColumnRole::Ignored);
        timeUnits_.assign(columns, TimeUnit::Minutes);
        const auto stamped = [&](std::size_t c) { return this->stamped(c, numbers, texts); };
        const auto numeric = [&](std::size_t c) {
            return c < numbers.size() && numbers[c] > 0 && numbers[c] >= texts[c] && !stamped(c);
        };
        const auto headerOf = [&](std::size_t c) -> const Header* {
            return c < headers.size() ? &headers[c] : nullptr;
        };
        if (headers.empty())
            addUncertainty(message(BRAUNTRUNK_TR_NOOP(
                "model::measured::Messages",
                "Die Datei hat keine Kopfzeile; die erste Spalte mit Zahlen wird als Zeit "
                "gelesen, die weiteren als Temperaturen.")));

        // The program's own value table: exactly its three curves, named in one of the languages
        // it writes; of several, the language that names the most of them.
        std::array<std::size_t, 3> curveColumns{};
        std::size_t curvesFound = 0;
        for (const auto& curveNames : curveNameSets()) {
            std::array<std::size_t, 3> columnsOfSet{};
            std::size_t found = 0;
            for (std::size_t i = 0; i < curveNames.size(); ++i) {
                for (std::size_t c = 0; c < headers.size(); ++c) {
                    // "Kaffee schwarz", also with more after it: "Kaffee schwarz (grau)".
                    if (headers[c].name.starts_with(curveNames[i])) {
                        columnsOfSet[i] = c;
                        ++found;
                        break;
                    }
                }
            }
            if (found > curvesFound) {
                curveColumns = columnsOfSet;
                curvesFound = found;
            }
        }
        std::vector<std::size_t> settings;
        std::vector<std::size_t> otherUnits;
        std::vector<std::size_t> textColumns;
        std::vector<std::size_t> earlyNumbers;

        // A column named as the time but holding text ("0:30", "10:15:03") is no time the
        // program can read: better said than read the next column as the time.
        for (std::size_t c = 0; c < headers.size(); ++c) {
            if (!headers[c].timeWord || namesSetting(headers[c]))
                continue;
            if (!numeric(c) && !stamped(c) && c < texts.size() && texts[c] > 0 &&
                c < firstTexts_.size()) {
                const auto& [line, field] = firstTexts_[c];
                return failure(message(BRAUNTRUNK_TR_NOOP(
                                           "model::measured::Messages",
                                           "Zeile %1, Spalte %2: „%3“ ist keine Zahl (erwartet: "
                                           "Zeit als Zahl, etwa in Minuten wie 0,5 statt 0:30)."),
                                       {literal(line), literal(c + 1), fieldText(field)}),
                               line, c + 1);
            }
            break;
        }

        // The time column: the first of numbers or stamps that names a time, else the first of
        // stamps with a time of day (a date alone is rather a column beside the times), else
        // the first numeric one.
        std::optional<std::size_t> time;
        for (std::size_t c = 0; c < columns && !time; ++c) {
            const Header* h = headerOf(c);
            if ((numeric(c) || stamped(c)) && h && h->timeWord && !namesSetting(*h))
                time = c;
        }
        for (std::size_t c = 0; c < columns && !time; ++c) {
            const Header* h = headerOf(c);
            if (stamped(c) && stamps_[c].withClock > 0 && !(h && namesSetting(*h)))
                time = c;
        }
        for (std::size_t c = 0; c < columns && !time; ++c) {
            const Header* h = headerOf(c);
            if (numeric(c) && !(h && namesSetting(*h)))
                time = c;
        }
        if (!time)
            return failure(message(BRAUNTRUNK_TR_NOOP(
                "model::measured::Messages",
                "Keine Spalte enthält Zeiten (erwartet: Zeit und Temperatur je Zeile).")));
        use_[*time] = ColumnRole::Time;
        if (stamped(*time)) {
            stampColumns_.insert(*time);
            setTimeColumn(*time, TimeUnit::Minutes, false);
            notePlainStamps(*time);
        } else if (const Header* h = headerOf(*time); h && h->unit.kind == UnitKind::Time) {
            timeUnits_[*time] = h->unit.time;
            setTimeColumn(*time, h->unit.time, false);
        } else {
            setTimeColumn(*time, TimeUnit::Minutes, true);
            const Message assumed = message(BRAUNTRUNK_TR_NOOP(
                "model::measured::Messages",
                "Die Zeitspalte nennt keine Einheit; die Zeiten werden als Minuten gelesen."));
            addNote(assumed);
            addUncertainty(assumed);
        }

        std::vector<TemperatureUnit> temperatureUnits(columns, TemperatureUnit::Celsius);
        if (curvesFound == curveColumns.size()) {
            result_.programExport = true;
            for (const std::size_t c : curveColumns) {
                if (c != *time)
                    use_[c] = ColumnRole::Temperature;
            }
            addNote(message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                               "Die Datei ist eine Wertetabelle des Programms; "
                                               "gelesen werden ihre drei Kurven.")));
        } else {
            // Some but not all of the curve names: a value table of the program, changed by hand
            // or by a later version. In doubt its curves are the columns up to the fourth.
            const std::size_t lastColumn = curvesFound > 0 ? 4 : columns;
            for (std::size_t c = 0; c < columns; ++c) {
                if (c == *time)
                    continue;
                const Header* h = headerOf(c);
                if (c >= lastColumn) {
                    if (numeric(c))
                        beyond_.push_back(c + 1);
                } else if (c > *time && curvesFound == 0 && (numeric(c) || stamped(c)) && h &&
                           h->timeWord && !namesSetting(*h)) {
                    // A further run with its own times: "Run 2: Time (s)".
                    use_[c] = ColumnRole::Time;
                    if (stamped(c))
                        stampColumns_.insert(c);
                    timeUnits_[c] =
                        h->unit.kind == UnitKind::Time ? h->unit.time : timeUnits_[*time];
                } else if (!numeric(c)) {
                    if (c < texts.size() && (texts[c] > 0 || stamped(c)))
                        textColumns.push_back(c + 1);
                } else if (h && namesSetting(*h)) {
                    settings.push_back(c + 1);
                } else if (h &&
                           (h->unit.kind == UnitKind::Other || h->unit.kind == UnitKind::Time)) {
                    otherUnits.push_back(c + 1);
                } else if (c < *time) {
                    earlyNumbers.push_back(c + 1);
                } else {
                    use_[c] = ColumnRole::Temperature;
                }
            }
        }
        for (std::size_t c = 0; c < columns; ++c) {
            const Header* h = headerOf(c);
            if (use_[c] == ColumnRole::Temperature && h && h->unit.kind == UnitKind::Temperature)
                temperatureUnits[c] = h->unit.temperature;
        }
        // Whole sentences for one column and for several: "Spalte 3 enthält …", "Spalten 2 und
        // 5 enthalten …".
        const auto note = [this](const std::vector<std::size_t>& list, const char* one,
                                 const char* many) {
            if (list.size() == 1)
                addNote(message(one, {literal(list.front())}));
            else if (!list.empty())
                addNote(message(many, {columnList(list)}));
        };
        note(textColumns,
             BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                "Spalte %1 enthält keine Zahlen und bleibt unberücksichtigt."),
             BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                "Spalten %1 enthalten keine Zahlen und bleiben unberücksichtigt."));
        note(settings,
             BRAUNTRUNK_TR_NOOP(
                 "model::measured::Messages",
                 "Spalte %1 nennt eine Einstellung des Programms und bleibt unberücksichtigt."),
             BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                "Spalten %1 nennen Einstellungen des Programms und bleiben "
                                "unberücksichtigt."));
        note(
            otherUnits,
            BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                               "Spalte %1 nennt keine Temperatur und bleibt unberücksichtigt."),
            BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                               "Spalten %1 nennen keine Temperatur und bleiben unberücksichtigt."));
        note(earlyNumbers,
             BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                "Spalte %1 steht vor der Zeitspalte und bleibt unberücksichtigt."),
             BRAUNTRUNK_TR_NOOP(
                 "model::measured::Messages",
                 "Spalten %1 stehen vor der Zeitspalte und bleiben unberücksichtigt."));
        note(beyond_,
             BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                "Spalte %1 folgt den Kurven einer Wertetabelle des Programms und "
                                "bleibt unberücksichtigt."),
             BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                "Spalten %1 folgen den Kurven einer Wertetabelle des Programms und "
                                "bleiben unberücksichtigt."));
        // What a person might read otherwise: columns left out by their content alone, and
        // temperatures whose header names no unit.
        std::vector<std::size_t> byContent = textColumns;
        byContent.insert(byContent.end(), earlyNumbers.begin(), earlyNumbers.end());
        std::sort(byContent.begin(), byContent.end());
        if (byContent.size() == 1)
            addUncertainty(message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                      "Spalte %1 bleibt nur wegen ihres Inhalts "
                                                      "unberücksichtigt."),
                                   {literal(byContent.front())}));
        else if (!byContent.empty())
            addUncertainty(message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                      "Spalten %1 bleiben nur wegen ihres Inhalts "
                                                      "unberücksichtigt."),
                                   {columnList(byContent)}));

        if (ReadResult made = makeSeries(headers, temperatureUnits); !made.ok()) {
            if (!otherUnits.empty())
                return noTemperature(headers, otherUnits);
            return made;
        }
        return {};
    }

    /// The refusal of a table whose columns all name other units than temperatures, with the
    /// columns found.
    ReadResult noTemperature(const std::vector<Header>& headers,
                             const std::vector<std::size_t>& others) {
        // The names in quotation marks of the language: "„A“, „B“, …", built from the last.
        constexpr std::size_t Shown = 8;
        std::vector<std::string> names;
        bool more = false;
        for (std::size_t c = 0; c < headers.size(); ++c) {
            if (trim(headers[c].text, true).empty())
                continue;
            if (names.size() == Shown) {
                more = true;
                break;
            }
            names.push_back(displayText(headers[c].text, 40));
        }
        Message list = literal(std::string());
        for (std::size_t i = names.size(); i-- > 0;) {
            if (i + 1 == names.size())
                list = message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "„%1“%2"),
                               {literal(names[i]), literal(more ? ", \u2026" : "")});
            else
                list = message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "„%1“, %2"),
                               {literal(names[i]), std::move(list)});
        }
        const std::size_t line = result_.headerLine ? result_.headerLine : 1;
        (void)others;
        return failure(
            message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                       "Zeile %1: Keine Spalte enthält eine Temperatur; gefunden "
                                       "wurden %2 (erwartet: eine Spalte mit Temperaturen in °C, "
                                       "°F oder Kelvin)."),
                    {literal(line), std::move(list)}),
            line);
    }

    /// What readRows keeps of one time column.
    struct TimeColumnState {
        bool have = false; ///< a time in this row
        double time = 0;
        // Time stamps: the first row's, the kind of the column's stamps, the days added where a
        // time of day went past midnight.
        bool haveFirst = false;
        double firstSeconds = 0;
        double lastSeconds = 0;
        double days = 0;
        std::optional<StampKind> kind;
        bool havePrevious = false;
        double previous = 0;
        std::size_t previousLine = 0;
        std::string_view previousText;
    };

    /// The time of a field of a column of time stamps, in minutes since the column's first
    /// stamp. A time of day more than 12 hours before the one above is on the next day. In a
    /// column of m:ss a plain number is minutes ("0" above "0:30").
    ReadResult stampTime(TimeColumnState& clock, std::size_t slot, const Field& field,
                         std::size_t line, double& minutes) {
        const std::size_t column = timeColumns_[slot] + 1;
        const std::string_view t = trim(field.raw, true);
        std::optional<TimeStamp> stamp;
        if (!field.doubledQuotes && t.size() <= 64)
            stamp = parseTimeStamp(t, dateOrder_);
        if (!stamp && clock.kind == StampKind::MinutesSeconds) {
            double value = 0;
            bool comma = false;
            if (parseNumber(field, commaAllowed(field), value, comma) == NumberKind::Number &&
                std::fabs(value) < 1e12) {
                stamp.emplace();
                stamp->kind = StampKind::MinutesSeconds;
                stamp->seconds = value * 60.0;
            }
        }
        if (stamp && !clock.kind)
            clock.kind = stamp->kind;
        if (!stamp || stamp->kind != *clock.kind) {
            const StampKind kind = clock.kind.value_or(StampKind::DateTime);
            const Message wanted =
                kind == StampKind::MinutesSeconds
                    ? message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                 "Zeit in Minuten und Sekunden wie 2:30"))
                : kind == StampKind::Clock
                    ? message(
                          BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Uhrzeit wie 13:05:30"))
                    : message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                 "Datum und Uhrzeit wie 15.12.2022 13:38:19"));
            return failure(
                message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                           "Zeile %1, Spalte %2: „%3“ ist keine Zeitangabe wie die "
                                           "übrigen der Spalte (erwartet: %4)."),
                        {literal(line), literal(column), fieldText(field), wanted}),
                line, column);
        }
        double seconds = stamp->seconds;
        if (stamp->kind == StampKind::Clock && clock.haveFirst &&
            seconds + clock.days < clock.lastSeconds - 43200.0)
            clock.days += 86400.0;
        seconds += clock.days;
        if (!clock.haveFirst) {
            clock.haveFirst = true;
            clock.firstSeconds = seconds;
        }
        clock.lastSeconds = seconds;
        minutes = (seconds - clock.firstSeconds) / 60.0;
        return {};
    }

    ReadResult readRows(std::size_t offset, std::size_t line) {
        const std::size_t slots = timeColumns_.size();
        std::vector<Message> timeWanted;
        for (const TimeUnit unit : slotUnits_)
            timeWanted.push_back(timeExpected(unit));

        // Room up front, as much as the text can fill: one count of the line ends is cheaper
        // than regrowing. Every point takes two bytes of the text at least (a digit and the
        // separator before it), so all series together hold at most half as many points as
        // there are bytes left; each series gets its share of that, at most one point a line.
        // Room for every line in each of 999 columns would be gigabytes for a megabyte of
        // mostly empty columns.
        std::size_t lines = 0;
        for (const char* p = text_.data() + offset; p < text_.data() + text_.size(); ++lines) {
            p = static_cast<const char*>(
                std::memchr(p, '\n', static_cast<std::size_t>(text_.data() + text_.size() - p)));
            if (!p)
                break;
            ++p;
        }
        const std::size_t share =
            (text_.size() - offset) / 2 / std::max<std::size_t>(result_.series.size(), 1);
        const std::size_t room = std::min({lines + 1, MaxDataRows, share});
        for (Series& s : result_.series) {
            s.minutes.reserve(room);
            s.celsius.reserve(room);
        }

        using Clock = TimeColumnState;
        std::vector<Clock> clocks(slots);
        for (std::size_t k = 0; k < slots; ++k)
            clocks[k].kind = slotKinds_[k];

        Tokenizer tokenizer(text_, separator_, offset, line);
        Record record;
        while (tokenizer.next(record)) {
            if (record.blank())
                continue;
            if (isComment(record, separator_) || isKeyValue(record)) {
                comments_.push_back(record.line);
                continue;
            }
            // A temperature without a time in its own run is an error; a row without any time
            // and without values is skipped (a row of comments or empty cells).
            bool anyTime = false;
            bool allTimes = true;
            for (std::size_t k = 0; k < slots; ++k) {
                const Field* f = record.field(timeColumns_[k]);
                clocks[k].have = f && !trim(f->raw, true).empty();
                anyTime = anyTime || clocks[k].have;
                allTimes = allTimes && clocks[k].have;
            }
            for (std::size_t i = 0; !allTimes && i < seriesColumns_.size(); ++i) {
                const std::size_t k = seriesSlots_[i];
                if (clocks[k].have)
                    continue;
                const Field* f = record.field(seriesColumns_[i]);
                if (f && !trim(f->raw, true).empty())
                    return failure(
                        message(
                            BRAUNTRUNK_TR_NOOP(
                                "model::measured::Messages",
                                "Zeile %1, Spalte %2: Die Zeit fehlt (erwartet: %3)."),
                            {literal(record.line), literal(timeColumns_[k] + 1), timeWanted[k]}),
                        record.line, timeColumns_[k] + 1);
            }
            if (!anyTime)
                continue;
            if (++result_.rows > MaxDataRows)
                return failure(
                    message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                               "Zeile %1: mehr als 1.000.000 Datenzeilen "
                                               "(erwartet: höchstens 1.000.000)."),
                            {literal(record.line)}),
                    record.line);
            for (std::size_t k = 0; k < slots; ++k) {
                Clock& clock = clocks[k];
                if (!clock.have)
                    continue;
                const std::size_t column = timeColumns_[k];
                const Field& timeField = *record.field(column);
                double time = 0;
                if (slotStamps_[k]) {
                    if (ReadResult bad = stampTime(clock, k, timeField, record.line, time);
                        !bad.ok())
                        return bad;
                } else {
                    NumberKind kind =
                        parseNumber(timeField, commaAllowed(timeField), time, result_.decimalComma);
                    if (kind == NumberKind::Number) {
                        time = toMinutes(time, slotUnits_[k]);
                        if (!std::isfinite(time))
                            kind = NumberKind::OutOfRange;
                    }
                    if (kind != NumberKind::Number)
                        return failure(
                            numberProblem(kind, timeField, timeWanted[k], record.line, column + 1),
                            record.line, column + 1);
                }
                if (clock.havePrevious && time < clock.previous)
                    return failure(
                        message(BRAUNTRUNK_TR_NOOP(
                                    "model::measured::Messages",
                                    "Zeile %1, Spalte %2: Die Zeit „%3“ ist nicht später "
                                    "als „%4“ in Zeile %5 (erwartet: steigende Zeiten)."),
                                {literal(record.line), literal(column + 1), fieldText(timeField),
                                 literal(displayText(clock.previousText)),
                                 literal(clock.previousLine)}),
                        record.line, column + 1);
                if (clock.havePrevious && time == clock.previous && ++repeatedTimes_ == 1)
                    firstRepeatLine_ = record.line;
                clock.havePrevious = true;
                clock.previous = time;
                clock.previousLine = record.line;
                clock.previousText = trim(timeField.raw, true);
                clock.time = time;
            }

            for (std::size_t i = 0; i < seriesColumns_.size(); ++i) {
                const Field* f = record.field(seriesColumns_[i]);
                if (!f)
                    continue;
                double value = 0;
                NumberKind vkind = parseNumber(*f, commaAllowed(*f), value, result_.decimalComma);
                if (vkind == NumberKind::Empty)
                    continue;
                Series& series = result_.series[i];
                if (vkind == NumberKind::Number) {
                    value = toCelsius(value, series.unit);
                    // 1e308 °F has no double in °C; far below zero it stays below absolute zero.
                    if (std::isinf(value) && value > 0)
                        vkind = NumberKind::OutOfRange;
                }
                if (vkind != NumberKind::Number)
                    return failure(numberProblem(vkind, *f, temperatureExpected(series.unit),
                                                 record.line, series.column),
                                   record.line, series.column);
                if (value < -273.15)
                    return failure(
                        message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                   "Zeile %1, Spalte %2: „%3“ liegt "
                                                   "unter dem absoluten Nullpunkt (erwartet: %4)."),
                                {literal(record.line), literal(series.column), fieldText(*f),
                                 temperatureExpected(series.unit)}),
                        record.line, series.column);
                series.minutes.push_back(clocks[seriesSlots_[i]].time);
                series.celsius.push_back(value);
            }
        }
        if (tokenizer.problem() != TokenProblem::None)
            return tokenFailure(tokenizer);

        // Columns that turned out empty are no curves; sparse ones give back the room they
        // did not fill.
        std::erase_if(result_.series, [](const Series& s) { return s.minutes.empty(); });
        for (Series& s : result_.series) {
            if (s.minutes.capacity() > 2 * s.minutes.size() + 64) {
                s.minutes.shrink_to_fit();
                s.celsius.shrink_to_fit();
            }
        }
        if (result_.series.empty())
            return failure(
                message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                           "Die Temperaturspalten enthalten keine Werte (erwartet: "
                                           "Zeit und mindestens eine Temperatur je Zeile).")));
        return {};
    }

    std::string_view text_;
    const ReadOptions& options_;
    FieldSeparator separator_ = FieldSeparator::Comma;
    ReadResult result_;
    std::vector<ColumnRole> use_;
    std::vector<TimeUnit> timeUnits_; ///< of each column read as a time
    std::size_t timeColumn_ = 0;      ///< the first time column
    std::vector<std::size_t> timeColumns_;
    std::vector<TimeUnit> slotUnits_; ///< the unit of each of timeColumns_
    std::vector<bool> slotStamps_;    ///< whether each of timeColumns_ holds time stamps
    std::vector<std::optional<StampKind>> slotKinds_; ///< of the sample's first stamp, if any
    std::set<std::size_t> stampColumns_;              ///< time columns of stamps
    std::vector<StampColumn> stamps_;                 ///< the stamps of each column in the sample
    DateOrder dateOrder_ = DateOrder::DayFirst;
    std::vector<std::size_t> seriesColumns_;
    std::vector<std::size_t> seriesSlots_; ///< the time column (index into timeColumns_) of each
    std::vector<std::size_t> comments_;    ///< lines of comments after the skipped lines
    std::size_t repeatedTimes_ = 0;
    std::size_t firstRepeatLine_ = 0;
    bool notUtf8_ = false;
    /// Numeric columns after the fourth of a value table with only some of the curve names.
    std::vector<std::size_t> beyond_;
    /// The first text of each column in the sample, with its line.
    std::vector<std::pair<std::size_t, Field>> firstTexts_;
};
} // namespace

std::string_view timeUnitName(TimeUnit unit) {
    switch (unit) {
    case TimeUnit::Milliseconds:
        return BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Millisekunden");
    case TimeUnit::Seconds:
        return BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Sekunden");
    case TimeUnit::Hours:
        return BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Stunden");
    case TimeUnit::Minutes:
        break;
    }
    return BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Minuten");
}

ReadResult readMeasurements(std::string_view text) {
    return readMeasurements(text, ReadOptions{});
}

ReadResult readMeasurements(std::string_view text, const ReadOptions& options) {
    if (text.size() > MaxInputBytes)
        return failure(message(
            BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                               "Die Datei ist zu groß: %1 MiB (erwartet: höchstens %2 MiB)."),
            {literal((text.size() + (std::size_t{1} << 20) - 1) >> 20),
             literal(MaxInputBytes >> 20)}));
    // UTF-16 as spreadsheets save "Unicode Text" becomes UTF-8, and NUL bytes a logger left in
    // its text are dropped; only bytes that are no text at all are refused for their NULs.
    // Most files need none of it and are read where they are.
    DecodedText decoded;
    if (needsDecoding(text)) {
        decoded = decodeText(text);
        if (!decoded.looksBinary)
            text = decoded.text;
    }
    const bool bom = text.starts_with("\xef\xbb\xbf");
    if (bom)
        text.remove_prefix(3);
    if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
        const auto at = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
        std::size_t line = 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (text[i] == '\n' || (text[i] == '\r' && !(i + 1 < at && text[i + 1] == '\n')))
                ++line;
        }
        return failure(
            message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                       "Zeile %1: Die Datei enthält Nullbytes und ist keine "
                                       "Textdatei (erwartet: CSV- oder Textdatei in UTF-8)."),
                    {literal(line)}),
            line);
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return failure(message(
            BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                               "Die Datei ist leer (erwartet: Zeit und Temperatur je Zeile).")));
    // A file that is no UTF-8 (and does not say it is one with a byte-order mark) comes from a
    // spreadsheet or an editor saving in the Windows code page, as most do in Western Europe:
    // it is read again, turned into UTF-8 byte by byte.
    const bool utf16 = decoded.encoding != TextEncoding::Utf8;
    Reader reader(text, false, options);
    reader.noteDecoding(decoded);
    ReadResult result = reader.read(!bom && !utf16);
    if (!reader.notUtf8()) {
        result.encoding = decoded.encoding;
        result.nulBytesRemoved = decoded.nulBytesRemoved;
        return result;
    }
    const std::string windows1252 = decodeWindows1252(text);
    Reader again(windows1252, true, options);
    again.noteDecoding(decoded);
    result = again.read(false);
    result.windows1252 = true; // a failure too was read so
    result.encoding = decoded.encoding;
    result.nulBytesRemoved = decoded.nulBytesRemoved;
    return result;
}

std::vector<std::vector<std::string>> previewRows(std::string_view text, const ReadOptions& options,
                                                  std::size_t maxLines) {
    std::vector<std::vector<std::string>> rows;
    if (text.size() > MaxInputBytes || maxLines == 0)
        return rows;
    DecodedText decoded;
    if (needsDecoding(text)) {
        decoded = decodeText(text.substr(0, std::min<std::size_t>(text.size(), 1 << 20)));
        if (!decoded.looksBinary)
            text = decoded.text;
    }
    if (text.starts_with("\xef\xbb\xbf"))
        text.remove_prefix(3);
    // Only the lines shown are looked at: the separator is guessed from them too.
    std::size_t end = 0;
    for (std::size_t lines = 0; end < text.size() && lines < maxLines; ++lines) {
        const std::size_t lineEnd = text.find_first_of("\r\n", end);
        if (lineEnd == std::string_view::npos) {
            end = text.size();
            break;
        }
        end = lineEnd +
              (text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n' ? 2
                                                                                               : 1);
    }
    std::string windows1252;
    std::string_view shown = text.substr(0, end);
    if (!isUtf8(shown)) {
        windows1252 = decodeWindows1252(shown);
        shown = windows1252;
    }
    FieldSeparator separator =
        options.fieldSeparator ? *options.fieldSeparator : detectSeparator(text);
    if (!options.fieldSeparator) {
        // Lines without numbers tell the guess nothing; then the first line's own separator.
        const std::string_view first = shown.substr(0, shown.find_first_of("\r\n"));
        const char* const chars = "\t;,";
        const char guessed = separator == FieldSeparator::Tab         ? '\t'
                             : separator == FieldSeparator::Semicolon ? ';'
                             : separator == FieldSeparator::Comma     ? ','
                                                                      : ' ';
        if (guessed != ' ' && first.find(guessed) == std::string_view::npos) {
            for (const FieldSeparator candidate :
                 {FieldSeparator::Tab, FieldSeparator::Semicolon, FieldSeparator::Comma}) {
                if (first.find(chars[static_cast<int>(candidate)]) != std::string_view::npos) {
                    separator = candidate;
                    break;
                }
            }
        }
    }
    Tokenizer tokenizer(shown, separator);
    Record record;
    const auto lineOf = [&](std::size_t line) -> std::vector<std::string>& {
        while (rows.size() < line)
            rows.emplace_back();
        return rows[line - 1];
    };
    for (;;) {
        if (!tokenizer.next(record)) {
            if (tokenizer.problem() == TokenProblem::None)
                break;
            // A line that does not split is shown whole.
            const std::size_t line = tokenizer.problemLine();
            std::size_t start = 0;
            for (std::size_t l = 1; l < line && start < shown.size(); ++l) {
                start = shown.find_first_of("\r\n", start);
                if (start == std::string_view::npos)
                    break;
                start +=
                    shown[start] == '\r' && start + 1 < shown.size() && shown[start + 1] == '\n'
                        ? 2
                        : 1;
            }
            if (line > maxLines || start == std::string_view::npos)
                break;
            const std::size_t stop = std::min(shown.find_first_of("\r\n", start), shown.size());
            lineOf(line) = {displayText(shown.substr(start, stop - start), 1000)};
            tokenizer.skipProblem();
            continue;
        }
        if (record.line > maxLines)
            break;
        std::vector<std::string>& row = lineOf(record.line);
        for (const Field& f : record.fields)
            row.push_back(displayText(unescaped(f), 1000));
    }
    if (rows.size() > maxLines)
        rows.resize(maxLines);
    return rows;
}

} // namespace model::measured
