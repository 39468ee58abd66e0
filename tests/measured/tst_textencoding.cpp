// The character encoding of a measurement file: spreadsheets' UTF-16 "Unicode Text" with or
// without byte-order mark becomes UTF-8, a logger's stray and trailing NUL bytes are removed,
// every other 8-bit text (UTF-8 with its byte-order mark, Windows-1252) and binary data pass
// unchanged.
#include "model/measured/textencoding.h"

#include <QByteArray>
#include <QString>
#include <QTest>

#include <string>
#include <string_view>
#include <vector>

using model::measured::DecodedText;
using model::measured::decodeText;
using model::measured::TextEncoding;

// Lets the enum be a column of a test table, which addColumn<TextEncoding>() and QFETCH below rely
// on. The macro has to stand at global scope, outside the anonymous namespace, and before the
// first such use.
Q_DECLARE_METATYPE(model::measured::TextEncoding)

namespace {

/// UTF-16 units as bytes in the given order.
QByteArray unitBytes(const std::vector<char16_t>& units, bool littleEndian) {
    QByteArray bytes;
    for (const char16_t unit : units) {
        // The unit is unsigned, so the shift brings in zeros and no sign bits: 0x20AC splits into
        // low 0xAC and high 0x20, written AC 20 in little endian and 20 AC in big endian.
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes.append(littleEndian ? low : high);
        bytes.append(littleEndian ? high : low);
    }
    return bytes;
}

/// text (UTF-8) as UTF-16 bytes in the given order, with a byte-order mark if bom.
QByteArray utf16(const char* text, bool littleEndian, bool bom) {
    // QString holds UTF-16, so the loop below visits units, not characters: one beyond U+FFFF
    // contributes both halves of its surrogate pair.
    const QString string = QString::fromUtf8(text);
    std::vector<char16_t> units;
    // The mark is pushed as an ordinary unit before the bytes are laid out, so it takes the
    // requested order by itself: FF FE for little endian, FE FF for big endian.
    if (bom)
        units.push_back(0xFEFF);
    for (const QChar c : string)
        units.push_back(c.unicode());
    return unitBytes(units, littleEndian);
}

/// A table as Excel and LibreOffice save it as "Unicode Text": tabs, CR LF, a degree sign.
constexpr char UnicodeTable[] = "Zeit (s)\tTemperatur (°C)\r\n0\t85,2\r\n30\t83,9\r\n";

/// The bytes of a literal that may hold NULs, without its terminating NUL.
template <std::size_t N> QByteArray bytesOf(const char (&literal)[N]) {
    // N counts the NUL the compiler appends, hence N - 1. Passing the length keeps inner NULs;
    // QByteArray's constructor from a bare pointer would stop at the first one.
    return QByteArray(literal, N - 1);
}

// The view gets an explicit length so that NULs count as input. It only borrows the bytes, which
// therefore have to live until decodeText() returns.
DecodedText decoded(const QByteArray& bytes) {
    return decodeText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

// Qt Test runs each private slot as a test. Where a slot of the same name with _data exists, it
// fills the table first and the test then runs once per row.
class TstTextEncoding : public QObject {
    Q_OBJECT

private slots:
    // The rows serve two tests, decodes() and needsDecodingOnlyWhereTextChanges(). Values are
    // streamed in the order of the columns, and QFETCH finds them by name and exact type, so a
    // column changed here has to change in both.
    void decodes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<bool>("byteOrderMark");
        QTest::addColumn<int>("nulBytesRemoved");
        QTest::addColumn<int>("invalidUnits");
        QTest::addColumn<bool>("oddByteIgnored");
        QTest::addColumn<bool>("looksBinary");

        const auto LE = TextEncoding::Utf16LittleEndian, BE = TextEncoding::Utf16BigEndian,
                   U8 = TextEncoding::Utf8;
        QTest::newRow("UTF-16LE with BOM (Unicode Text)")
            << utf16(UnicodeTable, true, true) << QByteArray(UnicodeTable) << LE << true << 0 << 0
            << false << false;
        QTest::newRow("UTF-16BE with BOM")
            << utf16(UnicodeTable, false, true) << QByteArray(UnicodeTable) << BE << true << 0 << 0
            << false << false;
        QTest::newRow("UTF-16LE without BOM")
            << utf16(UnicodeTable, true, false) << QByteArray(UnicodeTable) << LE << false << 0 << 0
            << false << false;
        QTest::newRow("UTF-16BE without BOM")
            << utf16(UnicodeTable, false, false) << QByteArray(UnicodeTable) << BE << false << 0
            << 0 << false << false;
        // The bytes after the mark are 94 03 D1 03. Without a zero among them, the mark is the
        // only sign of UTF-16, so this row fails if the mark is not enough on its own.
        QTest::newRow("UTF-16LE with BOM, no zero byte")
            << unitBytes({0xFEFF, 0x0394, 0x03D1}, true) << QByteArray("Δϑ") << LE << true << 0 << 0
            << false << false;
        // U+1F321 (thermometer) is the pair D83C DF21.
        QTest::newRow("surrogate pair")
            << unitBytes({0xFEFF, 'T', 0xD83C, 0xDF21, '\n'}, true) << QByteArray("T\U0001F321\n")
            << LE << true << 0 << 0 << false << false;
        QTest::newRow("surrogate pair, big endian")
            << unitBytes({0xFEFF, 0xD83C, 0xDF21}, false) << QByteArray("\U0001F321") << BE << true
            << 0 << 0 << false << false;
        // The high surrogate lacks its partner and becomes one U+FFFD, counted once. The letter
        // after it must survive: a decoder that took it for the second half would lose the b.
        QTest::newRow("high surrogate before a letter")
            << unitBytes({0xFEFF, 'a', 0xD83C, 'b'}, true) << QByteArray("a\uFFFDb") << LE << true
            << 0 << 1 << false << false;
        QTest::newRow("low surrogate alone")
            << unitBytes({0xFEFF, 'a', 0xDF21, 'b'}, true) << QByteArray("a\uFFFDb") << LE << true
            << 0 << 1 << false << false;
        // Each high surrogate has to be judged by the unit right after it. The first two are
        // followed by another high one and are replaced, the third forms a pair with DF21, so two
        // units are invalid and the thermometer comes out whole.
        QTest::newRow("two high surrogates, then a pair")
            << unitBytes({0xFEFF, 0xD83C, 0xD83C, 0xD83C, 0xDF21}, true)
            << QByteArray("\uFFFD\uFFFD\U0001F321") << LE << true << 0 << 2 << false << false;
        QTest::newRow("high surrogate at the end")
            << unitBytes({0xFEFF, 'a', 0xD83C}, true) << QByteArray("a\uFFFD") << LE << true << 0
            << 1 << false << false;
        // Seven bytes: the mark, two units and a single byte. That last byte is dropped from the
        // text and reported by the flag, not as an invalid unit.
        QTest::newRow("odd length: the half unit ignored")
            << unitBytes({0xFEFF, '1', '2'}, true) + '3' << QByteArray("12") << LE << true << 0 << 0
            << true << false;
        // The pair is cut in the middle of its second unit. D83C then has no complete partner and
        // counts as invalid, and the leftover byte sets the flag as well, so both are reported.
        QTest::newRow("odd length, high surrogate cut")
            << unitBytes({0xFEFF, '1', 0xD83C}, true) + '\xDF' << QByteArray("1\uFFFD") << LE
            << true << 0 << 1 << true << false;
        // The count is in bytes even for UTF-16: three NUL characters give 6.
        QTest::newRow("UTF-16 NUL characters removed")
            << unitBytes({0xFEFF, '1', 0, '\n', 0, 0}, true) << QByteArray("1\n") << LE << true << 6
            << 0 << false << false;
        // The nine characters take 18 bytes and the padding 300 zero units. Zeros fall on both
        // halves of those units, yet the order must still be recognised from the text in front.
        // The byte count is again 600, not 300.
        QTest::newRow("UTF-16 without BOM, NUL padding after it")
            << utf16("t;T\n0;85\n", true, false) + QByteArray(600, '\0')
            << QByteArray("t;T\n0;85\n") << LE << false << 600 << 0 << false << false;
        // Unlike the UTF-16 rows, where the mark is reported but left out of the text, here it is
        // reported and also stays in the text.
        QTest::newRow("UTF-8 BOM kept")
            << QByteArray("\xEF\xBB\xBFZeit;°C\n0;85\n")
            << QByteArray("\xEF\xBB\xBFZeit;°C\n0;85\n") << U8 << true << 0 << 0 << false << false;
        // The literal is split after \xBF because a hexadecimal escape takes in every hex digit
        // that follows, and the 1 would become part of it.
        QTest::newRow("UTF-8 BOM kept, NULs removed") << bytesOf("\xEF\xBB\xBF"
                                                                 "1;2\n\0\0")
                                                      << QByteArray("\xEF\xBB\xBF"
                                                                    "1;2\n")
                                                      << U8 << true << 2 << 0 << false << false;
        // Four NULs: after the 0, after 85, and two before 84. In \084 the escape ends at the 8,
        // which is no octal digit, so this is a NUL followed by "84".
        QTest::newRow("NULs inside lines")
            << bytesOf("t;T\n0\0;85\0\n30;\0\084\n") << QByteArray("t;T\n0;85\n30;84\n") << U8
            << false << 4 << 0 << false << false;
        // The last record stays as cut off as it was, "30;8"; only the NULs go. Although they far
        // outnumber the text, the data counts neither as binary nor as UTF-16.
        QTest::newRow("NUL run after a power loss")
            << QByteArray("t;T\n0;85\n30;8") + QByteArray(4096, '\0')
            << QByteArray("t;T\n0;85\n30;8") << U8 << false << 4096 << 0 << false << false;
        QTest::newRow("records padded with NULs")
            << QByteArray("0;85.2") + QByteArray(10, '\0') + "\n30;83.9" + QByteArray(8, '\0') +
                   "\n"
            << QByteArray("0;85.2\n30;83.9\n") << U8 << false << 18 << 0 << false << false;
        // Zeros alone point to neither byte order nor to binary data, so all of them are removed
        // and an empty text remains.
        QTest::newRow("nothing but NULs")
            << QByteArray(100, '\0') << QByteArray() << U8 << false << 100 << 0 << false << false;
        QTest::newRow("plain ASCII untouched") << QByteArray("Zeit;Temperatur\r\n0;85,2\r\n")
                                               << QByteArray("Zeit;Temperatur\r\n0;85,2\r\n") << U8
                                               << false << 0 << 0 << false << false;
        // 0xB0 by itself is not valid UTF-8, yet the result is still labelled Utf8 with no invalid
        // units: for 8-bit text the label does not promise well-formed UTF-8. The literal is split
        // because the F would otherwise extend the escape.
        QTest::newRow("Windows-1252 untouched") << QByteArray("Temp (\xB0"
                                                              "F)\n0\t185\n")
                                                << QByteArray("Temp (\xB0"
                                                              "F)\n0\t185\n")
                                                << U8 << false << 0 << 0 << false << false;
        QTest::newRow("empty") << QByteArray() << QByteArray() << U8 << false << 0 << 0 << false
                               << false;
        // Both units have a zero high byte, but two units are too little evidence, so the zeros
        // are removed as strays. The split literal keeps "\0" and "2" from merging into the octal
        // escape \02.
        QTest::newRow("too short to tell UTF-16")
            << bytesOf("1\0"
                       "2\0")
            << QByteArray("12") << U8 << false << 2 << 0 << false << false;
        // Only the NUL is removed. The 0x03 stays in the text and, being a single one, does not
        // make the data binary.
        QTest::newRow("one stray control byte is noise")
            << bytesOf("t;T\n0;85\x03\n30;84\n\0") << QByteArray("t;T\n0;85\x03\n30;84\n") << U8
            << false << 1 << 0 << false << false;
        QTest::newRow("terminal colours and end-of-file mark are text")
            << QByteArray("\x1B[32m0;85\x1B[0m\n\x1A") << QByteArray("\x1B[32m0;85\x1B[0m\n\x1A")
            << U8 << false << 0 << 0 << false << false;
        QTest::newRow("records padded with end-of-file marks")
            << QByteArray("0;85\n30;84\n\x1A\x1A\x1A\x1A\x1A")
            << QByteArray("0;85\n30;84\n\x1A\x1A\x1A\x1A\x1A") << U8 << false << 0 << 0 << false
            << false;
        // The 100 rows come to 961 bytes, so the log and both bytes inserted below lie within the
        // first KiB, the part that decides.
        QByteArray longLog;
        for (int row = 0; row < 100; ++row)
            longLog += QByteArray::number(row * 30) + ";85.2\n";
        QByteArray noisyLog = longLog;
        noisyLog.insert(300, '\x02');
        noisyLog.insert(700, '\x15');
        QTest::newRow("two noise bytes in a long log")
            << noisyLog << noisyLog << U8 << false << 0 << 0 << false << false;
        // Nine in ten units with a high byte of 0 make UTF-16; eight in ten leave the bytes 8-bit
        // (their NULs removed as strays).
        QTest::newRow("nine in ten units Latin: UTF-16")
            << unitBytes({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 0x2020}, true)
            << QByteArray("abcdefghi\u2020") << LE << false << 0 << 0 << false << false;
        // Read as 8-bit, each 0x2020 is two spaces, which gives the four at the end of the
        // expected text; the eight zero high bytes are the NULs counted.
        QTest::newRow("eight in ten units Latin: 8-bit")
            << unitBytes({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0x2020, 0x2020}, true)
            << QByteArray("abcdefgh    ") << U8 << false << 8 << 0 << false << false;
        // A ZIP archive's local header: many zeros, but no UTF-16 and no text.
        const QByteArray zip = bytesOf("PK\x03\x04\x14\x00\x00\x00\x08\x00\x21\x4c\x91\x55\x1a"
                                       "\x2b\x3c\x00\x00\x00\x00\x00\x00\x00\x0b\x00\x00\x00"
                                       "data.csv\x8d\x90");
        // Binary data keeps its NULs: the text equals the input and the count stays 0, although
        // the header is full of zeros.
        QTest::newRow("binary untouched") << zip << zip << U8 << false << 0 << 0 << false << true;
        const QByteArray png = bytesOf("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x00\x01\x00\x00"
                                       "\x00\x00\xc8\x08\x06\x00\x00\x00");
        QTest::newRow("image untouched") << png << png << U8 << false << 0 << 0 << false << true;
        // Every other byte 0 but the rest is no text either: not UTF-16.
        const QByteArray words = bytesOf("\x01\x00\x02\x00\x03\x00\x04\x00\x05\x00\x06\x00");
        QTest::newRow("binary words untouched")
            << words << words << U8 << false << 0 << 0 << false << true;
    }
    void decodes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, text);
        QFETCH(TextEncoding, encoding);
        QFETCH(bool, byteOrderMark);
        QFETCH(int, nulBytesRemoved);
        QFETCH(int, invalidUnits);
        QFETCH(bool, oddByteIgnored);
        QFETCH(bool, looksBinary);
        const DecodedText result = decoded(bytes);
        QCOMPARE(QByteArray::fromStdString(result.text), text);
        QCOMPARE(result.encoding, encoding);
        QCOMPARE(result.byteOrderMark, byteOrderMark);
        QCOMPARE(result.nulBytesRemoved, static_cast<std::size_t>(nulBytesRemoved));
        QCOMPARE(result.invalidUnits, static_cast<std::size_t>(invalidUnits));
        QCOMPARE(result.oddByteIgnored, oddByteIgnored);
        QCOMPARE(result.looksBinary, looksBinary);
    }

    /// needsDecoding() says no only where decodeText() changes nothing, and says no for 8-bit
    /// text without NULs, so that a reader can skip the copy there.
    void needsDecodingOnlyWhereTextChanges_data() { decodes_data(); }
    // The two checks each go one way. Changed text demands yes, and 8-bit input without NULs
    // demands no. For the binary rows, which hold NULs but come out unchanged, either answer
    // passes.
    void needsDecodingOnlyWhereTextChanges() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, text);
        QFETCH(TextEncoding, encoding);
        const bool needed = model::measured::needsDecoding(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (text != bytes)
            QVERIFY(needed);
        if (encoding == TextEncoding::Utf8 && !bytes.contains('\0'))
            QVERIFY(!needed);
    }

    /// Every character of Unicode, in both byte orders, comes out as Qt's UTF-8 of it.
    void everyCharacterAsQtEncodesIt_data() {
        QTest::addColumn<bool>("littleEndian");
        QTest::newRow("little endian") << true;
        QTest::newRow("big endian") << false;
    }
    void everyCharacterAsQtEncodesIt() {
        QFETCH(bool, littleEndian);
        std::u32string codePoints;
        // Starts at 1 because the decoder removes NUL characters, which would make the comparison
        // fail. The surrogate range is skipped since its values are no characters and would count
        // as invalid units.
        for (char32_t c = 1; c <= 0x10FFFF; ++c) {
            if (c < 0xD800 || c > 0xDFFF)
                codePoints += c;
        }
        const QString all = QString::fromUcs4(codePoints.data(), qsizetype(codePoints.size()));
        // This first unit is the byte-order mark and is not expected in the result. U+FEFF comes
        // up again among the characters, and there it has to be kept.
        std::vector<char16_t> units{0xFEFF};
        for (const QChar c : all)
            units.push_back(c.unicode());
        const DecodedText result = decoded(unitBytes(units, littleEndian));
        QCOMPARE(result.invalidUnits, std::size_t{0});
        QVERIFY(QByteArray::fromStdString(result.text) == all.toUtf8());
    }

    /// Only the first KiB decides: UTF-16 is known by its start even where later text is no
    /// Latin script, and 8-bit text stays 8-bit whatever follows its first KiB.
    void firstKibibyteDecides() {
        // No mark here, so the content alone has to reveal the encoding. The header takes 34 bytes
        // and each row 16, so the loop ends at 1106 and the Greek line starts beyond the first
        // 1024.
        QByteArray latinThenGreek = utf16("Zeit\tTemperatur\r\n", true, false);
        while (latinThenGreek.size() < 1100)
            latinThenGreek += utf16("0\t85,2\r\n", true, false);
        latinThenGreek += utf16("Δϑ αβγ δεζ\r\n", true, false);
        const DecodedText utf16Result = decoded(latinThenGreek);
        QCOMPARE(utf16Result.encoding, TextEncoding::Utf16LittleEndian);
        QVERIFY(QByteArray::fromStdString(utf16Result.text).endsWith("Δϑ αβγ δεζ\r\n"));

        // The first 1100 bytes hold no zero at all, so the UTF-16 tail comes too late to matter
        // and its nine zero bytes are treated as strays.
        QByteArray asciiThenWide(1100, 'x');
        asciiThenWide += utf16("wide text", true, false);
        const DecodedText eightBit = decoded(asciiThenWide);
        QCOMPARE(eightBit.encoding, TextEncoding::Utf8);
        QCOMPARE(QByteArray::fromStdString(eightBit.text),
                 QByteArray(1100, 'x') + "wide text"); // its NULs removed as strays
    }

    /// The text never grows beyond 1.5 times the bytes, even where every unit needs three bytes
    /// of UTF-8 or stands for nothing.
    void outputBounded_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("encoding");
        std::vector<char16_t> euros(50000, 0x20AC), lone(50000, 0xDC00), pairs;
        // The first element of each vector becomes the mark. That leaves 49,999 units of three
        // UTF-8 bytes each, so 100,000 bytes in give 149,997 out, just under the limit of 150,000.
        // The lone surrogates reach the same size through U+FFFD.
        euros.front() = lone.front() = 0xFEFF;
        pairs.push_back(0xFEFF);
        // A pair takes four bytes in UTF-16 and four in UTF-8, so this row stays well below the
        // limit.
        for (int i = 0; i < 25000; ++i)
            pairs.insert(pairs.end(), {0xD83C, 0xDF21});
        QTest::newRow("euro signs") << unitBytes(euros, true) << TextEncoding::Utf16LittleEndian;
        QTest::newRow("lone surrogates") << unitBytes(lone, false) << TextEncoding::Utf16BigEndian;
        QTest::newRow("pairs") << unitBytes(pairs, true) << TextEncoding::Utf16LittleEndian;
        QTest::newRow("NULs") << QByteArray(100000, '\0') << TextEncoding::Utf8;
    }
    void outputBounded() {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, encoding);
        const DecodedText result = decoded(bytes);
        QCOMPARE(result.encoding, encoding);
        // Both sides are multiplied out so that the factor 1.5 is checked in whole numbers,
        // without rounding.
        QVERIFY2(result.text.size() * 2 <= static_cast<std::size_t>(bytes.size()) * 3,
                 qPrintable(QString::number(result.text.size())));
    }
};

// Runs the tests without creating an application object, as nothing here needs an event loop. The
// moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TstTextEncoding)
#include "tst_textencoding.moc"
