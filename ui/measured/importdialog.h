// "Einlesen anpassen": the reader's guesses for one file, shown to be corrected, in the manner of a
// spreadsheet's text import. The dialog shows the first lines of the file as the reader splits
// them and lets the user choose the field separator, the decimal mark, the first data row and how
// each column is read (not at all, as the time in one of four units, as a temperature in one of
// three). Every change re-reads the same bytes and shows what they then give: "3 Messreihen mit
// 120 Zeilen", or the reader's message. Texts from the file are shown as written, never as markup.
#pragma once

#include "model/measured/measurements.h"

#include <QDialog>
#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace ui::measured {

class ImportDialog : public QDialog {
    Q_OBJECT

public:
    /// Lines of the file the preview shows.
    static constexpr std::size_t PreviewLines = 30;

    /// The dialog for text (the file's bytes, which must outlive the dialog), starting from the
    /// reader's guess for it: the controls show exactly what the guess read, so that accepting
    /// without a change gives options that read the same series. source names the file (or
    /// "Zwischenablage") in the dialog's text.
    ImportDialog(QWidget* parent, std::string_view text, const model::measured::ReadResult& guess,
                 const QString& source);

    /// The choices as the reader takes them.
    const model::measured::ReadOptions& options() const { return m_options; }
    /// What the text gives with options().
    const model::measured::ReadResult& result() const { return m_result; }

    /// The controls, for tests; each also has an objectName (in brackets).
    QComboBox* separatorBox() const { return m_separator; }        ///< ("separator")
    QComboBox* decimalBox() const { return m_decimal; }            ///< ("decimalMark")
    QSpinBox* firstLineBox() const { return m_firstLine; }         ///< ("firstDataLine")
    QTableWidget* previewTable() const { return m_preview; }       ///< ("preview")
    QLabel* resultLabel() const { return m_resultLabel; }          ///< ("result")
    QLabel* uncertaintiesLabel() const { return m_uncertainties; } ///< ("uncertainties")
    QPushButton* acceptButton() const { return m_accept; }         ///< ("accept")
    QPushButton* cancelButton() const { return m_cancel; }         ///< ("cancel")
    /// The reading of column (0 for column 1), objectName "column1" …; nullptr beyond the last.
    QComboBox* columnBox(int column) const;
    int columnCount() const { return int(m_columnBoxes.size()); }

    /// The entries of a column's box in their order, for tests and the box itself.
    static std::vector<model::measured::ColumnChoice> columnChoices();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void separatorChosen();
    void decimalChosen();
    void firstLineChosen();
    void columnChosen(int column);
    /// Whether the first field of column in the data rows of the preview is a time stamp;
    /// nullopt when the preview shows no data of the column.
    std::optional<bool> holdsTimeStamps(std::size_t column) const;
    /// Re-reads the text with the options, rebuilds the column boxes and the preview, and shows
    /// the result.
    void reread();
    void rebuildColumnBoxes(std::size_t count);
    void showColumnChoices();
    void fillPreview();
    void showResult();
    /// Makes each column as wide as its box or its texts and places the boxes above them.
    void alignColumns();

    std::string_view m_text;
    std::size_t m_lines = 0;
    model::measured::ReadOptions m_options;
    model::measured::ReadResult m_result;
    std::vector<std::vector<std::string>> m_rows;

    QComboBox* m_separator = nullptr;
    QComboBox* m_decimal = nullptr;
    QSpinBox* m_firstLine = nullptr;
    QTableWidget* m_preview = nullptr;
    std::vector<QComboBox*> m_columnBoxes;
    QLabel* m_uncertainties = nullptr;
    QLabel* m_resultLabel = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_updating = false;
};

/// Shows the dialog over parent; the options chosen, or nullopt when cancelled.
std::optional<model::measured::ReadOptions>
showImportDialog(QWidget* parent, std::string_view text, const model::measured::ReadResult& guess,
                 const QString& source);

/// The number of lines of text (CR LF, LF or a lone CR end a line; a last line without an end
/// counts), in UTF-16 code units for a text with a UTF-16 byte-order mark.
std::size_t lineCount(std::string_view text);

} // namespace ui::measured
