// Minimising the game's window pauses the app and restoring it resumes it, which the social
// network's SDK hears as one more app activation. Xvfb has no window manager, so the test acts
// as one: it sets the window's WM_STATE as a manager would when minimising and restoring, and
// asks the window to close at the end.
#include <gtest/gtest.h>

#include "../../support/temp_dir.h"
#include "app/host_options.h"
#include "app/window_host.h"
#include "engine/sdk/sdk_call_log.h"
#include "engine/storage/file_store.h"
#include "xvfb.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

bool haveDisplay() { return std::getenv("DISPLAY") != nullptr; }

// A window manager's part, on a connection of its own.
class FakeWindowManager {
 public:
  FakeWindowManager() : display_(XOpenDisplay(nullptr)) {}
  ~FakeWindowManager() {
    if (display_) XCloseDisplay(display_);
  }
  FakeWindowManager(const FakeWindowManager&) = delete;
  FakeWindowManager& operator=(const FakeWindowManager&) = delete;

  // The top-level window of that title, once it exists; 0 after `patience`.
  Window waitFor(const std::string& title, std::chrono::seconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (display_ && std::chrono::steady_clock::now() < until) {
      if (Window w = find(title)) return w;
      std::this_thread::sleep_for(20ms);
    }
    return 0;
  }
  void setState(Window w, long state) {
    const Atom wmState = XInternAtom(display_, "WM_STATE", False);
    long data[2] = {state, None};
    XChangeProperty(display_, w, wmState, wmState, 32, PropModeReplace, reinterpret_cast<unsigned char*>(data), 2);
    XFlush(display_);
  }
  void askToClose(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, w, False, NoEventMask, &e);
    XFlush(display_);
  }

 private:
  Window find(const std::string& title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      if (XFetchName(display_, children[i], &name) && name) {
        if (title == name) found = children[i];
        XFree(name);
      }
    }
    if (children) XFree(children);
    return found;
  }

  Display* display_;
};

// The window's world is gone by now: its reports are counted in the data folder's log.
long activations(const std::filesystem::path& dataDir) {
  std::istringstream lines(engine::readTextFile(dataDir / engine::kSdkLogFile));
  long count = 0;
  for (std::string line; std::getline(lines, line);)
    if (nlohmann::json::parse(line).value("call", "") == "ActivateApp") ++count;
  return count;
}

TEST(WindowPause, MinimisingPausesTheAppAndRestoringResumesIt) {
  if (!haveDisplay()) {
    if (!window_test::haveXvfb()) GTEST_SKIP() << "no display and no xvfb-run";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string again = window_test::underXvfb(
        "'" + self + "' --gtest_filter=WindowPause.MinimisingPausesTheAppAndRestoringResumesIt >/dev/null 2>&1");
    EXPECT_EQ(std::system(again.c_str()), 0) << "failed under Xvfb: " << again;
    return;
  }
  test_support::TempDir dir;
  HostOptions options;
  options.frames = 3000;  // the window manager closes it long before
  options.dataDir = (dir / "data").string();
  options.assetsDir = SPELLSTRIDE_ASSETS_DIR;

  bool sawWindow = false;
  std::thread manager([&] {
    FakeWindowManager wm;
    const Window w = wm.waitFor("Spellstride", 20s);
    if (!w) return;
    sawWindow = true;
    std::this_thread::sleep_for(1500ms);  // the boot scene is up and has reported its start
    wm.setState(w, IconicState);
    std::this_thread::sleep_for(500ms);
    wm.setState(w, NormalState);
    std::this_thread::sleep_for(500ms);
    wm.askToClose(w);
  });
  std::ostringstream out, err;
  const int status = runWindow(options, out, err);
  manager.join();
  ASSERT_TRUE(sawWindow) << err.str();
  EXPECT_EQ(status, 0) << err.str();
  // One on start and one on the resume; the pause reports nothing.
  EXPECT_EQ(activations(dir / "data"), 2);
}

}  // namespace
