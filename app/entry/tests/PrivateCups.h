// A print system of the test's own: cupsd in the foreground on a domain
// socket of a temporary folder, with two PDF printers that write each job
// into that folder: PDF (papers with margins) and Wide (borderless, more
// papers). CUPS_SERVER points this process at it.
#pragma once
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

// Start writes the configuration into a fresh folder, forks the scheduler and retries adding the
// first printer until the server answers. CUPS_SERVER is then inherited by the command line tools
// run from here as well. All paths derive from the folder, so Output and Dir are of use only after
// Start has made it. WaitForOutput polls both the file and the queue, and the destructor stops the
// scheduler before it removes the folder.
class PrivateCups {
 public:
  // An empty text when the scheduler runs with printer PDF; else why not.
  std::string Start() {
    const char* kCupsd = "/usr/sbin/cupsd";
    const char* kPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
    const char* kWidePpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
    // Checked before anything is created, so a machine without CUPS is left with no folder to
    // clear.
    if (access(kCupsd, X_OK) != 0) return "cupsd is not installed";
    if (access(kPpd, R_OK) != 0) return "the generic PDF printer description is not installed";
    // mkdtemp replaces the X characters in place, so this must be a writable array.
    char tmpl[] = "/tmp/quarvel-cups-XXXXXX";
    if (!mkdtemp(tmpl)) return "no temporary folder";
    dir_ = tmpl;
    // mkdtemp makes the folder for its owner only; the wider mode lets server processes under
    // another user reach into it.
    chmod(dir_.c_str(), 0755);
    for (const char* sub : {"spool", "cache", "state", "log", "out"}) std::filesystem::create_directory(dir_ + "/" + sub);
    chmod((dir_ + "/out").c_str(), 0777);
    socket_ = dir_ + "/cups.sock";
    std::ofstream(dir_ + "/cupsd.conf") << "Listen " << socket_ << "\n"
                                        << "LogLevel warn\nErrorLog " << dir_ << "/log/error_log\n"
                                        << "Browsing No\nWebInterface No\nDefaultAuthType None\n"
                                        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                        << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                        << "</Policy>\n";
    std::ofstream(dir_ + "/cups-files.conf") << "ServerRoot " << dir_ << "\nRequestRoot " << dir_ << "/spool\n"
                                             << "CacheDir " << dir_ << "/cache\nStateDir " << dir_ << "/state\n"
                                             << "TempDir " << dir_ << "/spool\nServerBin /usr/lib/cups\n"
                                             << "DataDir /usr/share/cups\nFileDevice Yes\n"
                                             << "ErrorLog " << dir_ << "/log/error_log\n"
                                             << "AccessLog " << dir_ << "/log/access_log\n"
                                             << "PageLog " << dir_ << "/log/page_log\n";
    pid_ = fork();
    if (pid_ == 0) {
      const std::string c = dir_ + "/cupsd.conf", s = dir_ + "/cups-files.conf";
      const std::string log = dir_ + "/log/cupsd.out";
      freopen(log.c_str(), "w", stdout);
      freopen(log.c_str(), "a", stderr);
      // With -f the scheduler stays in the foreground, so pid_ remains the process to watch and
      // stop.
      execl(kCupsd, "cupsd", "-f", "-c", c.c_str(), "-s", s.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails; _exit ends the child without running the test program's exit
      // handlers.
      _exit(127);
    }
    if (pid_ < 0) return "fork failed";
    // Must come before lpadmin runs, or the printers would be added to the system's own server.
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    const std::string add = "lpadmin -p PDF -v file://" + Output() + " -P " + kPpd + " -E >/dev/null 2>&1";
    for (int i = 0; i < 100; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // The child has been reaped, so the destructor must not signal or wait for this number
        // again.
        pid_ = -1;
        return "cupsd stopped at once (see its log in a kept folder)";
      }
      // The socket may exist before the server is ready; a failed lpadmin simply leads to another
      // try after 50 ms.
      if (access(socket_.c_str(), F_OK) == 0 && std::system(add.c_str()) == 0) {
        const std::string wide = "lpadmin -p Wide -v file://" + dir_ + "/out/wide.pdf -P " + kWidePpd + " -E >/dev/null 2>&1";
        // Tried only once, because the server has just accepted printer PDF.
        if (access(kWidePpd, R_OK) != 0 || std::system(wide.c_str()) != 0) return "printer Wide could not be added";
        return std::string();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "cupsd did not answer within 5 s";
  }

  ~PrivateCups() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      // Waiting here keeps the scheduler from writing to the folder while it is being removed.
      waitpid(pid_, &status, 0);
    }
    unsetenv("CUPS_SERVER");
    std::error_code ec;
    // dir_ is empty if Start gave up early. Setting QUARVEL_KEEP_CUPS leaves the folder and its
    // logs for study.
    if (!dir_.empty() && !std::getenv("QUARVEL_KEEP_CUPS")) std::filesystem::remove_all(dir_, ec);
  }

  // Where printer PDF writes its jobs (each job replaces the last).
  std::string Output() const { return dir_ + "/out/job.pdf"; }
  const std::string& Dir() const { return dir_; }

  // Waits until the output exists and no job is pending.
  bool WaitForOutput(int ms) const {
    // 15000 ms gives 300 tries; a value below 50 gives none and returns false.
    for (int i = 0; i < ms / 50; ++i) {
      std::error_code ec;
      // The file can exist while a job is still writing it, so the queue must be empty and the
      // size above zero too.
      if (std::filesystem::exists(Output(), ec) &&
          std::system("test -z \"$(lpstat -o PDF 2>/dev/null)\"") == 0 && std::filesystem::file_size(Output(), ec) > 0)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string dir_;
  std::string socket_;
  // Above zero only while there is a child to stop and reap.
  pid_t pid_ = -1;
};
