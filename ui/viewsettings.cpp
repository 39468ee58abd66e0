#include "ui/viewsettings.h"

#include "ui/Unit1.h"
#include "ui/zoom.h"

#include <QScreen>
#include <QSettings>

namespace viewsettings {

namespace {

const QString ZoomKey = QStringLiteral("view/zoomPercent");
const QString FullScreenKey = QStringLiteral("view/fullScreen");

} // namespace

ViewState load(const QSettings& settings) {
    ViewState state;
    if (settings.status() != QSettings::NoError)
        return state;
    bool ok = false;
    const int zoom = settings.value(ZoomKey, state.zoomPercent).toInt(&ok);
    if (ok && zoom::isStep(zoom))
        state.zoomPercent = zoom;
    const QVariant fullScreen = settings.value(FullScreenKey, false);
    if (fullScreen.canConvert<bool>())
        state.fullScreen = fullScreen.toBool();
    return state;
}

void save(QSettings& settings, const ViewState& state) {
    settings.setValue(ZoomKey, state.zoomPercent);
    settings.setValue(FullScreenKey, state.fullScreen);
    settings.sync();
}

void showRemembered(TForm1& window) {
    const ViewState state = load(QSettings());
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

    const auto remember = [&window] {
        QSettings settings;
        save(settings, {window.zoomPercent(), window.isPresenting()});
    };
    QObject::connect(&window, &TForm1::zoomPercentChanged, &window, remember);
    QObject::connect(&window, &TForm1::presentingChanged, &window, remember);
}

} // namespace viewsettings
