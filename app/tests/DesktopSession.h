// The real program on a desktop of the test's own: its X server, Debian's openbox as window manager (frames,
// focus, Alt+F4), the program in a process of its own with a home folder of its own (so that its recent
// files leave the user's alone), xdotool to drive it and a look at the screen.
#pragma once

// GoogleTest before Xlib, whose macros None and Bool would spoil its names.
// clang-format off
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "drawing/tests/DxfText.h"

// A child process, started with `arguments` (the first is the program, looked up on PATH) and the
// environment's HOME set to `home`; its standard error goes to the file `errors` when one is named.
// Ended with SIGTERM when the object goes, and with the test program.
class ChildProcess {
 public:
  ChildProcess(std::vector<std::string> arguments, const std::string& home, const std::string& errors = "") {
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      if (!errors.empty()) dup2(open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
      setenv("HOME", home.c_str(), 1);
      unsetenv("XDG_CONFIG_HOME");
      std::vector<char*> argv;
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
  }
  ~ChildProcess() {
    if (Running()) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Running() const {
    if (pid_ > 0 && status_ < 0 && waitpid(pid_, &status_, WNOHANG) == 0) status_ = -1;
    return pid_ > 0 && status_ < 0;
  }
  // How it ended, as a shell says it; empty while it runs.
  std::string Ending() const {
    if (Running()) return "";
    if (pid_ < 0) return "could not be started";
    if (WIFSIGNALED(status_)) return "was ended by signal " + std::to_string(WTERMSIG(status_));
    return "ended with status " + std::to_string(WEXITSTATUS(status_));
  }

 private:
  pid_t pid_ = -1;
  mutable int status_ = -1;  // the wait status, once it has ended
};

// Waits (up to `seconds`) until `ready` holds.
inline bool Eventually(const std::function<bool()>& ready, double seconds = 20) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// What a command prints on standard output.
inline std::string OutputOf(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
  }
  return output;
}

inline bool Xdotool(const std::string& arguments) {
  return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

// The visible top-level window of that name (0 when there is none).
inline Window VisibleWindow(const std::string& name) {
  const std::string found = OutputOf("xdotool search --onlyvisible --name '^" + name + "$' 2>/dev/null");
  return found.empty() ? 0 : std::stoul(found);
}

struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
using Image = std::unique_ptr<XImage, ImageDeleter>;

// The desktop of one test: X server (the test program's own; see PrivateXServer), window manager, the
// program on `drawing` (or on none).
class DesktopSession {
 public:
  explicit DesktopSession(const std::string& drawing) {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    // Windows come and go under the test's feet: a request on one already gone is no failure.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // The manager says it is there by this property of the root window (left behind by one before).
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    XDeleteProperty(display_, DefaultRootWindow(display_), check);
    XSync(display_, False);
    windowManager_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"},
                                                    home_.Path().string());
    managed_ = Eventually([&] { return RootHas(check); }, 60) && ManagerMapsWindows();
    std::vector<std::string> arguments{DRAFTLUX_BINARY};
    if (!drawing.empty()) arguments.push_back(drawing);
    program_ = std::make_unique<ChildProcess>(arguments, home_.Path().string(), Errors());
    Eventually([&] { return (main_ = VisibleWindow("Draftlux")) != 0 || !program_->Running(); }, 60);
  }
  ~DesktopSession() {
    program_.reset();
    windowManager_.reset();
    if (display_) XCloseDisplay(display_);
  }
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  Display* X() const { return display_; }
  // The program's main window (its client window, inside the manager's frame); 0 if it never came.
  Window Main() const { return main_; }
  // Why there is no main window: what became of the window manager and the program, what the program
  // wrote on its standard error, the names of the windows the screen shows.
  std::string NoWindow() const {
    std::string why = "no window named Draftlux; the window manager ";
    why += managed_ ? "had started" : "had not started after a minute";
    if (!windowManager_->Running()) why += " and " + windowManager_->Ending();
    why += program_->Running() ? "; the program runs" : "; the program " + program_->Ending();
    why += "; its standard error: \"" + dxftext::FileText(Errors()) + "\"";
    return why + "; the names of the windows on the screen:\n" +
           OutputOf("xdotool search --onlyvisible --name . getwindowname %@ 2>&1");
  }
  bool ProgramRunning() const { return program_ && program_->Running(); }

  // Where a window's pixel (x, y) is on the screen.
  void ScreenPosition(Window window, int x, int y, int& screenX, int& screenY) const {
    Window child;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &screenX, &screenY, &child);
  }
  XWindowAttributes Attributes(Window window) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    return attributes;
  }
  // The program's OpenGL view: the largest window inside the main window.
  Window View() const {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window view = 0;
    long largest = 0;
    if (!XQueryTree(display_, main_, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count; ++i) {
      const XWindowAttributes a = Attributes(children[i]);
      if (a.map_state == IsViewable && static_cast<long>(a.width) * a.height > largest) {
        largest = static_cast<long>(a.width) * a.height;
        view = children[i];
      }
    }
    XFree(children);
    return view;
  }
  // The window as the screen shows it.
  Image Capture(Window window) const {
    const XWindowAttributes a = Attributes(window);
    int x = 0, y = 0;
    ScreenPosition(window, 0, 0, x, y);
    const XWindowAttributes screen = Attributes(DefaultRootWindow(display_));
    const int right = std::min(x + a.width, screen.width), bottom = std::min(y + a.height, screen.height);
    if (right <= x || bottom <= y) return nullptr;
    return Image(XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(right - x),
                           static_cast<unsigned>(bottom - y), AllPlanes, ZPixmap));
  }

 private:
  // The manager sets its property as soon as it has taken the screen, and then reads its theme and
  // settings; a window that asks to be shown meanwhile may never be (one time in three, seen with
  // openbox). A window of the test's own, asked again each second, shows when the manager is ready.
  bool ManagerMapsWindows() const {
    const Window probe = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10, 0, 0, 0);
    auto asked = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    const bool mapped = Eventually(
        [&] {
          if (Attributes(probe).map_state == IsViewable) return true;
          if (std::chrono::steady_clock::now() - asked >= std::chrono::seconds(1)) {
            XMapWindow(display_, probe);
            XFlush(display_);
            asked = std::chrono::steady_clock::now();
          }
          return false;
        },
        60);
    XDestroyWindow(display_, probe);
    XSync(display_, False);
    return mapped;
  }
  std::string Errors() const { return (home_.Path() / "errors.txt").string(); }
  bool RootHas(Atom property) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display_, DefaultRootWindow(display_), property, 0, 1, False, AnyPropertyType, &type,
                       &format, &count, &after, &data);
    if (data) XFree(data);
    return count > 0;
  }

  dxftext::TempFolder home_;
  Display* display_ = nullptr;
  std::unique_ptr<ChildProcess> windowManager_;
  std::unique_ptr<ChildProcess> program_;
  bool managed_ = false;
  Window main_ = 0;
};

// The colour of a pixel as red, green, blue.
struct Rgb {
  int r, g, b;
};
inline Rgb ColourAt(const Image& image, int x, int y) {
  const unsigned long pixel = XGetPixel(image.get(), x, y);
  return {static_cast<int>(pixel >> 16 & 0xff), static_cast<int>(pixel >> 8 & 0xff),
          static_cast<int>(pixel & 0xff)};
}
