// Sends the X window whose id is given (decimal or 0x-hexadecimal) the ping a
// window manager sends to learn whether its program still responds (a
// WM_PROTOCOLS client message naming _NET_WM_PING), and waits for the answer,
// which the program sends to the root window.
// Usage: send_ping WINDOW-ID MILLISECONDS. Exits 0 when answered in time, 1
// when not, 2 on wrong use or without a display, 3 when the window does not
// take part in the ping at all.
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

bool TakesPings(Display* display, Window window, Atom ping) {
  Atom* protocols = nullptr;
  int count = 0;
  bool listed = false;
  if (XGetWMProtocols(display, window, &protocols, &count)) {
    for (int i = 0; i < count; ++i) listed = listed || protocols[i] == ping;
    XFree(protocols);
  }
  return listed;
}

// Any value: the answer repeats it.
constexpr long kStamp = 0x1234567;

bool IsAnswer(const XEvent& event, Atom protocols, Atom ping) {
  return event.type == ClientMessage && event.xclient.message_type == protocols &&
         static_cast<Atom>(event.xclient.data.l[0]) == ping && event.xclient.data.l[1] == kStamp;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: send_ping WINDOW-ID MILLISECONDS\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("send_ping: cannot open the display\n", stderr);
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const auto limit = std::chrono::milliseconds(std::atoi(argv[2]));
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
  if (!TakesPings(display, window, ping)) {
    std::fputs("send_ping: the window does not list _NET_WM_PING in WM_PROTOCOLS\n", stderr);
    return 3;
  }
  // The answer goes to the root window for whoever selected its substructure's notices.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = window;
  request.xclient.message_type = protocols;
  request.xclient.format = 32;
  request.xclient.data.l[0] = static_cast<long>(ping);
  request.xclient.data.l[1] = kStamp;
  request.xclient.data.l[2] = static_cast<long>(window);
  XSendEvent(display, window, False, NoEventMask, &request);
  XFlush(display);

  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (IsAnswer(event, protocols, ping)) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::printf("answered after %lld ms\n", static_cast<long long>(waited.count()));
        return 0;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(start + limit - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      std::printf("no answer within %lld ms\n", static_cast<long long>(limit.count()));
      return 1;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left.count()));
  }
}
