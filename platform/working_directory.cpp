/*
 * Asks std::filesystem for the current directory, giving empty text instead of throwing.
 */
#include "platform/working_directory.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::string WorkingDirectory() {
  std::error_code error;
  return std::filesystem::current_path(error).generic_string();
}

}  // namespace platform
