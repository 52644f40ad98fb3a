#include "pattern/picture_save.h"

#include <memory>
#include <string>

#include "pattern/initial_path.h"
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

std::unique_ptr<platform::Image> PictureImage(platform::DrawingLayer& drawing) {
  auto image = drawing.CreateBlankImage(OutWidth, OutHeight, 1, platform::kPlainImageFlags);
  if (!image) {
    platform::RaiseRuntimeError("cannot capture the picture of OUTW:" + std::to_string(OutWidth) +
                                " x OUTH:" + std::to_string(OutHeight) +
                                " pixels: larger than the graphics system can read back, or than memory");
  }
  return image;
}

}  // namespace

void SavePicture(PatternFrames& frames, platform::DrawingLayer& drawing) {
  const std::string path = ChosenPath();
  if (path.empty()) return;
  frames.Redraw();
  const auto image = PictureImage(drawing);
  drawing.CopyBackBufferToImage(*image, 0, 0, 0);
  const platform::Pixmap& pixels = drawing.LockImagePixels(*image, 0, true, true);
  if (auto problem = platform::SavePixmapAsPng(pixels, path, kCompressionLevel)) platform::RaiseRuntimeError(*problem);
  drawing.UnlockImagePixels(*image, 0);
}
