// The measurements a class has loaded: the series read from a file or the clipboard, which
// series each curve shows, and the overlay the chart draws of them.
#pragma once

#include "diagram/measuredoverlay.h"
#include "model/measured/measurements.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui::measured {

/// For each curve (in the order of diagram::Curve) the index of the series it shows, or NoSeries.
using Assignment = std::array<int, 3>;
inline constexpr int NoSeries = -1;

/// The first three series in order, to the black coffee, mixed-first and cooled-first curves.
Assignment assignmentInOrder(std::size_t seriesCount);

class MeasuredData : public QObject {
    Q_OBJECT

public:
    explicit MeasuredData(QObject* parent = nullptr);

    bool isEmpty() const { return m_series.empty(); }
    const std::vector<model::measured::Series>& series() const { return m_series; }
    const Assignment& assignment() const { return m_assignment; }
    /// Shows series with other curves; indices out of range stand for NoSeries.
    void setAssignment(const Assignment& assignment);
    /// The series curve shows, or nullptr.
    const model::measured::Series* seriesOf(int curve) const;

    /// The file name the series came from, or "Zwischenablage".
    const QString& source() const { return m_source; }
    /// The reader's notes on what it assumed or left out, in the current language.
    const QStringList& notes() const { return m_notes; }
    /// Whether the file was no UTF-8 and was read as Windows-1252; the legend says so.
    bool windows1252() const { return m_windows1252; }

    /// Reads text. On success replaces the series, shows the first three with the three curves,
    /// emits changed() and returns an empty string. Otherwise keeps everything as it was and
    /// returns the reader's message in the current language, which names the line and column.
    QString load(std::string_view text, const QString& source,
                 const model::measured::ReadOptions& options = {});
    /// Takes what a reader found in text (a file's table, read with options): on success as load
    /// does, keeping text and options for rereading; otherwise changes nothing and returns the
    /// message.
    QString take(model::measured::ReadResult result, std::string text, const QString& source,
                 const model::measured::ReadOptions& options);
    /// The table the series were read from (a sheet of a workbook as text), and how it was read;
    /// empty without series or when the series came from several tables.
    const std::string& tableText() const { return m_tableText; }
    const model::measured::ReadOptions& readOptions() const { return m_options; }
    /// The guesses the last read took: the import dialog starts from them.
    const model::measured::ReadResult& lastRead() const { return m_lastRead; }
    /// Shows the series of a live recording from source as they have grown. A new recording, or
    /// one that got another number of series, shows its first three with the three curves; a
    /// growing one keeps the assignment, takes only the points added at the series' ends since
    /// and thins only those for the markers. Forgets any table read before; emits changed().
    void setRecorded(const std::vector<model::measured::Series>& series, const QString& source,
                     bool newRecording);
    /// The last changed() told of a recording that only grew: the same series of the same
    /// source shown with the same curves, each with more points at its end, so that the overlay
    /// extends the one before (diagram::extendsOverlay) and the chart may draw only what is new.
    bool lastChangeGrew() const { return m_grew; }
    /// Removes every series.
    void clear();
    /// Names the series and curves anew in the current language.
    void retranslate();

    /// What the chart draws; never null, empty without series.
    std::shared_ptr<const diagram::MeasuredOverlay> overlay() const { return m_overlay; }
    /// Points of the series shown that lie outside the chart.
    std::size_t pointsOutside() const { return m_overlay->markers.outside; }

signals:
    void changed();

private:
    void translateNotes();
    /// Forgets what a read found: its notes and guesses, the table and how it was read.
    void forgetReading();
    /// Takes the points series has beyond those shown, when the series shown are a recording's
    /// beginning; returns false, taking nothing, when they are not.
    bool appendGrowth(const std::vector<model::measured::Series>& series);
    /// A new overlay of the series shown: thinned afresh, or when grown, the one before with the
    /// new points thinned, its legend picture kept while the legend reads the same.
    void rebuildOverlay(bool grown = false);

    std::vector<model::measured::Series> m_series;
    Assignment m_assignment = {NoSeries, NoSeries, NoSeries};
    QString m_source;
    std::vector<model::measured::Message> m_noteMessages;
    QStringList m_notes;
    bool m_timeUnitAssumed = false;
    bool m_windows1252 = false;
    std::pair<std::size_t, std::size_t> m_skippedLines{0, 0};
    std::string m_tableText;
    model::measured::ReadOptions m_options;
    /// The last successful read without its series (they live in m_series).
    model::measured::ReadResult m_lastRead;
    std::shared_ptr<const diagram::MeasuredOverlay> m_overlay;
    /// The series shown are a live recording's (setRecorded), not a read's.
    bool m_recorded = false;
    bool m_grew = false;
};

/// A message of the reader or the fit in the current language: its template and every template
/// among its arguments translated, the placeholders filled in one pass (so that a %1 in the
/// file's own text stays as it is), numbers with a decimal comma written with the language's
/// decimal separator.
QString messageText(const model::measured::Message& message);

/// The series' name in the current language: its header's text, or "Reihe 1" … translated.
QString seriesName(const model::measured::Series& series);

} // namespace ui::measured
