#include "data/appicon.h"

#include <QSize>
#include <QString>

QString brauntrunkIconResource(int size) {
    return QStringLiteral(":/icons/%1x%1/org.brauntrunk.Brauntrunk.png").arg(size);
}

QIcon brauntrunkIcon() {
    // PNGs only: Qt's SVG icon engine is not part of qt6-base, so the SVG would not load.
    QIcon icon;
    for (const int size : BrauntrunkIconSizes) {
        icon.addFile(brauntrunkIconResource(size), QSize(size, size));
    }
    return icon;
}
