/*
 * Checks that the first save path is the current directory in generic form followed by "/output/",
 * joined without dropping a slash, so the root gives "//output/".
 */
#include "pattern/picture_save.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_folder.h"

namespace {

TEST(InitialPathTest, IsTheFolderOutputInTheCurrentDirectory) {
  const ScratchFolder folder;
  EXPECT_EQ(PictureInitialPath(), std::filesystem::current_path().generic_string() + "/output/");
}

TEST(InitialPathTest, AtTheRootHasTwoSlashesInARow) {
  const ScratchFolder folder;
  std::filesystem::current_path("/");
  EXPECT_EQ(PictureInitialPath(), "//output/");
}

}  // namespace
