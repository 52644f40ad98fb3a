#include "png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <system_error>

#include "platform/replacement_file.h"

namespace platform {
namespace {

// Everything below down to EncodePng is reached by libpng's longjmp, so it holds
// plain data only: no object with a destructor may live across the jump.
struct PngTarget {
  std::FILE* stream;
  int writeErrno;     // errno of a failed write, 0 while none failed
  char message[256];  // libpng's message for the error that stopped it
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

void WritePngBytes(png_structp png, png_bytep data, std::size_t length) {
  auto* target = static_cast<PngTarget*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, target->stream) != length) {
    target->writeErrno = errno;
    png_error(png, "a write to the file failed");
  }
}

// The stream is flushed, and the flush checked, once the whole picture is in it.
void FlushNothing(png_structp) {}

// The only frame that calls setjmp; png and info are set before it and never after.
bool WritePngRows(png_structp png, png_infop info, PngTarget* target, const PngPicture* picture) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, target, WritePngBytes, FlushNothing);
  png_set_compression_level(png, picture->compressionLevel);
  png_set_IHDR(png, info, picture->width, picture->height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < picture->height; ++y) png_write_row(png, picture->bytes + y * picture->pitch);
  png_write_end(png, nullptr);
  return true;
}

bool EncodePng(PngTarget* target, const PngPicture* picture) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, target, RecordPngError, IgnorePngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  const bool written = info && WritePngRows(png, info, target, picture);
  png_destroy_write_struct(&png, &info);
  return written;
}

// The reason the encoding stopped: the system's for a failed write, else libpng's.
std::string EncodingFailure(const PngTarget& target) {
  if (target.writeErrno != 0) return std::generic_category().message(target.writeErrno);
  return target.message[0] ? target.message : "out of memory";
}

std::optional<std::string> WritePng(std::FILE* stream, const Pixmap& pixmap, int compressionLevel) {
  PngTarget target{stream, 0, {}};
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
  if (auto reason = WritePng(file.Stream(), pixmap, compressionLevel)) return Failure(path, *reason);
  if (auto reason = file.Commit()) return Failure(path, *reason);
  return std::nullopt;
}

}  // namespace platform
