#include "ui/measured/importdialog.h"

#include "ui/measured/measureddata.h"
#include "ui/quoted.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace ui::measured {

namespace {

using model::measured::ColumnChoice;
using model::measured::ColumnRole;
using model::measured::FieldSeparator;
using model::measured::TemperatureUnit;
using model::measured::TimeUnit;

constexpr std::array Separators = {FieldSeparator::Tab, FieldSeparator::Semicolon,
                                   FieldSeparator::Comma, FieldSeparator::Spaces};

/// The entries of a column's box: what each reads the column as.
const std::array<ColumnChoice, 8> Choices = {{
    {ColumnRole::Ignored, TimeUnit::Minutes, TemperatureUnit::Celsius},
    {ColumnRole::Time, TimeUnit::Seconds, TemperatureUnit::Celsius},
    {ColumnRole::Time, TimeUnit::Minutes, TemperatureUnit::Celsius},
    {ColumnRole::Time, TimeUnit::Milliseconds, TemperatureUnit::Celsius},
    {ColumnRole::Time, TimeUnit::Hours, TemperatureUnit::Celsius},
    {ColumnRole::Temperature, TimeUnit::Minutes, TemperatureUnit::Celsius},
    {ColumnRole::Temperature, TimeUnit::Minutes, TemperatureUnit::Kelvin},
    {ColumnRole::Temperature, TimeUnit::Minutes, TemperatureUnit::Fahrenheit},
}};

/// The entry of a column's box that shows choice: the role with the unit that belongs to it.
int choiceIndex(const ColumnChoice& choice) {
    for (std::size_t i = 0; i < Choices.size(); ++i) {
        const ColumnChoice& entry = Choices[i];
        if (entry.role != choice.role)
            continue;
        if (choice.role == ColumnRole::Ignored ||
            (choice.role == ColumnRole::Time && entry.timeUnit == choice.timeUnit) ||
            (choice.role == ColumnRole::Temperature &&
             entry.temperatureUnit == choice.temperatureUnit))
            return int(i);
    }
    return 0;
}

QString choiceText(std::size_t index) {
    static const std::array<const char*, 8> texts = {
        QT_TRANSLATE_NOOP("ui::measured::ImportDialog", "nicht einlesen"),
        QT_TRANSLATE_NOOP("ui::measured::ImportDialog", "Zeit (s)"),
        QT_TRANSLATE_NOOP("ui::measured::ImportDialog", "Zeit (min)"),
        QT_TRANSLATE_NOOP("ui::measured::ImportDialog", "Zeit (ms)"),
        QT_TRANSLATE_NOOP("ui::measured::ImportDialog", "Zeit (h)"),
        QT_TRANSLATE_NOOP("ui::measured::ImportDialog", "Temperatur (°C)"),
        QT_TRANSLATE_NOOP("ui::measured::ImportDialog", "Temperatur (K)"),
        QT_TRANSLATE_NOOP("ui::measured::ImportDialog", "Temperatur (°F)"),
    };
    return QCoreApplication::translate("ui::measured::ImportDialog", texts[index]);
}

/// A header whose sections hold a widget each under their title: the column boxes stay above
/// their columns while the preview scrolls, in both directions.
class ChoiceHeader : public QHeaderView {
public:
    explicit ChoiceHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent) {
        setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
        setSectionsClickable(false);
        connect(this, &QHeaderView::sectionResized, this, &ChoiceHeader::placeWidgets);
        connect(this, &QHeaderView::sectionCountChanged, this, &ChoiceHeader::placeWidgets);
    }

    void setWidgets(std::vector<QComboBox*> widgets) {
        m_widgets = std::move(widgets);
        updateGeometry();
        placeWidgets();
    }

    QSize sizeHint() const override {
        QSize size = QHeaderView::sizeHint();
        size.setHeight(fontMetrics().height() + 2 * margin() + widgetHeight() + margin());
        return size;
    }

