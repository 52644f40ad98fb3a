#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Bytes held in memory in chunks of a fixed size: a large file can be built
// in full before it is written, without the second copy that growing one
// block would need.
namespace platform {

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

}  // namespace platform
