// A file written while it grows, for output that is too long to keep in memory: opened at once
// (so a path that cannot be written is known before anything is made), appended to, rewritten
// in place at its head, and cut back when a write fails part way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

class GrowingFile {
 public:
  // Creates the file, or empties the one there, following a link. Throws PlatformError when
  // it cannot be opened for writing or is not a regular file (a pipe or a device could not
  // be rewritten in place).
  explicit GrowingFile(std::filesystem::path path);
  GrowingFile(const GrowingFile&) = delete;
  GrowingFile& operator=(const GrowingFile&) = delete;
  ~GrowingFile();

  const std::filesystem::path& path() const { return path_; }
  std::uint64_t size() const { return size_; }

  // Each throws PlatformError on failure. A failed append may leave part of its bytes in the
  // file: size() still counts only what came before, for cutBack().
  void append(std::span<const std::uint8_t> bytes);
  void overwrite(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  void cutBack(std::uint64_t size);
  void close();
  // Closes and deletes the file.
  void remove();

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace engine
