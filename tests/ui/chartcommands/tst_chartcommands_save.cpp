// "Speichern unter …": what each format holds (the table parses back, the vector documents are
// vector graphics with text and no picture, the curves lie where the chart has them), how the
// dialog's answer becomes a file, and that a failed write leaves an earlier file as it was.
#include "chartcommandsfixture.h"

#include "ui/chartcommands/chartdocuments.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>

#include <climits>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using chartcommandstest::ErrorProbe;
using chartcommandstest::PositionsProbe;
using Format = ui::chartcommands::ChartCommands::Format;

namespace {

// An unopenable file yields a placeholder instead of an empty array, so a snapshot can tell it
// from an empty file, and hasFormat finds none of its magic bytes in it.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

// WriteOnly truncates a file that is already there. A short write counts as a failure, so a test
// stops in its set-up rather than later with a misleading message.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

/// Every entry under a folder, hidden ones too, with the contents of the files.
std::map<QString, QByteArray> snapshot(const QString& folder) {
    // The map is ordered by path. Two snapshots can therefore be compared with ==, and names()
    // lists the paths in a fixed order whatever order the folder is read in.
    std::map<QString, QByteArray> entries;
    // Hidden and System entries count because a save that goes through a temporary file beside the
    // target could leave one behind; the tests would then see an extra name.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A folder has no bytes to compare, so it gets a fixed mark. Its own path still counts,
        // which means that an added or vanished folder changes the snapshot.
        entries[path] = it.fileInfo().isDir() ? QByteArrayLiteral("<folder>") : readFile(path);
    }
    return entries;
}

QStringList names(const std::map<QString, QByteArray>& entries) {
    QStringList result;
    for (const auto& [path, bytes] : entries)
        result << path;
    return result;
}

/// The magic bytes that tell a saved file's format.
bool hasFormat(const QByteArray& bytes, Format format) {
    // The switch has no default, so a compiler that checks enumerators can point out a format
    // added later. The return below it is for a value outside the enumerators.
    switch (format) {
    case Format::Png:
        return bytes.startsWith("\x89PNG\r\n\x1a\n");
    case Format::Pdf:
        return bytes.startsWith("%PDF-");
    case Format::Svg:
        // The XML declaration alone would fit any XML document, so the svg element must be there
        // as well.
        return bytes.startsWith("<?xml") && bytes.contains("<svg");
    case Format::Csv:
        return bytes.startsWith("\xef\xbb\xbf");
    }
    return false;
}

/// A file size limit for this process, as a full disk or a quota would set one: writes beyond it
/// fail with EFBIG (SIGXFSZ ignored meanwhile). Restores the old limit when it ends.
class FileSizeLimit {
public:
    // Only the soft limit is lowered. The hard limit keeps its old value, so the destructor may
    // raise the soft one again without special rights. The signal is ignored before the limit
    // takes effect, since the default action of SIGXFSZ ends the process instead of letting the
    // write return an error.
    explicit FileSizeLimit(rlim_t bytes) {
        m_ok = getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        // If the old limit could not be read, the new one is not set, and ok() reports the
        // failure. A caller must check ok() before relying on the limit.
        m_ok = m_ok && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // The reverse order of the constructor: the limit goes first, then the signal handler. The
    // other way round, a large write in between could still end the process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would restore the limit and the handler a second time, at the end of its own life, so
    // copying is ruled out.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_ok = false;
};

/// Root may write into read-only files and folders. While this lives, a test run as root acts
/// with the file permissions of the user nobody (effective user id 65534), so that read-only
/// means read-only; a test run as another user keeps its own.
class WithoutRootOverride {
public:
    // seteuid changes the effective user id and leaves the real and saved ones at root, which is
    // what lets the destructor return. For a user other than root nothing is changed and m_dropped
    // stays false.
    WithoutRootOverride() {
        if (geteuid() == 0)
            m_dropped = seteuid(65534) == 0;
    }
    // If the way back to root fails, the whole run is ended: the tests after it would otherwise
    // work under the wrong user and fail for reasons that have nothing to do with them.
    ~WithoutRootOverride() {
        if (m_dropped && seteuid(0) != 0)
            qFatal("could not return to the user id 0");
    }
    WithoutRootOverride(const WithoutRootOverride&) = delete;
    WithoutRootOverride& operator=(const WithoutRootOverride&) = delete;
    // Asks the system instead of m_dropped. That makes it true for a run that was never root, and
    // false when root could not be given up.
    bool ok() const { return geteuid() != 0; }

private:
    bool m_dropped = false;
};

/// Reason texts of the file system errors as QSaveFile reports them.
QString errnoText(int error) {
    // Two errors have their words written out here. The others the tests ask for (ENOTDIR, EPERM,
    // EFBIG) come from strerror, whose language follows the locale of the process.
    switch (error) {
    case ENOENT:
        return QStringLiteral("No such file or directory");
    case EACCES:
        return QStringLiteral("Permission denied");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// The ways a save is made to fail. failedSaveKeepsTheEarlierFile prepares the folder for each
// value in its switch and then runs the save as the current user, under a file size limit for
// PartWay, or without root's rights where withoutRoot says so.
enum class Failure {
    MissingFolder,
    MissingFolderInAReadOnlyFolder,
    UnderAFile,
    AFolder,
    AReadOnlyFolder,
    ReadOnly,
    NewFileInAReadOnlyFolder,
    PartWay,
    ReplaceRefused,
};

/// The failures tried as the user nobody when the test runs as root.
bool withoutRoot(Failure failure) {
    // These cases depend on permission bits or on who owns a file, which root could pass over. The
    // rest fail for root too: a missing folder, a file in the place of a folder, a folder as the
    // file name, and a write beyond the size limit.
    return failure == Failure::MissingFolderInAReadOnlyFolder ||
           failure == Failure::AReadOnlyFolder || failure == Failure::ReadOnly ||
           failure == Failure::NewFileInAReadOnlyFolder || failure == Failure::ReplaceRefused;
}

/// The reason line of a failure message: what follows "Grund: " up to the end of its line.
QString reasonLine(const QString& message) {
    // Without a reason line the result is a null string, which differs from each expected reason,
    // so the comparison in the test fails instead of passing by accident.
    const qsizetype start = message.indexOf(QStringLiteral("Grund: "));
    if (start < 0)
        return QString();
    // "Grund: " has 7 characters. In "x\nGrund: abc\ny" the word starts at 2, so from is 9, the
    // line break is at 12 and the result is the 3 characters "abc".
    const qsizetype from = start + 7;
    const qsizetype end = message.indexOf(u'\n', from);
    // A length of -1 makes mid() take the rest of the text, for a reason that stands on the last
    // line of the message.
    return message.mid(from, end < 0 ? -1 : end - from);
}

} // namespace

// Needed for Failure as a column type in addColumn and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace and before the first use.
Q_DECLARE_METATYPE(Failure)

class tst_ChartCommandsSave : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the private slots by itself: initTestCase once before the others, then the
    // tests in the order declared here. A slot ending in _data is not a test of its own; it fills
    // the rows with which the slot of the same name is repeated.
    void initTestCase();
    void csvParsesBackIntoBoxTexts_data();
    void csvParsesBackIntoBoxTexts();
    void pngIsTheCopiedPicture();
    void pdfIsVectorGraphicsOfTheChart_data();
    void pdfIsVectorGraphicsOfTheChart();
    void svgIsVectorGraphicsOfTheChart_data();
    void svgIsVectorGraphicsOfTheChart();
    void saveReplacesAnEarlierFile_data();
    void saveReplacesAnEarlierFile();
    void failedSaveKeepsTheEarlierFile_data();
    void failedSaveKeepsTheEarlierFile();
    void pathTooLongIsNamedAsSuch_data();
    void pathTooLongIsNamedAsSuch();
    void dialogAnswerNamesTheFile_data();
    void dialogAnswerNamesTheFile();
    void dialogAnswerIsSaved_data();
    void dialogAnswerIsSaved();
    void cancelledDialogWritesNothing();
    void saveDialogOffersTheFourFormats();
    void choosingTheTypeKeepsTheTypedName();
    void curvesAreToldApartInGrey_data();
    void curvesAreToldApartInGrey();
    void svgCarriesTheDashArrays_data();
    void svgCarriesTheDashArrays();
};

void tst_ChartCommandsSave::initTestCase() {
    // Paths taken from QStandardPaths now point to separate test locations, so a run does not
    // touch the settings or files of the person who starts it. It has to happen before the first
    // test creates a ChartCommands.
    QStandardPaths::setTestModeEnabled(true);
}

// The CSV, PDF and SVG tests share these rows, so the three documents are tried with the same
// settings. The rows have to provide the column "positions" that the tests fetch.
void tst_ChartCommandsSave::csvParsesBackIntoBoxTexts_data() {
    chartcommandstest::addSettingRows();
}

// Goes the whole way round: positions to file, file back to cells, cells against the positions the
// file was made from. The probe supplies the positions through its source, and the error probe
// collects what would otherwise be reported to the user.
void tst_ChartCommandsSave::csvParsesBackIntoBoxTexts() {
    QFETCH(model::SliderPositions, positions);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PositionsProbe probe{positions};
    ui::chartcommands::ChartCommands commands(nullptr, probe.source());
    ErrorProbe errors;
    commands.setErrorReport(errors.report());
    const QString path = dir.filePath(QStringLiteral("werte.csv"));

    QVERIFY(commands.saveTo(path, Format::Csv));

    QVERIFY(errors.messages.isEmpty());
    const QByteArray bytes = readFile(path);
    QVERIFY2(bytes.startsWith("\xef\xbb\xbf"), "UTF-8 byte-order mark");
    const std::string sep = chartcommandstest::separator();
    // The field separator depends on the decimal separator: with a decimal comma the fields are
    // split at semicolons, since a value such as 1,5 would otherwise fall into two cells; with any
    // other separator they are split at commas.
    const char fieldSeparator = sep == "," ? ';' : ',';
    // mid(3) drops the three bytes of the byte-order mark. Left in place, they would become part
    // of the first cell of the header and that cell would not match.
    chartcommandstest::verifyTable(chartcommandstest::parseCsv(bytes.mid(3), fieldSeparator),
                                   positions, sep);
}

// Takes the picture made directly from the same positions as the reference, so the PNG in the file
// must agree with chartImage pixel by pixel, not just in size.
void tst_ChartCommandsSave::pngIsTheCopiedPicture() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    model::SliderPositions positions;
    positions.mixTime = 123;
    PositionsProbe probe{positions};
    ui::chartcommands::ChartCommands commands(nullptr, probe.source());
    const QString path = dir.filePath(QStringLiteral("bild.png"));

