#include "data/appicon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <map>

QString brauntrunkIconResource(int size) {
    return QStringLiteral(":/icons/%1x%1/org.brauntrunk.Brauntrunk.png").arg(size);
}

namespace {

/// Hands out the embedded PNG renderings, each decoded the first time its size is asked for.
///
/// QIcon::addFile decodes every file at once and, to learn its format, loads every image format
/// plugin (and with the SVG plugin the Qt SVG library), all while the program starts, although
/// only the X11 platform ever asks for the window icon (to hand it to the window manager). This
/// engine decodes nothing until a size is asked for, and names the format, so only Qt's
/// built-in PNG reader runs. Like Qt's pixmap engine it picks the smallest rendering that
/// covers the requested area (else the largest) and only ever scales it down; the disabled,
/// active and selected looks are derived from the normal picture by the style.
class EmbeddedIconEngine final : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = bestSide(size);
        QPixmap picture = rendering(side);
        const QSize fitted = fittedSize(side, size);
        if (!picture.isNull() && fitted != picture.size())
            picture = picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Normal || picture.isNull())
            return picture;
        // The disabled, active and selected looks come from the style, as Qt's engine makes them.
        return QIcon(picture).pixmap(picture.size(), 1.0, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return fittedSize(bestSide(size), size);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (const int side : BrauntrunkIconSizes)
                sizes.append(QSize(side, side));
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new EmbeddedIconEngine(*this); }

    QString key() const override { return QStringLiteral("BrauntrunkEmbeddedIconEngine"); }

private:
    /// The smallest rendering whose area covers the request, else the largest one.
    static int bestSide(const QSize& size) {
        const qint64 wanted = qint64(size.width()) * size.height();
        for (const int side : BrauntrunkIconSizes) {
            if (qint64(side) * side >= wanted)
                return side;
        }
        return BrauntrunkIconSizes.back();
    }

    /// A side × side rendering scaled down, keeping its aspect, to fit size; never scaled up.
    static QSize fittedSize(int side, const QSize& size) {
        QSize fitted(side, side);
        if (size.isValid() && (side > size.width() || side > size.height()))
            fitted.scale(size, Qt::KeepAspectRatio);
        return fitted;
    }

    QPixmap rendering(int side) {
        auto found = m_renderings.find(side);
        if (found == m_renderings.end()) {
            QImageReader reader(brauntrunkIconResource(side), "png");
            // Without this the reader asks every image format plugin whether it reads PNG.
            reader.setAutoDetectImageFormat(false);
            found = m_renderings.emplace(side, QPixmap::fromImage(reader.read())).first;
        }
        return found->second;
    }

    std::map<int, QPixmap> m_renderings; ///< decoded renderings by side length
};

} // namespace

QIcon brauntrunkIcon() {
    // PNGs only: Qt's SVG icon engine is not part of qt6-base, so the SVG would not load.
    return QIcon(new EmbeddedIconEngine);
}
