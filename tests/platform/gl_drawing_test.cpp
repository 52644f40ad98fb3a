// Runs under Xvfb: draws into a real window through the platform layer and
// reads the back buffer back through it. The tint's bytes need no window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "pattern/atom_draw.h"
#include "platform/graphics_window.h"
#include "platform/gui/internal.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/atom_grid.h"
#include "tests/support/heap_in_use.h"

namespace {

using Rgba = std::array<int, 4>;

// Expected pixels are four ints in red, green, blue, alpha order, as Read unpacks them. A cleared
// back buffer reads as opaque black, and a fully lit pixel reads as opaque white.
constexpr Rgba kBlack = {0, 0, 0, 255};
constexpr Rgba kWhite = {255, 255, 255, 255};

class GlDrawingLayerTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 500;

  // A one-pixel opaque image of the colour, at default flags.
  std::unique_ptr<platform::Image> Dot(std::uint32_t rgb) {
    // The low 24 bits are taken as 0xRRGGBB, and OR-ing in 0xFF000000 makes the pixel opaque;
    // 0xFF0000 becomes 0xFFFF0000. The image is unlocked before it is returned, so it can be drawn
    // at once.
    auto image = drawing.CreateBlankImage(1, 1, 1, platform::ImageFlags::kDefault);
    platform::SetPixmapPixel(drawing.LockImagePixels(*image, 0, true, true), 0, 0, 0xFF000000 | rgb);
    drawing.UnlockImagePixels(*image, 0);
    return image;
  }

  // The back buffer's rectangle at (x, y), row by row from the top.
  std::vector<Rgba> Read(int x, int y, int width, int height) {
    // The rectangle is copied into a kPlain image and unpacked four bytes per pixel at row * pitch
    // + column * 4. The pitch can exceed width * 4, so it is used for each row. The result holds
    // width * height entries in row-major order.
    auto image = drawing.CreateBlankImage(width, height, 1, platform::ImageFlags::kPlain);
    drawing.CopyBackBufferToImage(*image, x, y, 0);
    const platform::Pixmap& pixmap = drawing.LockImagePixels(*image, 0, true, true);
    std::vector<Rgba> pixels;
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        const std::uint8_t* p = &pixmap.bytes[static_cast<std::size_t>(row * pixmap.pitch + column * 4)];
        pixels.push_back({p[0], p[1], p[2], p[3]});
      }
    }
    drawing.UnlockImagePixels(*image, 0);
    return pixels;
  }

  // A 1 x 1 Read, so at(0) always finds its one entry.
  Rgba Pixel(int x, int y) { return Read(x, y, 1, 1).at(0); }

  // Members are built in declaration order, so window must stay above drawing, which is bound to
  // window->Drawing().
  std::unique_ptr<platform::GraphicsWindow> window = platform::OpenGraphicsWindow(kSize, kSize);
  platform::DrawingLayer& drawing = window->Drawing();
};

TEST_F(GlDrawingLayerTest, OpensBlackAndReadsOpaque) {
  // ASSERT_EQ ends the test at the first pixel that is not opaque black.
  for (const Rgba& pixel : Read(0, 0, kSize, kSize)) ASSERT_EQ(pixel, kBlack);
}