    QVERIFY(commands.saveTo(path, Format::Png));

    const QImage saved(path, "PNG");
    QCOMPARE(saved.size(), chartcommandstest::PictureSize);
    // The file carries its resolution: about 17 cm wide on paper.
    QCOMPARE(qRound(saved.width() * 100.0 / saved.dotsPerMeterX()), 17);
    // Both sides are brought to the same pixel format first. The PNG reader chooses the format of
    // what it loads, and the comparison should be about the colours of the pixels alone.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             ui::chartcommands::chartImage(
                 ui::chartcommands::snapshotOf(positions, chartcommandstest::separator()))
                 .convertToFormat(QImage::Format_RGB32));
}

void tst_ChartCommandsSave::pdfIsVectorGraphicsOfTheChart_data() {
    chartcommandstest::addSettingRows();
}

// Checks the file with the Poppler tools, from outside the program: page count and size, absence
// of pictures, text that can be extracted, and last the drawn page against the chart. Each POPPLER
// line puts the output of its tool into the variable named first.
void tst_ChartCommandsSave::pdfIsVectorGraphicsOfTheChart() {
    QFETCH(model::SliderPositions, positions);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PositionsProbe probe{positions};
    ui::chartcommands::ChartCommands commands(nullptr, probe.source());
    const QString path = dir.filePath(QStringLiteral("diagramm.pdf"));
    QVERIFY(commands.saveTo(path, Format::Pdf));

    POPPLER(info, "pdfinfo", {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    // The size in points matters further down: at 72 dots per inch one point becomes one pixel, so
    // the page has to come out as 840 × 492 pixels.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+840 x 492 pts"))),
             qPrintable(info));

    // Without this check a page holding one large picture of the chart could still pass the
    // comparison of the curves at the end.
    POPPLER(images, "pdfimages", {QStringLiteral("-list"), path});
    QVERIFY2(chartcommandstest::pdfImageLines(images).isEmpty(), qPrintable(images));

    POPPLER(text, "pdftotext", {path, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Zeit [Min]")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Temp [\u00b0C]")), qPrintable(text));
    // The legend and the settings line (pdftotext may break a long line into words).
    const QString words = text.simplified();
    for (const QString& caption :
         chartcommandstest::captionTexts(positions, chartcommandstest::separator()))
        QVERIFY2(words.contains(caption), qPrintable(caption + u'|' + words));
    // The scale numbers, each as one word.
    for (const int number : {100, 70, 10, 5, 35}) {
        // The number must stand between white space or at an end of the text. A plain search for 5
        // would also be satisfied by 35, and one for 10 by 100.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(number))),
                 qPrintable(QString::number(number) + QStringLiteral(" in ") + text));
    }

    // Drawn at one pixel per point, the page shows the curves where the chart has them: with no
    // picture in the file, they are vector paths.
    const QString prefix = dir.filePath(QStringLiteral("seite"));
    POPPLER(rendered, "pdftoppm",
            {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), path, prefix});
    const QImage page =
        QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    // The size is checked before the curves, because compareCurves is given the origin (0, 0) and
    // a scale of 1 and a page of another size would only produce a confusing difference.
    QCOMPARE(page.size(), chartcommandstest::DocumentSize);
    const QImage chart = chartcommandstest::windowChart(positions);
    // An empty text means that the curves agree; otherwise it describes the difference and becomes
    // the failure message.
    const QString difference = chartcommandstest::compareCurves(page, QPointF(0, 0), 1, chart, 2);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_ChartCommandsSave::svgIsVectorGraphicsOfTheChart_data() {
    chartcommandstest::addSettingRows();
}

