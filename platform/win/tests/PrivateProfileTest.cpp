/*
 * Exercises the INI-style profile functions, the message box hook and the file dialog hook against
 * real files below /tmp. The profile tests share a fixture that makes a fresh folder, plants raw
 * bytes, calls the functions with a Shift-JIS path and then compares the bytes on disk, so that
 * encoding, line ends and foreign lines are checked as well as values. The batch test also counts
 * replaces of the file through inotify. The hook tests install a lambda in place of a user and put
 * the previous hook back at the end, since these hooks outlive a single test.
 */
#include "win/PrivateProfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "win/FileDialog.h"
#include "win/MessageBox.h"
#include "win/tests/ReplaceCounter.h"

namespace {

// Two spellings of one file are kept apart here: file_ goes to the functions under test, FsFile()
// to the streams that plant and check bytes without those functions.
class PrivateProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array, not a literal pointer: mkdtemp writes the chosen name over the X's.
    char tmpl[] = "/tmp/qwin-ini-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    file_ = dir_ + "/設定.ini";  // Shift-JIS path
  }
  // Deleting needs write permission on the folder, not on the file, so a test may leave the file
  // read-only.
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  std::string FsFile() const { return dir_ + "/" + std::string(u8"設定.ini"); }
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before the next call reads it. Earlier content is truncated.
  void Put(const std::string& bytes) { std::ofstream(FsFile(), std::ios::binary) << bytes; }
  // A file that is missing or cannot be read gives an empty string, not a failure.
  std::string Content() const {
    std::ifstream in(FsFile(), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Stops at the first NUL and holds at most 127 bytes. The key and section lists contain NULs, so
  // their tests call the function directly and use the returned length.
  std::string Get(const char* sec, const char* key, const char* def = "DEF") {
    char buf[128];
    qwin::GetPrivateProfileString(sec, key, def, buf, sizeof buf, file_.c_str());
    return buf;
  }

  std::string dir_, file_;
};

TEST_F(PrivateProfile, ReadsValuesAndDefaults) {
  // Blanks around '=' and at the end of a value are there to be dropped, and BKCOL stands in two
  // sections to show that a lookup stays within its own.
  Put("; comment\r\n[CMN]\r\nBKCOL = ffffff \r\nName=\"名前\"\r\nEmpty=\r\n[Other]\r\nBKCOL=1\r\n");
  EXPECT_EQ(Get("CMN", "BKCOL"), "ffffff");
  EXPECT_EQ(Get("cmn", "bkcol"), "ffffff");  // names ignore ASCII case
  EXPECT_EQ(Get("CMN", "Name"), "名前");       // quotes dropped, bytes kept
  EXPECT_EQ(Get("CMN", "Empty"), "");
  // A default loses its trailing blanks just as a stored value does.
  EXPECT_EQ(Get("CMN", "Missing", "dflt  "), "dflt");
  EXPECT_EQ(Get("None", "BKCOL"), "DEF");
  EXPECT_EQ(Get("Other", "BKCOL"), "1");
  // Four bytes hold three characters and the terminator: "ffffff" is cut to "fff", and the result
  // 3 leaves the terminator out.
  char small[4];
  EXPECT_EQ(qwin::GetPrivateProfileString("CMN", "BKCOL", "", small, sizeof small, file_.c_str()), 3u);
  EXPECT_STREQ(small, "fff");
}

TEST_F(PrivateProfile, MissingFileGivesDefaults) {
  EXPECT_EQ(Get("CMN", "BKCOL", "x"), "x");
  EXPECT_EQ(qwin::GetPrivateProfileInt("CMN", "BKCOL", 42, file_.c_str()), 42);
}

TEST_F(PrivateProfile, IntegersFromLeadingNumber) {
  Put("[S]\nA=12abc\nB=abc\nC=-1\nD= +7\nE=\nF=0x10\n");
  // An empty value (E) counts as missing and gives the default 99, while a text without a leading
  // number (B) gives 0. "0x10" ends at the 'x' and gives 0, as hexadecimal is not read.
  struct Case { const char* key; int expected; } cases[] = {
      {"A", 12}, {"B", 0}, {"C", -1}, {"D", 7}, {"E", 99}, {"F", 0}, {"Missing", 99}};
  for (const auto& c : cases)
    EXPECT_EQ(qwin::GetPrivateProfileInt("S", c.key, 99, file_.c_str()), c.expected) << c.key;
}

TEST_F(PrivateProfile, WritesKeyByKeyKeepingForeignKeys) {
  Put("; kept\r\n[PRINTER]\r\nNAME=old\r\nForeign=1\r\n\r\n[Other]\r\nX=1\r\n");
  const char* f = file_.c_str();
  // The key is found despite its case, and the file keeps its own spelling NAME.
  EXPECT_TRUE(qwin::WritePrivateProfileString("printer", "name", "新しい", f));
  // A new key goes behind the last key of its section, in front of the blank line that separates
  // it from [Other].
  EXPECT_TRUE(qwin::WritePrivateProfileString("PRINTER", "SIZEX", "2100", f));
  EXPECT_TRUE(qwin::WritePrivateProfileString("NEW", "K", "v", f));
  EXPECT_TRUE(qwin::WritePrivateProfileString(nullptr, nullptr, nullptr, f));  // flush
  EXPECT_EQ(Content(),
            "; kept\r\n[PRINTER]\r\nNAME=新しい\r\nForeign=1\r\nSIZEX=2100\r\n\r\n[Other]\r\nX=1\r\n"
            "[NEW]\r\nK=v\r\n");
  // A null value removes the key; a null key, as in the next call, removes the section with its
  // lines.
  EXPECT_TRUE(qwin::WritePrivateProfileString("PRINTER", "Foreign", nullptr, f));
  EXPECT_TRUE(qwin::WritePrivateProfileString("Other", nullptr, nullptr, f));
  EXPECT_EQ(Content(), "; kept\r\n[PRINTER]\r\nNAME=新しい\r\nSIZEX=2100\r\n\r\n[NEW]\r\nK=v\r\n");
}

TEST_F(PrivateProfile, NewFileAndLineEndsOfAnExistingOne) {
  // A file made from nothing gets CRLF. An existing one keeps its LF, and the line end missing
  // after "k=1" is supplied before the new key, or the two would run together.
  EXPECT_TRUE(qwin::WritePrivateProfileString("A", "k", "1", file_.c_str()));
  EXPECT_EQ(Content(), "[A]\r\nk=1\r\n");
  Put("[A]\nk=1");  // LF file without a final line end
  EXPECT_TRUE(qwin::WritePrivateProfileString("A", "j", "2", file_.c_str()));
  EXPECT_EQ(Content(), "[A]\nk=1\nj=2\n");
}

TEST_F(PrivateProfile, DoubleByteTrailBytesAreNotFoldedAsLetters) {
  // "ア" and "チ" differ only in a trail byte that is an ASCII letter
  // (0x83 0x41 and 0x83 0x61).
  Put("[S]\n\x83\x41=1\n");
  // Folding byte by byte would turn 0x41 into 0x61, match the other key and give 1 instead of the
  // default 5.
  EXPECT_EQ(qwin::GetPrivateProfileInt("S", "\x83\x61", 5, file_.c_str()), 5);
  EXPECT_EQ(qwin::GetPrivateProfileInt("S", "\x83\x41", 5, file_.c_str()), 1);
  // "ゾ" (0x83 0x5D) ends in the byte of ']': the section name goes on.
  Put("[ゾーン]\r\nk=1\r\n");
  EXPECT_EQ(qwin::GetPrivateProfileInt("ゾーン", "k", 5, file_.c_str()), 1);
  // A name cut at the ']' byte would not match the section asked for, and the write would add a
  // second section instead of changing k in place.
  EXPECT_TRUE(qwin::WritePrivateProfileString("ゾーン", "k", "2", file_.c_str()));
  EXPECT_EQ(Content(), "[ゾーン]\r\nk=2\r\n");
}

TEST_F(PrivateProfile, ListsKeysAndSections) {
  Put("[A]\nx=1\ny=2\n[B]\n");
  char buf[64];
  uint32_t n = qwin::GetPrivateProfileString("A", nullptr, "", buf, sizeof buf, file_.c_str());
  // Each name ends in a NUL, so two one-letter names make 4 bytes. The explicit length keeps the
  // literal from ending at its first NUL.
  EXPECT_EQ(std::string(buf, n), std::string("x\0y\0", 4));
  n = qwin::GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, file_.c_str());
  EXPECT_EQ(std::string(buf, n), std::string("A\0B\0", 4));
}

