// The info picture: the statement of the mixing problem as a baseline JPEG embedded in the
// program, decoded with libjpeg.
#pragma once

#include "ui/infopicture/infostatement.h"
#include "ui/infopicture/jpegdecoder.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace infopicture {

/// Resource path of the embedded info picture.
inline constexpr char InfoPictureResource[] = ":/infopicture/info.jpg";

/// Decodes a JPEG held in `data` with decodeJpeg() and the default limits. Returns an image in
/// QImage::Format_RGB32, or a null QImage on failure with the reason in `*error` when `error` is
/// not null (cleared on success).
QImage decodeJpegImage(const QByteArray& data, QString* error = nullptr);

/// Decodes the embedded info picture (663 × 408). Returns a null QImage, with the reason in
/// `*error`, when the resource is missing or does not decode; the caller then paints the
/// statement with paintInfoStatement() instead. Decodes afresh on every call.
QImage infoPicture(QString* error = nullptr);

} // namespace infopicture