// Reads the SVG twice: first as XML, to check its structure, texts and colours, then through
// QSvgRenderer, to check where the curves lie.
void tst_ChartCommandsSave::svgIsVectorGraphicsOfTheChart() {
    QFETCH(model::SliderPositions, positions);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PositionsProbe probe{positions};
    ui::chartcommands::ChartCommands commands(nullptr, probe.source());
    const QString path = dir.filePath(QStringLiteral("diagramm.svg"));
    QVERIFY(commands.saveTo(path, Format::Svg));
    const QByteArray bytes = readFile(path);

    // No picture anywhere; the captions as text; each curve one line of many points, in its
    // colour (the stroke colour is set on an enclosing group).
    QXmlStreamReader xml(bytes);
    QStringList texts;
    // A stack of the stroke colours in force, one entry for each open element on top of the
    // starting "none". That first entry is not removed by balanced XML, so constLast() has
    // something to return at the outermost element too.
    QList<QString> strokes{QStringLiteral("none")};
    std::map<QString, qsizetype> longestLine;
    QString viewBox;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // Leaving an element brings back the colour of the one around it. This balances the
            // entry that was added at the start element.
            strokes.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        QVERIFY2(name != QStringLiteral("image"), "a picture in the SVG");
        const auto attributes = xml.attributes();
        // An element without a stroke of its own takes over the colour of its parent. In a group
        // with stroke "#ff0000", a polyline that names no stroke is therefore entered as
        // "#ff0000".
        strokes << (attributes.hasAttribute(QStringLiteral("stroke"))
                        ? attributes.value(QStringLiteral("stroke")).toString()
                        : strokes.constLast());
        if (name == QStringLiteral("svg"))
            viewBox = attributes.value(QStringLiteral("viewBox")).toString();
        if (name == QStringLiteral("polyline") || name == QStringLiteral("path")) {
            // A polyline has its points in "points" and a path has them in "d". The missing
            // attribute gives an empty text, so joining the two yields the one that is there.
            const QString points = attributes.value(QStringLiteral("points")).toString() +
                                   attributes.value(QStringLiteral("d")).toString();
            // Counts the pieces between spaces: "0,0 10,5 20,7" gives 3. For a polyline written
            // this way that is the number of points.
            const qsizetype count = points.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
            // Only the longest line of each colour is kept, so a short stroke in the same colour,
            // such as one in the legend, does not hide the curve. The first access to a colour
            // starts at 0.
            longestLine[strokes.constLast()] = std::max(longestLine[strokes.constLast()], count);
        }
        // IncludeChildElements also collects text in nested elements. Their start and end tokens
        // are consumed by the same call, so they do not reach the loop and cannot upset the stack.
        if (name == QStringLiteral("text")) {
            // Stroke bookkeeping: readElementText consumes the end element.
            strokes.removeLast();
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    // The loop also ends when the reader meets an error, as atEnd() is true then too. Without this
    // check a document broken off in the middle would be judged by its first part.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(viewBox, QStringLiteral("0 0 840 492"));
    // The legend and the settings line, each as one text.
    for (const QString& caption :
         chartcommandstest::captionTexts(positions, chartcommandstest::separator()))
        QVERIFY2(texts.contains(caption), qPrintable(caption + u'|' + texts.join(u'|')));
    // A viewer without Liberation Sans falls back to a sans-serif face.
    QVERIFY(bytes.contains("font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\""));
    // The closing quote right after the name makes this the form without any fallback. The line
    // above would be satisfied by one good text; this one makes sure that no text is left with the
    // bare font.
    QVERIFY(!bytes.contains("font-family=\"Liberation Sans\""));
    QVERIFY2(texts.contains(QStringLiteral("Zeit [Min]")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("Temp [\u00b0C]")), qPrintable(texts.join(u'|')));
    // contains() on a list compares whole entries, so "5" is not found in "35". Each number has to
    // be a text element of its own.
    for (const char* number : {"100", "70", "10", "5", "35"})
        QVERIFY2(texts.contains(QLatin1String(number)), number);
    for (const char* colour : {"#c0c0c0", "#ff0000", "#0000ff"}) {
        // A colour that did not occur gives 0 here and fails. The limit separates the curves from
        // the short lines, which have far fewer points.
        QVERIFY2(longestLine[QString::fromLatin1(colour)] >= 801,
                 qPrintable(QStringLiteral("the curve in %1").arg(QLatin1String(colour))));
    }

    // Drawn at 840 × 440, the curves lie where the chart has them.
    QSvgRenderer renderer(bytes);
    QVERIFY(renderer.isValid());
    QImage picture(chartcommandstest::DocumentSize, QImage::Format_RGB32);
    // A new QImage has undefined contents and the renderer paints only what the document draws, so
    // the background must be filled first.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.render(&painter);
    // The painter is ended before the picture is read, so that the drawing is complete and the
    // image is no longer in use by a paint device.
    painter.end();
    const QString difference = chartcommandstest::compareCurves(
        picture, QPointF(0, 0), 1, chartcommandstest::windowChart(positions), 2);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// One row for each format, as the earlier file must be replaced completely whichever document is
// written over it.
void tst_ChartCommandsSave::saveReplacesAnEarlierFile_data() {
    QTest::addColumn<Format>("format");
    QTest::newRow("PNG") << Format::Png;
    QTest::newRow("PDF") << Format::Pdf;
    QTest::newRow("SVG") << Format::Svg;
    QTest::newRow("CSV") << Format::Csv;
}

void tst_ChartCommandsSave::saveReplacesAnEarlierFile() {
    QFETCH(Format, format);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PositionsProbe probe;
    ui::chartcommands::ChartCommands commands(nullptr, probe.source());
    ErrorProbe errors;
    commands.setErrorReport(errors.report());
    // The name has no suffix on purpose: saveTo takes the path as it stands and the format from
    // its second argument. Adding a suffix is the job of resolveSaveChoice, tested further down.
    const QString path = dir.filePath(QStringLiteral("ergebnis"));
    // 11 bytes repeated 40000 times make 440000 bytes. If the new document were written over the
    // old one without cutting it off, the remainder would still contain the words searched for
    // below.
    QVERIFY(writeFile(path, QByteArrayLiteral("ALTE DATEI ").repeated(40000)));

    QVERIFY(commands.saveTo(path, format));

    QVERIFY(errors.messages.isEmpty());
    // The positions are read once for a save, so the document cannot mix values from before and
    // after a change.
    QCOMPARE(probe.calls, 1);
    const QByteArray bytes = readFile(path);
    QVERIFY(hasFormat(bytes, format));
    QVERIFY2(!bytes.contains("ALTE DATEI"), "nothing of the earlier file is left");
    // CSV and PNG are compared byte by byte with a document made directly from the same snapshot.
    // PDF and SVG are judged by their magic bytes here; their contents have tests of their own
    // above.
    if (format == Format::Csv) {
        QCOMPARE(bytes,
                 ui::chartcommands::csvDocument(
                     ui::chartcommands::snapshotOf(probe.positions, chartcommandstest::separator()),
                     model::preselectedCsvSpelling(chartcommandstest::separator())));
    } else if (format == Format::Png) {
        QCOMPARE(bytes, ui::chartcommands::pngDocument(ui::chartcommands::snapshotOf(
                            probe.positions, chartcommandstest::separator())));
    }
    // The target is the single entry in the folder, so no temporary file of the save is left
    // beside it.
    QCOMPARE(names(snapshot(dir.path())), QStringList{path});
}

// Crosses each failure with each format, 9 × 4 = 36 rows, with names such as "missing folder,
// PNG". The outcome must not depend on which document was being written.
void tst_ChartCommandsSave::failedSaveKeepsTheEarlierFile_data() {
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<Format>("format");
    const std::pair<const char*, Failure> failures[] = {
        {"missing folder", Failure::MissingFolder},
        {"missing folder in a read-only folder", Failure::MissingFolderInAReadOnlyFolder},
        {"folder is a file", Failure::UnderAFile},
        {"file name is a folder", Failure::AFolder},
        {"file name is a read-only folder", Failure::AReadOnlyFolder},
        {"read-only file in a read-only folder", Failure::ReadOnly},
        {"new file in a read-only folder", Failure::NewFileInAReadOnlyFolder},
        {"write fails part-way", Failure::PartWay},
        {"replacing the file refused", Failure::ReplaceRefused},
    };
    const std::pair<const char*, Format> formats[] = {
        {"PNG", Format::Png}, {"PDF", Format::Pdf}, {"SVG", Format::Svg}, {"CSV", Format::Csv}};
    for (const auto& [failureName, failure] : failures) {
        for (const auto& [formatName, format] : formats)
            QTest::addRow("%s, %s", failureName, formatName) << failure << format;
    }
}

// Works in three steps: the switch prepares a folder in which the save must fail and notes the
// expected reason, then the save runs under the condition of that failure, then the folder is
// compared with its snapshot and the message is taken apart.
void tst_ChartCommandsSave::failedSaveKeepsTheEarlierFile() {
    QFETCH(Failure, failure);
    QFETCH(Format, format);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PositionsProbe probe;
    ui::chartcommands::ChartCommands commands(nullptr, probe.source());
    ErrorProbe errors;
    commands.setErrorReport(errors.report());
    const QByteArray earlier = QByteArrayLiteral("Ergebnis vom letzten Mal\n").repeated(40);

    QString path;
    QString germanReason; // the program's own words
    QStringList reasons;  // the system's English words, which the message leaves out
    // Says whether a regular file of that name was there before. Only then may the message add
    // that the existing file is unchanged, so the cases without such a file set it to false.
    bool existed = true;
    switch (failure) {
    case Failure::MissingFolder:
        path = dir.filePath(QStringLiteral("fehlt/ergebnis"));
        germanReason = QStringLiteral("Der Ordner \u201e%1\u201c existiert nicht.")
                           .arg(dir.filePath(QStringLiteral("fehlt")));
        reasons << errnoText(ENOENT);
        existed = false;
        break;
    case Failure::MissingFolderInAReadOnlyFolder: {
        // Not a matter of permissions: the folder is not there, wherever it would be.
        const QString folder = dir.filePath(QStringLiteral("nurlesen"));
        QVERIFY(QDir().mkdir(folder));
        // chmod sets the bits exactly, whatever the umask is. 0555 allows listing and entering the
        // folder but creating nothing in it.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        // QTemporaryDir creates its folder for the owner alone. The user nobody could not pass
        // through it then, and the save would fail for lack of access to the outer folder instead
        // of the reason under test.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        path = folder + QStringLiteral("/fehlt/ergebnis");
        germanReason = QStringLiteral("Der Ordner \u201e%1\u201c existiert nicht.")
                           .arg(folder + QStringLiteral("/fehlt"));
        reasons << errnoText(ENOENT);
        existed = false;
        break;
    }
    case Failure::AFolder:
        // An existing folder with something in it, given as the file name: a folder, no file
        // that could be left unchanged.
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("ergebnis"))));
        // The content makes the folder worth protecting: if the save removed or replaced the
        // folder, this entry would be missing from the later snapshot.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("ergebnis/inhalt")), earlier));
        path = dir.filePath(QStringLiteral("ergebnis"));
        germanReason = QStringLiteral("\u201e%1\u201c ist ein Ordner.").arg(path);
        reasons << QStringLiteral("refers to a directory");
        existed = false;
        break;
    // Two obstacles at once: the name is a folder, and the folder is read-only. The message has to
    // name the first, since a change of permissions would not help. Neither English wording may
    // appear.
    case Failure::AReadOnlyFolder: {
        const QString folder = dir.filePath(QStringLiteral("nurlesen"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(writeFile(folder + QStringLiteral("/inhalt"), earlier));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        path = folder;
        germanReason = QStringLiteral("\u201e%1\u201c ist ein Ordner.").arg(folder);
        reasons << QStringLiteral("refers to a directory") << QStringLiteral("is not writable");
        existed = false;
        break;
    }
    // The folder exists and can be entered, but nothing can be created in it. There is no earlier
    // file, so the message must blame the folder and not a write-protected file.
    case Failure::NewFileInAReadOnlyFolder: {
        const QString folder = dir.filePath(QStringLiteral("nurlesen"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        path = folder + QStringLiteral("/ergebnis");
        germanReason = QStringLiteral("Keine Berechtigung, im Ordner \u201e%1\u201c zu schreiben.")
                           .arg(folder);
        reasons << errnoText(EACCES);
        existed = false;
        break;
    }
    case Failure::ReplaceRefused: {
        // A folder open to everyone with the sticky bit, as /tmp: anyone may create the new
        // file beside the target, but only the owner may replace it. The target belongs to
        // root and lets everyone write into it, so opening works and only the final rename
        // (QSaveFile::commit) is refused.
        if (geteuid() != 0)
            QSKIP("needs a file of another user, which only root can set up");
        const QString folder = dir.filePath(QStringLiteral("gemeinsam"));
        QVERIFY(QDir().mkdir(folder));
        // The leading 1 in 01777 is the sticky bit; the rest opens the folder to everyone.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        path = folder + QStringLiteral("/ergebnis");
        // Written while the test still runs as root, so the file belongs to root. The save comes
        // later as the user nobody, who is then neither the owner of the file nor of the folder.
        QVERIFY(writeFile(path, earlier));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        germanReason = QStringLiteral("Die neue Datei konnte die vorhandene nicht ersetzen.");
        // A rename refused because of the sticky bit is reported as EPERM, not as the EACCES of a
        // missing write permission.
        reasons << errnoText(EPERM);
        break;
    }
    case Failure::UnderAFile:
        // A file where the path needs a folder, the same for root as for anyone.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("ordner")), earlier));
        path = dir.filePath(QStringLiteral("ordner/ergebnis"));
        germanReason = QStringLiteral("\u201e%1\u201c ist kein Ordner.")
                           .arg(dir.filePath(QStringLiteral("ordner")));
        reasons << errnoText(ENOTDIR);
        existed = false;
        break;
    case Failure::ReadOnly: {
        const QString folder = dir.filePath(QStringLiteral("nurlesen"));
        QVERIFY(QDir().mkdir(folder));
        // The file is written before the permissions are taken away. In the other order a run as
        // an ordinary user could not create it in the read-only folder.
        path = folder + QStringLiteral("/ergebnis");
        QVERIFY(writeFile(path, earlier));
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // On a folder the execute permission means passing through it. It stays, so the file can
        // be reached and read, while new entries and replacements are refused.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::ExeOther));
        // Let every user reach the folder, so that only its own permissions count.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::permissions(folder) | QFile::WriteOwner));
        germanReason = QStringLiteral("Die Datei ist schreibgesch\u00fctzt.");
        reasons << errnoText(EACCES) << QStringLiteral("is not writable");
        break;
    }
    case Failure::PartWay:
        path = dir.filePath(QStringLiteral("ergebnis"));
        // The earlier file is written before the size limit is set. It has 25 × 40 = 1000 bytes,
        // more than the 512 allowed later, so it could not be written under the limit.
        QVERIFY(writeFile(path, earlier));
        germanReason = QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten.");
        reasons << errnoText(EFBIG);
        break;
    }
    // Whatever happens, the temporary folder can be removed again.
    const auto writable = qScopeGuard([&dir] {
        // The guard is declared after dir and so runs before the temporary folder is removed, also
        // when a check returns early from here on. Most failures do not create this folder, hence
        // the question whether it exists.
        const QString folder = dir.filePath(QStringLiteral("nurlesen"));
        if (QFileInfo::exists(folder))
            QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner);
    });
    // Taken when the preparation is finished and before the save, so the set-up itself does not
    // count as a change.
    const auto before = snapshot(dir.path());

    // The result is kept outside the branches so that the size limit and the changed user id have
    // ended before the checks begin. Reading the folder should not depend on them, and a test log
    // written to a file would fall under the limit too.
    bool saved = true;
    if (failure == Failure::PartWay) {
        // Every document is larger than this, so its write stops part-way through.
        FileSizeLimit limit(512);
        QVERIFY(limit.ok());
        saved = commands.saveTo(path, format);
    } else if (withoutRoot(failure)) {
        // The object lives for this block alone. Its destructor returns to root even when the
        // check of ok() leaves the test.
        WithoutRootOverride asNobody;
        QVERIFY(asNobody.ok());
        saved = commands.saveTo(path, format);
    } else {
        saved = commands.saveTo(path, format);
    }

    QVERIFY(!saved);
    // Also a save that fails reads the positions once, with no second attempt behind the user's
    // back.
    QCOMPARE(probe.calls, 1);
    const auto after = snapshot(dir.path());
    // The names are compared first because QCOMPARE shows which entry differs, for example a
    // temporary file left behind. The comparison after it covers the contents as well.
    QCOMPARE(names(after), names(before));
    QVERIFY2(after == before, "an earlier file changed");

    // A list with exactly one title: the failure is reported once, not once for each step that
    // went wrong.
    QCOMPARE(errors.titles, QStringList{QStringLiteral("Speichern fehlgeschlagen")});
    const QString message = errors.messages.constFirst();
    QVERIFY2(message.contains(QStringLiteral("\u201e%1\u201c").arg(QDir::toNativeSeparators(path))),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("konnte nicht gespeichert werden")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("Grund: ") + germanReason), qPrintable(message));
    // The reason is this German one alone: the system's own words are English in the C locale
    // the program runs in, and a German message does not mix them in.
    const QString line = reasonLine(message);
    QCOMPARE(line, germanReason);
    for (const QString& reason : reasons)
        QVERIFY2(!message.contains(reason), qPrintable(message + QStringLiteral(" / ") + reason));
    // Checked in both directions: the sentence has to be there when an earlier file existed, and
    // must be absent when there was none to speak of.
    QCOMPARE(message.contains(
                 QStringLiteral("Die vorhandene Datei dieses Namens ist unver\u00e4ndert.")),
             existed);
}

/// Makes a chain of existing folders below parent whose path is longer than the system takes;
/// returns that path. Each folder is made relative to the one before, as the system cannot reach
/// them by their whole path.
QString makeFoldersBeyondPathMax(const QString& parent) {
    // 200 characters stay below the usual limit of 255 for one name, so only the length of the
    // whole path becomes a problem.
    const QByteArray name(200, 'o');
    // From here on the chain is followed by a descriptor of the folder reached so far. If the
    // first open fails, at is -1, the loop is skipped and the result is empty.
    int at = ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY);
    QString path = parent;
    // Each round adds 201 characters. With a PATH_MAX of 4096 and a parent of 20 characters the
    // goal is 4296: after 21 rounds the path has 4241, after 22 it has 4442 and the loop ends.
    while (at >= 0 && QFile::encodeName(path).size() < PATH_MAX + 200) {
        if (::mkdirat(at, name.constData(), 0755) != 0) {
            ::close(at);
            return {};
        }
        // The next folder is opened through the current one before that is closed, so at most two
        // descriptors are open at a time. If this fails, at becomes -1, which ends the loop and
        // gives an empty result.
        const int next = ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY);
        ::close(at);
        at = next;
        path += QLatin1Char('/') + QString::fromLatin1(name);
    }
    if (at < 0)
        return {};
    ::close(at);
    return path;
}

