#pragma once

#include <QtGlobal>

// Upper bounds on what the program reads from the network and from files. A
// peer or a file that goes over one is refused with a message; nothing it
// sends can make the program's memory grow without end. The README lists them.
namespace vesk::limits {

// One REST reply body. The largest list the client asks for (2,000 customers)
// is a few megabytes of JSON.
inline constexpr qint64 kMaxReplyBytes = 32 * 1024 * 1024;

// The update manifest: a handful of short fields.
inline constexpr qint64 kMaxManifestBytes = 64 * 1024;

// The installer file the update service downloads.
inline constexpr qint64 kMaxInstallerBytes = 512LL * 1024 * 1024;

// One WebSocket event (a frame, and a message made of frames).
inline constexpr qint64 kMaxEventBytes = 1024 * 1024;

// A CSV file read for import.
inline constexpr qint64 kMaxImportFileBytes = 8 * 1024 * 1024;

// Data lines of a CSV file read for import: a file of many tiny lines under
// the size limit must not become more records than the program holds.
inline constexpr int kMaxImportRows = 20000;

// One field of a CSV file read for import, in characters: more than any
// column of a record takes (names, addresses, notes). A row with a longer
// field is refused by row; the field is cut while the file is read, so a
// field of millions of line breaks or quotes costs no more than this.
inline constexpr int kMaxImportFieldChars = 1000;

// Columns of a CSV file read for import: a header line of more is refused.
inline constexpr int kMaxImportColumns = 100;

// A REST request that makes no progress (nothing sent or received) for this
// long fails as if no answer had come.
inline constexpr int kRequestIdleTimeoutMs = 30 * 1000;

// A REST request that has not finished after this long fails the same way,
// however steadily its bytes come.
inline constexpr int kRequestDeadlineMs = 120 * 1000;

// The update manifest: no progress for this long, or not finished after the
// deadline, counts as an unreachable address (the fallback is asked next).
inline constexpr int kManifestIdleTimeoutMs = 15 * 1000;
inline constexpr int kManifestDeadlineMs = 30 * 1000;

// The installer download: no progress for this long, fewer than the minimum
// bytes within one rate window, or not finished after the deadline fails the
// download.
inline constexpr int kInstallerIdleTimeoutMs = 60 * 1000;
inline constexpr int kInstallerRateWindowMs = 30 * 1000;
inline constexpr qint64 kInstallerMinBytesPerWindow = 512 * 1024; // about 17 KiB/s
inline constexpr int kInstallerDeadlineMs = 60 * 60 * 1000;

// The WebSocket handshake: a peer that has not completed it after this long
// is disconnected and tried again later.
inline constexpr int kWebSocketHandshakeTimeoutMs = 15 * 1000;

} // namespace vesk::limits
