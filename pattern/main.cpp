/*
 * Sets up the platform with the arguments, then runs the pattern window.
 */
#include "pattern/pattern_window.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  platform::StartProgram(argc, argv);
  RunPatternWindow();
}