TEST_F(GlDrawingLayerTest, RadiusOneDiscsOnATenPixelGridLightExactlyTheMultiplesOfTen) {
  // A 50 x 50 grid drawn over 500 pixels gives one grid step every 10 pixels. Only the pixels
  // where both x and y are multiples of 10 may come out white.
  const std::vector<AtomPosition> atoms = StartingGrid(50, 50);
  auto disc = MakeAtomImage(drawing, 1, 2.0f);
  drawing.SetBlendMode(platform::BlendMode::kAlpha);
  drawing.ClearBackBuffer();
  DrawAtomMap(drawing, *disc, atoms, 50, 50, kSize, kSize, 1, 1.0f);
  const std::vector<Rgba> pixels = Read(0, 0, kSize, kSize);
  int wrong = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Rgba expected = x % 10 == 0 && y % 10 == 0 ? kWhite : kBlack;
      // Every mismatch is counted, but once wrong passes 5 the report is skipped, so at most five
      // pixels are named. The final EXPECT_EQ reports the total.
      if (pixels[static_cast<std::size_t>(y * kSize + x)] != expected && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << ", " << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(GlDrawingLayerTest, ARectangleReadsItsPartOfTheWindowTopRowFirstAndLeavesTheRestBlank) {
  // A dot of its own colour in each corner of the window and one near the top-left.
  struct Placed {
    int x, y;
    std::uint32_t rgb;
  };
  // The dot at (1, 2) has different x and y, so a read that swaps rows and columns puts it in the
  // wrong place.
  const std::vector<Placed> dots = {{0, 0, 0xFF0000},         {kSize - 1, 0, 0x00FF00}, {0, kSize - 1, 0x0000FF},
                                 {kSize - 1, kSize - 1, 0xFFFFFF}, {1, 2, 0xFFFF00}};
  std::vector<std::unique_ptr<platform::Image>> images;
  for (const Placed& dot : dots) {
    images.push_back(Dot(dot.rgb));
    drawing.DrawImageAt(*images.back(), static_cast<float>(dot.x), static_cast<float>(dot.y), 0);
  }
  const auto expected = [&](int x, int y) {
    // Where the rectangle overhangs the window, the copy leaves the image's initial bytes, so
    // those pixels read all zero, alpha included. Inside the window, unlit pixels read opaque
    // black.
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return Rgba{0, 0, 0, 0};  // outside: as the image was made
    for (const Placed& dot : dots) {
      // The packed colour is unpacked back to components: 0x00FF00 gives {0, 255, 0, 255}.
      if (dot.x == x && dot.y == y) return Rgba{int(dot.rgb >> 16), int(dot.rgb >> 8 & 0xFF), int(dot.rgb & 0xFF), 255};
    }
    return kBlack;
  };
  struct Rectangle {
    int x, y, width, height;
  };
  // Overhanging every edge (an even number of rows read), the bottom-right corner
  // (an odd number), and one inside.
  for (const Rectangle r : {Rectangle{-2, -3, kSize + 5, kSize + 7}, Rectangle{kSize - 4, kSize - 3, 10, 10},
                            Rectangle{1, 1, 3, 4}}) {
    // The first rectangle spans x -2 to 502 and y -3 to 503. The second is 10 x 10 at (496, 497),
    // so only 4 columns and 3 rows of it lie in the window. The third is 3 x 4 at (1, 1) and holds
    // the dot at (1, 2).
    SCOPED_TRACE(testing::Message() << "rectangle at " << r.x << ", " << r.y << " of " << r.width << " x " << r.height);
    const std::vector<Rgba> pixels = Read(r.x, r.y, r.width, r.height);
    int wrong = 0;
    for (int row = 0; row < r.height; ++row) {
      for (int column = 0; column < r.width; ++column) {
        // Entry (column, row) of the result stands for window point (r.x + column, r.y + row),
        // with the top row first.
        const Rgba& pixel = pixels[static_cast<std::size_t>(row * r.width + column)];
        if (pixel != expected(r.x + column, r.y + row) && ++wrong <= 5) {
          ADD_FAILURE() << "pixel " << column << ", " << row;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(GlDrawingLayerTest, ASteadyFrameOfTheDefaultMapAllocatesNothing) {
  const std::vector<AtomPosition> atoms = StartingGrid(50, 50);
  auto disc = MakeAtomImage(drawing, 15, 2.0f);
  drawing.SetBlendMode(platform::BlendMode::kAlpha);
  const auto frame = [&] {
    drawing.ClearBackBuffer();
    DrawAtomMap(drawing, *disc, atoms, 50, 50, kSize, kSize, 15, 1.0f);
    drawing.PresentBackBuffer(0);
  };
  // The first frame takes the one-time allocations, so only the second, steady frame is measured.
  frame();
  const std::size_t before = AllocationsSoFar();
  frame();
  EXPECT_EQ(AllocationsSoFar(), before);
}

// A dot on every pixel of the window: many more quads than one draw call
// takes. None may be lost where the batch's buffer fills.
TEST_F(GlDrawingLayerTest, AFrameOfAQuadOnEveryPixelDrawsEveryOne) {
  auto dot = Dot(0xFFFFFF);
  for (int y = 0; y < kSize; ++y) {
    // 250,000 draws, one per pixel, so every pixel of the window should read white.
    for (int x = 0; x < kSize; ++x) drawing.DrawImageAt(*dot, static_cast<float>(x), static_cast<float>(y), 0);
  }
  const std::vector<Rgba> pixels = Read(0, 0, kSize, kSize);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kWhite), kSize * kSize);
}

// The quads of a frame and those the graphics system has queued but not yet
// blended all take memory: a frame of ten times the quads (a map of ten times
// the atoms) must not take more of the heap while it is drawn.
TEST_F(GlDrawingLayerTest, TheHeapAFrameTakesWhileItIsDrawnDoesNotGrowWithItsQuads) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer's allocator serves malloc, and mallinfo2 does not see it";
#endif
  auto disc = MakeAtomImage(drawing, 15, 2.0f);
  drawing.SetBlendMode(platform::BlendMode::kAlpha);
  // The heap is sampled every 1000 draws, starting with i = 0. Present comes after the last
  // sample, so the peak covers quads that are still queued. The result is the peak's growth over
  // the starting level.
  const auto mostHeapWhileDrawing = [&](int quads) {
    drawing.ClearBackBuffer();
    const std::size_t before = HeapInUse();
    std::size_t most = before;
    for (int i = 0; i < quads; ++i) {
      drawing.DrawImageAt(*disc, static_cast<float>(i * 7 % kSize), static_cast<float>(i * 13 % kSize), 0);
      if (i % 1000 == 0) most = std::max(most, HeapInUse());
    }
    drawing.PresentBackBuffer(0);
    return most - before;
  };
  // This warm-up keeps one-time costs, such as the disc's texture, out of the two measured runs.
  mostHeapWhileDrawing(1000);  // the disc's texture
  const std::size_t few = mostHeapWhileDrawing(100000);
  const std::size_t many = mostHeapWhileDrawing(1000000);
  // 16u << 20 is 16 MiB: ten times the quads may add at most that much over the peak for 100,000
  // quads.
  EXPECT_LT(many, few + (16u << 20)) << "bytes: " << few << " for 100,000 quads, " << many << " for 1,000,000";
}

TEST_F(GlDrawingLayerTest, DefaultImagesAreFilteredBilinearlyPlainOnesAreNot) {
  // A quarter pixel off, pixel (10, 10) samples the lit texel (1, 1) of a
  // RADIUS 1 disc with weight 3/4 in each direction: 255 x 9/16 = 143.4.
  auto filtered = MakeAtomImage(drawing, 1, 2.0f);
  // Only texel (1, 1) of the plain 2 x 2 image is lit. Drawn at 109.25, it must read exactly white
  // at (110, 10), with no blending with its unlit neighbours.
  auto plain = drawing.CreateBlankImage(2, 2, 1, platform::ImageFlags::kPlain);
  platform::SetPixmapPixel(drawing.LockImagePixels(*plain, 0, true, true), 1, 1, 0xFFFFFFFF);
  drawing.UnlockImagePixels(*plain, 0);
  drawing.SetBlendMode(platform::BlendMode::kAlpha);
  drawing.DrawImageAt(*filtered, 9.25f, 9.25f, 0);
  drawing.DrawImageAt(*plain, 109.25f, 9.25f, 0);
  const Rgba blended = Pixel(10, 10);
  EXPECT_NEAR(blended[0], 143, 3);
  // Red and blue must match, so the filtered disc blends to grey.
  EXPECT_EQ(blended[0], blended[2]);
  EXPECT_EQ(Pixel(110, 10), kWhite);
}

TEST_F(GlDrawingLayerTest, AlphaBlendingWeighsTheTintedSourceByItsAlpha) {
  auto dot = Dot(0xFFFFFF);
  drawing.SetBlendMode(platform::BlendMode::kAlpha);
  // 0.5 * 255 = 127.5, which AlphaByte truncates to 127. One coat over black therefore gives 255 *
  // 127 / 255 = 127.
  drawing.SetDrawAlpha(0.5f);  // 127 of 255
  drawing.DrawImageAt(*dot, 3, 7, 0);
  drawing.DrawImageAt(*dot, 4, 7, 0);
  drawing.DrawImageAt(*dot, 4, 7, 0);
  drawing.SetDrawAlpha(1.0f);
  // ColourByte clamps each component, so (255, -20, 300) becomes (255, 0, 255).
  drawing.SetDrawColor(255, -20, 300);
  drawing.DrawImageAt(*dot, 5, 7, 0);
  // The row covers x 2 to 6, so entries 0 and 4 lie outside every dot and stay black.
  const std::vector<Rgba> row = Read(2, 7, 5, 1);
  EXPECT_EQ(row[0], kBlack);
  EXPECT_EQ(row[1], (Rgba{127, 127, 127, 255}));
  EXPECT_NEAR(row[2][0], 127 + 128 * 127 / 255.0, 1);  // a second coat on the first
  EXPECT_EQ(row[3], (Rgba{255, 0, 255, 255}));
  EXPECT_EQ(row[4], kBlack);
}

TEST_F(GlDrawingLayerTest, DrawsKeepTheirOrderAcrossImagesPixelChangesAndImagesThatGo) {
  auto white = Dot(0xFFFFFF);
  auto red = Dot(0xFF0000);
  auto blue = Dot(0x0000FF);
  drawing.DrawImageAt(*white, 0, 0, 0);
  drawing.DrawImageAt(*red, 0, 0, 0);
  drawing.DrawImageAt(*white, 1, 0, 0);
  // White's pixel turns green only after its draws at 0 and 1. The draw at 1 must stay white and
  // the one at 2 must show green, so each draw keeps the pixels the image had when it was drawn.
  platform::SetPixmapPixel(drawing.LockImagePixels(*white, 0, true, true), 0, 0, 0xFF00FF00);
  drawing.UnlockImagePixels(*white, 0);
  drawing.DrawImageAt(*white, 2, 0, 0);
  drawing.DrawImageAt(*blue, 3, 0, 0);
  // Blue is destroyed after its draw but before the read, and its pixel must still show.
  blue.reset();
  const std::vector<Rgba> row = Read(0, 0, 4, 1);
  EXPECT_EQ(row[0], (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(row[1], kWhite);
  EXPECT_EQ(row[2], (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(row[3], (Rgba{0, 0, 255, 255}));
}

TEST_F(GlDrawingLayerTest, ClearMakesTheBackBufferBlackAgain) {
  auto dot = Dot(0xFFFFFF);
  drawing.DrawImageAt(*dot, 250, 250, 0);
  drawing.ClearBackBuffer();
  EXPECT_EQ(Pixel(250, 250), kBlack);
}

TEST_F(GlDrawingLayerTest, ImagesBeyondTheLargestTextureAreRefused) {
  EXPECT_NE(drawing.CreateBlankImage(64, 64, 1, platform::ImageFlags::kDefault), nullptr);
  // An image 1 << 20 pixels wide is expected to exceed the largest texture, so CreateBlankImage
  // returns nullptr instead of an image.
  EXPECT_EQ(drawing.CreateBlankImage(1 << 20, 1, 1, platform::ImageFlags::kDefault), nullptr);
  EXPECT_EQ(MakeAtomImage(drawing, 1 << 19, 2.0f), nullptr);
}

using platform::gui::AlphaByte;
using platform::gui::ColourByte;

TEST(DrawTintTest, ColourComponentsAreClampedToAByte) {
  const struct {
    int component;
    int byte;
  } cases[] = {{0, 0}, {128, 128}, {255, 255}, {256, 255}, {-1, 0}, {INT_MAX, 255}, {INT_MIN, 0}};
  for (const auto& c : cases) EXPECT_EQ(ColourByte(c.component), c.byte) << "component " << c.component;
}

TEST(DrawTintTest, AlphaIsClampedThenTruncatedFromTimes255) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  const struct {
    float alpha;
    int byte;
  } cases[] = {{1.0f, 255}, {0.5f, 127}, {0.999f, 254}, {0.0f, 0},       {2.0f, 255},
               {-0.5f, 0},  {nan, 0},    {infinity, 255}, {-infinity, 0}, {1.0f / 255, 1}};
  for (const auto& c : cases) EXPECT_EQ(AlphaByte(c.alpha), c.byte) << "alpha " << c.alpha;
}

}  // namespace