    /// Places the widgets in their sections, as far as the sections are scrolled.
    void placeWidgets() {
        const int top = fontMetrics().height() + 2 * margin();
        const int height = widgetHeight();
        for (std::size_t i = 0; i < m_widgets.size(); ++i) {
            QComboBox* box = m_widgets[i];
            if (int(i) >= count()) {
                box->hide();
                continue;
            }
            const int x = sectionViewportPosition(int(i));
            box->setGeometry(x + margin(), top, sectionSize(int(i)) - 2 * margin(), height);
            box->show();
        }
    }

protected:
    void updateGeometries() override {
        QHeaderView::updateGeometries();
        placeWidgets();
    }
    void scrollContentsBy(int dx, int dy) override {
        QHeaderView::scrollContentsBy(dx, dy);
        placeWidgets();
    }

private:
    int margin() const { return 2; }
    int widgetHeight() const {
        int height = 0;
        for (const QComboBox* box : m_widgets)
            height = std::max(height, box->sizeHint().height());
        return height;
    }

    std::vector<QComboBox*> m_widgets;
};

/// Where the column boxes live: the preview's header.
ChoiceHeader* choiceHeader(QTableWidget* table) {
    return static_cast<ChoiceHeader*>(table->horizontalHeader());
}

} // namespace

std::size_t lineCount(std::string_view text) {
    const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // UTF-16 with its byte-order mark: the line ends are code units.
    if (text.size() >= 2 &&
        ((at(0) == 0xff && at(1) == 0xfe) || (at(0) == 0xfe && at(1) == 0xff))) {
        const bool little = at(0) == 0xff;
        std::size_t lines = 0;
        unsigned last = 0;
        for (std::size_t i = 2; i + 1 < text.size(); i += 2) {
            const unsigned unit = little ? at(i) | at(i + 1) << 8 : at(i) << 8 | at(i + 1);
            if (unit == '\n' ? last != '\r' : unit == '\r')
                ++lines;
            last = unit;
        }
        return lines + (text.size() > 3 && last != '\n' && last != '\r' ? 1 : 0);
    }
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    }
    return lines + (!text.empty() && text.back() != '\n' && text.back() != '\r' ? 1 : 0);
}

std::vector<ColumnChoice> ImportDialog::columnChoices() {
    return {Choices.begin(), Choices.end()};
}

