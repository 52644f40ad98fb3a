#pragma once

#include <string>

namespace platform {

// The current directory with "/" separators and no "/" at its end (the root
// keeps its "/"); the empty text when the system cannot say, as when the
// directory was removed meanwhile.
std::string WorkingDirectory();

}  // namespace platform
