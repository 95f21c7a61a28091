// A save over an existing name must keep the file's identity: its owner,
// group, mode and extended attributes, its other names (hard links) and the symbolic links that
// lead to it, also dangling ones. Runs one saver through every such case.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "win/tests/TestFiles.h"

namespace identity_cases {

inline void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// save(path) writes some content to path (ASCII, so the same in Shift-JIS).
// Existing files start empty, so a profile write too gives the reference bytes.
inline void ExpectSavesKeepIdentity(const std::function<bool(const std::string&)>& save) {
  char tmpl[] = "/tmp/identity-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  ASSERT_TRUE(save(dir + "/reference"));
  const std::string expected = ReadFile(dir + "/reference");
  const bool root = geteuid() == 0;

  struct Case {
    const char* what;
    bool needsRoot;
    const char* saveAs;    // the name given to the saver
    const char* dataName;  // the name that must hold the new content
    std::function<void(const std::string&)> setup;
    std::function<void(const std::string&)> check;
  } cases[] = {
      {"another user's file", true, "f", "f",
       [](const std::string& d) {
         Put(d + "/f", "");
         ASSERT_EQ(chown((d + "/f").c_str(), 1234, 2345), 0);
         chmod((d + "/f").c_str(), 0640);
       },
       [](const std::string& d) {
         struct stat st;
         ASSERT_EQ(stat((d + "/f").c_str(), &st), 0);
         EXPECT_EQ(st.st_uid, 1234u);
         EXPECT_EQ(st.st_gid, 2345u);
         EXPECT_EQ(st.st_mode & 07777, 0640u);
       }},
      {"own file, odd mode", false, "f", "f",
       [](const std::string& d) {
         Put(d + "/f", "");
         chmod((d + "/f").c_str(), 0604);
       },
       [](const std::string& d) {
         struct stat st;
         ASSERT_EQ(stat((d + "/f").c_str(), &st), 0);
         EXPECT_EQ(st.st_uid, geteuid());
         EXPECT_EQ(st.st_mode & 07777, 0604u);
       }},
      {"extended attribute", false, "f", "f",
       [](const std::string& d) {
         Put(d + "/f", "");
         setxattr((d + "/f").c_str(), "user.note", "kept", 4, 0);  // may be unsupported here
       },
       [](const std::string& d) {
         Put(d + "/probe", "");
         if (setxattr((d + "/probe").c_str(), "user.note", "x", 1, 0) != 0) return;  // not supported here
         char buf[16] = {};
         EXPECT_EQ(getxattr((d + "/f").c_str(), "user.note", buf, sizeof buf - 1), 4);
         EXPECT_STREQ(buf, "kept");
       }},
      {"hard link", false, "a", "b",
       [](const std::string& d) {
         Put(d + "/a", "");
         ASSERT_EQ(link((d + "/a").c_str(), (d + "/b").c_str()), 0);
       },
       [](const std::string& d) {
         struct stat a, b;
         ASSERT_EQ(stat((d + "/a").c_str(), &a), 0);
         ASSERT_EQ(stat((d + "/b").c_str(), &b), 0);
         EXPECT_EQ(a.st_ino, b.st_ino);
         EXPECT_EQ(a.st_nlink, 2u);
       }},
      {"dangling relative link", false, "link", "sub/real",
       [](const std::string& d) {
         mkdir((d + "/sub").c_str(), 0755);
         ASSERT_EQ(symlink("sub/real", (d + "/link").c_str()), 0);
       },
       [](const std::string& d) {
         char buf[64] = {};
         EXPECT_EQ(readlink((d + "/link").c_str(), buf, sizeof buf - 1), 8);
         EXPECT_STREQ(buf, "sub/real");
       }},
      {"chain of links ending dangling", false, "first", "sub/end",
       [](const std::string& d) {
         mkdir((d + "/sub").c_str(), 0755);
         ASSERT_EQ(symlink((d + "/sub/second").c_str(), (d + "/first").c_str()), 0);
         ASSERT_EQ(symlink("end", (d + "/sub/second").c_str()), 0);
       },
       [](const std::string& d) {
         struct stat st;
         ASSERT_EQ(lstat((d + "/first").c_str(), &st), 0);
         EXPECT_TRUE(S_ISLNK(st.st_mode));
         ASSERT_EQ(lstat((d + "/sub/second").c_str(), &st), 0);
         EXPECT_TRUE(S_ISLNK(st.st_mode));
       }},
      {"link to an existing file", false, "link", "real",
       [](const std::string& d) {
         Put(d + "/real", "");
         ASSERT_EQ(symlink("real", (d + "/link").c_str()), 0);
       },
       [](const std::string& d) {
         struct stat st;
         ASSERT_EQ(lstat((d + "/link").c_str(), &st), 0);
         EXPECT_TRUE(S_ISLNK(st.st_mode));
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && !root) continue;  // only root may give a file away
    const std::string d = dir + "/" + std::to_string(n++);
    mkdir(d.c_str(), 0755);
    c.setup(d);
    EXPECT_TRUE(save(d + "/" + c.saveAs));
    EXPECT_EQ(ReadFile(d + "/" + c.dataName), expected);
    c.check(d);
  }
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace identity_cases
