// Small helpers that find and patch the marker segments of a JPEG stream held in a QByteArray.
#pragma once

#include <QByteArray>
#include <QFile>

namespace jpegstream {

/// Offset of the first marker segment with code `marker` (the 0xFF byte) before the first SOS,
/// or of the SOS itself when `marker` is 0xDA; −1 when there is none.
inline qsizetype findMarker(const QByteArray& jpeg, unsigned char marker) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(jpeg.at(i)); };
    if (jpeg.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) {
        return -1;
    }
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size() && byte(pos) == 0xFF) {
        const unsigned char code = byte(pos + 1);
        if (code == marker) {
            return pos;
        }
        if (code == 0xDA) {
            return -1;
        }
        pos += 2 + (qsizetype(byte(pos + 2)) << 8 | byte(pos + 3));
    }
    return -1;
}

/// Offset of the first byte of entropy-coded data after the first SOS, or −1.
inline qsizetype entropyStart(const QByteArray& jpeg) {
    const qsizetype sos = findMarker(jpeg, 0xDA);
    if (sos < 0) {
        return -1;
    }
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(jpeg.at(i)); };
    return sos + 2 + (qsizetype(byte(sos + 2)) << 8 | byte(sos + 3));
}

/// Writes a big-endian 16-bit value at `offset`.
inline void putWord(QByteArray& jpeg, qsizetype offset, int value) {
    jpeg[offset] = static_cast<char>((value >> 8) & 0xFF);
    jpeg[offset + 1] = static_cast<char>(value & 0xFF);
}

/// The committed info picture, read from the resources.
/// The bytes of a file; empty when it cannot be read.
inline QByteArray fileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray embeddedInfoPicture() {
    QFile file(QStringLiteral(":/infopicture/info.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace jpegstream
