// Whole-file storage: read (text or bytes), atomic replace, append, rename and existence test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The most any file of ours may hold: far above the largest we ship, far below what would
// exhaust memory once parsed.
inline constexpr std::size_t kMaxReadBytes = 64 * 1024 * 1024;

// The whole file, byte for byte. Throws PlatformError when it cannot be read, is not a
// regular file (a device or a pipe would never end) or holds more than `maxBytes`.
std::string readTextFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);
// The same without the throw, for binary files too: nullopt, with the reason in `why`.
std::optional<std::string> readFileBytes(const std::filesystem::path& path, std::string& why,
                                         std::size_t maxBytes = kMaxReadBytes);
// A file's bytes as the decoders take them.
inline std::span<const std::uint8_t> bytesOf(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Replaces the file with `text`, byte for byte, creating missing folders.
// Atomic: the text goes to a temporary file beside the target, which is
// flushed to disk and renamed over the target, and the folder is flushed
// after the rename. A crash or a full disk at any point leaves either the
// old file or the new one, never a mix or an empty file. On failure the
// temporary file is removed and PlatformError is thrown; if the failure
// comes before the rename the old file is untouched. Temporary files that
// killed writes of the same target left behind are removed first.
void writeTextFile(const std::filesystem::path& path, std::string_view text);

// Appends `text` to the file whole or not at all, creating it and missing
// folders. One write call, so texts appended by separate calls (of this
// process or another) never interleave; a short write, as on a full disk, is
// cut back off so the file keeps ending where the last whole text ended. A
// symlink at `path` is replaced by a new file, never followed; anything else
// that is not a regular file is refused. Not flushed to disk: meant for logs.
// Throws PlatformError on failure.
void appendTextFile(const std::filesystem::path& path, std::string_view text);

// Gives what is at `from` the name `to` in one step (both in one file system),
// replacing a file there. Not flushed to disk by itself: the next writeTextFile
// in the folder flushes it. Returns false when nothing is at `from`. Throws
// PlatformError on failure; `from` then stays as it was.
bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// True when a regular file (or a link to one) is at `path`; folders and
// unreadable places count as absent.
bool fileExists(const std::filesystem::path& path);

// Test seam: the stages of writeTextFile, in order. ChunkWritten comes
// after each piece of the text reaches the temporary file.
enum class WriteStage { TempCreated, ChunkWritten, TempSynced, TempClosed, Renamed, FolderSynced };

// Called at every stage of every writeTextFile while set. It may throw to
// inject a failure (the write then cleans up as for a real one) or end the
// process to stand in for a crash. Pass an empty function to remove it.
void setWriteStageHook(std::function<void(WriteStage)> hook);

// The piece size of writeTextFile: a larger text reaches the file in pieces.
inline constexpr std::size_t kWriteChunkSize = 64 * 1024;

}  // namespace engine