ImportDialog::ImportDialog(QWidget* parent, std::string_view text,
                           const model::measured::ReadResult& guess, const QString& source)
    : QDialog(parent)
    , m_text(text)
    , m_lines(lineCount(text)) {
    setWindowTitle(tr("Einlesen anpassen"));

    // The guess as options: reading with them gives what the guess gave.
    m_options.fieldSeparator = guess.fieldSeparator;
    m_options.decimalComma = guess.decimalComma;
    if (guess.firstDataLine > 0)
        m_options.firstDataLine = guess.firstDataLine;
    m_options.columns = guess.columns;

    auto* layout = new QVBoxLayout(this);

    auto* intro = new QLabel(tr("So liest das Programm die Messwerte aus %1. Wählen Sie, wie die "
                                "Datei zu lesen ist; die Vorschau zeigt ihre ersten Zeilen.")
                                 .arg(ui::quoted(source)),
                             this);
    intro->setObjectName(QStringLiteral("intro"));
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_uncertainties = new QLabel(this);
    m_uncertainties->setObjectName(QStringLiteral("uncertainties"));
    m_uncertainties->setTextFormat(Qt::PlainText);
    m_uncertainties->setWordWrap(true);
    if (!guess.uncertainties.empty()) {
        QString reasons = tr("Beim Lesen war zu raten:");
        for (const model::measured::Message& reason : guess.uncertainties)
            reasons += QStringLiteral("\n• ") + messageText(reason);
        m_uncertainties->setText(reasons);
    } else {
        m_uncertainties->hide();
    }

    // The choices for the whole file on the left, beside them what the reader was unsure of.
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    auto* controls = new QFormLayout;
    controls->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    top->addLayout(controls);
    top->addSpacing(fontMetrics().averageCharWidth() * 3);
    top->addWidget(m_uncertainties, 1, Qt::AlignTop);
    const auto labelled = [this, controls](const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, this);
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(control);
        controls->addRow(label, control);
    };

    m_separator = new QComboBox(this);
    m_separator->setObjectName(QStringLiteral("separator"));
    m_separator->addItems({tr("Tabulator"), tr("Semikolon"), tr("Komma"), tr("Leerzeichen")});
    m_separator->setAccessibleName(tr("Trennzeichen"));
    m_separator->setCurrentIndex(
        int(std::find(Separators.begin(), Separators.end(), guess.fieldSeparator) -
            Separators.begin()));
    labelled(tr("&Trennzeichen:"), m_separator);

    m_decimal = new QComboBox(this);
    m_decimal->setObjectName(QStringLiteral("decimalMark"));
    m_decimal->addItems({tr("Komma"), tr("Punkt")});
    m_decimal->setAccessibleName(tr("Dezimalzeichen"));
    m_decimal->setCurrentIndex(guess.decimalComma ? 0 : 1);
    labelled(tr("&Dezimalzeichen:"), m_decimal);

    m_firstLine = new QSpinBox(this);
    m_firstLine->setObjectName(QStringLiteral("firstDataLine"));
    m_firstLine->setRange(1, int(std::clamp<std::size_t>(m_lines, 1, 1'000'000'000)));
    m_firstLine->setAccessibleName(tr("Daten ab Zeile"));
    m_firstLine->setValue(int(std::max<std::size_t>(
        guess.firstDataLine > 0 ? guess.firstDataLine : guess.headerLine + 1, 1)));
    labelled(tr("Daten ab &Zeile:"), m_firstLine);

    m_preview = new QTableWidget(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setAccessibleName(tr("Vorschau"));
    m_preview->setHorizontalHeader(new ChoiceHeader(m_preview));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setSelectionMode(QAbstractItemView::NoSelection);
    m_preview->setTabKeyNavigation(false);
    m_preview->setWordWrap(false);
    m_preview->setTextElideMode(Qt::ElideRight);
    m_preview->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_preview->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_preview->verticalHeader()->setMinimumSectionSize(1);
    m_preview->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_preview->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    layout->addWidget(m_preview, 1);

    m_resultLabel = new QLabel(this);
    m_resultLabel->setObjectName(QStringLiteral("result"));
    m_resultLabel->setTextFormat(Qt::PlainText);
    m_resultLabel->setWordWrap(true);
    m_resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_resultLabel);

    auto* buttons = new QDialogButtonBox(this);
    m_accept = buttons->addButton(tr("Übernehmen"), QDialogButtonBox::AcceptRole);
    m_accept->setObjectName(QStringLiteral("accept"));
    m_cancel = buttons->addButton(tr("Abbrechen"), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_accept->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_separator, &QComboBox::currentIndexChanged, this, &ImportDialog::separatorChosen);
    connect(m_decimal, &QComboBox::currentIndexChanged, this, &ImportDialog::decimalChosen);
    connect(m_firstLine, &QSpinBox::valueChanged, this, &ImportDialog::firstLineChosen);

    reread();
}

QComboBox* ImportDialog::columnBox(int column) const {
    if (column < 0 || std::size_t(column) >= m_columnBoxes.size())
        return nullptr;
    return m_columnBoxes[std::size_t(column)];
}

void ImportDialog::separatorChosen() {
    if (m_updating)
        return;
    const int index = m_separator->currentIndex();
    if (index < 0)
        return;
    m_options.fieldSeparator = Separators[std::size_t(index)];
    // Other fields are other columns: their readings are guessed anew.
    m_options.columns.clear();
    reread();
}

void ImportDialog::decimalChosen() {
    if (m_updating)
        return;
    m_options.decimalComma = m_decimal->currentIndex() == 0;
    reread();
}

void ImportDialog::firstLineChosen() {
    if (m_updating)
        return;
    m_options.firstDataLine = std::size_t(m_firstLine->value());
    reread();
}

void ImportDialog::columnChosen(int column) {
    if (m_updating)
        return;
    // From the first choice on, every column is read as its box says.
    if (m_options.columns.size() < m_columnBoxes.size()) {
        for (std::size_t i = m_options.columns.size(); i < m_columnBoxes.size(); ++i)
            m_options.columns.push_back(Choices[std::size_t(m_columnBoxes[i]->currentIndex())]);
    }
    const ColumnChoice& entry =
        Choices[std::size_t(m_columnBoxes[std::size_t(column)]->currentIndex())];
    ColumnChoice& choice = m_options.columns[std::size_t(column)];
    choice.role = entry.role;
    if (entry.role == ColumnRole::Time) {
        choice.timeUnit = entry.timeUnit;
        // Clock times and dates in the column are read as stamps, whatever the unit says.
        if (const std::optional<bool> stamps = holdsTimeStamps(std::size_t(column)))
            choice.timeStamps = *stamps;
    } else {
        choice.timeStamps = false;
    }
    if (entry.role == ColumnRole::Temperature)
        choice.temperatureUnit = entry.temperatureUnit;
    reread();
}

std::optional<bool> ImportDialog::holdsTimeStamps(std::size_t column) const {
    // A number never holds a colon; a clock time, m:ss or a date with its time always does.
    const std::size_t firstData = std::size_t(m_firstLine->value());
    for (std::size_t line = firstData; line <= m_rows.size(); ++line) {
        const std::vector<std::string>& fields = m_rows[line - 1];
        if (column < fields.size() && !fields[column].empty())
            return fields[column].find(':') != std::string::npos;
    }
    return std::nullopt;
}

void ImportDialog::reread() {
    {
        // A large file takes a moment to read.
        const bool large = m_text.size() > (std::size_t{1} << 20);
        if (large)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_result = model::measured::readMeasurements(m_text, m_options);
        m_rows = model::measured::previewRows(m_text, m_options, PreviewLines);
        if (large)
            QGuiApplication::restoreOverrideCursor();
    }
    // Until the first data row is chosen, the box shows where the reader found it.
    if (!m_options.firstDataLine && m_result.firstDataLine > 0) {
        m_updating = true;
        m_firstLine->setValue(int(
            std::min<std::size_t>(m_result.firstDataLine, std::size_t(m_firstLine->maximum()))));
        m_updating = false;
    }
    std::size_t columns = m_result.columns.size();
    for (const std::vector<std::string>& row : m_rows)
        columns = std::max(columns, row.size());
    columns = std::max(columns, m_options.columns.size());
    rebuildColumnBoxes(columns);
    showColumnChoices();
    fillPreview();
    showResult();
    alignColumns();
}

void ImportDialog::rebuildColumnBoxes(std::size_t count) {
    if (count == m_columnBoxes.size())
        return;
    QHeaderView* header = m_preview->horizontalHeader();
    // A box may be the sender of the choice that changed the columns: it goes when its signal
    // has returned.
    while (m_columnBoxes.size() > count) {
        m_columnBoxes.back()->hide();
        m_columnBoxes.back()->deleteLater();
        m_columnBoxes.pop_back();
    }
    while (m_columnBoxes.size() < count) {
        const int column = int(m_columnBoxes.size());
        auto* box = new QComboBox(header->viewport());
        box->setObjectName(QStringLiteral("column%1").arg(column + 1));
        for (std::size_t i = 0; i < Choices.size(); ++i)
            box->addItem(choiceText(i));
        box->setAccessibleName(tr("Spalte %1 einlesen als").arg(column + 1));
        box->setFont(font());
        box->installEventFilter(this);
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, column] { columnChosen(column); });
        m_columnBoxes.push_back(box);
    }
    choiceHeader(m_preview)->setWidgets(m_columnBoxes);

    // The keyboard goes through the choices above the table, the boxes from left to right.
    QWidget* previous = m_firstLine;
    for (QComboBox* box : m_columnBoxes) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, m_preview);
}

