#include "ui/chartcommands/chartcommands.h"

#include "model/exportnames.h"

#include "ui/numberformat.h"
#include "ui/plainmessage.h"
#include "ui/quoted.h"

#include "ui/chartcommands/chartdocuments.h"
#include "ui/chartcommands/printsvg.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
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

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string>
#include <string_view>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace ui::chartcommands {

namespace {

/// The file suffix of a format, without the dot: the model's extension in the order of Format.
std::string_view suffixOf(ChartCommands::Format format) {
    static_assert(model::ExportExtensions.size() == 4 && int(ChartCommands::Format::Csv) == 3);
    return model::ExportExtensions[std::size_t(format)];
}

/// One file type of the save dialog: the CSV table comes in both spellings.
struct FileType {
    ChartCommands::Format format;
    const model::CsvSpelling* spelling;
    QString filter; ///< name filter of the save dialog
};

/// The name filter of a CSV spelling: its name in the language of the moment and the pattern.
QString csvFilter(const model::CsvSpelling& spelling) {
    return QCoreApplication::translate(model::CsvSpellingContext,
                                       std::string(spelling.name).c_str()) +
           QStringLiteral(" (*.csv)");
}

/// The save dialog's file types, named in the language of the moment.
std::array<FileType, 5> fileTypes() {
    return {{
        {ChartCommands::Format::Png, nullptr,
         QCoreApplication::translate("ui::chartcommands::ChartCommands", "PNG-Bild (*.png)")},
        {ChartCommands::Format::Pdf, nullptr,
         QCoreApplication::translate("ui::chartcommands::ChartCommands", "PDF-Dokument (*.pdf)")},
        {ChartCommands::Format::Svg, nullptr,
         QCoreApplication::translate("ui::chartcommands::ChartCommands",
                                     "SVG-Vektorgrafik (*.svg)")},
        {ChartCommands::Format::Csv, &model::CsvSpellings[0], csvFilter(model::CsvSpellings[0])},
        {ChartCommands::Format::Csv, &model::CsvSpellings[1], csvFilter(model::CsvSpellings[1])},
    }};
}

/// The CSV spelling a choice stands for: its own, or the one the locale preselects.
const model::CsvSpelling& spellingOf(const model::CsvSpelling* chosen) {
    const model::CsvSpelling wanted =
        chosen ? *chosen : model::preselectedCsvSpelling(decimalSeparatorText());
    for (const model::CsvSpelling& spelling : model::CsvSpellings) {
        if (spelling == wanted)
            return spelling;
    }
    return chosen ? *chosen : model::CsvSpellings.back();
}

/// The save dialog's file type for a format and spelling.
FileType fileTypeOf(ChartCommands::Format format, const model::CsvSpelling* spelling) {
    const model::CsvSpelling* csv =
        format == ChartCommands::Format::Csv ? &spellingOf(spelling) : nullptr;
    const std::array<FileType, 5> types = fileTypes();
    for (const FileType& type : types) {
        if (type.format == format && type.spelling == csv)
            return type;
    }
    return types.front();
}

/// The name the save dialog proposes for today and these positions, its words in the language of
/// the moment: the catalogue's translations of the model's words (model::FileNameWords).
QString proposedFileName(const QDate& today, const model::SliderPositions& positions) {
    const auto translated = [](const char* context, const model::CatalogueText& text) {
        return QCoreApplication::translate(context, text.source, text.disambiguation).toStdString();
    };
    const std::string milk =
        QCoreApplication::translate(model::WordingContext, model::MilkTempScale.settingsWord)
            .toStdString();
    const std::string percent =
        translated(model::SpokenUnitContext, model::MilkFractionScale.spokenUnit);
    const std::string onePercent =
        translated(model::SpokenUnitContext, model::MilkFractionScale.spokenUnitSingular);
    return QString::fromStdString(model::defaultFileName(today.year(), today.month(), today.day(),
                                                         positions, {milk, percent, onePercent}));
}

/// An action with its shortcut; its texts come from ChartCommands::nameActions().
QAction* makeAction(QObject* owner, const QKeySequence& shortcut) {
    auto* action = new QAction(owner);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    return action;
}

void nameAction(QAction* action, const QString& text, const QString& tip) {
    action->setText(text);
    action->setToolTip(tip);
    action->setStatusTip(tip);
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

// The reasons below are the program's own. The system's words (QFileDevice::errorString()) are
// English in the C locale the program runs in; a German message does not mix them in, and an
// English one says the same as the German.

/// The path is longer than the system takes, as a whole (PATH_MAX bytes with its final zero) or in
/// one of its names (NAME_MAX bytes).
bool tooLongForTheSystem(const QString& absolutePath) {
    const QByteArray bytes = QFile::encodeName(absolutePath);
    if (bytes.size() >= PATH_MAX)
        return true;
    const QList<QByteArray> names = bytes.split('/');
    return std::any_of(names.begin(), names.end(),
                       [](const QByteArray& name) { return name.size() > NAME_MAX; });
}

/// Why the file could not be created, as far as the file system tells.
QString openFailure(const QString& path) {
    const QFileInfo target(path);
    QString reason;
    if (target.isDir()) {
        reason =
            QCoreApplication::translate("ui::chartcommands::ChartCommands", "%1 ist ein Ordner.")
                .arg(quotedPath(path));
    } else {
        // The nearest part of the path that exists.
        QString missing;
        QFileInfo folder(target.absolutePath());
        while (!folder.exists() && !folder.isRoot()) {
            missing = folder.absoluteFilePath();
            folder = QFileInfo(folder.absolutePath());
        }
        if (!folder.isDir()) {
            reason = QCoreApplication::translate("ui::chartcommands::ChartCommands",
                                                 "%1 ist kein Ordner.")
                         .arg(quotedPath(folder.absoluteFilePath()));
        } else if (!missing.isEmpty()) {
            reason = QCoreApplication::translate("ui::chartcommands::ChartCommands",
                                                 "Der Ordner %1 existiert nicht.")
                         .arg(quotedPath(missing));
        } else if (target.exists() && !mayWrite(path)) {
            reason = QCoreApplication::translate("ui::chartcommands::ChartCommands",
                                                 "Die Datei ist schreibgeschützt.");
        } else if (!mayWrite(folder.absoluteFilePath())) {
            reason = QCoreApplication::translate("ui::chartcommands::ChartCommands",
                                                 "Keine Berechtigung, im Ordner %1 zu schreiben.")
                         .arg(quotedPath(folder.absoluteFilePath()));
        } else {
            reason = QCoreApplication::translate("ui::chartcommands::ChartCommands",
                                                 "Die Datei konnte nicht angelegt werden.");
        }
    }
    return reason;
}

/// Why writing the file failed after it was created.
QString writeFailure(QFileDevice::FileError error) {
    QString reason;
    switch (error) {
    case QFileDevice::NoError:
        return QCoreApplication::translate("ui::chartcommands::ChartCommands",
                                           "Die Datei wurde nicht vollständig geschrieben.");
    case QFileDevice::ResourceError:
        reason = QCoreApplication::translate("ui::chartcommands::ChartCommands",
                                             "Auf dem Datenträger ist nicht genug Platz.");
        break;
    case QFileDevice::RenameError:
        reason =
            QCoreApplication::translate("ui::chartcommands::ChartCommands",
                                        "Die neue Datei konnte die vorhandene nicht ersetzen.");
        break;
    default:
        reason = QCoreApplication::translate("ui::chartcommands::ChartCommands",
                                             "Beim Schreiben ist ein Fehler aufgetreten.");
        break;
    }
    return reason;
}

} // namespace

ChartCommands::ChartCommands(QWidget* parent, PositionsSource positions)
    : QObject(parent)
    , m_parent(parent)
    , m_positions(std::move(positions))
    , m_copyChart(makeAction(this, QKeySequence(QKeySequence::Copy)))
    , m_copyValues(makeAction(this, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)))
    , m_saveAs(makeAction(this, QKeySequence(QKeySequence::Save)))
    , m_print(makeAction(this, QKeySequence(QKeySequence::Print))) {
    nameActions();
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

void ChartCommands::nameActions() {
    nameAction(m_copyChart, tr("Diagramm kopieren"),
               tr("Das Diagramm als Bild in die Zwischenablage kopieren"));
    nameAction(m_copyValues, tr("Werte kopieren"),
               tr("Die Werte von 0 bis 40 Minuten als Tabelle in die Zwischenablage kopieren"));
    nameAction(m_saveAs, tr("Speichern unter …"),
               tr("Das Diagramm als PNG, PDF oder SVG oder die Werte als CSV-Tabelle speichern"));
    nameAction(m_print, tr("Drucken …"), tr("Das Diagramm mit seinen Werten drucken"));
}

bool ChartCommands::event(QEvent* event) {
    // The window hands a change of language on to its children, these commands among them.
    if (event->type() == QEvent::LanguageChange)
        nameActions();
    return QObject::event(event);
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
    if (m_wording)
        snapshot.words = &m_wording();
    if (m_patterned)
        snapshot.style = chartcommands::documentStyle();
    return snapshot;
}

void ChartCommands::copyChart() {
    QGuiApplication::clipboard()->setMimeData(chartcommands::chartMimeData(snapshot()));
}

void ChartCommands::copyValues() {
    QGuiApplication::clipboard()->setText(chartcommands::valuesText(snapshot()));
}

QString ChartCommands::suffix(Format format) {
    const std::string_view suffix = suffixOf(format);
    return QString::fromLatin1(suffix.data(), qsizetype(suffix.size()));
}

ChartCommands::SaveChoice ChartCommands::resolveSaveChoice(const SaveChoice& choice) {
    if (choice.fileName.isEmpty())
        return choice;
    const model::SaveName name =
        model::saveName(choice.fileName.toStdString(), suffixOf(choice.filter));
    SaveChoice resolved{QString::fromStdString(name.fileName), choice.filter, choice.spelling};
    for (const Format format : {Format::Png, Format::Pdf, Format::Svg, Format::Csv}) {
        if (name.extension == suffixOf(format))
            resolved.filter = format;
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
        reason = tr("Das Dokument konnte nicht erzeugt werden.");
    // The file system answers such a path as if nothing were there, or fails only at the rename.
    if (reason.isEmpty() && tooLongForTheSystem(QFileInfo(path).absoluteFilePath()))
        reason = tr("Der Pfad ist länger, als das Dateisystem zulässt.");
    if (reason.isEmpty()) {
        QSaveFile file(path);
        // Unbuffered, so that every write reaches the file system at once and reports its error.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            reason = openFailure(path);
        } else if (!writeAll(file, document)) {
            reason = writeFailure(file.error());
            file.cancelWriting();
        } else if (!file.commit()) {
            reason = writeFailure(file.error());
        }
    }
    if (reason.isEmpty())
        return true;

    QString message = tr("Die Datei %1 konnte nicht gespeichert werden.\n\nGrund: %2")
                          .arg(quotedPath(path), reason);
    if (existed)
        message +=
            QStringLiteral("\n\n") + tr("Die vorhandene Datei dieses Namens ist unverändert.");
    reportError(tr("Speichern fehlgeschlagen"), message);
    return false;
}

ChartCommands::SaveChoice ChartCommands::askForFile() {
    if (m_saveDialog)
        return m_saveDialog();

    QFileDialog dialog(m_parent, tr("Diagramm oder Werte speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const std::array<FileType, 5> types = fileTypes();
    QStringList filters;
    for (const FileType& type : types)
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
    dialog.selectFile(proposedFileName(today, m_positions()));

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    SaveChoice choice{dialog.selectedFiles().constFirst(), m_lastFormat, m_lastSpelling};
    for (const FileType& type : types) {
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
        tr("Die Datei %1 gibt es schon.\n\nSoll sie ersetzt werden?").arg(quotedPath(path));
    return ui::plainMessage(m_parent, QMessageBox::Question, tr("Datei ersetzen?"), question,
                            QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No) == QMessageBox::Yes;
}

void ChartCommands::print() {
    QString failure;
    if (const auto* printSvg = chartcommands::printSvg(&failure))
        failure = printSvg->print(m_parent, m_printDialog, [this] { return snapshot(); });
    if (!failure.isEmpty())
        reportError(tr("Drucken fehlgeschlagen"), failure);
}

void ChartCommands::reportError(const QString& title, const QString& message) {
    if (m_errorReport) {
        m_errorReport(title, message);
        return;
    }
    ui::plainMessage(m_parent, QMessageBox::Warning, title, message);
}

} // namespace ui::chartcommands
