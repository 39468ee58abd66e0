// A ZIP archive in memory, read with libarchive: its entries and their contents, within limits that
// keep a ZIP bomb, a damaged or a truncated archive harmless.
#pragma once

#include "model/measured/messagetext.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sources {

/// The limits of reading an archive.
inline constexpr std::size_t MaxZipEntries = 10'000;
/// Uncompressed size of one entry: the largest file the text reader reads.
inline constexpr std::size_t MaxZipEntryBytes = std::size_t{64} << 20;
/// Uncompressed bytes read from one archive in all.
inline constexpr std::size_t MaxZipTotalBytes = std::size_t{256} << 20;

struct ZipEntry {
    std::string name;       ///< the path inside the archive, UTF-8, '/' between folders
    std::int64_t size = -1; ///< uncompressed size as the archive states it, -1 if unknown
    bool encrypted = false;
    bool directory = false;
};

class ZipArchive {
public:
    /// Lists the entries of the archive; the bytes must outlive the object.
    explicit ZipArchive(QByteArrayView bytes);

    /// false when the archive could not be listed; error() says why.
    bool ok() const { return error_.empty(); }
    const model::measured::Message& error() const { return error_; }

    const std::vector<ZipEntry>& entries() const { return entries_; }
    /// The index of the first entry of that name, or -1.
    int find(std::string_view name) const;

    /// The uncompressed content of entry index; nullopt with error set when the entry is
    /// encrypted, damaged, larger than MaxZipEntryBytes, or the archive's total read would exceed
    /// MaxZipTotalBytes.
    std::optional<std::string> read(int index, model::measured::Message& error);

private:
    QByteArrayView bytes_;
    std::vector<ZipEntry> entries_;
    model::measured::Message error_;
    std::size_t totalRead_ = 0;
};

} // namespace sources
