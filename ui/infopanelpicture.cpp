#include "ui/infopanelpicture.h"

#include "ui/infopicture/infopicture.h"

#include <QLabel>
#include <QPixmap>

namespace {

/// The picture smoothly scaled to size logical pixels, sharp on a screen of ratio dpr.
QPixmap scaledPicture(const QImage& picture, QSize size, qreal dpr) {
    if (picture.size() == size && dpr == 1.0)
        return QPixmap::fromImage(picture);
    QPixmap pixmap = QPixmap::fromImage(picture.scaled(
        (QSizeF(size) * dpr).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

} // namespace

InfoPanelPicture::InfoPanelPicture(QLabel* image, QSize layoutSize)
    : m_image(image)
    , m_layoutSize(layoutSize) {}

void InfoPanelPicture::load() {
    if (!m_picture.isNull())
        return;
    // The embedded picture, or the statement painted as text when it cannot be decoded.
    m_picture = infopicture::infoPictureOrStatement(m_layoutSize);
    followScale();
}

void InfoPanelPicture::followScale() {
    if (m_picture.isNull())
        return;
    m_image->setPixmap(scaledPicture(m_picture, m_image->size(), m_image->devicePixelRatioF()));
}
