#include "ui/viewsettings.h"

#include "ui/Unit1.h"
#include "ui/settingsfile.h"

#include <QScreen>
#include <QSettings>

namespace viewsettings {

ViewState load(const QString& path) {
    const settingsfile::Values values = settingsfile::read(path);
    ViewState state;
    state.zoomPercent = values.zoomPercent.value_or(state.zoomPercent);
    state.fullScreen = values.fullScreen.value_or(state.fullScreen);
    return state;
}

void save(const QString& path, const ViewState& state) {
    settingsfile::Values values;
    values.zoomPercent = state.zoomPercent;
    values.fullScreen = state.fullScreen;
    settingsfile::store(path, values);
}

ViewState load(const QSettings& settings) {
    return load(settings.fileName());
}

void save(QSettings& settings, const ViewState& state) {
    save(settings.fileName(), state);
}

void showRemembered(TForm1& window) {
    const QString file = settingsfile::userFile();
    const ViewState state = load(file);
    // The zoom as large as fits the screen the window starts on; the size it is restored to from
    // maximised within that screen too.
    window.setZoomPercent(state.zoomPercent);
    if (const QScreen* screen = window.screen())
        window.resize(window.size().boundedTo(screen->availableGeometry().size()));
    // Full screen is presentation mode.
    if (state.fullScreen)
        window.setPresenting(true);
    else
        window.showMaximized();

    const auto remember = [&window, file] {
        save(file, {window.zoomPercent(), window.isPresenting()});
    };
    QObject::connect(&window, &TForm1::zoomPercentChanged, &window, remember);
    QObject::connect(&window, &TForm1::presentingChanged, &window, remember);
}

} // namespace viewsettings
