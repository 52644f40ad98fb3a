/*
 * Tests the file dialog helpers that need no window: filter parsing, extension patterns, splitting
 * the initial path, choosing the folder the dialog opens on, and reading the working directory.
 * The folder and directory cases build real folders, files and symbolic links inside a
 * ScratchFolder and work relative to the current directory.
 */
#include "platform/file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {

TEST(FileDialogRequestTest, FilterIsDescriptionBeforeTheColonAndExtensionAfterIt) {
  struct Case {
    std::string text, description, extension;
  };
  // The description keeps everything before the colon, including its leading dot and spaces.
  const std::vector<Case> cases = {
      {".png - portable network graphic:png", ".png - portable network graphic", "png"},
      {"pictures", "pictures", ""},
      {":png", "", "png"},
  };
  for (const Case& c : cases) {
    const platform::FileFilter filter = platform::ParseFileFilter(c.text);
    EXPECT_EQ(filter.description, c.description) << c.text;
    EXPECT_EQ(filter.extension, c.extension) << c.text;
  }
}

TEST(FileDialogRequestTest, PatternAdmitsTheExtensionInAnyCaseOfItsLetters) {
  struct Case {
    std::string extension, pattern;
  };
  const std::vector<Case> cases = {
      {"png", "*.[pP][nN][gG]"},
      {"PNG", "*.[pP][nN][gG]"},
      {"mp3", "*.[mM][pP]3"},
      {"tar.gz", "*.[tT][aA][rR].[gG][zZ]"},
      {"", "*."},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ExtensionPattern(c.extension), c.pattern) << c.extension;
}

TEST(FileDialogRequestTest, InitialPathSplitsAtItsLastSlash) {
  struct Case {
    std::string path, folder, fileName;
  };
  const std::vector<Case> cases = {
      {"/home/user/bin/output/", "/home/user/bin/output", ""},
      {"/home/user/bin/output/pattern.png", "/home/user/bin/output", "pattern.png"},
      {"//output/", "//output", ""},
      {"/picture.png", "", "picture.png"},
      {"picture.png", "", "picture.png"},
  };
  for (const Case& c : cases) {
    const platform::InitialPath start = platform::SplitInitialPath(c.path);
    EXPECT_EQ(start.folder, c.folder) << c.path;
    EXPECT_EQ(start.fileName, c.fileName) << c.path;
  }
}

// Only a folder is opened; anything else falls back, the path below a regular
// file too, on which the chooser would hang.
TEST(FileDialogRequestTest, OpensOnTheFolderOnlyWhenItIsOne) {
  const ScratchFolder scratch;
  // Full paths, since FolderToOpen is handed absolute folders; generic_string gives forward
  // slashes.
  const std::string here = std::filesystem::current_path().generic_string();
  std::filesystem::create_directory("folder");
  ScratchFolder::WriteFile("file", "bytes");
  std::filesystem::create_directory_symlink("folder", "link-to-folder");
  std::filesystem::create_symlink("file", "link-to-file");
  std::filesystem::create_symlink("missing", "dangling");
  struct Case {
    std::string folder;
    bool opened;
  };
  // Symbolic links are followed: a link to a folder opens, while a link to a file, a dangling
  // link, a missing name and a path below a regular file all fall back.
  const std::vector<Case> cases = {
      {here + "/folder", true}, {here + "/link-to-folder", true}, {here + "/file", false},
      {here + "/link-to-file", false}, {here + "/dangling", false}, {here + "/missing", false},
      {here + "/file/below", false},
  };
  for (const Case& c : cases) {
    // The chosen folder comes back unchanged when it is one, else the fallback is returned as
    // given.
    EXPECT_EQ(platform::FolderToOpen(c.folder, "/fallback"), c.opened ? c.folder : "/fallback") << c.folder;
  }
}

TEST(WorkingDirectoryTest, IsTheCurrentDirectoryWithoutATrailingSlash) {
  const ScratchFolder folder;
  const std::filesystem::path current = std::filesystem::current_path();
  std::filesystem::create_directory("inner");
  // Entered with a trailing slash, which must not show in the result.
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
  // Removing the current directory while inside it leaves nothing to report, so the result is an
  // empty string.
  std::filesystem::remove(std::filesystem::current_path());
  EXPECT_EQ(platform::WorkingDirectory(), "");
}

}  // namespace
