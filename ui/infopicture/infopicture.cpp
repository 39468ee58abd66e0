/*
 * Turns JPEG bytes into a QImage and falls back on a painted statement when that fails. The bytes
 * come from the caller or from the program's resource, and both ways meet in decodeJpegImage. A
 * null QImage signals failure and makes infoPictureOrStatement paint; the reason text steers
 * nothing.
 */
#include "ui/infopicture/infopicture.h"

#include <QFile>
#include <QPainter>

#include <string>

namespace ui::infopicture {

namespace {

/// Reads the embedded picture's bytes into `jpeg`. False, with the reason in `*error` when
/// `error` is not null, when the resource cannot be opened.
bool readEmbeddedPicture(QByteArray& jpeg, QString* error) {
    QFile file(QString::fromLatin1(InfoPictureResource));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error != nullptr) {
            *error = file.errorString();
        }
        return false;
    }
    jpeg = file.readAll();
    return true;
}

} // namespace

QImage decodeJpegImage(QByteArrayView data, QString* error) {
    if (error != nullptr) {
        error->clear();
    }
    codec::DecodedImage decoded;
    std::string reason;
    if (!codec::decodeJpeg(reinterpret_cast<const unsigned char*>(data.data()),
                           static_cast<std::size_t>(data.size()), decoded, reason)) {
        if (error != nullptr) {
            *error = QString::fromStdString(reason);
        }
        return {};
    }

    QImage image(decoded.width, decoded.height, QImage::Format_RGB32);
    if (image.isNull()) {
        if (error != nullptr) {
            *error = QStringLiteral("not enough memory for the picture");
        }
        return {};
    }
    // The decoder's pixels are read as three bytes each, with rows packed without padding: at
    // width 663 a row takes 1989 bytes, so row 2 starts at byte 3978. QImage lays out its own
    // rows, hence scanLine for each target row.
    const std::size_t stride = std::size_t(decoded.width) * 3;
    for (int y = 0; y < decoded.height; ++y) {
        const unsigned char* source = decoded.pixels.data() + stride * std::size_t(y);
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < decoded.width; ++x, source += 3) {
            target[x] = qRgb(source[0], source[1], source[2]);
        }
    }
    return image;
}

QImage infoPicture(QString* error) {
    QByteArray jpeg;
    // Returning here keeps the file's reason, which decodeJpegImage would clear first.
    if (!readEmbeddedPicture(jpeg, error)) {
        return {};
    }
    return decodeJpegImage(jpeg, error);
}

QImage paintedInfoStatement(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // An empty size gives a null image, which cannot be painted on.
    if (image.isNull()) {
        return image;
    }
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is handed out.
        QPainter painter(&image);
        paintInfoStatement(painter, image.rect());
    }
    return image;
}

// The decoded picture keeps its own dimensions; size counts only for the painted one.
QImage infoPictureOrStatement(QByteArrayView jpeg, QSize size) {
    QImage picture = decodeJpegImage(jpeg);
    if (picture.isNull()) {
        // The statement stays readable even if the picture cannot be decoded.
        picture = paintedInfoStatement(size);
    }
    return picture;
}

QImage infoPictureOrStatement(QSize size) {
    QByteArray jpeg;
    readEmbeddedPicture(jpeg, nullptr); // a missing resource leaves no bytes to decode
    return infoPictureOrStatement(jpeg, size);
}

} // namespace ui::infopicture