// Two different limits lead to the same message: that of the whole path, with folders that do
// exist, and that of a single name, in a folder that is easily reached.
void tst_ChartCommandsSave::pathTooLongIsNamedAsSuch_data() {
    QTest::addColumn<bool>("longFolder");
    QTest::newRow("existing folders longer than the system's path") << true;
    QTest::newRow("a file name longer than the system's name") << false;
}

void tst_ChartCommandsSave::pathTooLongIsNamedAsSuch() {
    QFETCH(bool, longFolder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // rm removes what QDir cannot reach by whole paths.
    const auto removeAll = qScopeGuard([&dir] {
        // This guard runs before the destructor of dir, being declared after it, and so clears the
        // deep folders while the temporary folder is still there.
        QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), dir.path()});
    });
    QString path;
    if (longFolder) {
        const QString folder = makeFoldersBeyondPathMax(dir.path());
        QVERIFY(!folder.isEmpty());
        path = folder + QStringLiteral("/ergebnis");
    } else {
        // One character more than a name may have, 256 where NAME_MAX is 255. The path as a whole
        // stays short, so the name alone is at fault.
        path = dir.filePath(QString(NAME_MAX + 1, QLatin1Char('e')));
    }
    PositionsProbe probe;
    ui::chartcommands::ChartCommands commands(nullptr, probe.source());
    ErrorProbe errors;
    commands.setErrorReport(errors.report());

    QVERIFY(!commands.saveTo(path, ui::chartcommands::ChartCommands::Format::Png));
    QCOMPARE(errors.messages.size(), 1);
    const QString message = errors.messages.constFirst();
    QCOMPARE(reasonLine(message),
             QStringLiteral("Der Pfad ist l\u00e4nger, als das Dateisystem zul\u00e4sst."));
    // Folders that cannot be reached by their path could easily be taken for missing ones, which
    // would be a wrong answer here as they exist. The output is cut to 300 characters because the
    // path alone can have several thousand.
    QVERIFY2(!message.contains(QStringLiteral("existiert nicht")), qPrintable(message.left(300)));
}

