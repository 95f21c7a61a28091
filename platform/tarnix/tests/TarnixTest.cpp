/*
 * Checks where the program keeps its folders and how TCmdIni stores numbers in its ini file. The
 * fixture makes a temporary root before each test and drops it afterwards, and expected paths are
 * built from that root. One test takes the root variable away, so that the paths must come from
 * the XDG and TMPDIR settings instead.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <fstream>
#include <sstream>

#include "tarnix/TCmdIni.h"
#include "tarnix/TarnixIni.h"
#include "win/tests/TestFiles.h"

namespace {

class Tarnix : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.emplace();
    root_ = temp_->path();
    ASSERT_FALSE(root_.empty());
  }
  void TearDown() override { temp_.reset(); }
  std::optional<TempRoot> temp_;
  std::string root_;
};

TEST_F(Tarnix, FoldersUnderTheRoot) {
  EXPECT_EQ(TarnixIni::GetTarnixPath(0x10003), root_ + "/program");
  EXPECT_EQ(TarnixIni::GetTarnixPath(0x10004), root_ + "/settings");
  EXPECT_EQ(TarnixIni::GetTarnixPath(0x10005), root_ + "/icons");
  // An id without a folder gives an empty text.
  EXPECT_EQ(TarnixIni::GetTarnixPath(0x10006), "");
  struct stat st;
  EXPECT_NE(stat((root_ + "/settings").c_str(), &st), 0);  // not created by asking
  // Unlike the settings folder, the temporary root is created by asking for it, open to its owner
  // alone.
  EXPECT_EQ(TarnixIni::GetTarnixTempRootPath(), root_ + "/temp");
  ASSERT_EQ(stat((root_ + "/temp").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(Tarnix, XdgFoldersWithoutRoot) {
  unsetenv("QUARVEL_ROOT");
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  // The old value is copied because later setenv calls may invalidate the pointer; afterwards the
  // pointer only tells whether the variable was set.
  const std::string saved = oldConfig ? oldConfig : "";
  setenv("XDG_CONFIG_HOME", (root_ + "/cfg").c_str(), 1);
  setenv("TMPDIR", root_.c_str(), 1);
  EXPECT_EQ(TarnixIni::GetTarnixPath(0x10004), root_ + "/cfg/Quarvel");
  // This call also creates the folder whose mode is loosened below.
  EXPECT_EQ(TarnixIni::GetTarnixTempRootPath(), root_ + "/quarvel-" + std::to_string(geteuid()));
  // A temporary root that others may write to is refused.
  chmod((root_ + "/quarvel-" + std::to_string(geteuid())).c_str(), 0777);
  EXPECT_EQ(TarnixIni::GetTarnixTempRootPath(), "");
  EXPECT_FALSE(TarnixIni::GetTarnixPath(0x10003).empty());
  unsetenv("TMPDIR");
  if (oldConfig) setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
}

TEST_F(Tarnix, CmdIniStoresIntegersPerKey) {
  const TCmdIni a(0, 9042, 9042), b(0, 9043, 9043);
  const std::string file = a.GetFileName();
  EXPECT_EQ(file, root_ + "/settings/Quarvine/TCmd.ini");
  // Both objects share one file, so the sections made from module name and key number must keep
  // their values apart.
  EXPECT_EQ(b.GetFileName(), file);
  EXPECT_EQ(a.GetKeyNo(), 9042);
  const std::string sa = TCmdIni::GetSection("Quarvel.dll", a.GetKeyNo());
  const std::string sb = TCmdIni::GetSection("Quarvel.dll", b.GetKeyNo());
  // Nothing is written yet, so the given default comes back.
  EXPECT_EQ(TCmdIni::ReadInt(file, sa, "LEFT", -5), -5);
  EXPECT_TRUE(TCmdIni::WriteInt(file, sa, "LEFT", 120));  // creates the folders
  EXPECT_TRUE(TCmdIni::WriteInt(file, sb, "LEFT", 7));
  EXPECT_EQ(TCmdIni::ReadInt(file, sa, "LEFT", -5), 120);
  EXPECT_EQ(TCmdIni::ReadInt(file, sb, "LEFT", -5), 7);
  EXPECT_EQ(TCmdIni::ReadInt(file, TCmdIni::GetSection("Other.dll", 9042), "LEFT", -5), -5);
}

}  // namespace
