#include "platform/byte_chunks.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace platform {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

}  // namespace

ByteChunks::~ByteChunks() {
  for (const Chunk& chunk : chunks_) std::free(chunk.bytes);
}

bool ByteChunks::Append(const std::uint8_t* bytes, std::size_t count) noexcept {
  while (count > 0) {
    if ((chunks_.empty() || chunks_.back().used == kChunkBytes) && !AddChunk()) return false;
    Chunk& last = chunks_.back();
    const std::size_t taken = std::min(count, kChunkBytes - last.used);
    std::copy_n(bytes, taken, last.bytes + last.used);
    last.used += taken;
    size_ += taken;
    bytes += taken;
    count -= taken;
  }
  return true;
}

// malloc, not operator new: a lack of memory here is the caller's to report,
// whatever the program lets operator new do when memory runs out.
bool ByteChunks::AddChunk() noexcept {
  auto* bytes = static_cast<std::uint8_t*>(std::malloc(kChunkBytes));
  if (bytes) {
    try {
      chunks_.push_back({bytes, 0});
      return true;
    } catch (const std::bad_alloc&) {
      std::free(bytes);
    }
  }
  missingBytes_ = kChunkBytes;
  return false;
}

}  // namespace platform
