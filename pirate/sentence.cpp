/*
 * Joins the parts without separators and appends LineBreak: {"a", "b"} gives "ab\n".
 */
#include "pirate/sentence.h"

#include "pirate/line_break.h"

std::string Sentence(std::initializer_list<std::string_view> parts) {
  std::string line;
  for (std::string_view part : parts) line.append(part);
  return line.append(LineBreak);
}
