#pragma once

#include <string>

// Reduces every run of blanks in text to a single blank, one halving pass at a
// time; tabs and other characters stay as they are.
void CollapseSpaces(std::string& text);
