/*
 * Tests text order, folder creation and file copies on real files below a fresh folder in /tmp.
 * The order test needs no files and runs from a table; the others use the fixture, which makes the
 * folder before each test and removes it afterwards. Failure cases check the return value and,
 * where a target exists, that its old content is still there.
 */
#include "tgeneric/TGeneric.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "win/tests/FileIdentityCases.h"

namespace {

// The size of a comparison result is not promised, just its sign, so results are reduced to -1, 0
// or 1 before they are compared.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

TEST(TCompareString, OrdersTexts) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"", "", 0},
      {"", "a", -1},
      {"abc", "abc", 0},
      {"abc", "abd", -1},
      {"ab", "abc", -1},       // a prefix first
      {"B", "a", -1},          // byte order, case kept
      {"10", "9", -1},         // texts, not numbers
      {"z", "あ", -1},          // ASCII before double-byte (lead byte above 0x7F)
      {"ア", "あ", 1},          // katakana 0x83 after hiragana 0x82
      {"筆界", "筆", 1},
      {"基準点", "基準点", 0},
  };
  // Each pair is compared in both directions: "ab" against "abc" must give -1 and "abc" against
  // "ab" must give 1.
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(T_CompareString(c.a, c.b)), c.sign) << c.a << " / " << c.b;
    EXPECT_EQ(Sign(T_CompareString(c.b, c.a)), -c.sign) << c.b << " / " << c.a;
  }
  // Bytes are unsigned: 0x81 sorts after 0x7F.
  EXPECT_LT(T_CompareString(std::string("\x7f"), std::string("\x81")), 0);
}

class TGenericFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qtgeneric-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
  }
  // One test leaves a folder with mode 0555, from which rm could not delete entries; write
  // permission is therefore given back first.
  void TearDown() override { std::system(("chmod -R u+w '" + root_ + "'; rm -rf '" + root_ + "'").c_str()); }
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  std::string root_;
};

TEST_F(TGenericFiles, MakeFolderCreatesEveryLevel) {
  const std::string deep = root_ + "/設定/a/b";
  // Paths are Shift-JIS: the literal above is, the file system sees UTF-8.
  EXPECT_TRUE(T_MakeFolder(deep));
  EXPECT_TRUE(IsFolder(root_ + u8"/設定/a/b"));
  EXPECT_TRUE(T_MakeFolder(deep));  // exists already
  Write(root_ + "/file", "x");
  // A plain file stands where a folder is needed, so the call must fail.
  EXPECT_FALSE(T_MakeFolder(root_ + "/file/sub"));
  EXPECT_FALSE(T_MakeFolder(""));
}

TEST_F(TGenericFiles, CopyReplacesTarget) {
  std::string big(200000, '\0');
  // Steps of 7 run through all 256 byte values before repeating, so zero bytes and line ends are
  // in the data and a copy that treats it as text would show.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  Write(root_ + "/src", big);
  Write(root_ + "/dst", "old");
  EXPECT_TRUE(T_CopyFile(root_ + "/src", root_ + "/dst"));
  EXPECT_EQ(Read(root_ + "/dst"), big);
  EXPECT_TRUE(T_CopyFile(root_ + "/src", root_ + "/new"));
  EXPECT_EQ(Read(root_ + "/new"), big);
}

TEST_F(TGenericFiles, CopyKeepsTheIdentityOfTheTarget) {
  Write(root_ + "/src", "copied bytes\n");
  identity_cases::ExpectSavesKeepIdentity([this](const std::string& path) { return T_CopyFile(root_ + "/src", path); });
}

TEST_F(TGenericFiles, FailedCopyLeavesTarget) {
  Write(root_ + "/dst", "old");
  EXPECT_FALSE(T_CopyFile(root_ + "/missing", root_ + "/dst"));
  EXPECT_EQ(Read(root_ + "/dst"), "old");
  Write(root_ + "/src", "new");
  // The copy does not create a missing target folder.
  EXPECT_FALSE(T_CopyFile(root_ + "/src", root_ + "/nofolder/dst"));
  if (geteuid() != 0) {  // root writes into read-only folders
    mkdir((root_ + "/ro").c_str(), 0755);
    Write(root_ + "/ro/dst", "old");
    chmod((root_ + "/ro").c_str(), 0555);
    EXPECT_FALSE(T_CopyFile(root_ + "/src", root_ + "/ro/dst"));
    EXPECT_EQ(Read(root_ + "/ro/dst"), "old");
  }
}

}  // namespace