TEST_F(PrivateProfile, LinkedFileIsWrittenThrough) {
  Put("[A]\nk=1\n");
  const std::string link = dir_ + "/link.ini";
  ASSERT_EQ(symlink(FsFile().c_str(), link.c_str()), 0);
  EXPECT_TRUE(qwin::WritePrivateProfileString("A", "k", "2", link.c_str()));
  // Read through the real name: had the link itself been replaced by a new file, this one would
  // still hold k=1.
  EXPECT_EQ(Content(), "[A]\nk=2\n");
}

// The writes of one batch reach the disk as one replace; until then every
// read sees them and the file stays as it was.
TEST_F(PrivateProfile, BatchLandsItsWritesAsOneReplace) {
  Put("[A]\nk=1\nforeign=x\n");
  ReplaceCounter replaces(dir_, u8"設定.ini");
  ASSERT_TRUE(replaces.Ok());
  // Drains what is queued so far, so that the counts below belong to the batch.
  replaces.Take();
  {
    qwin::ProfileBatch batch(file_);
    EXPECT_TRUE(qwin::WritePrivateProfileString("A", "k", "2", file_.c_str()));
    EXPECT_TRUE(qwin::WritePrivateProfileString("B", "n", "3", file_.c_str()));
    EXPECT_TRUE(qwin::WritePrivateProfileString("A", "foreign", nullptr, file_.c_str()));
    {
      qwin::ProfileBatch inner(file_);  // joins the open one
      EXPECT_TRUE(qwin::WritePrivateProfileString("a", "j", "4", file_.c_str()));
    }
    // These reads go through the profile functions and see the pending writes, whereas Content()
    // further down reads the disk and still finds the old bytes. The inner batch has ended by now
    // without landing anything.
    EXPECT_EQ(Get("A", "k"), "2");
    EXPECT_EQ(Get("B", "n"), "3");
    EXPECT_EQ(Get("A", "foreign"), "DEF");
    EXPECT_EQ(qwin::GetPrivateProfileInt("A", "j", 0, file_.c_str()), 4);
    char list[64];
    const uint32_t n = qwin::GetPrivateProfileString(nullptr, nullptr, "", list, sizeof list, file_.c_str());
    EXPECT_EQ(std::string(list, n), std::string("A\0B\0", 4));
    EXPECT_EQ(Content(), "[A]\nk=1\nforeign=x\n");
    EXPECT_EQ(replaces.Take(), 0);
  }
  // The outer batch landed at the end of its scope, without a Commit.
  EXPECT_EQ(Content(), "[A]\nk=2\nj=4\n[B]\nn=3\n");
  EXPECT_EQ(replaces.Take(), 1);

  // A flush lands what is pending; the batch goes on gathering.
  {
    qwin::ProfileBatch batch(file_);
    qwin::WritePrivateProfileString("A", "k", "5", file_.c_str());
    EXPECT_TRUE(qwin::WritePrivateProfileString(nullptr, nullptr, nullptr, file_.c_str()));
    EXPECT_EQ(replaces.Take(), 1);
    EXPECT_EQ(Get("A", "k"), "5");
    qwin::WritePrivateProfileString("A", "k", "6", file_.c_str());
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(replaces.Take(), 1);
    EXPECT_TRUE(batch.Commit());  // nothing pending
  }
  // Neither the empty Commit nor the end of the batch replaced the file again.
  EXPECT_EQ(replaces.Take(), 0);
  EXPECT_EQ(Get("A", "k"), "6");

  // A batch that fails to land says so, and the file stays as it was.
  const std::string missing = dir_ + "/no/x.ini";
  qwin::ProfileBatch lost(missing);
  // Succeeds although the folder "no" does not exist: inside a batch the write is just gathered,
  // and the failure shows at Commit. Without a batch the write itself reports it, as
  // UnwritableFileIsAFailure checks.
  EXPECT_TRUE(qwin::WritePrivateProfileString("A", "k", "1", missing.c_str()));
  EXPECT_EQ(qwin::GetPrivateProfileInt("A", "k", 0, missing.c_str()), 1);
  EXPECT_FALSE(lost.Commit());
}

