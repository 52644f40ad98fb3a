/*
 * Saves the picture as a PNG file. SavePicture asks for a path in a save dialog opening at
 * PictureInitialPath. WritePicture redraws the map, copies the back buffer into an OUTW x OUTH
 * image, locks its pixels and writes them. Any failure ends the program through RaiseRuntimeError.
 */
#include "pattern/picture_save.h"

#include <cstdint>
#include <memory>
#include <string>

#include "pattern/options.h"
#include "platform/file_dialog.h"
#include "platform/png_file.h"
#include "platform/program.h"

namespace {

constexpr int kCompressionLevel = 5;

std::string ChosenPath() {
  return platform::ShowFileDialog("Save Pattern...", ".png - portable network graphic:png",
                                  platform::FileDialogMode::Save, PictureInitialPath());
}

std::unique_ptr<platform::Image> PictureImage(platform::DrawingLayer& drawing, const std::string& path) {
  auto image = drawing.CreateBlankImage(OutWidth, OutHeight, 1, platform::ImageFlags::kPlain);
  if (!image) {
    // Counted at 4 bytes a pixel and widened to 64 bits before multiplying, so a large size cannot
    // overflow; 512 x 512 gives 1048576.
    const std::uint64_t bytes = 4 * std::uint64_t(OutWidth) * std::uint64_t(OutHeight);
    platform::RaiseRuntimeError("cannot write the picture file " + path + ": out of memory: " + std::to_string(bytes) +
                                " bytes for the picture of OUTW:" + std::to_string(OutWidth) +
                                " x OUTH:" + std::to_string(OutHeight) +
                                " pixels could not be had, or it is larger than the graphics system can read back");
  }
  return image;
}

}  // namespace

std::string PictureInitialPath() { return platform::WorkingDirectory() + "/output/"; }

void SavePicture(PatternFrames& frames, platform::DrawingLayer& drawing) {
  // An empty path from the dialog counts as cancelled, and nothing is written.
  const std::string path = ChosenPath();
  if (!path.empty()) WritePicture(frames, drawing, path);
}

void WritePicture(PatternFrames& frames, platform::DrawingLayer& drawing, const std::string& path) {
  // Redrawn first so that the back buffer holds the map as the last step left it when it is
  // copied.
  frames.Redraw();
  const auto image = PictureImage(drawing, path);
  drawing.CopyBackBufferToImage(*image, 0, 0, 0);
  const platform::Pixmap& pixels = drawing.LockImagePixels(*image, 0, true, true);
  if (auto problem = platform::SavePixmapAsPng(pixels, path, kCompressionLevel)) platform::RaiseRuntimeError(*problem);
  drawing.UnlockImagePixels(*image, 0);
}
