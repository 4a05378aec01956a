// first_frame_probe: how long a program takes from exec to its first drawn
// frame on an X display.
//
//   first_frame_probe [--timeout SECONDS] COMMAND [ARGS...]
//
// Starts COMMAND, waits for it to map a top-level window, then reads that
// window's pixels back until they are no longer all one colour. Prints one
// line, "PID MILLISECONDS", and leaves the program running so that its memory
// and CPU can be measured next; the caller ends it. The program's own output
// goes to the probe's standard error.
//
// Run it on a server whose root window is a single colour (Xvfb -br): where a
// window has no background of its own, the root shows through it until the
// program draws, and a patterned root would read as a drawn frame.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The window may vanish or be unmapped between our requests; such errors
// only mean "not drawn yet".
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// True when the window shows more than one colour.
bool Drawn(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
    return false;
  }
  XImage* image =
      XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return false;
  const unsigned long first = XGetPixel(image, 0, 0);
  bool varied = false;
  for (int y = 0; y < image->height && !varied; ++y) {
    for (int x = 0; x < image->width; ++x) {
      if (XGetPixel(image, x, y) != first) {
        varied = true;
        break;
      }
    }
  }
  XDestroyImage(image);
  return varied;
}

int Usage() {
  std::fprintf(stderr, "usage: first_frame_probe [--timeout SECONDS] COMMAND [ARGS...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  double timeout = 10;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--timeout") == 0) {
    timeout = std::atof(argv[2]);
    first = 3;
  }
  if (first >= argc || timeout <= 0) return Usage();

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_frame_probe: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreXError);
  const Window root = DefaultRootWindow(display);
  // Listen before the program starts, so that its map cannot be missed.
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double start = Now();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("first_frame_probe: fork");
    return 1;
  }
  if (pid == 0) {
    close(ConnectionNumber(display));
    dup2(STDERR_FILENO, STDOUT_FILENO);
    execvp(argv[first], argv + first);
    std::fprintf(stderr, "first_frame_probe: cannot run %s: %s\n", argv[first], std::strerror(errno));
    _exit(127);
  }

  const auto give_up = [&](const char* why) {
    std::fprintf(stderr, "first_frame_probe: %s\n", why);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 1;
  };
  const auto exited = [&] { return waitpid(pid, nullptr, WNOHANG) == pid; };

  Window mapped = None;
  while (mapped == None) {
    if (Now() - start > timeout) return give_up("no window was mapped in time");
    if (exited()) return give_up("the program ended before it mapped a window");
    if (!XPending(display)) {
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, 5);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && event.xmap.event == root) mapped = event.xmap.window;
  }

  while (!Drawn(display, mapped)) {
    if (Now() - start > timeout) return give_up("the window stayed blank");
    if (exited()) return give_up("the program ended before it drew");
    usleep(200);
  }
  const double elapsed_ms = (Now() - start) * 1000;
  std::printf("%d %.2f\n", int(pid), elapsed_ms);
  XCloseDisplay(display);
  return 0;
}
