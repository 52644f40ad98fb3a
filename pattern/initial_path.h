#pragma once

#include <string>

// Where the save dialog opens: the folder output in the current directory,
// with no file name proposed. At the root this gives "//output/".
std::string PictureInitialPath();
