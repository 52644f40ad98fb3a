#pragma once

#include <string>
#include <string_view>

// How the file dialog reads its filter text and its initial path.
namespace platform {

// One file-type entry: what the dialog shows, and the extension it admits.
struct FileFilter {
  std::string description;
  std::string extension;
};

// "description:extension": the description is the text before the colon, the
// extension the text after it. Without a colon the whole text is the
// description and the extension is empty.
FileFilter ParseFileFilter(std::string_view filter);

// The dialog's file pattern for an extension: the names that end in "." and the
// extension in any case of its letters ("*.[pP][nN][gG]" for "png"), since a
// picture named OLD.PNG is as much a PNG file as old.png.
std::string ExtensionPattern(std::string_view extension);

// The folder to open in and the file name to propose.
struct InitialPath {
  std::string folder;    // everything before the last "/", empty when there is none
  std::string fileName;  // everything after it
};

InitialPath SplitInitialPath(std::string_view path);

}  // namespace platform
