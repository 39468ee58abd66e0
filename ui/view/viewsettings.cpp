#include "ui/view/viewsettings.h"

#include "ui/view/settingsfile.h"
#include "ui/view/zoom.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <utility>

namespace ui::view::viewsettings {

namespace {

/// The room the content may take on the screen the window starts on: its available area less
/// the window's frame, as far as that is known before the window is shown. Empty without a
/// screen.
QSize startingRoom(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return {};
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    return screen->availableGeometry().size() - frame.expandedTo(QSize(0, 0));
}

/// Tells in the window's title that the view was made smaller than asked for at the start, so
/// that the window fits on the screen; the title keeps saying so in either language until the
/// view changes.
class FitNotice : public QObject {
public:
    FitNotice(QWidget& window, int percent)
        : QObject(&window)
        , m_window(window)
        , m_percent(percent)
        , m_title(window.windowTitle()) {
        m_window.installEventFilter(this);
        showNotice();
    }

    /// The title as it was before; the notice ends.
    void end() {
        m_window.removeEventFilter(this);
        if (m_window.windowTitle() == noticed())
            m_window.setWindowTitle(m_title);
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_window)
            return false;
        if (event->type() == QEvent::LanguageChange) {
            // The notice in the new language; the window may name itself anew after this.
            m_notice.clear();
            showNotice();
        } else if (event->type() == QEvent::WindowTitleChange &&
                   m_window.windowTitle() != noticed()) {
            // The window named itself anew (a new language): the notice after that name.
            m_title = m_window.windowTitle();
            showNotice();
        }
        return false;
    }

private:
    QString noticed() const { return m_title + QStringLiteral(" \u2013 ") + m_notice; }
    void showNotice() {
        if (m_notice.isEmpty())
            m_notice = QCoreApplication::translate(
                           "ui::view::viewsettings",
                           "Ansicht auf %1 % verkleinert, damit das Fenster auf den Bildschirm "
                           "passt")
                           .arg(m_percent);
        m_window.setWindowTitle(noticed());
    }

    QWidget& m_window;
    int m_percent;
    QString m_title;
    QString m_notice;
};

} // namespace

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
    // maximised within that screen too. Where not even 100 % fits (800 × 600), a smaller step,
    // and the title says so; the remembered zoom stays for a larger screen.
    const QSize room = startingRoom(widget);
    const int starting = view::zoom::startingStep(state.zoomPercent, room);
    window.setZoomPercent(starting);
    QPointer<FitNotice> notice;
    if (starting < view::zoom::fittingStep(state.zoomPercent, room))
        notice = new FitNotice(widget, window.zoomPercent());
    if (const QScreen* screen = widget.screen())
        widget.resize(widget.size().boundedTo(screen->availableGeometry().size()));
    // Full screen is presentation mode.
    if (state.fullScreen)
        window.setPresentation(true);
    else
        widget.showMaximized();

    window.onViewChanged([&window, file, notice]() mutable {
        // A zoom or presentation mode chosen: the notice of the start has had its day.
        if (notice)
            std::exchange(notice, nullptr)->end();
        save(file, {window.zoomPercent(), window.isPresentation()});
    });
}

} // namespace ui::view::viewsettings
