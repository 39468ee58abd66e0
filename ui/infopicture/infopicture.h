// The info picture: the statement of the mixing problem as a baseline JPEG embedded in the
// program, decoded with libjpeg.
#pragma once

#include "codec/jpegdecoder.h"
#include "ui/infopicture/infostatement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

namespace ui::infopicture {

/// Resource path of the embedded info picture.
inline constexpr char InfoPictureResource[] = ":/infopicture/info.jpg";

/// Decodes a JPEG held in `data` with decodeJpeg() and the default limits. Returns an image in
/// QImage::Format_RGB32, or a null QImage on failure with the reason in `*error` when `error` is
/// not null (cleared on success).
QImage decodeJpegImage(QByteArrayView data, QString* error = nullptr);

/// Decodes the embedded info picture (663 × 408). Returns a null QImage, with the reason in
/// `*error`, when the resource is missing or does not decode; infoPictureOrStatement() then
/// paints the statement instead. Decodes afresh on every call.
QImage infoPicture(QString* error = nullptr);

/// The statement painted with paintInfoStatement() onto a white image of `size` in
/// QImage::Format_RGB32: what the info panel shows when the picture cannot be decoded. Needs a
/// QGuiApplication for its fonts.
QImage paintedInfoStatement(QSize size);

/// What the info panel shows: the picture decoded from `jpeg`, or, when that fails, the statement
/// painted at `size` (paintedInfoStatement()). Never a null image for a non-empty `size`.
QImage infoPictureOrStatement(QByteArrayView jpeg, QSize size);

/// infoPictureOrStatement() for the embedded info picture; a missing resource counts as a picture
/// that cannot be decoded.
QImage infoPictureOrStatement(QSize size);

} // namespace ui::infopicture
