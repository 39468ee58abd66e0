/*
 * Builds one fixed palette and keeps it on a window and its controls. The light palette supplies
 * the colours, the window's own palette only its window colour, and the merged result is stored
 * once in PalettePin. Controls handed to pin() are then watched, and the palette is set again when
 * they are polished.
 */
#include "ui/view/palette.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

namespace ui::view::palette {

QPalette lightPalette() {
    const QColor ground(239, 239, 239);
    const QColor mid = ground.darker(130);
    const QColor dark = ground.darker(150);
    const QColor shadow = dark.darker(135);
    QPalette p(Qt::black, ground, ground.lighter(150), dark, mid, Qt::black, Qt::white);
    p.setBrush(QPalette::Midlight, mid.lighter(110));
    p.setBrush(QPalette::Button, ground);
    p.setBrush(QPalette::Shadow, shadow);
    p.setBrush(QPalette::HighlightedText, Qt::white);
    p.setBrush(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    const QColor disabledText(190, 190, 190);
    p.setBrush(QPalette::Disabled, QPalette::Text, disabledText);
    p.setBrush(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setBrush(QPalette::Disabled, QPalette::ButtonText, disabledText);
    p.setBrush(QPalette::Disabled, QPalette::Base, ground);
    p.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    p.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    // Without a group, setBrush writes all three groups, so the disabled highlight has to follow
    // this line or be overwritten.
    p.setBrush(QPalette::Highlight, QColor(48, 140, 198));
    p.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return p;
}

QPalette pinnedPalette(const QPalette& layout) {
    const QPalette light = lightPalette();
    QPalette pinned;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            // NoRole lies inside the enum's range, below NColorRoles, but is no colour to set.
            if (r == QPalette::NoRole)
                continue;
            // Setting a brush also marks the role as explicitly set, which stops setPalette from
            // filling it by inheritance.
            pinned.setBrush(group, r, light.brush(group, r));
        }
        // Comes after the loop, which has just written the light palette's window colour.
        pinned.setBrush(group, QPalette::Window, layout.brush(group, QPalette::Window));
    }
    return pinned;
}

// Subclasses match too; a null widget gives false, so pin() ignores it.
bool carriesOwnPalette(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QScrollBar*>(w) ||
           qobject_cast<const QLineEdit*>(w);
}

PalettePin::PalettePin(QWidget* window)
    : QObject(window)
    , m_pinned(pinnedPalette(window->palette())) {
    window->setPalette(m_pinned);
}

void PalettePin::pin(QWidget* control) {
    if (!carriesOwnPalette(control))
        return;
    control->setPalette(m_pinned);
    control->installEventFilter(this);
}

bool PalettePin::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Polish) {
        // Polishing has just given the control the palette of its class again.
        auto* w = static_cast<QWidget*>(watched);
        if (w->palette() != m_pinned)
            w->setPalette(m_pinned);
    }
    // False lets the control still handle the event itself.
    return false;
}

} // namespace ui::view::palette
