#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reads PNG files back as they were written, for tests of the PNG writer.

struct PngFileContents {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int colorType = 0;
  int bitDepth = 0;
  int interlaceType = 0;
  std::vector<std::uint8_t> rowBytes;  // every row as stored, top row first
};

// The header and the decoded rows, or nothing when libpng cannot read the file.
std::optional<PngFileContents> ReadPngFile(const std::string& path);

// The FLEVEL bits of the zlib header that starts the first IDAT chunk, or -1.
int ZlibLevelFlagsOfFirstIdat(const std::string& path);
