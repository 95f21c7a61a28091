/*
 * Checks that replacing a file's content either succeeds completely or leaves the folder as it
 * was, and that the file keeps its identity. Each test hands ReplaceFileSafely a callback that
 * writes to the path it is given, then looks at the contents, owners and names in the folder. Two
 * tests fork: one to drop root for good, the other to have a process that can be killed halfway
 * through a write.
 */
#include "win/SafeReplace.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "win/PrivateProfile.h"
#include "win/SjisText.h"
#include "win/tests/FileIdentityCases.h"

namespace {

using identity_cases::Put;

// Closed before the state is tested, because buffered bytes may fail to reach the disk as late as
// the close.
bool WriteText(const std::string& sjisPath, const std::string& text) {
  std::ofstream out(qwin::FsPath(sjisPath), std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

// A set, since readdir gives no fixed order. Hidden names are included, so a leftover temporary
// file with a leading dot shows up too.
std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
    closedir(d);
  }
  return names;
}

TEST(SafeReplace, KeepsTheIdentityOfTheFile) {
  identity_cases::ExpectSavesKeepIdentity([](const std::string& path) {
    return qwin::ReplaceFileSafely(path, [](const std::string& tmp) { return WriteText(tmp, "new content\n"); });
  });
  // The profile writer has to keep the same promises, so it runs through the same cases.
  identity_cases::ExpectSavesKeepIdentity(
      [](const std::string& path) { return qwin::WritePrivateProfileString("S", "k", "v", path.c_str()) != 0; });
}

TEST(SafeReplace, FailedWriteLeavesEveryNameAsItWas) {
  char tmpl[] = "/tmp/replace-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  Put(dir + "/a", "old");
  // Both names share one inode; a plain rename over "a" would leave "b" with the old content.
  ASSERT_EQ(link((dir + "/a").c_str(), (dir + "/b").c_str()), 0);
  EXPECT_FALSE(qwin::ReplaceFileSafely(dir + "/a", [](const std::string& tmp) {
    // Bytes are written before the failure is reported, so the old content must survive a
    // half-finished write.
    WriteText(tmp, "half");
    return false;
  }));
  EXPECT_EQ(ReadFile(dir + "/a"), "old");
  EXPECT_EQ(ReadFile(dir + "/b"), "old");
  EXPECT_EQ(Names(dir), (std::set<std::string>{"a", "b"}));
  // A shorter content leaves no tail of the old one.
  Put(dir + "/a", "a much longer old content");
  ASSERT_TRUE(qwin::ReplaceFileSafely(dir + "/a", [](const std::string& tmp) { return WriteText(tmp, "short"); }));
  // Without truncation the old tail would remain: "shorth longer old content".
  EXPECT_EQ(ReadFile(dir + "/b"), "short");
  std::system(("rm -rf '" + dir + "'").c_str());
}

// A user who may write another user's file but cannot give a new file that
// owner writes the file in place: the owner keeps it.
TEST(SafeReplace, FileOfAnotherOwnerIsWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another owner";
  char tmpl[] = "/tmp/replace-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  // mkdtemp makes the folder 0700, which would keep the unprivileged child from reaching the file
  // at all.
  chmod(dir.c_str(), 0777);
  const std::string target = dir + "/shared.ini";
  Put(target, "old");
  ASSERT_EQ(chown(target.c_str(), 1234, 2345), 0);
  chmod(target.c_str(), 0666);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, as after setuid the process may no longer change it. Exit code 2 means
    // root was not dropped, 1 that the replace failed.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(qwin::ReplaceFileSafely(target, [](const std::string& tmp) { return WriteText(tmp, "new"); }) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(ReadFile(target), "new");
  // A new file renamed into place would belong to 65534, the child's user.
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 2345u);
  EXPECT_EQ(Names(dir), std::set<std::string>{"shared.ini"});
  std::system(("rm -rf '" + dir + "'").c_str());
}

// A save killed while it writes leaves the folder as it was: the target
// untouched and no temporary file beside it.
TEST(SafeReplace, KilledSaveLeavesNothingBehind) {
  struct Case {
    const char* what;
    bool existing;
    bool hardLinked;
  } cases[] = {{"new file", false, false}, {"existing file", true, false}, {"hard-linked file", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char tmpl[] = "/tmp/killed-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string target = dir + "/map.xml";
    if (c.existing) Put(target, "old");
    if (c.hardLinked) {
      ASSERT_EQ(link(target.c_str(), (dir + "/other").c_str()), 0);
    }
    const std::set<std::string> before = Names(dir);

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      qwin::ReplaceFileSafely(target, [&](const std::string& tmp) {
        WriteText(tmp, std::string(1 << 20, 'x'));
        const char one = 1;
        // Tells the parent that the content is written but the save has not finished.
        if (write(ready[1], &one, 1) != 1) _exit(2);
        for (;;) pause();  // killed here, midway
        // Not reached, but it gives the lambda the bool result the callback needs.
        return true;
      });
      _exit(1);
    }
    // With this copy closed, a child that dies early ends the pipe: poll wakes and the read below
    // returns 0 instead of waiting out the 30 seconds.
    close(ready[1]);
    pollfd p = {ready[0], POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 30000), 1) << "the child never started writing";
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    // SIGKILL cannot be caught, so no cleanup code runs in the child; the folder has to be in
    // order at this very moment.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));

    // For the new file the set is empty, which also rules out a partial map.xml.
    EXPECT_EQ(Names(dir), before);
    if (c.existing) {
      EXPECT_EQ(ReadFile(target), "old");
    }
    std::system(("rm -rf '" + dir + "'").c_str());
  }
}

}  // namespace
