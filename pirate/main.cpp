#include "pirate/pirate_menu.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  platform::StartProgram(argc, argv);
  RunPirateMenu();
}
