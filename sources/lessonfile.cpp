/*
 * Writes a lesson (slider positions, language, presentation flag and, if present, measurements and
 * a fit) as indented JSON and reads it back. write() builds the objects with the Json helpers;
 * read() checks size, syntax, format name and version in that order and then passes the parsed
 * values to the functions for each part. These share one Reader, which keeps the first error and,
 * for newer files, the paths of unknown fields; a part that returns false ends the reading.
 * readFile() puts the file access in front of read(), while looksLikeLesson() judges the first
 * bytes without parsing. Writer and reader spell the keys separately, so a new field has to be
 * added to both and to the matching onlyKnown() list.
 */
#include "sources/lessonfile.h"

#include "model/measured/messagetext.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace sources::lessonfile {

// Keys and quantities are walked with one index when writing and reading. The assertion guards the
// count only; the order must be kept by hand, or a key would move another slider.
static_assert(SliderKeys.size() == model::Quantities.size());

namespace {

using model::measured::Message;

/// The context of the reader's texts in the catalogue.
struct Texts {
    // Gives the free functions and Reader a tr() with this context, though none of them is a
    // QObject.
    Q_DECLARE_TR_FUNCTIONS(sources::lessonfile)
};

/// The templates a series' name may be made of (the reader's, the archive's and the live
/// recording's): a name read from a file is one of these or a literal.
constexpr const char* KnownTemplates[] = {
    BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Reihe %1"),
    BRAUNTRUNK_TR_NOOP("model::measured::Messages", "%1: %2"),
    BRAUNTRUNK_TR_NOOP("sources::live::Messages", "Messung"),
    BRAUNTRUNK_TR_NOOP("sources::live::Messages", "Messung %1"),
};

/// How deep a name's templates may nest in a file ("%1: %2" of "Reihe %1" is two).
constexpr int MaxLabelDepth = 4;

// Returns the table's own string rather than one made from text: label() hands the pointer on to
// message(), and a string literal outlives the parsed document. Null means that the template is
// unknown.
const char* knownTemplate(const QString& text) {
    for (const char* known : KnownTemplates) {
        if (text == QString::fromUtf8(known))
            return known;
    }
    return nullptr;
}

// The position in this list is the numeric value of TemperatureUnit: the writer indexes with the
// enum and readSeries() casts the index back. A reordering on one side alone would change the unit
// of every file.
constexpr std::array<const char*, 3> UnitNames = {"°C", "K", "°F"};
// Indexed by MissingErrors in the same way, by fitJson() and readResult().
constexpr std::array<const char*, 4> MissingErrorNames = {"none", "threePoints", "closeTimes",
                                                          "undetermined"};

/// A number as the file writes it.
QString numberText(double value) {
    // Whole numbers print without exponent or fraction, 5.0 as "5". The limit keeps the cast well
    // within qint64, and infinity fails it, so it takes the other branch, as does NaN, which
    // equals nothing.
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// ---------------------------------------------------------------------------------------------
// Writing

QJsonValue labelJson(const Message& label) {
    // A label takes one of three forms: a plain string for a literal, an object with "literal" and
    // "decimal" for a decimal text, or an object with "template" and "args". Reader::label() tells
    // them apart by type and by the key "literal".
    if (!label.text) {
        if (!label.decimal)
            return QString::fromStdString(label.literal);
        return QJsonObject{{QStringLiteral("literal"), QString::fromStdString(label.literal)},
                           {QStringLiteral("decimal"), true}};
    }
    QJsonArray args;
    // The arguments may be templates themselves, so this recurses; "%1: %2" can hold a "Reihe %1".
    // Their order is kept, since the placeholders count on it.
    for (const Message& arg : label.args)
        args.append(labelJson(arg));
    return QJsonObject{{QStringLiteral("template"), QString::fromUtf8(label.text)},
                       {QStringLiteral("args"), args}};
}

// JSON can't hold NaN or infinity. Null takes their place, and readError() and readSpanEnd() turn
// it back into NaN or the open end.
QJsonValue finiteOrNull(double value) {
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

QJsonObject measurementsJson(const Measurements& m) {
    QJsonArray series;
    for (const model::measured::Series& s : m.series) {
        QJsonObject one{
            {QStringLiteral("name"), QString::fromStdString(s.name)},
            {QStringLiteral("column"), qint64(s.column)},
            {QStringLiteral("unit"), QString::fromUtf8(UnitNames[std::size_t(s.unit)])}};
        // Without a label the key is left out altogether, and readSeries() then relies on the name
        // alone.
        if (!s.label.empty())
            one.insert(QStringLiteral("label"), labelJson(s.label));
        QJsonArray minutes;
        for (const double t : s.minutes)
            minutes.append(t);
        QJsonArray celsius;
        for (const double c : s.celsius)
            celsius.append(c);
        one.insert(QStringLiteral("minutes"), minutes);
        one.insert(QStringLiteral("celsius"), celsius);
        series.append(one);
    }
    QJsonArray assignment;
    // Each entry is an index into the series list above, or -1 for a curve without a series, so
    // the series must be written in the order they have in m.
    for (const int index : m.assignment)
        assignment.append(index);
    return QJsonObject{
        {QStringLiteral("source"), m.source},
        {QStringLiteral("series"), series},
        {QStringLiteral("assignment"), assignment},
        {QStringLiteral("timeUnitAssumed"), m.timeUnitAssumed},
        {QStringLiteral("windows1252"), m.windows1252},
        {QStringLiteral("skippedLines"),
         QJsonArray{qint64(m.skippedLines.first), qint64(m.skippedLines.second)}},
    };
}

QJsonObject fitJson(const Fit& fit) {
    const model::measured::CoolingFit& r = fit.result;
    // Null is accepted on reading for the three errors only. The other numbers have to be finite
    // here, or the file written would be refused.
    const QJsonObject result{
        {QStringLiteral("coolingCoeff"), r.coolingCoeff},
        {QStringLiteral("startTemp"), r.startTemp},
        {QStringLiteral("roomTemp"), r.roomTemp},
        {QStringLiteral("coolingCoeffError"), finiteOrNull(r.coolingCoeffError)},
        {QStringLiteral("startTempError"), finiteOrNull(r.startTempError)},
        {QStringLiteral("roomTempError"), finiteOrNull(r.roomTempError)},
        {QStringLiteral("missingErrors"),
         QString::fromLatin1(MissingErrorNames[std::size_t(r.missingErrors)])},
        {QStringLiteral("coolingCoeffAtBound"), r.coolingCoeffAtBound},
        {QStringLiteral("startTempAtBound"), r.startTempAtBound},
        {QStringLiteral("roomTempAtBound"), r.roomTempAtBound},
        {QStringLiteral("rmsResidual"), r.rmsResidual},
        {QStringLiteral("points"), qint64(r.points)},
        {QStringLiteral("leftOut"), qint64(r.leftOut)},
        {QStringLiteral("firstMinute"), r.firstMinute},
        {QStringLiteral("lastMinute"), r.lastMinute},
        {QStringLiteral("status"), r.status},
        {QStringLiteral("iterations"), qint64(r.iterations)},
    };
    return QJsonObject{
        {QStringLiteral("span"), QJsonObject{{QStringLiteral("from"), finiteOrNull(fit.span.from)},
                                             {QStringLiteral("to"), finiteOrNull(fit.span.to)}}},
        {QStringLiteral("series"), fit.series},
        {QStringLiteral("result"), result},
        {QStringLiteral("report"), fit.report},
    };
}

// ---------------------------------------------------------------------------------------------
// Reading

/// Reads the fields of one file, stopping at the first failure, which names the field's path.
class Reader {
public:
    // The version is the one the file states, not the one this program writes; onlyKnown() decides
    // by it whether an unknown field is an error.
    explicit Reader(int version)
        : m_version(version) {}

    // There is no separate flag: a non-empty text is the failure, so fail() must be given one.
    bool failed() const { return !m_error.isEmpty(); }
    bool newer() const { return m_version > Version; }
    const QString& error() const { return m_error; }
    const QStringList& ignored() const { return m_ignored; }

    bool fail(const QString& text) {
        // The first error wins. If "source" is missing, field() reports that, and text() then also
        // fails on the undefined value; its "kein Text" is dropped, and the user reads the real
        // cause. The false lets callers return the call directly.
        if (m_error.isEmpty())
            m_error = text;
        return false;
    }

    static QString child(const QString& path, const char* key) {
        const QString name = QString::fromUtf8(key);
        // At the root the path is empty, so the name stands without a leading dot: "sliders", but
        // "fit.span".
        return path.isEmpty() ? name : path + QLatin1Char('.') + name;
    }
    static QString item(const QString& path, qsizetype index) {
        // Indexes count from 0 as in JSON, so the fourth time of the first series is
        // "measurements.series[0].minutes[3]".
        return path + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
    }

    /// The object's fields that are none of known: a failure in a file of this version, left
    /// out and named in a newer one's.
    bool onlyKnown(const QJsonObject& object, const QString& path,
                   std::initializer_list<const char*> known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool found = false;
            for (const char* key : known)
                found = found || it.key() == QLatin1String(key);
            if (found)
                continue;
            const QString name = path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key();
            // Up to the program's own version all fields are known, so a stranger is most likely a
            // typing error and stops the reading. In a newer file it is noted with its full path
            // and skipped.
            if (!newer())
                return fail(Texts::tr("„%1“ ist kein Feld einer Unterrichtsdatei der Version %2.")
                                .arg(name)
                                .arg(m_version));
            m_ignored << name;
        }
        return true;
    }

    /// The field key of object; undefined (and a failure, when required) if it is missing.
    QJsonValue field(const QJsonObject& object, const QString& path, const char* key,
                     bool required = true) {
        const QJsonValue value = object.value(QLatin1String(key));
        // An optional field that is missing comes back undefined without an error, so the caller
        // has to test isUndefined() before converting it.
        if (value.isUndefined() && required)
            fail(Texts::tr("„%1“ fehlt.").arg(child(path, key)));
        return value;
    }

    // This and the next typed readers test the JSON type before converting, because Qt's
    // toObject(), toString() and the like quietly return an empty or default value for a wrong
    // type. On failure out is left as it was.
    bool object(const QJsonValue& value, const QString& path, QJsonObject& out) {
        if (!value.isObject())
            return fail(Texts::tr("„%1“ ist kein Objekt ({…}).").arg(path));
        out = value.toObject();
        return true;
    }

    bool array(const QJsonValue& value, const QString& path, QJsonArray& out) {
        if (!value.isArray())
            return fail(Texts::tr("„%1“ ist keine Liste ([…]).").arg(path));
        out = value.toArray();
        return true;
    }

    bool text(const QJsonValue& value, const QString& path, QString& out) {
        if (!value.isString())
            return fail(Texts::tr("„%1“ ist kein Text.").arg(path));
        out = value.toString();
        return true;
    }

    bool boolean(const QJsonValue& value, const QString& path, bool& out) {
        if (!value.isBool())
            return fail(Texts::tr("„%1“ ist weder true noch false.").arg(path));
        out = value.toBool();
        return true;
    }

    /// A finite number (JSON has no NaN; a number too large for a double reads as infinite).
    bool number(const QJsonValue& value, const QString& path, double& out) {
        if (!value.isDouble())
            return fail(Texts::tr("„%1“ ist keine Zahl.").arg(path));
        out = value.toDouble();
        // By now out already holds the infinite value; a caller may use it only after true.
        if (!std::isfinite(out))
            return fail(Texts::tr("„%1“ ist keine endliche Zahl.").arg(path));
        return true;
    }

    /// A finite number not below min.
    bool numberFrom(const QJsonValue& value, const QString& path, double min, double& out) {
        if (!number(value, path, out))
            return false;
        if (out < min)
            return fail(Texts::tr("„%1“ ist %2 und liegt unter %3.")
                            .arg(path, numberText(out), numberText(min)));
        return true;
    }

    /// A whole number from min to max; a number between two whole ones is refused, not rounded.
    bool integer(const QJsonValue& value, const QString& path, double min, double max,
                 double& out) {
        // The result stays a double so that the range can be tested before the caller casts it;
        // casting a value outside the target type first would be undefined.
        if (!value.isDouble())
            return fail(Texts::tr("„%1“ ist keine ganze Zahl.").arg(path));
        out = value.toDouble();
        // trunc(infinity) equals infinity, so the finite test is needed beside the comparison. 2.5
        // fails the comparison, 2.0 passes.
        if (!std::isfinite(out) || out != std::trunc(out))
            return fail(Texts::tr("„%1“ ist keine ganze Zahl.").arg(path));
        if (out < min || out > max)
            return fail(Texts::tr("„%1“ ist %2 und liegt außerhalb von %3 bis %4.")
                            .arg(path, numberText(out), numberText(min), numberText(max)));
        return true;
    }

    bool count(const QJsonValue& value, const QString& path, std::size_t& out) {
        double d = 0;
        // The upper limit is 2 to the power of 53; beyond it a double no longer holds every whole
        // number, and a count could be off unnoticed.
        if (!integer(value, path, 0, 9007199254740992.0, d))
            return false;
        out = std::size_t(d);
        return true;
    }

    bool label(const QJsonValue& value, const QString& path, int depth, Message& out) {
        // Plain strings are accepted at any depth, as they end the recursion.
        if (value.isString()) {
            out = model::measured::literal(value.toString().toStdString());
            return true;
        }
        // Objects pass at depths 0 to 3; at depth 4 only a string does. This bounds the recursion
        // however deeply a file nests its arguments.
        if (depth >= MaxLabelDepth)
            return fail(
                Texts::tr("„%1“ ist tiefer geschachtelt als %2 Stufen.").arg(path).arg(depth));
        QJsonObject object;
        if (!value.isObject())
            return fail(Texts::tr("„%1“ ist weder Text noch Objekt ({…}).").arg(path));
        object = value.toObject();
        // The key "literal" alone picks the form. An object that also has "template" then meets
        // onlyKnown() with the shorter list, where "template" counts as unknown.
        if (object.contains(QLatin1String("literal"))) {
            if (!onlyKnown(object, path, {"literal", "decimal"}))
                return false;
            QString literal;
            bool decimal = false;
            if (!text(object.value(QLatin1String("literal")), child(path, "literal"), literal))
                return false;
            // A missing "decimal" means false, which gives the same message as a plain string.
            const QJsonValue d = field(object, path, "decimal", false);
            if (!d.isUndefined() && !boolean(d, child(path, "decimal"), decimal))
                return false;
            out = decimal ? model::measured::decimal(literal.toStdString())
                          : model::measured::literal(literal.toStdString());
            return true;
        }
        if (!onlyKnown(object, path, {"template", "args"}))
            return false;
        QString templateText;
        QJsonArray args;
        if (!text(field(object, path, "template"), child(path, "template"), templateText) ||
            !array(field(object, path, "args"), child(path, "args"), args))
            return false;
        // Refused in newer files as well: unlike an unknown field, an unknown template can't be
        // left out without losing the name.
        const char* known = knownTemplate(templateText);
        if (!known)
            return fail(Texts::tr("„%1“ ist „%2“, kein Name, den Brauntrunk für Messreihen kennt.")
                            .arg(child(path, "template"), templateText));
        std::vector<Message> parts;
        for (qsizetype i = 0; i < args.size(); ++i) {
            Message part;
            // The path grows with each level, so an error deep inside reads like
            // "label.args[1].template" after the series' path.
            if (!label(args[i], item(child(path, "args"), i), depth + 1, part))
                return false;
            parts.push_back(std::move(part));
        }
        // out is assigned only once all arguments have been read; known points into KnownTemplates
        // and needs no copy.
        out = model::measured::message(known, std::move(parts));
        return true;
    }

private:
    int m_version;
    QString m_error;
    QStringList m_ignored;
};

// Every slider is required. The accepted keys are listed one by one, so a key added to SliderKeys
// must be added to that list too, or files holding it would fail as unknown.
bool readSliders(Reader& r, const QJsonValue& value, model::SliderPositions& out) {
    const QString path = QStringLiteral("sliders");
    QJsonObject object;
    if (!r.object(value, path, object) ||
        !r.onlyKnown(object, path,
                     {SliderKeys[0], SliderKeys[1], SliderKeys[2], SliderKeys[3], SliderKeys[4],
                      SliderKeys[5], SliderKeys[6]}))
        return false;
    for (std::size_t i = 0; i < SliderKeys.size(); ++i) {
        const model::QuantityScale& q = model::Quantities[i];
        double position = 0;
        const QJsonValue v = r.field(object, path, SliderKeys[i]);
        // The limits are the slider's own, and a position beyond them refuses the file instead of
        // being clamped. integer() has checked range and wholeness, so the cast below is exact.
        if (r.failed() || !r.integer(v, Reader::child(path, SliderKeys[i]), q.min, q.max, position))
            return false;
        // position is a pointer to the member of SliderPositions that belongs to this quantity;
        // write() reads through the same pointer.
        out.*q.position = int(position);
    }
    return true;
}

// Reads a required list of finite numbers and appends them to out, which is expected to be empty.
// An empty list is valid; one bad element fails the whole list and is named by its index.
bool readPoints(Reader& r, const QJsonObject& object, const QString& path, const char* key,
                std::vector<double>& out) {
    const QString at = Reader::child(path, key);
    QJsonArray values;
    if (!r.array(r.field(object, path, key), at, values))
        return false;
    out.reserve(std::size_t(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i) {
        double v = 0;
        if (!r.number(values[i], Reader::item(at, i), v))
            return false;
        out.push_back(v);
    }
    return true;
}

bool readSeries(Reader& r, const QJsonValue& value, const QString& path,
                model::measured::Series& out) {
    QJsonObject object;
    if (!r.object(value, path, object) ||
        !r.onlyKnown(object, path, {"name", "label", "column", "unit", "minutes", "celsius"}))
        return false;
    QString name;
    if (!r.text(r.field(object, path, "name"), Reader::child(path, "name"), name))
        return false;
    out.name = name.toStdString();
    // An absent label leaves out.label as constructed; the name then stands for itself.
    if (const QJsonValue label = r.field(object, path, "label", false); !label.isUndefined()) {
        if (!r.label(label, Reader::child(path, "label"), 0, out.label))
            return false;
        // The name is stored twice, as text and as a label it can be made from. If someone edits
        // just one of them, the two would disagree, so the German text of the label must match the
        // name exactly.
        const QString made = QString::fromStdString(model::measured::german(out.label));
        if (made != name)
            return r.fail(
                Texts::tr("„%1“ ist „%2“, „%3“ ergibt aber „%4“: ändern Sie beide, oder "
                          "löschen Sie „%3“.")
                    .arg(Reader::child(path, "name"), name, Reader::child(path, "label"), made));
    }
    // Column and unit are optional and keep the defaults of Series when missing, which makes files
    // written by hand shorter.
    if (const QJsonValue column = r.field(object, path, "column", false); !column.isUndefined()) {
        double c = 0;
        if (!r.integer(column, Reader::child(path, "column"), 0, 1e6, c))
            return false;
        out.column = std::size_t(c);
    }
    if (const QJsonValue unit = r.field(object, path, "unit", false); !unit.isUndefined()) {
        QString text;
        if (!r.text(unit, Reader::child(path, "unit"), text))
            return false;
        // The size of the list, which no valid index reaches, marks "not found".
        std::size_t found = UnitNames.size();
        for (std::size_t i = 0; i < UnitNames.size(); ++i) {
            if (text == QString::fromUtf8(UnitNames[i]))
                found = i;
        }
        if (found == UnitNames.size())
            return r.fail(Texts::tr("„%1“ ist „%2“; erwartet: „°C“, „K“ oder „°F“.")
                              .arg(Reader::child(path, "unit"), text));
        // The unit is only recorded: the values under "celsius" are taken as they are, whichever
        // unit stands here.
        out.unit = model::measured::TemperatureUnit(found);
    }
    if (!readPoints(r, object, path, "minutes", out.minutes) ||
        !readPoints(r, object, path, "celsius", out.celsius))
        return false;
    // Value i belongs to time i, so both lists need the same length. The check comes before the
    // loops below, each of which walks one of them.
    if (out.minutes.size() != out.celsius.size())
        return r.fail(Texts::tr("„%1“ hat %2 Werte, „%3“ aber %4.")
                          .arg(Reader::child(path, "celsius"))
                          .arg(out.celsius.size())
                          .arg(Reader::child(path, "minutes"))
                          .arg(out.minutes.size()));
    // Starts at 1 so that each time has one before it; empty and single-point series pass. Equal
    // times are allowed: 0, 5, 5 passes, while 0, 5, 4 fails at minutes[2].
    for (std::size_t i = 1; i < out.minutes.size(); ++i) {
        if (out.minutes[i] < out.minutes[i - 1])
            return r.fail(
                Texts::tr("„%1“ ist %2 und damit früher als die Zeit davor (%3): die Zeiten "
                          "einer Messreihe steigen.")
                    .arg(Reader::item(Reader::child(path, "minutes"), qsizetype(i)),
                         numberText(out.minutes[i]), numberText(out.minutes[i - 1])));
    }
    for (std::size_t i = 0; i < out.celsius.size(); ++i) {
        // Exactly -273.15 still passes. The error names the index, since a series can hold many
        // values.
        if (out.celsius[i] < -273.15)
            return r.fail(Texts::tr("„%1“ ist %2 °C und liegt unter dem absoluten Nullpunkt.")
                              .arg(Reader::item(Reader::child(path, "celsius"), qsizetype(i)),
                                   numberText(out.celsius[i])));
    }
    return true;
}

bool readMeasurements(Reader& r, const QJsonValue& value, Measurements& out) {
    const QString path = QStringLiteral("measurements");
    QJsonObject object;
    if (!r.object(value, path, object) ||
        !r.onlyKnown(
            object, path,
            {"source", "series", "assignment", "timeUnitAssumed", "windows1252", "skippedLines"}))
        return false;
    QJsonArray series;
    if (!r.text(r.field(object, path, "source"), Reader::child(path, "source"), out.source) ||
        !r.array(r.field(object, path, "series"), Reader::child(path, "series"), series))
        return false;
    // Each series is read into a local object and joins the list only when complete. The list may
    // be empty.
    for (qsizetype i = 0; i < series.size(); ++i) {
        model::measured::Series one;
        if (!readSeries(r, series[i], Reader::item(Reader::child(path, "series"), i), one))
            return false;
        out.series.push_back(std::move(one));
    }
    // The default gives the series to the curves in file order: with two series the assignment is
    // 0, 1, -1. It is set first, so an "assignment" in the file replaces all three entries.
    for (std::size_t i = 0; i < out.assignment.size(); ++i)
        out.assignment[i] = i < out.series.size() ? int(i) : -1;
    if (const QJsonValue v = r.field(object, path, "assignment", false); !v.isUndefined()) {
        const QString at = Reader::child(path, "assignment");
        QJsonArray assignment;
        if (!r.array(v, at, assignment))
            return false;
        // The count has to be right before the loop below reads three elements.
        if (assignment.size() != 3)
            return r.fail(
                Texts::tr("„%1“ hat %2 Einträge statt 3 (schwarz, zuerst gemischt, zuerst "
                          "abgekühlt).")
                    .arg(at)
                    .arg(assignment.size()));
        for (qsizetype i = 0; i < 3; ++i) {
            double index = 0;
            // The upper limit depends on the series just read, which is why they come first. With
            // two series -1, 0 and 1 are valid; with none, only -1 is.
            if (!r.integer(assignment[i], Reader::item(at, i), -1, double(out.series.size()) - 1,
                           index))
                return false;
            out.assignment[std::size_t(i)] = int(index);
        }
    }
    // Both flags are optional and become false when missing. The first letter of the key picks the
    // target, so a further flag would need another way of choosing.
    for (const char* key : {"timeUnitAssumed", "windows1252"}) {
        const QJsonValue v = r.field(object, path, key, false);
        bool flag = false;
        if (!v.isUndefined() && !r.boolean(v, Reader::child(path, key), flag))
            return false;
        (key[0] == 't' ? out.timeUnitAssumed : out.windows1252) = flag;
    }
    if (const QJsonValue v = r.field(object, path, "skippedLines", false); !v.isUndefined()) {
        const QString at = Reader::child(path, "skippedLines");
        QJsonArray lines;
        if (!r.array(v, at, lines))
            return false;
        if (lines.size() != 2)
            return r.fail(Texts::tr("„%1“ hat %2 Einträge statt 2 (erste und letzte Zeile).")
                              .arg(at)
                              .arg(lines.size()));
        double first = 0;
        double last = 0;
        if (!r.integer(lines[0], Reader::item(at, 0), 0, 1e9, first) ||
            !r.integer(lines[1], Reader::item(at, 1), first, 1e9, last))
            return false;
        // 0 and 0 mean that nothing was skipped. 0 and 7 pass the range test above but name no
        // first line, so they are caught here.
        if ((first == 0) != (last == 0))
            return r.fail(
                Texts::tr("„%1“: ohne erste Zeile (0) keine letzte, und umgekehrt.").arg(at));
        out.skippedLines = {std::size_t(first), std::size_t(last)};
    }
    return true;
}

/// A number, or null for the open end of a span (-infinity at its start, +infinity at its end).
bool readSpanEnd(Reader& r, const QJsonObject& object, const QString& path, const char* key,
                 double open, double& out) {
    // The key itself is required: an open end must be written as null, so a forgotten key isn't
    // mistaken for one.
    const QJsonValue v = r.field(object, path, key);
    if (r.failed())
        return false;
    if (v.isNull()) {
        out = open;
        return true;
    }
    return r.number(v, Reader::child(path, key), out);
}

/// A standard error: a number not below zero, or null where there is none.
bool readError(Reader& r, const QJsonObject& object, const QString& path, const char* key,
               double& out) {
    const QJsonValue v = r.field(object, path, key);
    if (r.failed())
        return false;
    if (v.isNull()) {
        // NaN is what finiteOrNull() writes as null, so a missing error survives reading and
        // writing again unchanged.
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    return r.numberFrom(v, Reader::child(path, key), 0, out);
}

bool readResult(Reader& r, const QJsonValue& value, const QString& path,
                model::measured::CoolingFit& out) {
    QJsonObject object;
    if (!r.object(value, path, object) ||
        !r.onlyKnown(object, path,
                     {"coolingCoeff", "startTemp", "roomTemp", "coolingCoeffError",
                      "startTempError", "roomTempError", "missingErrors", "coolingCoeffAtBound",
                      "startTempAtBound", "roomTempAtBound", "rmsResidual", "points", "leftOut",
                      "firstMinute", "lastMinute", "status", "iterations"}))
        return false;
    // All three helpers stop once something has failed and bind a key to its target, so the long
    // conditions below read the fields in order and end at the first bad one. Every field of the
    // result is required.
    const auto num = [&](const char* key, double& field) {
        return !r.failed() && r.number(r.field(object, path, key), Reader::child(path, key), field);
    };
    const auto flag = [&](const char* key, bool& field) {
        return !r.failed() &&
               r.boolean(r.field(object, path, key), Reader::child(path, key), field);
    };
    const auto whole = [&](const char* key, std::size_t& field) {
        return !r.failed() && r.count(r.field(object, path, key), Reader::child(path, key), field);
    };
    QString missing;
    double status = 0;
    if (!num("coolingCoeff", out.coolingCoeff) || !num("startTemp", out.startTemp) ||
        !num("roomTemp", out.roomTemp) ||
        !readError(r, object, path, "coolingCoeffError", out.coolingCoeffError) ||
        !readError(r, object, path, "startTempError", out.startTempError) ||
        !readError(r, object, path, "roomTempError", out.roomTempError) ||
        !r.text(r.field(object, path, "missingErrors"), Reader::child(path, "missingErrors"),
                missing))
        return false;
    // As with the units, the list's size stands for "not found" and the index is the enum's value.
    std::size_t kind = MissingErrorNames.size();
    for (std::size_t i = 0; i < MissingErrorNames.size(); ++i) {
        if (missing == QLatin1String(MissingErrorNames[i]))
            kind = i;
    }
    if (kind == MissingErrorNames.size())
        return r.fail(Texts::tr("„%1“ ist „%2“; erwartet: „none“, „threePoints“, „closeTimes“ oder "
                                "„undetermined“.")
                          .arg(Reader::child(path, "missingErrors"), missing));
    out.missingErrors = model::measured::MissingErrors(kind);
    if (!flag("coolingCoeffAtBound", out.coolingCoeffAtBound) ||
        !flag("startTempAtBound", out.startTempAtBound) ||
        !flag("roomTempAtBound", out.roomTempAtBound) || r.failed() ||
        !r.numberFrom(r.field(object, path, "rmsResidual"), Reader::child(path, "rmsResidual"), 0,
                      out.rmsResidual) ||
        !whole("points", out.points) || !whole("leftOut", out.leftOut) ||
        !num("firstMinute", out.firstMinute) || !num("lastMinute", out.lastMinute) || r.failed() ||
        !r.integer(r.field(object, path, "status"), Reader::child(path, "status"),
                   std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), status) ||
        !whole("iterations", out.iterations))
        return false;
    out.status = int(status);
    return true;
}

bool readFit(Reader& r, const QJsonValue& value, Fit& out) {
    const QString path = QStringLiteral("fit");
    QJsonObject object;
    QJsonObject span;
    if (!r.object(value, path, object) ||
        !r.onlyKnown(object, path, {"span", "series", "result", "report"}))
        return false;
    const QString spanPath = Reader::child(path, "span");
    if (!r.object(r.field(object, path, "span"), spanPath, span) ||
        !r.onlyKnown(span, spanPath, {"from", "to"}) ||
        !readSpanEnd(r, span, spanPath, "from", -std::numeric_limits<double>::infinity(),
                     out.span.from) ||
        !readSpanEnd(r, span, spanPath, "to", std::numeric_limits<double>::infinity(), out.span.to))
        return false;
    // Open ends can't trigger this, being -infinity and +infinity, so both numbers in the message
    // are finite. A span from 10 to 5 is refused; one from 5 to 5 passes.
    if (out.span.from > out.span.to)
        return r.fail(Texts::tr("„%1“ beginnt bei %2, nach seinem Ende bei %3.")
                          .arg(spanPath, numberText(out.span.from), numberText(out.span.to)));
    // The chain runs from left to right and stops at the first failure, so the result is read
    // after the series and the report last.
    return !r.failed() &&
           r.text(r.field(object, path, "series"), Reader::child(path, "series"), out.series) &&
           readResult(r, r.field(object, path, "result"), Reader::child(path, "result"),
                      out.result) &&
           r.text(r.field(object, path, "report"), Reader::child(path, "report"), out.report);
}

/// Line and column (1-based) of a byte offset.
std::pair<qsizetype, qsizetype> lineAndColumn(QByteArrayView bytes, qsizetype offset) {
    qsizetype line = 1;
    qsizetype start = 0;
    // An offset beyond the data is drawn back to its end, so the loop stays inside the bytes.
    offset = std::min(offset, bytes.size());
    for (qsizetype i = 0; i < offset; ++i) {
        if (bytes[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    return {line, offset - start + 1};
}

// Used by read() and readFile(), so both size checks give the same message. The size is spelled
// out in the text and has to follow MaxBytes if that changes.
QString tooLarge() {
    return Texts::tr("Die Datei ist zu groß: Unterrichtsdateien lassen sich bis 64 MiB lesen.");
}

} // namespace

// Measurements and fit are left out when the lesson has none; read() takes a missing key as none.
QByteArray write(const Lesson& lesson) {
    QJsonObject sliders;
    for (std::size_t i = 0; i < SliderKeys.size(); ++i)
        sliders.insert(QLatin1String(SliderKeys[i]), lesson.sliders.*model::Quantities[i].position);
    QJsonObject root{
        {QStringLiteral("sliders"), sliders},
        {QStringLiteral("language"), lesson.language},
        {QStringLiteral("presentation"), lesson.presentation},
    };
    if (lesson.measurements)
        root.insert(QStringLiteral("measurements"), measurementsJson(*lesson.measurements));
    if (lesson.fit)
        root.insert(QStringLiteral("fit"), fitJson(*lesson.fit));
    // QJsonObject sorts its keys; "format" and "version" go first, so that a person and the
    // desktop's type detection find them at the top.
    const QByteArray body = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // The two fields are written by hand in the four-space indentation of toJson(). The comma
    // after the version relies on more fields following, which holds because sliders, language and
    // presentation are in every file. FormatName isn't escaped, so it must contain no quote or
    // backslash.
    QByteArray text = QByteArrayLiteral("{\n    \"format\": \"") + FormatName +
                      QByteArrayLiteral("\",\n    \"version\": ") + QByteArray::number(Version) +
                      QByteArrayLiteral(",\n");
    text += body.mid(2); // past "{\n"
    return text;
}

ReadResult read(QByteArrayView bytes) {
    ReadResult result;
    // Tested before parsing, so an oversized text costs neither the copy nor the parser's memory.
    if (bytes.size() > MaxBytes) {
        result.error = tooLarge();
        return result;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        const auto [line, column] = lineAndColumn(bytes, parseError.offset);
        result.error = Texts::tr("Die Datei ist kein lesbares JSON: Zeile %1, Zeichen %2: %3.")
                           .arg(line)
                           .arg(column)
                           .arg(parseError.errorString());
        return result;
    }
    if (!document.isObject()) {
        result.error =
            Texts::tr("Die Datei ist keine Unterrichtsdatei von Brauntrunk: Sie enthält kein "
                      "JSON-Objekt ({…}).");
        return result;
    }
    const QJsonObject root = document.object();
    // Comes before all field checks, so any other JSON gets this one clear message instead of a
    // complaint about some unknown field. A missing "format" is undefined, hence unequal, and ends
    // here too.
    if (root.value(QLatin1String("format")) != QJsonValue(QLatin1String(FormatName))) {
        result.error =
            Texts::tr("Die Datei ist keine Unterrichtsdatei von Brauntrunk: „format“ ist "
                      "nicht „brauntrunk-lesson“.");
        return result;
    }
    double version = 0;
    {
        // The file's version isn't known yet, so a Reader of its own, with the program's version,
        // fetches it. Versions below 1 are refused.
        Reader first(Version);
        if (!first.integer(first.field(root, QString(), "version"), QStringLiteral("version"), 1,
                           std::numeric_limits<int>::max(), version) ||
            first.failed()) {
            result.error = first.error();
            return result;
        }
    }
    // From here on the file's own version counts. A higher one relaxes onlyKnown() and nothing
    // else: required fields, types and ranges are checked as strictly as ever.
    Reader r{int(version)};
    Lesson lesson;
    QString language;
    if (!r.onlyKnown(
            root, QString(),
            {"format", "version", "sliders", "measurements", "fit", "language", "presentation"}) ||
        !readSliders(r, r.field(root, QString(), "sliders"), lesson.sliders) || r.failed() ||
        !r.text(r.field(root, QString(), "language"), QStringLiteral("language"), language) ||
        r.failed() ||
        !r.boolean(r.field(root, QString(), "presentation"), QStringLiteral("presentation"),
                   lesson.presentation)) {
        result.error = r.error();
        return result;
    }
    // Applies to newer files too: a language this program doesn't know is an error, not a note.
    if (language != QLatin1String("de") && language != QLatin1String("en")) {
        result.error =
            Texts::tr("„language“ ist „%1“; erwartet: „de“ (Deutsch) oder „en“ (Englisch).")
                .arg(language);
        return result;
    }
    lesson.language = language;
    // Missing and null both mean that there are no measurements; any other value must be a
    // complete object. The fit below is handled alike.
    if (const QJsonValue m = root.value(QLatin1String("measurements"));
        !m.isUndefined() && !m.isNull()) {
        Measurements measurements;
        if (!readMeasurements(r, m, measurements)) {
            result.error = r.error();
            return result;
        }
        lesson.measurements = std::move(measurements);
    }
    if (const QJsonValue f = root.value(QLatin1String("fit")); !f.isUndefined() && !f.isNull()) {
        Fit fit;
        if (!readFit(r, f, fit)) {
            result.error = r.error();
            return result;
        }
        lesson.fit = std::move(fit);
    }
    // Stands at the end because the list of ignored fields is complete only after all parts have
    // been read. The file still counts as read; the caller gets the lesson together with the note.
    if (r.newer()) {
        result.newerVersion = int(version);
        QString note =
            Texts::tr("Diese Datei stammt von einer neueren Version von Brauntrunk (Format "
                      "%1; diese Version liest Format %2). Geöffnet ist, was diese Version "
                      "versteht.")
                .arg(result.newerVersion)
                .arg(Version);
        if (!r.ignored().isEmpty()) {
            QStringList names;
            for (const QString& name : r.ignored())
                names << QStringLiteral("„%1“").arg(name);
            note += QLatin1Char(' ') +
                    Texts::tr("Nicht gelesen: %1.").arg(names.join(QStringLiteral(", ")));
        }
        result.notes << note;
    }
    // The lesson is handed over only here, so each earlier return carries an error and no
    // half-read lesson.
    result.lesson = std::move(lesson);
    return result;
}

ReadResult readFile(const QString& path) {
    ReadResult result;
    const QFileInfo info(path);
    QFile file(path);
    // isFile() is asked first, so a directory is turned away without an attempt to open it.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        result.error = Texts::tr("Die Datei lässt sich nicht öffnen: %1.").arg(file.errorString());
        return result;
    }
    if (file.size() > MaxBytes) {
        result.error = tooLarge();
        return result;
    }
    // Asks for one byte more than allowed: if the file grew after the size test, or reported too
    // small a size, read() sees MaxBytes + 1 bytes and refuses it instead of parsing a cut-off
    // text.
    const QByteArray bytes = file.read(MaxBytes + 1);
    // After a failed read, bytes may hold just a part of the file. Without this test the user
    // would be told of broken JSON instead of the read error.
    if (file.error() != QFileDevice::NoError) {
        result.error =
            Texts::tr("Die Datei ließ sich nicht ganz lesen: %1.").arg(file.errorString());
        return result;
    }
    return read(bytes);
}

// A quick test of the beginning, not a validation; read() has the last word. 256 bytes are enough
// for what write() produces, as it puts the format first, but a rearranged file with "format"
// further down isn't recognized.
bool looksLikeLesson(QByteArrayView bytes) {
    const QByteArrayView start = bytes.first(std::min<qsizetype>(bytes.size(), 256));
    qsizetype i = 0;
    // Skips white space and the three bytes of a UTF-8 byte-order mark. The casts matter where
    // char is signed: there the byte 0xef is negative and would not equal 0xef.
    while (i < start.size() &&
           (start[i] == ' ' || start[i] == '\t' || start[i] == '\n' || start[i] == '\r' ||
            uchar(start[i]) == 0xef || uchar(start[i]) == 0xbb || uchar(start[i]) == 0xbf))
        ++i;
    if (i >= start.size() || start[i] != '{')
        return false;
    // The quotes are part of the search, so the bare words in some other text don't match. The two
    // strings may stand anywhere within the first 256 bytes, so the spacing around the colon
    // doesn't matter.
    return start.contains(QByteArrayView("\"format\"")) &&
           start.contains(QByteArrayView("\"brauntrunk-lesson\""));
}

} // namespace sources::lessonfile
