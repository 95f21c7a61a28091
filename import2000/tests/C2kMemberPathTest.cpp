/*
 * Checks the way from a header path to another member of its set, on real files in a temporary
 * directory. C2kBasePath strips the extension; FindC2kMember then tries a given extension in
 * several letter cases and hands back the path by reference.
 */
#include "import2000/C2kMemberPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "win/tests/TestFiles.h"

namespace {

TEST(C2kMemberPath, BaseDropsOnlyTheLastExtension) {
  EXPECT_EQ("/a.b/set", C2kBasePath("/a.b/set.hed"));
  EXPECT_EQ("/a.b/set", C2kBasePath("/a.b/set"));
  EXPECT_EQ("dir/set.x", C2kBasePath("dir/set.x.HED"));
}

TEST(C2kMemberPath, TriesHeaderCaseThenLowerThenUpper) {
  TempDir dir;
  // SET.lin and SET.LIN exist side by side, so the file system has to tell case apart.
  for (const char* name : {"SET.HED", "SET.TCP", "SET.pnt", "SET.lin", "SET.LIN", "set.hed", "set.MAP",
                           "Set.Hed", "Set.Pol", "Set.pol"}) {
    dir.Write(name, "");
  }
  const std::string d = dir.path() + "/";
  struct {
    const char* hed;
    const char* ext;
    const char* found;  // nullptr: none exists
  } cases[] = {
      {"SET.HED", ".tcp", "SET.TCP"},  // header's case
      {"SET.HED", ".pnt", "SET.pnt"},  // then lower case
      {"SET.HED", ".lin", "SET.LIN"},  // header's case comes first
      {"set.hed", ".map", "set.MAP"},  // then upper case
      {"Set.Hed", ".pol", "Set.Pol"},  // letter by letter
      {"set.hed", ".tcp", nullptr},
  };
  for (const auto& c : cases) {
    std::string path;
    BOOL found = FindC2kMember(d + c.hed, c.ext, path);
    if (c.found) {
      EXPECT_TRUE(found) << c.hed << " " << c.ext;
      EXPECT_EQ(d + c.found, path);
    } else {
      EXPECT_FALSE(found);
      // Holds for the one row without a file; another such row needs its own expected name.
      EXPECT_EQ(d + "set.tcp", path);  // the first name tried
    }
  }
}

TEST(C2kMemberPath, ShiftJisNames) {
  TempDir dir;
  // Created under its UTF-8 name, while the lookup below gets plain literals.
  std::ofstream(std::filesystem::u8path(dir.path() + u8"/地籍.TCP")) << "";
  std::string path;
  ASSERT_TRUE(FindC2kMember(dir.path() + "/地籍.HED", ".tcp", path));
  EXPECT_EQ(dir.path() + "/地籍.TCP", path);
}

}  // namespace
