/*
 * Keeps the measured series, which of them each curve shows, and the overlay built from both.
 * Series come in by two paths, a table read (take) or a live recording (setRecorded), and
 * m_recorded tells which one filled them. Every change runs in the same order: the members are
 * set, rebuildOverlay() composes a new overlay from them, m_grew is set, and changed() is emitted
 * last, so that its receivers find overlay() and lastChangeGrew() up to date. Messages are kept
 * untranslated beside their translated text, so that a change of language can word them again.
 */
#include "ui/measured/measureddata.h"

#include "ui/language/modelwording.h"
#include "ui/numberformat.h"

#include <QCoreApplication>

#include <cstring>
#include <utility>

namespace ui::measured {

// Curves beyond the number of series stay at NoSeries: two series give {0, 1, NoSeries}, five give
// {0, 1, 2}.
Assignment assignmentInOrder(std::size_t seriesCount) {
    Assignment assignment{NoSeries, NoSeries, NoSeries};
    for (std::size_t i = 0; i < assignment.size() && i < seriesCount; ++i)
        assignment[i] = int(i);
    return assignment;
}

QString messageText(const model::measured::Message& message) {
    // Without a template there is nothing to translate: the literal is shown as it stands, except
    // that a number marked decimal gets the language's separator, so "3,5" may become "3.5".
    if (!message.text) {
        QString text = QString::fromStdString(message.literal);
        if (message.decimal)
            text.replace(QLatin1Char(','), decimalSeparator());
        return text;
    }
    // The template in the language shown, filled in one pass as german() fills the original.
    std::vector<std::string> args;
    // Arguments are messages themselves, so each is translated by the same function before it goes
    // into the template.
    for (const model::measured::Message& arg : message.args)
        args.push_back(messageText(arg).toStdString());
    const QString text = QCoreApplication::translate(model::measured::MessageContext, message.text);
    return QString::fromStdString(model::measured::substitute(text.toStdString(), args));
}

QString seriesName(const model::measured::Series& series) {
    if (series.label.empty())
        return QString::fromStdString(series.name);
    return messageText(series.label);
}

MeasuredData::MeasuredData(QObject* parent)
    : QObject(parent)
    , m_overlay(std::make_shared<diagram::MeasuredOverlay>()) {}

void MeasuredData::setAssignment(const Assignment& assignment) {
    Assignment checked = assignment;
    // Correcting the indices here is what lets seriesOf() index m_series after testing for
    // NoSeries alone.
    for (int& index : checked) {
        if (index < 0 || std::size_t(index) >= m_series.size())
            index = NoSeries;
    }
    // Compared after the correction: an index out of range for a curve that already shows nothing
    // counts as no change and emits no signal.
    if (checked == m_assignment)
        return;
    m_assignment = checked;
    rebuildOverlay();
    m_grew = false;
    emit changed();
}

// curve must be 0 to 2; it is not checked. The pointer leads into m_series, so it must not be kept
// across a change of the series.
const model::measured::Series* MeasuredData::seriesOf(int curve) const {
    const int index = m_assignment[std::size_t(curve)];
    return index == NoSeries ? nullptr : &m_series[std::size_t(index)];
}

QString MeasuredData::load(std::string_view text, const QString& source,
                           const model::measured::ReadOptions& options) {
    // The text is copied before take() replaces m_tableText, so it may be a view of the very table
    // held now, as when that is read again.
    return take(model::measured::readMeasurements(text, options), std::string(text), source,
                options);
}

QString MeasuredData::take(model::measured::ReadResult result, std::string text,
                           const QString& source, const model::measured::ReadOptions& options) {
    // Tested before any member is touched, which is what keeps the earlier measurements after a
    // failed read.
    if (!result.ok())
        return messageText(result.message);
    m_tableText = std::move(text);
    m_options = options;
    m_series = std::move(result.series);
    // A moved-from vector is valid but its content unspecified; clearing it makes sure that
    // m_lastRead holds no series.
    result.series.clear();
    m_assignment = assignmentInOrder(m_series.size());
    m_source = source;
    m_noteMessages = std::move(result.noteMessages);
    translateNotes();
    m_timeUnitAssumed = result.timeUnitAssumed;
    m_windows1252 = result.windows1252;
    m_skippedLines = result.skippedLines;
    // Moved last, since the lines above still read from result.
    m_lastRead = std::move(result);
    m_recorded = false;
    rebuildOverlay();
    m_grew = false;
    emit changed();
    return {};
}

void MeasuredData::setRecorded(const std::vector<model::measured::Series>& series,
                               const QString& source, bool newRecording) {
    // Decides whether the assignment stays: with the same number of series its indices still fit,
    // even if the points have to be replaced as a whole.
    const bool growing = !newRecording && series.size() == m_series.size();
    // A recording that grew: its new points alone are taken and thinned.
    const bool grown = growing && m_recorded && source == m_source && appendGrowth(series);
    if (!grown)
        m_series = series;
    if (!growing)
        m_assignment = assignmentInOrder(m_series.size());
    m_source = source;
    // Must come before the overlay is rebuilt, or the legend would carry the notes of a table read
    // earlier.
    forgetReading();
    m_recorded = true;
    rebuildOverlay(grown);
    m_grew = grown;
    emit changed();
}

bool MeasuredData::appendGrowth(const std::vector<model::measured::Series>& series) {
    // The series shown must be the beginnings of those given: as long or shorter, their last
    // point the same there.
    const auto begins = [](const std::vector<double>& shown, const std::vector<double>& grown) {
        // The bytes are compared because a NaN never equals itself with ==, so a series ending in
        // one would not be recognised. With three points shown and five given, the third of each
        // is compared.
        return shown.size() <= grown.size() &&
               (shown.empty() ||
                std::memcmp(&shown.back(), &grown[shown.size() - 1], sizeof(double)) == 0);
    };
    if (series.size() != m_series.size())
        return false;
    // All series are checked before the first is extended, so that returning false leaves m_series
    // untouched.
    for (std::size_t i = 0; i < series.size(); ++i) {
        const model::measured::Series& shown = m_series[i];
        const model::measured::Series& grown = series[i];
        if (!begins(shown.minutes, grown.minutes) || !begins(shown.celsius, grown.celsius))
            return false;
    }
    for (std::size_t i = 0; i < series.size(); ++i) {
        model::measured::Series& shown = m_series[i];
        const model::measured::Series& grown = series[i];
        shown.name = grown.name;
        shown.label = grown.label;
        shown.column = grown.column;
        shown.unit = grown.unit;
        // The old length is where the new points start: with three shown and five given, those at
        // index 3 and 4 are appended; with equal lengths, none.
        shown.minutes.insert(shown.minutes.end(),
                             grown.minutes.begin() + std::ptrdiff_t(shown.minutes.size()),
                             grown.minutes.end());
        shown.celsius.insert(shown.celsius.end(),
                             grown.celsius.begin() + std::ptrdiff_t(shown.celsius.size()),
                             grown.celsius.end());
    }
    return true;
}

void MeasuredData::clear() {
    // Nothing to remove, so no signal is sent.
    if (m_series.empty())
        return;
    m_series.clear();
    m_assignment = {NoSeries, NoSeries, NoSeries};
    m_source.clear();
    forgetReading();
    m_recorded = false;
    rebuildOverlay();
    m_grew = false;
    emit changed();
}

void MeasuredData::forgetReading() {
    m_noteMessages.clear();
    m_notes.clear();
    m_timeUnitAssumed = false;
    m_windows1252 = false;
    m_skippedLines = {0, 0};
    m_tableText.clear();
    m_options = {};
    m_lastRead = {};
}

void MeasuredData::retranslate() {
    if (m_series.empty())
        return;
    translateNotes();
    // The overlay holds finished text (title, entries and notes), so it has to be composed anew
    // for the language to show.
    rebuildOverlay();
    m_grew = false;
    emit changed();
}

void MeasuredData::translateNotes() {
    m_notes.clear();
    for (const model::measured::Message& note : m_noteMessages)
        m_notes << messageText(note);
}

// Builds a fresh overlay and swaps it in at the end, so a chart still holding the former one keeps
// it unaltered. When grown is true, the assignment and the earlier points must be those of the
// current m_overlay, as its markers are carried over.
void MeasuredData::rebuildOverlay(bool grown) {
    auto overlay = std::make_shared<diagram::MeasuredOverlay>();
    std::vector<diagram::MarkerInput> inputs;
    for (int curve = 0; curve < 3; ++curve) {
        const model::measured::Series* series = seriesOf(curve);
        if (!series)
            continue;
        inputs.push_back({diagram::Curve(curve), series->minutes, series->celsius});
        // Both arguments are filled in by one call, so a "%2" within a series' name is not taken
        // for a placeholder.
        overlay->entries.push_back(
            {diagram::Curve(curve),
             QStringLiteral("%1 (%2)").arg(seriesName(*series),
                                           language::modelwording::curveName(curve))});
    }
    // With no curve showing a series, the overlay stays empty, without title or notes, but is
    // never null.
    if (!inputs.empty()) {
        if (grown) {
            // The markers so far, and those of the new points.
            overlay->markers = m_overlay->markers;
            diagram::extendMarkers(overlay->markers, inputs);
        } else {
            overlay->markers = diagram::thinMarkers(inputs);
        }
        overlay->title = tr("Messwerte: %1").arg(m_source);
        if (const std::size_t outside = overlay->markers.outside; outside == 1)
            overlay->notes.push_back(tr("1 Punkt außerhalb des Diagramms"));
        else if (outside > 1)
            overlay->notes.push_back(tr("%1 Punkte außerhalb des Diagramms").arg(outside));
        if (m_timeUnitAssumed)
            overlay->notes.push_back(tr("Zeit ohne Einheit: in Minuten gelesen"));
        if (m_windows1252)
            overlay->notes.push_back(tr("Zeichensatz: Windows-1252"));
        // A logger's preamble or a parameter block above the table.
        if (const auto [first, last] = m_skippedLines; first != 0 && first == last)
            overlay->notes.push_back(tr("Zeile %1 vor der Tabelle übersprungen").arg(first));
        else if (first != 0)
            overlay->notes.push_back(
                tr("Zeilen %1 bis %2 vor der Tabelle übersprungen").arg(first).arg(last));
    }
    // The legend is composed again only when it reads otherwise or moves.
    if (grown && diagram::sameLegend(*m_overlay, *overlay))
        overlay->legendPicture = m_overlay->legendPicture;
    // Replaced last, because the markers and the legend picture are taken from the former overlay
    // above.
    m_overlay = std::move(overlay);
}

} // namespace ui::measured
