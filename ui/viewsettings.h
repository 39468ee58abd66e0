// The view the window was left in, remembered for the next start: the zoom and full screen
// (presentation mode).
#pragma once

class QSettings;
class TForm1;

namespace viewsettings {

struct ViewState {
    int zoomPercent = 100;
    bool fullScreen = false;
};

/// The remembered view; a missing, unreadable or nonsensical entry gives the default.
ViewState load(const QSettings& settings);
void save(QSettings& settings, const ViewState& state);

/// Shows the window in the remembered view and remembers every change of it from then on, in
/// the user's settings file of the application.
void showRemembered(TForm1& window);

} // namespace viewsettings
