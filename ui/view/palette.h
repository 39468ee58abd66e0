// The window's own colours: Qt's light palette with the layout's window colour, pinned so that no
// desktop theme (dark, high contrast, a GTK theme's class palettes) changes them.
#pragma once

#include <QObject>
#include <QPalette>

class QWidget;

namespace ui::view::palette {

/// Qt's own light palette, the one the window is laid out with, built here so that no desktop
/// theme can change it.
QPalette lightPalette();

/// The sliders' thumbs where the view is enlarged (above 100 %, presentation mode): dark on the
/// light track, 8 : 1 against it, and darker still while hovered or dragged.
inline const QColor StrongThumb{60, 60, 60};
inline const QColor StrongThumbActive{30, 30, 30};
/// The line around a strong thumb, against the track.
inline const QColor StrongThumbOutline{20, 20, 20};

/// A complete palette, every role set, so that no role falls back to the desktop's palette: the
/// light palette with the window colour of layout.
QPalette pinnedPalette(const QPalette& layout);

/// Controls that the style sheet polishes with the desktop's palette for their class (a desktop
/// theme gives buttons, scroll bars and line edits palettes of their own): they carry the
/// window's palette themselves.
bool carriesOwnPalette(const QWidget* widget);

/// Gives window the pinned palette and keeps it on every control that carries its own: polishing
/// hands such a control its class palette again, and this filter puts the pinned one back.
class PalettePin : public QObject {
    Q_OBJECT

public:
    explicit PalettePin(QWidget* window);

    const QPalette& pinned() const { return m_pinned; }

    /// Gives control the pinned palette, if it carries its own, and watches its polishing.
    void pin(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPalette m_pinned;
};

} // namespace ui::view::palette
