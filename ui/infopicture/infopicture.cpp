#include "ui/infopicture/infopicture.h"

#include <QFile>

#include <string>

namespace infopicture {

QImage decodeJpegImage(const QByteArray& data, QString* error) {
    if (error != nullptr) {
        error->clear();
    }
    DecodedImage decoded;
    std::string reason;
    if (!decodeJpeg(reinterpret_cast<const unsigned char*>(data.constData()),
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
    QFile file(QString::fromLatin1(InfoPictureResource));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error != nullptr) {
            *error = file.errorString();
        }
        return {};
    }
    return decodeJpegImage(file.readAll(), error);
}

} // namespace infopicture
