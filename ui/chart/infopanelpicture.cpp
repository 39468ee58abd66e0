#include "ui/chart/infopanelpicture.h"

#include "ui/infopicture/infopicture.h"
#include "ui/infopicture/infostatement.h"
#include "ui/language/language.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace ui::chart {

namespace {

/// The statement drawn afresh for size logical pixels at the screen's ratio dpr: the picture's
/// 663 × 408 layout scaled to the label, every glyph at the physical resolution.
QPixmap drawnStatement(QSize size, qreal dpr) {
    const QSize physical = (QSizeF(size) * dpr).toSize();
    QImage image(physical, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(qreal(physical.width()) / infopicture::InfoPictureWidth,
                      qreal(physical.height()) / infopicture::InfoPictureHeight);
        infopicture::paintInfoStatement(
            painter, QRect(0, 0, infopicture::InfoPictureWidth, infopicture::InfoPictureHeight));
    }
    QPixmap pixmap = QPixmap::fromImage(image);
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
    m_picture = infopicture::infoPicture();
    m_decoded = !m_picture.isNull();
    if (!m_decoded)
        m_picture = infopicture::paintedInfoStatement(m_layoutSize);
    followScale();
}

void InfoPanelPicture::followScale() {
    if (m_picture.isNull())
        return;
    const QSize size = m_image->size();
    const qreal dpr = m_image->devicePixelRatioF();
    // The picture where it is shown pixel for pixel; at any other size or ratio the statement is
    // drawn at the resolution it is shown at, never the picture stretched. The picture is German:
    // in English the statement is always drawn, in English.
    const bool german = language::current() == language::Language::German;
    if (german && size == m_picture.size() && dpr == 1.0) {
        // The statement painted in place of a picture that would not decode is painted anew, in
        // case it was painted in another language.
        m_image->setPixmap(QPixmap::fromImage(
            m_decoded ? m_picture : infopicture::paintedInfoStatement(m_layoutSize)));
    } else {
        m_image->setPixmap(drawnStatement(size, dpr));
    }
}

} // namespace ui::chart
