// first_frame_probe: how long a program takes from exec to its first drawn
// frame on an X display.
//
//   first_frame_probe [--timeout SECONDS] COMMAND [ARGS...]
//
// Starts COMMAND, waits for it to map a top-level window, then reads that
// window's pixels back until they are no longer all one colour. Prints one
// line, "PID MILLISECONDS", as soon as it knows, and then waits for the
// program to end, so that its memory and CPU can be measured meanwhile; the
// caller ends it (kill PID) and the probe exits with it. The program's own
// output goes to the probe's standard error.
//
// Run it on a server whose root window is a single colour (Xvfb -br): where a
// window has no background of its own, the root shows through it until the
// program draws, and a patterned root would read as a drawn frame.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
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

bool Varied(XImage* image) {
  const unsigned long first = XGetPixel(image, 0, 0);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      if (XGetPixel(image, x, y) != first) return true;
    }
  }
  return false;
}

// Reads a window's pixels through shared memory where the server offers it:
// a whole 640 x 410 window then costs a fraction of a millisecond to read,
// so the probe neither lags behind the program nor slows the server down.
class WindowReader {
 public:
  WindowReader(Display* display, Window window) : display_(display), window_(window) {
    shm_ = XShmQueryExtension(display);
  }
  ~WindowReader() { Release(); }

  // True when the window is viewable and shows more than one colour.
  bool Drawn() {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, window_, &a) || a.map_state != IsViewable) return false;
    if (!shm_) {
      XImage* image = XGetImage(display_, window_, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
      if (!image) return false;
      const bool varied = Varied(image);
      XDestroyImage(image);
      return varied;
    }
    if (!image_ || image_->width != a.width || image_->height != a.height) {
      Release();
      if (!Allocate(a)) {
        shm_ = false;
        return false;
      }
    }
    return XShmGetImage(display_, window_, image_, 0, 0, AllPlanes) && Varied(image_);
  }

 private:
  bool Allocate(const XWindowAttributes& a) {
    image_ = XShmCreateImage(display_, a.visual, a.depth, ZPixmap, nullptr, &segment_, a.width, a.height);
    if (!image_) return false;
    segment_.shmid = shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
    if (segment_.shmid < 0) return false;
    segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    // Marked for removal at once: it goes when both sides have let go.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    return segment_.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(display_, &segment_);
  }
  void Release() {
    if (!image_) return;
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    if (segment_.shmaddr && segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
    segment_ = {};
  }

  Display* display_;
  Window window_;
  bool shm_;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
};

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

  {
    WindowReader reader(display, mapped);
    while (!reader.Drawn()) {
      if (Now() - start > timeout) return give_up("the window stayed blank");
      if (exited()) return give_up("the program ended before it drew");
      usleep(200);
    }
  }
  const double elapsed_ms = (Now() - start) * 1000;
  std::printf("%d %.2f\n", int(pid), elapsed_ms);
  std::fflush(stdout);
  XCloseDisplay(display);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
}