TEST_F(PrivateProfile, UnwritableFileIsAFailure) {
  const std::string f = dir_ + "/missing/x.ini";
  EXPECT_FALSE(qwin::WritePrivateProfileString("A", "k", "1", f.c_str()));
}

TEST_F(PrivateProfile, FileTheUserMayNotWriteIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  Put("[A]\nk=1\n");
  // The folder stays writable, so a rename over the file would succeed; the refusal has to come
  // from the file's own mode.
  chmod(FsFile().c_str(), 0444);
  EXPECT_FALSE(qwin::WritePrivateProfileString("A", "k", "2", file_.c_str()));
  EXPECT_EQ(Content(), "[A]\nk=1\n");
}

TEST_F(PrivateProfile, UnreadableFileIsNeverReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  Put("[A]\nk=1\nother=keep\n");
  // Writable but not readable: taking the failed read for an empty file would write k=2 alone and
  // lose "other".
  chmod(FsFile().c_str(), 0200);
  EXPECT_FALSE(qwin::WritePrivateProfileString("A", "k", "2", file_.c_str()));
  chmod(FsFile().c_str(), 0600);
  EXPECT_EQ(Content(), "[A]\nk=1\nother=keep\n");
}

TEST(MessageBoxHook, ReceivesTheCallAndAnswers) {
  qwin::MessageBoxCall seen{};
  auto old = qwin::SetMessageBoxHook([&](const qwin::MessageBoxCall& c) {
    seen = c;
    return qwin::IDYES;
  });
  EXPECT_TRUE(qwin::AskYesNo(nullptr, "終了しますか？", "オルテカ"));
  EXPECT_EQ(seen.text, "終了しますか？");
  EXPECT_EQ(seen.caption, "オルテカ");
  EXPECT_EQ(seen.type, unsigned(qwin::MB_YESNO | qwin::MB_ICONQUESTION));
  // The hook refers to the local variable seen, so it must be gone before this test returns.
  qwin::SetMessageBoxHook(old);
  // Without a hook and without a toolkit nothing is shown: the negative answer.
  EXPECT_FALSE(qwin::AskYesNo(nullptr, "x"));
}

