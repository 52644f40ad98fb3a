/*
 * Repeats a whole-text double-blank replacement until no double blank remains.
 */
#include "pirate/collapse_spaces.h"

#include "platform/text.h"

void CollapseSpaces(std::string& text) {
  while (platform::IndexOf(text, "  ", 0) != -1) text = platform::ReplaceAll(text, "  ", " ");
}
