/*
 * Checks that WritePicture ends the process with code 255 and a message naming the path and the
 * bytes it lacked when the drawing layer refuses the picture's image.
 */
#include "pattern/picture_save.h"

#include <gtest/gtest.h>

#include "pattern/pattern_frames.h"
#include "tests/pattern/map_test_support.h"

namespace {

using PictureSaveTest = MapTest;

TEST_F(PictureSaveTest, APictureThatCannotBeHadEndsTheProgramNamingThePathAndWhatWasMissing) {
  OutWidth = 300;
  OutHeight = 200;
  drawing_.largestImageSide = 100;  // refuses the picture's image, as a lack of memory does
  const auto map = CreateOrFail(6, 6);
  PatternFrames frames(*map, drawing_);
  // The 240000 bytes are 300 × 200 pixels at four bytes each; EXPECT_EXIT runs the call in a child
  // process, so the test survives the exit.
  EXPECT_EXIT(WritePicture(frames, drawing_, "/pictures/pattern.png"), testing::ExitedWithCode(255),
              "^cannot write the picture file /pictures/pattern\\.png: out of memory: 240000 bytes for the picture of "
              "OUTW:300 x OUTH:200 pixels could not be had");
}

}  // namespace