// Each row gives the dialog's answer (name and chosen filter) and the name and format that must
// come of it. A known suffix decides the format; otherwise the filter does, and its suffix is
// added.
void tst_ChartCommandsSave::dialogAnswerNamesTheFile_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<Format>("filter");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Format>("format");

    QTest::newRow("no suffix: the filter's")
        << "/a/werte" << Format::Csv << "/a/werte.csv" << Format::Csv;
    // The dot in the folder "b.c" does not count as a suffix; only the last part of the path is
    // looked at.
    QTest::newRow("no suffix, PDF filter")
        << "/a/b.c/bericht" << Format::Pdf << "/a/b.c/bericht.pdf" << Format::Pdf;
    // The suffix is recognised whatever its case, and the name stays as typed: it is not turned
    // into ".svg".
    QTest::newRow("a known suffix beats the filter")
        << "/a/bild.SVG" << Format::Png << "/a/bild.SVG" << Format::Svg;
    QTest::newRow("known suffix, same filter")
        << "/a/bild.png" << Format::Png << "/a/bild.png" << Format::Png;
    QTest::newRow("another suffix: the filter's added")
        << "/a/werte.txt" << Format::Csv << "/a/werte.txt.csv" << Format::Csv;
    // What follows the last dot, "2026", is no known suffix. It belongs to the name, so ".csv" is
    // added and does not replace it.
    QTest::newRow("a date in the name")
        << "/a/Kaffee 16.12.2026" << Format::Csv << "/a/Kaffee 16.12.2026.csv" << Format::Csv;
    QTest::newRow("a date in the name, PNG filter")
        << "/a/Kaffee 16.12" << Format::Png << "/a/Kaffee 16.12.png" << Format::Png;
    // The dot already there is used, giving "bild.svg" and not "bild..svg".
    QTest::newRow("a trailing dot") << "/a/bild." << Format::Svg << "/a/bild.svg" << Format::Svg;
    // An empty name stays empty. Adding a suffix would turn a cancelled dialog into a file called
    // ".pdf".
    QTest::newRow("cancelled") << QString() << Format::Pdf << QString() << Format::Pdf;
}

