/*
 * Tests the text handling behind a file dialog request. Filter texts split at their colon, an
 * extension becomes a glob that matches any letter case, and an initial path splits into folder
 * and file name.
 */
#include "platform/file_dialog_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FileDialogRequestTest, FilterIsDescriptionBeforeTheColonAndExtensionAfterIt) {
  struct Case {
    std::string text, description, extension;
  };
  // Without a colon the whole text is the description; a leading colon gives an empty description.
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
  // Letters become bracket pairs of both cases, digits and dots are kept, so an empty extension
  // leaves just "*.".
  for (const Case& c : cases) EXPECT_EQ(platform::ExtensionPattern(c.extension), c.pattern) << c.extension;
}

TEST(FileDialogRequestTest, InitialPathSplitsAtItsLastSlash) {
  struct Case {
    std::string path, folder, fileName;
  };
  // A path whose only slash is its first gives an empty folder, the same as a path with no slash.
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

}  // namespace