TEST(FileDialogHook, ChoosesThePath) {
  auto old = qwin::SetFileDialogHook([](qwin::FileDialogCall& c) {
    // False stands for a cancelled dialog; the save call below then keeps its path "a.xml".
    if (!c.open) return false;
    c.path = "/data/地図.xml";
    return true;
  });
  qwin::FileDialogCall open{nullptr, true, "", "*.hed", "地図XMLﾌｧｲﾙ (*.xml)|*.xml||", qwin::OFN_FILEMUSTEXIST};
  EXPECT_TRUE(qwin::RunFileDialog(open));
  EXPECT_EQ(open.path, "/data/地図.xml");
  qwin::FileDialogCall save{nullptr, false, "a.xml", "*.xml", "", 0};
  EXPECT_FALSE(qwin::RunFileDialog(save));
  EXPECT_EQ(save.path, "a.xml");
  qwin::SetFileDialogHook(old);
}

TEST_F(PrivateProfile, DefaultExtensionNeverHidesAnExistingFile) {
  std::ofstream(dir_ + "/a.xml") << "kept";
  // One entry per opening of the dialog: "a" is refused, "a" is accepted, "b" belongs to the
  // second call.
  std::vector<std::string> typed = {dir_ + "/a", dir_ + "/a", dir_ + "/b"};
  size_t calls = 0;
  auto oldDialog = qwin::SetFileDialogHook([&](qwin::FileDialogCall& c) {
    c.path = typed[calls++];
    return true;
  });
  std::vector<int> answers = {qwin::IDNO, qwin::IDYES};
  std::vector<qwin::MessageBoxCall> asked;
  auto oldBox = qwin::SetMessageBoxHook([&](const qwin::MessageBoxCall& c) {
    asked.push_back(c);
    return answers[asked.size() - 1];
  });
  const unsigned flags = qwin::OFN_HIDEREADONLY | qwin::OFN_OVERWRITEPROMPT;
  qwin::FileDialogCall save{nullptr, false, "", "*.xml", "地図XMLﾌｧｲﾙ (*.xml)|*.xml||", flags};
  // No: the dialog opens again; Yes: the existing file is the answer.
  EXPECT_TRUE(qwin::RunFileDialog(save));
  EXPECT_EQ(save.path, dir_ + "/a.xml");
  EXPECT_EQ(calls, 2u);
  ASSERT_EQ(asked.size(), 2u);
  // The typed name "a" does not exist; the clash appears once ".xml" is added, so the question has
  // to name the full path.
  EXPECT_NE(asked[0].text.find(dir_ + "/a.xml"), std::string::npos) << asked[0].text;
  EXPECT_EQ(asked[0].type, unsigned(qwin::MB_YESNO | qwin::MB_ICONWARNING));
  // A new name is not asked about.
  EXPECT_TRUE(qwin::RunFileDialog(save));
  EXPECT_EQ(save.path, dir_ + "/b.xml");
  EXPECT_EQ(asked.size(), 2u);
  // Opening: an existing file without extension is taken as it is.
  std::ofstream(dir_ + "/plain") << "x";
  typed = {dir_ + "/plain", dir_ + "/none"};
  calls = 0;
  qwin::FileDialogCall open{nullptr, true, "", "*.hed", "", qwin::OFN_FILEMUSTEXIST};
  EXPECT_TRUE(qwin::RunFileDialog(open));
  EXPECT_EQ(open.path, dir_ + "/plain");
  EXPECT_TRUE(qwin::RunFileDialog(open));
  // The extension from "*.hed" is added because "none" does not exist as typed. That none.hed is
  // missing too does not fail the call, even with OFN_FILEMUSTEXIST.
  EXPECT_EQ(open.path, dir_ + "/none.hed");
  EXPECT_EQ(asked.size(), 2u);
  qwin::SetMessageBoxHook(oldBox);
  qwin::SetFileDialogHook(oldDialog);
}

}  // namespace