void tst_ChartCommandsSave::dialogAnswerNamesTheFile() {
    QFETCH(QString, given);
    QFETCH(Format, filter);
    QFETCH(QString, fileName);
    QFETCH(Format, format);
    // Works on the answer alone and writes nothing, so the folders named in the rows need not
    // exist.
    const auto resolved = ui::chartcommands::ChartCommands::resolveSaveChoice({given, filter});
    QCOMPARE(resolved.fileName, fileName);
    QCOMPARE(resolved.filter, format);
}

// The names are relative here; the test puts them into its temporary folder. The last row repeats
// a known suffix against another filter, this time down to the bytes of the file.
void tst_ChartCommandsSave::dialogAnswerIsSaved_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<Format>("filter");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Format>("format");

    QTest::newRow("PNG") << "bild" << Format::Png << "bild.png" << Format::Png;
    QTest::newRow("PDF") << "bericht" << Format::Pdf << "bericht.pdf" << Format::Pdf;
    QTest::newRow("SVG") << "grafik" << Format::Svg << "grafik.svg" << Format::Svg;
    QTest::newRow("CSV") << "werte" << Format::Csv << "werte.csv" << Format::Csv;
    QTest::newRow("suffix beats filter")
        << "werte.csv" << Format::Pdf << "werte.csv" << Format::Csv;
}

void tst_ChartCommandsSave::dialogAnswerIsSaved() {
    QFETCH(QString, given);
    QFETCH(Format, filter);
    QFETCH(QString, fileName);
    QFETCH(Format, format);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PositionsProbe probe;
    ui::chartcommands::ChartCommands commands(nullptr, probe.source());
    ErrorProbe errors;
    commands.setErrorReport(errors.report());
    int asked = 0;
    // Stands in for the real dialog and counts how often it is asked. It holds references to local
    // variables of this test, so it may not be called after the test has returned.
    commands.setSaveDialog([&] {
        ++asked;
        return ui::chartcommands::ChartCommands::SaveChoice{dir.filePath(given), filter};
    });

    // Goes through the action instead of calling saveAs() directly, so the connection between the
    // two is tested as well.
    commands.saveAsAction()->trigger();

    QCOMPARE(asked, 1);
    QVERIFY(errors.messages.isEmpty());
    // One file under the completed name: neither the name without its suffix nor a temporary file
    // is left.
    QCOMPARE(names(snapshot(dir.path())), QStringList{dir.filePath(fileName)});
    QVERIFY(hasFormat(readFile(dir.filePath(fileName)), format));
}

