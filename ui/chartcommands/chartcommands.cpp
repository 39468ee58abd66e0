#include "ui/chartcommands/chartcommands.h"

#include "model/exportnames.h"

#include "ui/numberformat.h"

#include "ui/chartcommands/chartdocuments.h"
#include "ui/chartcommands/printsvg.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>

#include <array>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace ui {

namespace {

struct FormatInfo {
    ChartCommands::Format format;
    const char* suffix;
};

const std::array<FormatInfo, 4> Formats{{
    {ChartCommands::Format::Png, "png"},
    {ChartCommands::Format::Pdf, "pdf"},
    {ChartCommands::Format::Svg, "svg"},
    {ChartCommands::Format::Csv, "csv"},
}};

const FormatInfo& infoOf(ChartCommands::Format format) {
    for (const FormatInfo& info : Formats) {
        if (info.format == format)
            return info;
    }
    return Formats.front();
}

/// One file type of the save dialog: the CSV table comes in both spellings.
struct FileType {
    ChartCommands::Format format;
    const model::CsvSpelling* spelling;
    QString filter; ///< name filter of the save dialog
};

const std::array<FileType, 5>& fileTypes() {
    static const std::array<FileType, 5> types{{
        {ChartCommands::Format::Png, nullptr, QStringLiteral("PNG-Bild (*.png)")},
        {ChartCommands::Format::Pdf, nullptr, QStringLiteral("PDF-Dokument (*.pdf)")},
        {ChartCommands::Format::Svg, nullptr, QStringLiteral("SVG-Vektorgrafik (*.svg)")},
        {ChartCommands::Format::Csv, &model::SemicolonDecimalComma,
         QString::fromUtf8(model::SemicolonDecimalComma.name) + QStringLiteral(" (*.csv)")},
        {ChartCommands::Format::Csv, &model::CommaDecimalPoint,
         QString::fromUtf8(model::CommaDecimalPoint.name) + QStringLiteral(" (*.csv)")},
    }};
    return types;
}

/// The CSV spelling a choice stands for: its own, or the one the locale preselects.
const model::CsvSpelling& spellingOf(const model::CsvSpelling* chosen) {
    static const std::array<const model::CsvSpelling*, 2> spellings{&model::SemicolonDecimalComma,
                                                                    &model::CommaDecimalPoint};
    if (chosen)
        return *chosen;
    const model::CsvSpelling preselected = model::preselectedCsvSpelling(decimalSeparatorText());
    for (const model::CsvSpelling* spelling : spellings) {
        if (spelling->fieldSeparator == preselected.fieldSeparator)
            return *spelling;
    }
    return model::CommaDecimalPoint;
}

/// The save dialog's file type for a format and spelling.
const FileType& fileTypeOf(ChartCommands::Format format, const model::CsvSpelling* spelling) {
    const model::CsvSpelling* csv =
        format == ChartCommands::Format::Csv ? &spellingOf(spelling) : nullptr;
    for (const FileType& type : fileTypes()) {
        if (type.format == format && type.spelling == csv)
            return type;
    }
    return fileTypes().front();
}

QAction* makeAction(QObject* owner, const QString& text, const QKeySequence& shortcut,
                    const QString& tip) {
    auto* action = new QAction(text, owner);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    action->setToolTip(tip);
    action->setStatusTip(tip);
    return action;
}

/// Writes all of bytes. A short write is followed by another, so that a file that fails part-way
/// (a full disk, a size limit) reports its error instead of ending short without one.
bool writeAll(QSaveFile& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

/// Whether this process may write to path, judged with its effective user id.
bool mayWrite(const QString& path) {
#ifdef Q_OS_UNIX
    return faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
#else
    return QFileInfo(path).isWritable();
#endif
}

QString quoted(const QString& path) {
    return QStringLiteral("\u201e%1\u201c").arg(QDir::toNativeSeparators(path));
}

/// Adds the system's own words to a German reason.
///
/// The system's own words are English (they come from the C library's messages in the C locale
/// the program runs in), so a German message names the reason in German only.
QString withSystemReason(const QString& reason, const QString&) {
    return reason;
}

/// Why the file could not be created, in German as far as the file system tells, followed by
/// the system's reason.
QString openFailure(const QString& path, const QString& systemReason) {
    const QFileInfo target(path);
    QString reason;
    if (target.isDir()) {
        reason = QStringLiteral("%1 ist ein Ordner.").arg(quoted(path));
    } else {
        // The nearest part of the path that exists.
        QString missing;
        QFileInfo folder(target.absolutePath());
        while (!folder.exists() && !folder.isRoot()) {
            missing = folder.absoluteFilePath();
            folder = QFileInfo(folder.absolutePath());
        }
        if (!folder.isDir()) {
            reason = QStringLiteral("%1 ist kein Ordner.").arg(quoted(folder.absoluteFilePath()));
        } else if (!missing.isEmpty()) {
            reason = QStringLiteral("Der Ordner %1 existiert nicht.").arg(quoted(missing));
        } else if (target.exists() && !mayWrite(path)) {
            reason = QStringLiteral("Die Datei ist schreibgesch\u00fctzt.");
        } else if (!mayWrite(folder.absoluteFilePath())) {
            reason = QStringLiteral("Keine Berechtigung, im Ordner %1 zu schreiben.")
                         .arg(quoted(folder.absoluteFilePath()));
        } else {
            reason = QStringLiteral("Die Datei konnte nicht angelegt werden.");
        }
    }
    return withSystemReason(reason, systemReason);
}

/// Why writing the file failed after it was created.
QString writeFailure(QFileDevice::FileError error, const QString& systemReason) {
    QString reason;
    switch (error) {
    case QFileDevice::NoError:
        return QStringLiteral("Die Datei wurde nicht vollst\u00e4ndig geschrieben.");
    case QFileDevice::ResourceError:
        reason = QStringLiteral("Auf dem Datentr\u00e4ger ist nicht genug Platz.");
        break;
    case QFileDevice::RenameError:
        reason = QStringLiteral("Die neue Datei konnte die vorhandene nicht ersetzen.");
        break;
    default:
        reason = QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten.");
        break;
    }
    return withSystemReason(reason, systemReason);
}

} // namespace

ChartCommands::ChartCommands(QWidget* parent, PositionsSource positions)
    : QObject(parent)
    , m_parent(parent)
    , m_positions(std::move(positions))
    , m_copyChart(
          makeAction(this, QStringLiteral("Diagramm kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C),
                     QStringLiteral("Das Diagramm als Bild in die Zwischenablage kopieren")))
    , m_copyValues(makeAction(
          this, QStringLiteral("Werte kopieren"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
          QStringLiteral("Die Werte von 0 bis 40 Minuten als Tabelle in die Zwischenablage "
                         "kopieren")))
    , m_saveAs(makeAction(this, QStringLiteral("Speichern unter \u2026"),
                          QKeySequence(Qt::CTRL | Qt::Key_S),
                          QStringLiteral("Das Diagramm als PNG, PDF oder SVG oder die Werte als "
                                         "CSV-Tabelle speichern")))
    , m_print(makeAction(this, QStringLiteral("Drucken \u2026"), QKeySequence(Qt::CTRL | Qt::Key_P),
                         QStringLiteral("Das Diagramm mit seinen Werten drucken"))) {
    connect(m_copyChart, &QAction::triggered, this, &ChartCommands::copyChart);
    connect(m_copyValues, &QAction::triggered, this, &ChartCommands::copyValues);
    connect(m_saveAs, &QAction::triggered, this, &ChartCommands::saveAs);
    connect(m_print, &QAction::triggered, this, &ChartCommands::print);

    if (m_parent) {
        m_parent->addActions(actions());
        // A box without a selection would take Ctrl + C and copy nothing: let the key through to
        // "Diagramm kopieren" there. With a selection the box copies its text as usual.
        for (QLineEdit* box : m_parent->findChildren<QLineEdit*>())
            box->installEventFilter(this);
    }
}

QList<QAction*> ChartCommands::actions() const {
    return {m_copyChart, m_copyValues, m_saveAs, m_print};
}

bool ChartCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* box = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (box && !box->hasSelectedText() &&
            m_copyChart->shortcut().matches(QKeySequence(key->keyCombination())) ==
                QKeySequence::ExactMatch) {
            // Left unaccepted, the key goes on to the window's shortcuts.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

chartcommands::ChartSnapshot ChartCommands::snapshot() const {
    chartcommands::ChartSnapshot snapshot =
        chartcommands::snapshotOf(m_positions(), decimalSeparatorText());
    if (m_measured)
        snapshot.measured = m_measured();
    return snapshot;
}

void ChartCommands::copyChart() {
    QGuiApplication::clipboard()->setMimeData(chartcommands::chartMimeData(snapshot()));
}

void ChartCommands::copyValues() {
    QGuiApplication::clipboard()->setText(chartcommands::valuesText(snapshot()));
}

QString ChartCommands::suffix(Format format) {
    return QLatin1String(infoOf(format).suffix);
}

ChartCommands::SaveChoice ChartCommands::resolveSaveChoice(const SaveChoice& choice) {
    if (choice.fileName.isEmpty())
        return choice;
    const model::SaveName name =
        model::saveName(choice.fileName.toStdString(), infoOf(choice.filter).suffix);
    SaveChoice resolved{QString::fromStdString(name.fileName), choice.filter, choice.spelling};
    for (const FormatInfo& info : Formats) {
        if (name.extension == info.suffix)
            resolved.filter = info.format;
    }
    // A CSV name typed under a picture's type gets the spelling the locale preselects.
    if (resolved.filter != choice.filter)
        resolved.spelling = nullptr;
    return resolved;
}

bool ChartCommands::saveTo(const QString& path, Format format, const model::CsvSpelling* spelling) {
    const chartcommands::ChartSnapshot values = snapshot();
    QByteArray document;
    QString reason;
    switch (format) {
    case Format::Png:
        document = chartcommands::pngDocument(values);
        break;
    case Format::Pdf:
        document = chartcommands::pdfDocument(values);
        break;
    case Format::Svg:
        if (const auto* printSvg = chartcommands::printSvg(&reason))
            document = printSvg->svgDocument(values);
        break;
    case Format::Csv:
        document = chartcommands::csvDocument(values, spellingOf(spelling));
        break;
    }

    // The document goes into a new file beside the target, which replaces the target only once
    // it is complete: a failure at any point leaves an earlier file untouched.
    // (reason is set already when the SVG code could not be loaded.)
    const bool existed = QFileInfo(path).isFile();
    if (reason.isEmpty() && document.isEmpty())
        reason = QStringLiteral("Das Dokument konnte nicht erzeugt werden.");
    if (reason.isEmpty()) {
        QSaveFile file(path);
        // Unbuffered, so that every write reaches the file system at once and reports its error.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            reason = openFailure(path, file.errorString());
        } else if (!writeAll(file, document)) {
            reason = writeFailure(file.error(), file.errorString());
            file.cancelWriting();
        } else if (!file.commit()) {
            reason = writeFailure(file.error(), file.errorString());
        }
    }
    if (reason.isEmpty())
        return true;

    QString message =
        QStringLiteral("Die Datei \u201e%1\u201c konnte nicht gespeichert werden.\n\nGrund: %2")
            .arg(QDir::toNativeSeparators(path), reason);
    if (existed)
        message += QStringLiteral("\n\nDie vorhandene Datei dieses Namens ist unver\u00e4ndert.");
    reportError(QStringLiteral("Speichern fehlgeschlagen"), message);
    return false;
}

ChartCommands::SaveChoice ChartCommands::askForFile() {
    if (m_saveDialog)
        return m_saveDialog();

    QFileDialog dialog(m_parent, QStringLiteral("Diagramm oder Werte speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileType& type : fileTypes())
        filters << type.filter;
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(fileTypeOf(m_lastFormat, m_lastSpelling).filter);
    // Choosing a type after typing the name must not change the name: Qt's own dialog would
    // swap what it takes for the name's suffix ("Kaffee 16.12.2026" → "Kaffee 16.12.csv").
    // The type's suffix is added afterwards, by resolveSaveChoice().
    auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto typed = std::make_shared<QString>();
    if (nameEdit) {
        connect(nameEdit, &QLineEdit::textEdited, &dialog,
                [typed](const QString& text) { *typed = text; });
        connect(&dialog, &QFileDialog::filterSelected, &dialog, [nameEdit, typed] {
            if (!typed->isEmpty() && nameEdit->text() != *typed)
                nameEdit->setText(*typed);
        });
    }
    QString directory = m_lastDirectory;
    if (directory.isEmpty())
        directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!directory.isEmpty() && QFileInfo(directory).isDir())
        dialog.setDirectory(directory);
    const QDate today = QDate::currentDate();
    dialog.selectFile(QString::fromStdString(
        model::defaultFileName(today.year(), today.month(), today.day(), m_positions())));

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    SaveChoice choice{dialog.selectedFiles().constFirst(), m_lastFormat, m_lastSpelling};
    for (const FileType& type : fileTypes()) {
        if (dialog.selectedNameFilter() == type.filter) {
            choice.filter = type.format;
            choice.spelling = type.spelling;
        }
    }
    return choice;
}

void ChartCommands::saveAs() {
    const SaveChoice answer = askForFile();
    const SaveChoice choice = resolveSaveChoice(answer);
    if (choice.fileName.isEmpty())
        return;
    // The dialog asked before it let the user pick an existing file; a name the suffix was added
    // to afterwards is asked about here.
    if (choice.fileName != answer.fileName && QFileInfo::exists(choice.fileName) &&
        !mayReplace(choice.fileName))
        return;
    m_lastDirectory = QFileInfo(choice.fileName).absolutePath();
    m_lastFormat = choice.filter;
    m_lastSpelling = choice.spelling;
    saveTo(choice.fileName, choice.filter, choice.spelling);
}

bool ChartCommands::mayReplace(const QString& path) {
    if (m_replaceQuestion)
        return m_replaceQuestion(path);
    const QString question =
        QStringLiteral("Die Datei %1 gibt es schon.\n\nSoll sie ersetzt werden?").arg(quoted(path));
    return QMessageBox::question(m_parent, QStringLiteral("Datei ersetzen?"), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void ChartCommands::print() {
    QString failure;
    if (const auto* printSvg = chartcommands::printSvg(&failure))
        failure = printSvg->print(m_parent, m_printDialog, [this] { return snapshot(); });
    if (!failure.isEmpty())
        reportError(QStringLiteral("Drucken fehlgeschlagen"), failure);
}

void ChartCommands::reportError(const QString& title, const QString& message) {
    if (m_errorReport) {
        m_errorReport(title, message);
        return;
    }
    QMessageBox::warning(m_parent, title, message);
}

} // namespace ui
