// The view the window was left in, remembered for the next start: the zoom and full screen
// (presentation mode), in the user's settings file (ui/view/settingsfile.h).
#pragma once

#include <QString>

#include <functional>

class QSettings;
class QWidget;

namespace ui::view::viewsettings {

struct ViewState {
    int zoomPercent = 100;
    bool fullScreen = false;
};

/// The view remembered in the settings file at path; a missing, unreadable or nonsensical entry
/// gives the default, and so does a file the program never reads (settingsfile::read).
ViewState load(const QString& path);
/// Remembers state in the settings file at path, where the program may write one
/// (settingsfile::store).
void save(const QString& path, const ViewState& state);

/// The same for the file settings was opened on; the file is read and written as above, never
/// through settings.
ViewState load(const QSettings& settings);
void save(QSettings& settings, const ViewState& state);

/// What the remembered view needs of a window: its zoom and presentation mode (full screen), and
/// word of each change of either.
class RememberedView {
public:
    /// The window shown, sized to its screen and maximised.
    virtual QWidget& viewWindow() = 0;
    virtual int zoomPercent() const = 0;
    virtual void setZoomPercent(int percent) = 0;
    virtual bool isPresentation() const = 0;
    virtual void setPresentation(bool on) = 0;
    /// Calls changed after each change of the zoom or of presentation mode, as long as the
    /// window lives.
    virtual void onViewChanged(std::function<void()> changed) = 0;

protected:
    ~RememberedView() = default;
};

/// Shows the window in the remembered view and remembers every change of it from then on, in
/// the user's settings file of the application.
void showRemembered(RememberedView& window);

} // namespace ui::view::viewsettings
