// Shows the save dialog with the initial path given as its argument and prints
// the chosen path and the locale GTK left, each on a line of its own. It then
// waits until its standard input ends, so that a test can look at the screen
// after the dialog returned.
#include <clocale>
#include <cstdio>

#include "platform/file_dialog.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: file_dialog_probe INITIAL-PATH\n", stderr);
    return 2;
  }
  const std::string path = platform::ShowFileDialog("Save Pattern...", ".png - portable network graphic:png",
                                                    platform::FileDialogMode::Save, argv[1]);
  std::printf("chosen: %s\nlocale: %s\n", path.c_str(), std::setlocale(LC_ALL, nullptr));
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  return 0;
}
