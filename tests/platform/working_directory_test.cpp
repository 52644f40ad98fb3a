/*
 * Checks platform::WorkingDirectory against std::filesystem::current_path, each test inside a
 * ScratchFolder: entered through "inner/" it gives the path without the trailing slash, at the
 * root it gives "/", and it gives an empty string once the current directory is deleted.
 */
#include "platform/working_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_folder.h"

namespace {

TEST(WorkingDirectoryTest, IsTheCurrentDirectoryWithoutATrailingSlash) {
  const ScratchFolder folder;
  const std::filesystem::path current = std::filesystem::current_path();
  std::filesystem::create_directory("inner");
  std::filesystem::current_path("inner/");
  EXPECT_EQ(platform::WorkingDirectory(), (current / "inner").generic_string());
}

TEST(WorkingDirectoryTest, TheRootKeepsItsSlash) {
  const ScratchFolder folder;
  std::filesystem::current_path("/");
  EXPECT_EQ(platform::WorkingDirectory(), "/");
}

TEST(WorkingDirectoryTest, IsEmptyOnceTheDirectoryIsGone) {
  const ScratchFolder folder;
  std::filesystem::create_directory("gone");
  std::filesystem::current_path("gone");
  // The process stays inside the folder it removes.
  std::filesystem::remove(std::filesystem::current_path());
  EXPECT_EQ(platform::WorkingDirectory(), "");
}

}  // namespace
