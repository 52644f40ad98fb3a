#pragma once

#include <functional>
#include <string>
#include <string_view>

// The system's file dialog, how it reads its filter text and its initial path,
// and the current directory it is mostly opened in. GTK is started on the first
// dialog, not before.
namespace platform {

enum class FileDialogMode {
  Save,  // asks for a new or existing file to write, confirming before it is replaced
};

// Shows the dialog modally and waits for the user. The filter is
// "description:extension" and admits the file names that end in "." and the
// extension, in any case of its letters. The dialog opens in the initial path's
// folder (everything before its last "/"), or in the current directory when
// that is no folder, and proposes its file name (everything after it). While
// it waits, whileWaiting, when given, is called about 50 times a second, so
// that the caller's own window can go on answering its window manager. Gives
// the chosen path, or the empty text when the user cancels. The dialog has
// disappeared from the screen when this returns. When GTK cannot start, this
// ends the program with a runtime error.
std::string ShowFileDialog(std::string_view title, std::string_view filter, FileDialogMode mode,
                           std::string_view initialPath, const std::function<void()>& whileWaiting = {});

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

// The folder the dialog opens in: `folder` when it is one (symbolic links
// followed), otherwise `fallback`. A chooser shown a regular file, or anything
// else that is no folder, would offer no folder to save in, and one shown a
// path below a regular file would never settle.
std::string FolderToOpen(const std::string& folder, const std::string& fallback);

// The current directory with "/" separators and no "/" at its end (the root
// keeps its "/"); the empty text when the system cannot say, as when the
// directory was removed meanwhile.
std::string WorkingDirectory();

}  // namespace platform
