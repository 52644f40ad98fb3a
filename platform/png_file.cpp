#include "platform/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/replacement_file.h"

namespace platform {
namespace {

// Everything below down to EncodePng is reached by libpng's longjmp, so it holds
// plain data only: no object with a destructor may live across the jump.
struct PngTarget {
  ByteChunks* encoded;
  std::size_t encoderMissingBytes;  // what libpng asked for in vain, 0 while nothing
  char message[256];                // libpng's message for the error that stopped it
};

struct PngPicture {
  const unsigned char* bytes;
  png_uint_32 width;
  png_uint_32 height;
  std::size_t pitch;
  int compressionLevel;
};

void RecordPngError(png_structp png, png_const_charp message) {
  auto* target = static_cast<PngTarget*>(png_get_error_ptr(png));
  std::snprintf(target->message, sizeof target->message, "%s", message);
  png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

// libpng's and zlib's own memory, taken with malloc as theirs would be, so
// that a request that fails is known by its size.
png_voidp AllocateForPng(png_structp png, png_alloc_size_t size) {
  void* block = std::malloc(size);
  if (!block) static_cast<PngTarget*>(png_get_mem_ptr(png))->encoderMissingBytes = size;
  return block;
}

void FreeForPng(png_structp, png_voidp block) { std::free(block); }

void KeepPngBytes(png_structp png, png_bytep data, std::size_t length) {
  auto* target = static_cast<PngTarget*>(png_get_io_ptr(png));
  if (!target->encoded->Append(data, length)) png_error(png, "the encoded picture does not fit in memory");
}

void FlushNothing(png_structp) {}

// The only frame that calls setjmp; png and info are set before it and never after.
bool WritePngRows(png_structp png, png_infop info, PngTarget* target, const PngPicture* picture) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, target, KeepPngBytes, FlushNothing);
  png_set_compression_level(png, picture->compressionLevel);
  png_set_IHDR(png, info, picture->width, picture->height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < picture->height; ++y) png_write_row(png, picture->bytes + y * picture->pitch);
  png_write_end(png, nullptr);
  return true;
}

bool EncodePng(PngTarget* target, const PngPicture* picture) {
  png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, target, RecordPngError, IgnorePngWarning,
                                              target, AllocateForPng, FreeForPng);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  const bool written = info && WritePngRows(png, info, target, picture);
  png_destroy_write_struct(&png, &info);
  return written;
}

std::string OutOfMemory(std::size_t bytes, const char* what) {
  return "out of memory: " + std::to_string(bytes) + " bytes for " + what + " could not be had";
}

// The reason the encoding stopped: the memory that could not be had, else libpng's.
std::string EncodingFailure(const PngTarget& target) {
  if (target.encoded->MissingBytes() != 0) return OutOfMemory(target.encoded->MissingBytes(), "the encoded picture");
  if (target.encoderMissingBytes != 0) return OutOfMemory(target.encoderMissingBytes, "the PNG encoder");
  return target.message;
}

std::optional<std::string> EncodeInMemory(const Pixmap& pixmap, int compressionLevel, ByteChunks& encoded) {
  PngTarget target{&encoded, 0, {}};
  const PngPicture picture{pixmap.bytes.data(), static_cast<png_uint_32>(pixmap.width),
                           static_cast<png_uint_32>(pixmap.height), static_cast<std::size_t>(pixmap.pitch),
                           compressionLevel};
  if (!EncodePng(&target, &picture)) return EncodingFailure(target);
  return std::nullopt;
}

// Every row the picture's size asks for lies inside the pixmap's bytes.
bool HoldsItsRows(const Pixmap& pixmap) {
  if (pixmap.width <= 0 || pixmap.height <= 0 || pixmap.pitch < 0) return false;
  const std::size_t rowBytes = 4 * static_cast<std::size_t>(pixmap.width);
  const std::size_t pitch = static_cast<std::size_t>(pixmap.pitch);
  const std::size_t lastRow = static_cast<std::size_t>(pixmap.height - 1) * pitch;
  return pitch >= rowBytes && pixmap.bytes.size() >= lastRow + rowBytes;
}

std::string Failure(const std::string& path, const std::string& reason) {
  return "cannot write the picture file " + path + ": " + reason;
}

}  // namespace

std::optional<std::string> SavePixmapAsPng(const Pixmap& pixmap, const std::string& path, int compressionLevel) {
  if (!HoldsItsRows(pixmap)) return Failure(path, "the pixel buffer does not hold a picture of its size");
  ReplacementFile file(path);
  if (auto reason = file.Open()) return Failure(path, *reason);
  ByteChunks encoded;
  if (auto reason = EncodeInMemory(pixmap, compressionLevel, encoded)) return Failure(path, *reason);
  if (auto reason = file.Replace(encoded)) return Failure(path, *reason);
  return std::nullopt;
}

}  // namespace platform
