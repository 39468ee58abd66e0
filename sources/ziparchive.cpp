/*
 * Lists a ZIP archive held in memory and unpacks single entries on demand, both through
 * libarchive. The constructor walks all headers once and fills the entry list, or leaves an error
 * and an empty list. Each later read starts a fresh reader over the same bytes and walks forward
 * again to the wanted position, because a libarchive reader only moves forward. Positions in the
 * list are therefore the keys that lookup hands out and reading takes. The running total of
 * unpacked bytes is shared by all reads of one object.
 */
#include "sources/ziparchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <array>
#include <memory>

namespace sources {

using model::measured::literal;
using model::measured::Message;
using model::measured::message;

namespace {

struct ArchiveFree {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
using Reader = std::unique_ptr<archive, ArchiveFree>;

// The error text belongs to the reader, so it is copied into a string here, while the caller still
// holds the reader. A null reader or a missing text gives "?".
Message damaged(archive* reader) {
    const char* reason = reader != nullptr ? archive_error_string(reader) : nullptr;
    return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                      "Das ZIP-Archiv ist beschädigt oder unvollständig (%1)."),
                   {literal(std::string(reason != nullptr ? reason : "?"))});
}

/// A reader of the ZIP format only, over the bytes; nullptr with error set if it cannot start.
Reader openReader(QByteArrayView bytes, Message& error) {
    Reader reader(archive_read_new());
    if (!reader) {
        error = damaged(nullptr);
        return nullptr;
    }
    // No other format and no compression filter is enabled, so for instance a tar archive fails at
    // the first header.
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_memory(reader.get(), bytes.data(), static_cast<size_t>(bytes.size())) !=
        ARCHIVE_OK) {
        error = damaged(reader.get());
        return nullptr;
    }
    return reader;
}

// Prefers the UTF-8 form and falls back to the name as libarchive holds it; an entry without
// either gets an empty name.
std::string entryName(archive_entry* entry) {
    const char* name = archive_entry_pathname_utf8(entry);
    if (name == nullptr)
        name = archive_entry_pathname(entry);
    return name != nullptr ? std::string(name) : std::string();
}

// Rounds down to whole MiB: 64 << 20 bytes give 64.
Message mebibytes(std::size_t bytes) {
    return literal(bytes >> 20);
}

} // namespace

ZipArchive::ZipArchive(QByteArrayView bytes)
    : bytes_(bytes) {
    Reader reader = openReader(bytes_, error_);
    if (!reader)
        return;
    for (;;) {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        // ARCHIVE_WARN still delivers a usable header, so the entry is kept. Other codes end the
        // listing, and the entries found so far are dropped so that a failed archive never shows a
        // partial list.
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
            error_ = damaged(reader.get());
            entries_.clear();
            return;
        }
        // Checked before adding: 10,000 entries pass, the header of the 10,001st fails.
        if (entries_.size() == MaxZipEntries) {
            error_ = message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                "Das ZIP-Archiv hat mehr als %1 Einträge."),
                             {literal(MaxZipEntries)});
            entries_.clear();
            return;
        }
        ZipEntry listed;
        listed.name = entryName(entry);
        // The stated size is only a claim of the archive; read() uses it to reserve memory, not to
        // enforce limits.
        listed.size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
        listed.encrypted = archive_entry_is_encrypted(entry) != 0;
        // A trailing slash also marks a folder, for entries whose type does not say so.
        listed.directory = archive_entry_filetype(entry) == AE_IFDIR ||
                           (!listed.name.empty() && listed.name.back() == '/');
        entries_.push_back(std::move(listed));
        if (archive_read_data_skip(reader.get()) != ARCHIVE_OK) {
            error_ = damaged(reader.get());
            entries_.clear();
            return;
        }
    }
}

int ZipArchive::find(std::string_view name) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [name](const ZipEntry& entry) { return entry.name == name; });
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

std::optional<std::string> ZipArchive::read(int index, Message& error) {
    if (!ok()) {
        error = error_;
        return std::nullopt;
    }
    // An index outside the list is reported like a damaged archive, with "?" as the reason.
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) {
        error = damaged(nullptr);
        return std::nullopt;
    }
    const ZipEntry& wanted = entries_[static_cast<std::size_t>(index)];
    if (wanted.encrypted) {
        error = message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                           "„%1“ im ZIP-Archiv ist verschlüsselt; verschlüsselte "
                                           "Dateien kann das Programm nicht lesen."),
                        {literal(wanted.name)});
        return std::nullopt;
    }
    Reader reader = openReader(bytes_, error);
    if (!reader)
        return std::nullopt;
    // Counts headers exactly as the constructor listed them, one list element per header, so both
    // walks must keep skipping nothing. Reaching the end of the archive here is an error too,
    // since the listing had seen this entry.
    for (int at = 0;; ++at) {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
            error = damaged(reader.get());
            return std::nullopt;
        }
        if (at == index)
            break;
        if (archive_read_data_skip(reader.get()) != ARCHIVE_OK) {
            error = damaged(reader.get());
            return std::nullopt;
        }
    }

    std::string content;
    // An unknown size (-1) reserves nothing, and a huge claimed size reserves at most 16 MiB;
    // beyond that the string grows with the data that really arrives.
    if (wanted.size > 0)
        content.reserve(std::min<std::size_t>(static_cast<std::size_t>(wanted.size), 16u << 20));
    std::array<char, 1 << 16> buffer;
    for (;;) {
        const la_ssize_t got = archive_read_data(reader.get(), buffer.data(), buffer.size());
        if (got == 0)
            break;
        if (got < 0) {
            error = damaged(reader.get());
            return std::nullopt;
        }
        const auto size = static_cast<std::size_t>(got);
        // Tested before appending, on bytes really unpacked: exactly 64 MiB pass, one byte more
        // fails.
        if (content.size() + size > MaxZipEntryBytes) {
            error = message(
                BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                   "„%1“ im ZIP-Archiv ist entpackt größer als %2 MiB; so große "
                                   "Tabellen liest das Programm nicht."),
                {literal(wanted.name), mebibytes(MaxZipEntryBytes)});
            return std::nullopt;
        }
        // Four entries of 64 MiB just reach the 256 MiB total; any further byte fails.
        if (totalRead_ + content.size() + size > MaxZipTotalBytes) {
            error = message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                               "Das ZIP-Archiv ist entpackt größer als %1 MiB; so "
                                               "große Archive liest das Programm nicht."),
                            {mebibytes(MaxZipTotalBytes)});
            return std::nullopt;
        }
        content.append(buffer.data(), size);
    }
    // Only completed reads count, and reading the same entry twice counts it twice.
    totalRead_ += content.size();
    return content;
}

} // namespace sources
