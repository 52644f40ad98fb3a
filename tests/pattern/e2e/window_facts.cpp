// Prints what an end-to-end test checks of what an X window shows on the
// screen, one fact a line: its size and how many runs of neighbouring columns,
// and of neighbouring rows, hold a pixel that is not black. A picture of
// separate dots, whole in the window at any scale, gives as many runs as it
// has columns and rows of dots; a part of it gives fewer.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// How many runs of consecutive true values the flags hold.
int Runs(const std::vector<bool>& flags) {
  int runs = 0;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (flags[i] && (i == 0 || !flags[i - 1])) ++runs;
  }
  return runs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: window_facts WINDOW-ID\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("window_facts: cannot open the display\n", stderr);
    return 1;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  XWindowAttributes attributes{};
  XImage* image = nullptr;
  if (XGetWindowAttributes(display, window, &attributes)) {
    image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  }
  if (!image) {
    std::fprintf(stderr, "window_facts: cannot read window %s\n", argv[1]);
    XCloseDisplay(display);
    return 1;
  }
  const unsigned long colourBits = image->red_mask | image->green_mask | image->blue_mask;
  std::vector<bool> litColumns(static_cast<std::size_t>(image->width));
  std::vector<bool> litRows(static_cast<std::size_t>(image->height));
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      if ((XGetPixel(image, x, y) & colourBits) == 0) continue;
      litColumns[static_cast<std::size_t>(x)] = true;
      litRows[static_cast<std::size_t>(y)] = true;
    }
  }
  std::printf("size: %d x %d\n", image->width, image->height);
  std::printf("lit column runs: %d\n", Runs(litColumns));
  std::printf("lit row runs: %d\n", Runs(litRows));
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