void tst_ChartCommandsSave::cancelledDialogWritesNothing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Not even a relative name in the working folder.
    const QString workingFolder = QDir::currentPath();
    // An empty name, completed by mistake, would end up as a relative path. With the temporary
    // folder as the working folder, such a file would show up in the snapshot below.
    QVERIFY(QDir::setCurrent(dir.path()));
    // Declared after dir, so the working folder is changed back before the temporary folder is
    // removed.
    const auto restore = qScopeGuard([&workingFolder] { QDir::setCurrent(workingFolder); });
    PositionsProbe probe;
    ui::chartcommands::ChartCommands commands(nullptr, probe.source());
    ErrorProbe errors;
    commands.setErrorReport(errors.report());
    int asked = 0;
    commands.setSaveDialog([&asked] {
        ++asked;
        return ui::chartcommands::ChartCommands::SaveChoice{QString(), Format::Csv};
    });

    commands.saveAs();

    QCOMPARE(asked, 1);
    // A cancelled dialog ends the command before the positions are even read.
    QCOMPARE(probe.calls, 0);
    QVERIFY(errors.messages.isEmpty());
    QVERIFY(snapshot(dir.path()).empty());
}

void tst_ChartCommandsSave::saveDialogOffersTheFourFormats() {
    // The real dialog: German title, the four filters, and the suffix of the chosen filter.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QWidget window;
    PositionsProbe probe;
    ui::chartcommands::ChartCommands commands(&window, probe.source());
    ErrorProbe errors;
    commands.setErrorReport(errors.report());
    const QString target = dir.filePath(QStringLiteral("bericht"));

    // Opens the real dialog once and answers it, then returns the title and the filters it showed.
    // With accept set it chooses PDF and enters the target; otherwise it cancels.
    auto answer = [&](bool accept) {
        QString title;
        QStringList filters;
        // The timer is set before saveAs(), which does not return until the dialog is closed. It
        // fires inside the event loop of the dialog, when that is the active modal window; the
        // references stay valid because the lambda is still running then.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            if (!accept) {
                dialog->reject();
                return;
            }
            // These are the object names inside Qt's own file dialog. A dialog of the platform
            // would not contain these widgets.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (types && name) {
                // PDF, chosen from the list as a user does (one step down from PNG).
                QTest::keyClick(types, Qt::Key_Down);
                name->setText(target);
            }
            // accept() is public in QDialog but protected in QFileDialog. Through the base class
            // it can be called, and being virtual it still runs the file dialog's version.
            static_cast<QDialog*>(dialog)->accept(); // as the dialog's own button does
        });
        commands.saveAs();
        return std::pair{title, filters};
    };

    const auto [title, filters] = answer(true);
    QCOMPARE(title, QStringLiteral("Diagramm oder Werte speichern"));
    // The four formats, the table in both of its spellings.
    QCOMPARE(filters.size(), 5);
    // In the order in which the dialog lists them. The last two have the same suffix, so they are
    // told apart by their descriptions below.
    const QStringList suffixes{QStringLiteral("*.png"), QStringLiteral("*.pdf"),
                               QStringLiteral("*.svg"), QStringLiteral("*.csv"),
                               QStringLiteral("*.csv")};
    for (int i = 0; i < 5; ++i)
        QVERIFY2(filters[i].contains(suffixes[i]), qPrintable(filters[i]));
    QVERIFY(filters[3].startsWith(QStringLiteral("CSV (Semikolon, Dezimalkomma)")));
    QVERIFY(filters[4].startsWith(QStringLiteral("CSV (Komma, Dezimalpunkt)")));
    QVERIFY(errors.messages.isEmpty());
    QCOMPARE(names(snapshot(dir.path())), QStringList{target + QStringLiteral(".pdf")});
    QVERIFY(hasFormat(readFile(target + QStringLiteral(".pdf")), Format::Pdf));

    // Cancelled, the real dialog writes nothing either.
    QFile::remove(target + QStringLiteral(".pdf"));
    // The PDF of the first round was removed, so the folder is empty again and whatever appears
    // now would come from the cancelled dialog.
    answer(false);
    QVERIFY(snapshot(dir.path()).empty());
    QVERIFY(errors.messages.isEmpty());
}

void tst_ChartCommandsSave::choosingTheTypeKeepsTheTypedName() {
    // A name with a date in it, typed first, then the CSV type chosen (as people do): the name
    // stays as typed and gets the type's suffix, and the table has the chosen spelling.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QWidget window;
    PositionsProbe probe;
    ui::chartcommands::ChartCommands commands(&window, probe.source());
    ErrorProbe errors;
    commands.setErrorReport(errors.report());
    QString proposed;
    QString afterChoosing;
    // As in the test above, the timer is set first and answers the dialog from within its event
    // loop while saveAs() waits.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!types || !name) {
            dialog->reject();
            return;
        }
        // The name typed below has no folder, so the dialog must be moved to the temporary folder
        // first; otherwise the file would go wherever the dialog happened to open.
        dialog->setDirectory(dir.path());
        proposed = name->text();
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Kaffee 16.12.2026"));
        // "CSV (Komma, Dezimalpunkt)", the last type, chosen from the list as a user does.
        for (int i = types->currentIndex(); i < types->count() - 1; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        // Read after the type was changed and before the dialog is accepted, as this is the moment
        // at which the date could have been cut off as if it were a suffix.
        afterChoosing = name->text();
        static_cast<QDialog*>(dialog)->accept();
    });
    commands.saveAs();

    QCOMPARE(afterChoosing, QStringLiteral("Kaffee 16.12.2026"));
    // Only the beginning and the end of the proposed name are checked. What stands between them is
    // left open.
    QVERIFY2(proposed.startsWith(QStringLiteral("Brauntrunk ")), qPrintable(proposed));
    QVERIFY2(proposed.endsWith(QStringLiteral(" Milch 33 Prozent")), qPrintable(proposed));
    QVERIFY(errors.messages.isEmpty());
    const QString saved = dir.filePath(QStringLiteral("Kaffee 16.12.2026.csv"));
    QCOMPARE(names(snapshot(dir.path())), QStringList{saved});
    const QByteArray bytes = readFile(saved);
    // The comma after the first heading shows that the spelling chosen in the dialog was used. The
    // escape \xbf ends at the Z, which is no hexadecimal digit, so the text follows the mark
    // directly.
    QVERIFY(bytes.startsWith("\xef\xbb\xbfZeit [min],"));
}

// Two settings in three formats with patterns, and one PNG without them: 7 rows. The last one is
// the counterpart, where the reading must find the curves as the window draws them.
void tst_ChartCommandsSave::curvesAreToldApartInGrey_data() {
    QTest::addColumn<model::SliderPositions>("positions");
    QTest::addColumn<Format>("format");
    QTest::addColumn<bool>("patterned");
    model::SliderPositions late;
    late.mixTime = 300;
    late.milkFraction = 5000;
    late.readTime = 50;
    for (const auto& [name, positions] :
         {std::pair{"start values", model::SliderPositions{}}, std::pair{"mixing late", late}}) {
        for (const auto& [format, suffix] :
             {std::pair{Format::Png, "PNG"}, std::pair{Format::Pdf, "PDF"},
              std::pair{Format::Svg, "SVG"}})
            QTest::addRow("%s, %s", suffix, name) << positions << format << true;
    }
    QTest::newRow("PNG as the window draws it") << model::SliderPositions{} << Format::Png << false;
}

