// Brauntrunk: does coffee end up cooler with the milk poured in at once or later?
#include "data/appicon.h"
#include "ui/Unit1.h"
#include "ui/language/language.h"
#include "ui/live/livecommands.h"
#include "ui/measured/measuredcommands.h"
#include "ui/programname.h"
#include "ui/view/viewsettings.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <optional>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(brauntrunkIcon());
    // Lets a Wayland desktop match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.brauntrunk.Brauntrunk"));
    // The remembered zoom and language live in the user's settings:
    // ~/.config/Brauntrunk/Brauntrunk.conf.
    QCoreApplication::setOrganizationName(ui::ProgramName);
    QCoreApplication::setApplicationName(ui::ProgramName);
    // German, with Qt's dialogs and key names in German too, unless English was chosen with
    // --language en or remembered from the language menu.
    ui::language::install(app, ui::language::chosen(QCoreApplication::arguments()));

    TForm1 window;
    // Smoke tests and the start-up benchmark: end the program once the first chart is composed.
    if (qEnvironmentVariableIsSet("BRAUNTRUNK_QUIT_AFTER_FIRST_CHART")) {
        QObject::connect(
            &window, &TForm1::diagramDrawn, &app,
            [] {
                std::puts("Brauntrunk: chart drawn");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::SingleShotConnection);
    }
    ui::view::viewsettings::showRemembered(window);
    // Ask for the keyboard focus ourselves too: without a window manager (a kiosk, a bare X
    // server) nobody else would, and the first activation is what draws the chart.
    window.activateWindow();
    // A file of measurements named on the command line (or opened from the launcher) is loaded
    // once the window is up, so that a message about it appears over the window.
    if (const QString file = ui::measured::measurementFileArgument(QCoreApplication::arguments());
        !file.isEmpty()) {
        QTimer::singleShot(0, &window, [&window, file] {
            window.measuredCommands()->openFile(file,
                                                ui::measured::MeasuredCommands::Ask::WhenUnsure);
        });
    }
    // A recording that a killed program left behind is offered back once the window is up.
    QTimer::singleShot(0, &window, [&window] { window.liveCommands()->offerUnfinished(); });
    // A source named with --live (a launcher set up for the class's device) is recorded from at
    // once; one that cannot be opened is reported as in the dialog, and the program goes on.
    if (const std::optional<ui::live::LiveChoice> live =
            ui::live::liveArgument(QCoreApplication::arguments())) {
        QTimer::singleShot(0, &window,
                           [&window, choice = *live] { window.liveCommands()->start(choice); });
    }
    return QApplication::exec();
}
