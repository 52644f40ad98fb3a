#pragma once

#include <string>
#include <string_view>

// The system's file dialog. GTK is started on the first call, not before.
namespace platform {

enum class FileDialogMode {
  Save,  // asks for a new or existing file to write, confirming before it is replaced
};

// Shows the dialog modally and waits for the user. The filter is
// "description:extension" and admits the file names that end in "." and the
// extension, in any case of its letters. The dialog opens in the initial path's
// folder (everything before its last "/") and proposes its file name
// (everything after it). Gives the chosen path, or the empty text when the user
// cancels. The dialog has disappeared from the screen when this returns. When
// GTK cannot start, this ends the program with a runtime error.
std::string ShowFileDialog(std::string_view title, std::string_view filter, FileDialogMode mode,
                           std::string_view initialPath);

}  // namespace platform