void tst_ChartCommandsSave::curvesAreToldApartInGrey() {
    QFETCH(model::SliderPositions, positions);
    QFETCH(Format, format);
    QFETCH(bool, patterned);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PositionsProbe probe{positions};
    ui::chartcommands::ChartCommands commands(nullptr, probe.source());
    // The patterns are off until someone switches them on, so a fresh object draws like the
    // window.
    QVERIFY(!commands.curvePatterns());
    commands.setCurvePatterns(patterned);
    const QString path = dir.filePath(QStringLiteral("diagramm.") +
                                      ui::chartcommands::ChartCommands::suffix(format));
    QVERIFY(commands.saveTo(path, format));

    // The document as a picture at twice its size, then without its colours.
    QImage picture;
    switch (format) {
    case Format::Png:
        picture = QImage(path, "PNG");
        break;
    case Format::Pdf: {
        const QString prefix = dir.filePath(QStringLiteral("seite"));
        // 144 dots per inch are two pixels per point: the page of 840 × 492 points becomes 1680 ×
        // 984 pixels, the size of the PNG.
        POPPLER(rendered, "pdftoppm",
                {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), path, prefix});
        picture = QImage(prefix + QStringLiteral(".png"));
        break;
    }
    case Format::Svg: {
        QSvgRenderer renderer(readFile(path));
        QVERIFY(renderer.isValid());
        picture = QImage(chartcommandstest::PictureSize, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        renderer.render(&painter);
        break;
    }
    case Format::Csv:
        // No row asks for CSV. The case is there so that the switch names each format, and it
        // fails loudly should such a row be added.
        QFAIL("not a picture");
    }
    picture = picture.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), chartcommandstest::PictureSize);

    // Along each curve, where no other curve is near, its ink and gaps tell which it is; the
    // legend shows the same.
    const QString difference = chartcommandstest::readInGrey(
        picture, QPointF(0, 0), 2, model::parametersFromPositions(positions), patterned);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_ChartCommandsSave::svgCarriesTheDashArrays_data() {
    QTest::addColumn<bool>("patterned");
    QTest::newRow("patterned") << true;
    QTest::newRow("as the window draws it") << false;
}

// Reads the dash arrays from the XML itself, in addition to the grey test above, which judges the
// drawn picture. The patterns are fixed here by exact numbers.
void tst_ChartCommandsSave::svgCarriesTheDashArrays() {
    QFETCH(bool, patterned);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PositionsProbe probe{model::SliderPositions{}};
    ui::chartcommands::ChartCommands commands(nullptr, probe.source());
    commands.setCurvePatterns(patterned);
    const QString path = dir.filePath(QStringLiteral("diagramm.svg"));
    QVERIFY(commands.saveTo(path, Format::Svg));

    // Each line with the stroke and the dash array of its enclosing group: the curves (801
    // points and more) and the legend's strokes (two points), by colour.
    QXmlStreamReader xml(readFile(path));
    // A stack like the one in svgIsVectorGraphicsOfTheChart, but with a pair for each open
    // element: the stroke colour and the dash array, both inherited from the groups around it.
    QList<std::pair<QString, QString>> groups{{QStringLiteral("none"), QString()}};
    std::map<QString, QString> curveDashes;
    std::map<QString, QString> legendDashes;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            groups.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        const QString name = xml.name().toString();
        // Gives the element's own value if it has the attribute, else the one passed in from
        // outside. An attribute that is present but empty counts as its own value.
        const auto inherited = [&](const char* attribute, const QString& outer) {
            const QString key = QLatin1String(attribute);
            return attributes.hasAttribute(key) ? attributes.value(key).toString() : outer;
        };
        // Colour and dashes are inherited separately, so a group that sets only one of them keeps
        // the other from its parent.
        groups << std::pair{inherited("stroke", groups.constLast().first),
                            inherited("stroke-dasharray", groups.constLast().second)};
        if (name == QStringLiteral("polyline")) {
            const qsizetype points = attributes.value(QStringLiteral("points"))
                                         .toString()
                                         .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                         .size();
            const auto& [stroke, dashes] = groups.constLast();
            // The number of points tells the kind of line: 801 and more is a curve, exactly two a
            // stroke of the legend. Lines with other counts are passed over. An empty dash array
            // is entered as "solid", so that a line found without dashes differs from one not
            // found.
            if (points >= 801)
                curveDashes[stroke] = dashes.isEmpty() ? QStringLiteral("solid") : dashes;
            else if (points == 2)
                legendDashes[stroke] = dashes.isEmpty() ? QStringLiteral("solid") : dashes;
        }
        if (name == QStringLiteral("text")) {
            // The end element is consumed by readElementText and does not come to the loop, so the
            // entry is removed here.
            groups.removeLast();
            xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    const QString silver = QStringLiteral("#c0c0c0");
    const QString red = QStringLiteral("#ff0000");
    const QString blue = QStringLiteral("#0000ff");
    const QString solid = QStringLiteral("solid");
    // In chart units: the curves' pens are 2 units wide, the legend's 3.
    using Dashes = std::map<QString, QString>;
    // The numbers are multiples of the pen width. With a pen of 2, "8,4" is a dash of 4 widths and
    // a gap of 2; the legend's "12,6" with a pen of 3 is the same pattern. Likewise "2,4" and
    // "3,6" are both 1 width and 2.
    const Dashes curves =
        patterned
            ? Dashes{{silver, solid}, {red, QStringLiteral("8,4")}, {blue, QStringLiteral("2,4")}}
            : Dashes{{silver, solid}, {red, solid}, {blue, solid}};
    const Dashes legend =
        patterned
            ? Dashes{{silver, solid}, {red, QStringLiteral("12,6")}, {blue, QStringLiteral("3,6")}}
            : Dashes{{silver, solid}, {red, solid}, {blue, solid}};
    // Whole maps are compared, so a missing curve or one in an unexpected colour fails as well as
    // a wrong pattern.
    QCOMPARE(curveDashes, curves);
    QCOMPARE(legendDashes, legend);
}

// Creates the application object the widgets and the file dialog need, and runs the slots. The
// class with Q_OBJECT is defined in a source file, so the output of moc has to be included after
// it.
QTEST_MAIN(tst_ChartCommandsSave)
#include "tst_chartcommands_save.moc"
