/*
 * Tests ByteChunks by appending known bytes in uneven pieces and reading them back through
 * ForEachChunk. The tests also check that a writer returning false stops the walk early, and that
 * a later full pass still succeeds.
 */
#include "platform/byte_chunks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Counting(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  // i*7 alone repeats every 256 bytes. Adding i/251 shifts the pattern every 251 bytes, so a block
  // copied to the wrong offset does not match by chance: at i=251 the byte is (1757+1) mod 256 =
  // 222.
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

std::vector<std::uint8_t> Joined(const platform::ByteChunks& chunks) {
  std::vector<std::uint8_t> joined;
  chunks.ForEachChunk([&](std::span<const std::uint8_t> chunk) {
    joined.insert(joined.end(), chunk.begin(), chunk.end());
    return true;
  });
  return joined;
}

TEST(ByteChunksTest, GivesBackWhatWasAppendedInOrderAcrossChunks) {
  // Pieces of odd sizes, one larger than a chunk, so that pieces straddle chunks;
  // the rest of the bytes after them.
  const std::vector<std::uint8_t> bytes = Counting(3'500'001);
  const std::vector<std::size_t> pieces = {8, 13, 1 << 20, 2'000'000};
  platform::ByteChunks chunks;
  std::size_t at = 0;
  for (const std::size_t piece : pieces) {
    ASSERT_TRUE(chunks.Append(bytes.data() + at, piece));
    at += piece;
  }
  ASSERT_TRUE(chunks.Append(bytes.data() + at, bytes.size() - at));
  EXPECT_EQ(chunks.Size(), bytes.size());
  EXPECT_EQ(chunks.MissingBytes(), 0u);
  EXPECT_EQ(Joined(chunks), bytes);
}

TEST(ByteChunksTest, StopsAtTheFirstChunkTheWriterRefuses) {
  const std::vector<std::uint8_t> bytes = Counting(3 << 20);
  platform::ByteChunks chunks;
  ASSERT_TRUE(chunks.Append(bytes.data(), bytes.size()));
  int calls = 0;
  // The writer accepts its first call and refuses its second. The walk must therefore report false
  // after exactly two calls, which also requires the 3 MiB to span at least two chunks.
  EXPECT_FALSE(chunks.ForEachChunk([&](std::span<const std::uint8_t>) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
  // After the refused pass, a pass whose writer accepts every chunk must still succeed.
  EXPECT_TRUE(chunks.ForEachChunk([](std::span<const std::uint8_t>) { return true; }));
}

}  // namespace
