// The host program on an X display of the test's own (Xvfb), with and
// without a window manager, driven by real input through the X server
// (xdotool): the main dialog shows at its stored place and writes its
// place back when it closes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fenra/tests/RealInput.h"
#include "tools/TestShell.h"

namespace {

bool Have(const char* program) { return Shell(std::string("command -v ") + program).size() > 0; }

// Polls until done() holds, at most ms milliseconds.
bool WaitFor(int ms, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

pid_t Spawn(const std::vector<std::string>& args, const std::string& log) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    freopen(log.c_str(), "a", stdout);
    freopen(log.c_str(), "a", stderr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  pid = -1;
}

struct Place {
  int x = -1, y = -1;
};

struct Case {
  const char* name;
  bool windowManager;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HostWindow : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    for (const char* p : {"Xvfb", "xdotool", "xprop", "openbox"})
      if (!Have(p)) GTEST_SKIP() << p << " is not installed";
    char tmpl[] = "/tmp/quarvel-host-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    log_ = root_ + "/log";
    // Xvfb writes the number of the display it took to the pipe.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = fork();
    if (xvfb_ == 0) {
      close(fds[0]);
      freopen("/dev/null", "w", stderr);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char buf[16] = {};
    const ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    ASSERT_GT(n, 0) << "Xvfb gave no display";
    display_ = ":" + std::string(buf, buf + n);
    while (!display_.empty() && (display_.back() == '\n' || display_.back() == ' ')) display_.pop_back();
    setenv("DISPLAY", display_.c_str(), 1);
    if (GetParam().windowManager) {
      wm_ = Spawn({"openbox"}, log_);
      ASSERT_TRUE(WaitFor(10000, [] { return Shell("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") != std::string::npos; }))
          << "the window manager did not start";
    }
    std::filesystem::create_directories(SettingsDir());
  }

  void TearDown() override {
    Stop(host_);
    Stop(wm_);
    Stop(xvfb_);
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }

  std::string SettingsDir() const { return root_ + "/settings/Quarvine"; }
  std::string TCmdIni() const { return SettingsDir() + "/TCmd.ini"; }

  void StartHost() {
    setenv("QUARVEL_ROOT", root_.c_str(), 1);
    host_ = Spawn({QUARVEL_HOST, QUARVEL_SOURCE_DIR "/samples/sample.xml"}, log_);
    unsetenv("QUARVEL_ROOT");
  }

  // The shown windows of the host.
  std::vector<std::string> Windows() const {
    std::istringstream in(Shell("xdotool search --onlyvisible --classname quarvel-host 2>/dev/null"));
    std::vector<std::string> ids;
    for (std::string id; in >> id;) ids.push_back(id);
    return ids;
  }

  // The place of a window's frame: its client area less the frame the
  // window manager drew around it.
  static Place FramePlace(const std::string& id) {
    Place p;
    std::istringstream in(Shell("xdotool getwindowgeometry --shell " + id));
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("X=", 0) == 0) p.x = std::atoi(line.c_str() + 2);
      if (line.rfind("Y=", 0) == 0) p.y = std::atoi(line.c_str() + 2);
    }
    return p;
  }

  bool Exited(int ms) {
    return WaitFor(ms, [this] {
      int status = 0;
      if (waitpid(host_, &status, WNOHANG) != host_) return false;
      host_ = -1;
      return true;
    });
  }

  std::string root_, log_, display_;
  pid_t xvfb_ = -1, wm_ = -1, host_ = -1;
};

TEST_P(HostWindow, MainDialogShowsAtItsStoredPlaceAndWritesItBackOnClose) {
  std::ofstream(TCmdIni()) << "[Quarvel.dll#9000]\nLeft=300\nTop=200\nWidth=900\nHeight=640\n";
  StartHost();
  std::string dlg;
  ASSERT_TRUE(WaitFor(20000, [&] {
    const auto w = Windows();
    if (w.size() != 1) return false;
    dlg = w[0];
    // Where the window manager's placement and the dialog's own move end.
    const Place p = FramePlace(dlg);
    return p.x >= 300 && p.y >= 200;
  })) << "shown at " << FramePlace(dlg).x << "," << FramePlace(dlg).y;
  const Place p = FramePlace(dlg);
  // The client area lies inside the frame, which starts at 300,200.
  EXPECT_LT(p.x, 300 + 20);
  EXPECT_LT(p.y, 200 + 60);

  // Escape, then Enter on the close question (Yes).
  realinput::KeyTo(dlg, "Escape");
  ASSERT_TRUE(WaitFor(10000, [&] { return Windows().size() == 2; })) << "no close question";
  realinput::KeyTo("", "Return");
  ASSERT_TRUE(Exited(15000)) << "the host did not end";
  std::ifstream in(TCmdIni());
  std::stringstream ini;
  ini << in.rdbuf();
  std::string text = ini.str();
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  EXPECT_EQ(text, "[Quarvel.dll#9000]\nLeft=300\nTop=200\nWidth=900\nHeight=640\n");
}

INSTANTIATE_TEST_SUITE_P(Displays, HostWindow,
                         ::testing::Values(Case{"WithWindowManager", true}, Case{"WithoutWindowManager", false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
