#include "ui/view/viewsettings.h"

#include "ui/view/settingsfile.h"

#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace ui::view::viewsettings {

ViewState load(const QString& path) {
    const view::settingsfile::Values values = view::settingsfile::read(path);
    ViewState state;
    state.zoomPercent = values.zoomPercent.value_or(state.zoomPercent);
    state.fullScreen = values.fullScreen.value_or(state.fullScreen);
    return state;
}

void save(const QString& path, const ViewState& state) {
    view::settingsfile::Values values;
    values.zoomPercent = state.zoomPercent;
    values.fullScreen = state.fullScreen;
    view::settingsfile::store(path, values);
}

ViewState load(const QSettings& settings) {
    return load(settings.fileName());
}

void save(QSettings& settings, const ViewState& state) {
    save(settings.fileName(), state);
}

void showRemembered(RememberedView& window) {
    const QString file = view::settingsfile::userFile();
    const ViewState state = load(file);
    QWidget& widget = window.viewWindow();
    // The zoom as large as fits the screen the window starts on; the size it is restored to from
    // maximised within that screen too.
    window.setZoomPercent(state.zoomPercent);
    if (const QScreen* screen = widget.screen())
        widget.resize(widget.size().boundedTo(screen->availableGeometry().size()));
    // Full screen is presentation mode.
    if (state.fullScreen)
        window.setPresentation(true);
    else
        widget.showMaximized();

    window.onViewChanged([&window, file] {
        save(file, {window.zoomPercent(), window.isPresentation()});
    });
}

} // namespace ui::view::viewsettings
