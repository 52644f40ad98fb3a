/*
 * Closes a held descriptor, releasing it first so it is never closed twice.
 */
#include "platform/file_descriptor.h"

#include <unistd.h>

namespace platform {

bool FileDescriptor::Close() {
  if (descriptor_ < 0) return true;
  return close(release()) == 0;
}

}  // namespace platform