void ImportDialog::showColumnChoices() {
    m_updating = true;
    // Boxes the options say nothing of show how the reader read their columns.
    const std::vector<ColumnChoice>& shown =
        m_options.columns.empty() ? m_result.columns : m_options.columns;
    for (std::size_t i = 0; i < m_columnBoxes.size(); ++i)
        m_columnBoxes[i]->setCurrentIndex(i < shown.size() ? choiceIndex(shown[i]) : 0);
    m_updating = false;
}

void ImportDialog::fillPreview() {
    m_preview->setRowCount(int(m_rows.size()));
    m_preview->setColumnCount(int(m_columnBoxes.size()));
    QStringList headers;
    for (std::size_t i = 0; i < m_columnBoxes.size(); ++i)
        headers << tr("Spalte %1").arg(i + 1);
    m_preview->setHorizontalHeaderLabels(headers);
    QStringList lines;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        lines << QString::number(i + 1);
    m_preview->setVerticalHeaderLabels(lines);

    // The header and the lines before the data are not read as numbers: greyed.
    const std::size_t firstData =
        m_result.firstDataLine > 0 ? m_result.firstDataLine : std::size_t(m_firstLine->value());
    const QBrush grey = palette().brush(QPalette::Disabled, QPalette::Text);
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const bool skipped = row + 1 < firstData;
        for (std::size_t column = 0; column < m_columnBoxes.size(); ++column) {
            auto* item = new QTableWidgetItem(column < m_rows[row].size()
                                                  ? QString::fromStdString(m_rows[row][column])
                                                  : QString());
            if (skipped)
                item->setForeground(grey);
            if (row + 1 == m_result.headerLine) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            m_preview->setItem(int(row), int(column), item);
        }
    }
}

