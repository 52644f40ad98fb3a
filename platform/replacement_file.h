#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"

// A file's contents replaced whole, and the bytes they are built in first.
namespace platform {

// Bytes held in memory in chunks of a fixed size: a large file can be built
// in full before it is written, without the second copy that growing one
// block would need.
class ByteChunks {
 public:
  ByteChunks() = default;
  ByteChunks(const ByteChunks&) = delete;
  ByteChunks& operator=(const ByteChunks&) = delete;
  ~ByteChunks();

  // Adds the bytes at the end. False when memory for them cannot be had;
  // MissingBytes then says how much more was asked for.
  bool Append(const std::uint8_t* bytes, std::size_t count) noexcept;

  std::size_t Size() const { return size_; }
  std::size_t MissingBytes() const { return missingBytes_; }

  // Calls `write` with each chunk's bytes in order; stops at the first that
  // gives false, and gives false then.
  template <typename Write>
  bool ForEachChunk(Write write) const {
    for (const Chunk& chunk : chunks_) {
      if (!write(std::span<const std::uint8_t>(chunk.bytes, chunk.used))) return false;
    }
    return true;
  }

 private:
  struct Chunk {
    std::uint8_t* bytes;
    std::size_t used;
  };

  bool AddChunk() noexcept;

  std::vector<Chunk> chunks_;
  std::size_t size_ = 0;
  std::size_t missingBytes_ = 0;
};

// A file's contents replaced as a careful editor replaces them: the path keeps
// either its old file, untouched, or the whole new one, and the file keeps
// what the user had: a symbolic link stays and the file it names is written
// (but not another user's link in a sticky folder that everyone may write);
// the file keeps its permission bits, owner, group, extended attributes and
// hard links; a file the user may not write is left alone.
//
// A new file is written out of sight and takes the name only while nothing
// has it: a file that appeared there meanwhile is left as it is. Where nothing
// of the above is lost (a regular file with one link, in a folder the user may
// write, whose owner, group and attributes a new file can take) the contents
// go to a temporary file beside it that is renamed over it once complete, and
// the folder is synced. Otherwise, and where the rename is refused (a file
// mounted on its own, another user's file in a sticky folder), the old file
// is overwritten in place, but only once the disk space for all of the new
// contents is set aside. A mode, owner or attribute the file system cannot
// store (FAT, exFAT) is not kept, and the file is saved all the same. No signal
// that ends the program cuts either off halfway: the program ends once the
// file is whole. Only SIGKILL or a power cut can leave a file written in
// place part-written.
class ReplacementFile {
 public:
  explicit ReplacementFile(std::string path);
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Finds the file the path names, through symbolic links, and opens it for
  // writing if it exists; changes nothing. Gives the reason when it cannot
  // be written: a folder, no regular file, no permission, a read-only disk.
  std::optional<std::string> Open();

  // Puts the contents in the place of the file, or makes it with the mode a
  // new file gets. Gives the reason when this fails.
  std::optional<std::string> Replace(const ByteChunks& contents);

 private:
  std::optional<std::string> MakeNew(const ByteChunks& contents);
  std::optional<std::string> WriteInPlace(const ByteChunks& contents);

  std::string target_;  // the path with the symbolic links of its last part followed
  FileDescriptor existing_;  // the file there, open for writing; none when there is none
  struct stat existingStatus_ = {};
};

}  // namespace platform