void ImportDialog::showResult() {
    if (!m_result.ok()) {
        m_resultLabel->setText(messageText(m_result.message));
        m_accept->setEnabled(false);
        return;
    }
    const std::size_t series = m_result.series.size();
    const QString seriesText = series == 1 ? tr("1 Messreihe") : tr("%1 Messreihen").arg(series);
    const QString rowsText =
        m_result.rows == 1 ? tr("1 Zeile") : tr("%1 Zeilen").arg(m_result.rows);
    m_resultLabel->setText(tr("%1 mit %2", "series with rows").arg(seriesText, rowsText));
    m_accept->setEnabled(true);
}

void ImportDialog::alignColumns() {
    // Each column as wide as its box or its texts, but never wider than a long line of text.
    const QFontMetrics metrics(m_preview->font());
    const int widest = metrics.averageCharWidth() * 32;
    for (std::size_t i = 0; i < m_columnBoxes.size(); ++i) {
        int content = 0;
        for (int row = 0; row < m_preview->rowCount(); ++row) {
            if (const QTableWidgetItem* item = m_preview->item(row, int(i))) {
                // The item's font sets only what differs from the table's (bold).
                const QFont shown = item->font().resolve(m_preview->font());
                content = std::max(content, QFontMetrics(shown).horizontalAdvance(item->text()));
            }
        }
        content += 2 * metrics.averageCharWidth();
        const int box = m_columnBoxes[i]->sizeHint().width() + 4;
        m_preview->horizontalHeader()->resizeSection(int(i),
                                                     std::max(box, std::min(content, widest)));
    }
    m_preview->horizontalHeader()->updateGeometry();
    choiceHeader(m_preview)->placeWidgets();
}

void ImportDialog::showEvent(QShowEvent* event) {
    // The dialog's font may have been scaled since the columns were measured. Rows as high as
    // a line of text, so that many lines fit.
    m_preview->verticalHeader()->setDefaultSectionSize(m_preview->fontMetrics().height() + 6);
    alignColumns();
    // As large as the whole preview wants, as far as the screen has room: the preview scrolls.
    if (const QScreen* screen = this->screen()) {
        const int frame = 2 * m_preview->frameWidth();
        const int scrollBar = m_preview->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QSize whole(m_preview->verticalHeader()->sizeHint().width() +
                              m_preview->horizontalHeader()->length() + frame + scrollBar,
                          m_preview->horizontalHeader()->sizeHint().height() +
                              m_preview->verticalHeader()->length() + frame + scrollBar);
        const QSize grown = (whole - m_preview->sizeHint()).expandedTo(QSize(0, 0));
        // The screen less the window manager's frame: a title bar and a border about as wide as
        // the dialog's margin.
        const QSize available = screen->availableGeometry().size();
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        const int border = layout()->contentsMargins().left();
        const QSize room = available - QSize(2 * border, titleBar + 2 * border);
        resize((sizeHint() + grown).boundedTo(room));
    }
    QDialog::showEvent(event);
}

bool ImportDialog::eventFilter(QObject* watched, QEvent* event) {
    // A box reached by the keyboard is scrolled into view with its column.
    if (event->type() == QEvent::FocusIn) {
        const auto found = std::find(m_columnBoxes.begin(), m_columnBoxes.end(), watched);
        if (found != m_columnBoxes.end() && m_preview->rowCount() > 0) {
            const int column = int(found - m_columnBoxes.begin());
            const int row = std::max(0, m_preview->rowAt(0));
            m_preview->scrollTo(m_preview->model()->index(row, column));
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<model::measured::ReadOptions>
showImportDialog(QWidget* parent, std::string_view text, const model::measured::ReadResult& guess,
                 const QString& source) {
    ImportDialog dialog(parent, text, guess, source);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.options();
}

} // namespace ui::measured
