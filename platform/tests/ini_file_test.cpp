/*
 * Exercises IniFile against real files: each test writes a fixture, calls the class and compares
 * either the returned values or the exact bytes left on disk. Callers pass and receive UTF-8 while
 * the file holds GBK, so expectations with Chinese text go through Utf8ToGbk. Reads never fail
 * visibly here but fall back to the caller's default, whereas writes return a Status. The later
 * tests put FaultyFileIo between IniFile and the file system to show that a failed write keeps the
 * old contents.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Gbk.h"
#include "platform/testing/FaultyFileIo.h"
#include "platform/testing/StatusAssertions.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

using test_support::ReadFixture;
using test_support::TempDir;
using test_support::WriteFixture;

TEST(IniFile, MissingFileSectionOrKeyGivesTheDefault) {
  TempDir dir;
  IniFile missing(dir.File("none.ini"));
  EXPECT_EQ(missing.ReadInteger("winpos", "left", 10), 10);
  EXPECT_EQ(missing.ReadString("minggao", "fname", "宋体"), "宋体");
  EXPECT_FALSE(missing.SectionExists("winpos"));
  // A file that does not exist reads like an empty one.
  EXPECT_TRUE(missing.ReadSection("winpos").empty());

  WriteFixture(dir.File("a.ini"), "[winpos]\r\nleft=3\r\n");
  IniFile ini(dir.File("a.ini"));
  EXPECT_EQ(ini.ReadInteger("other", "left", 7), 7);
  EXPECT_EQ(ini.ReadInteger("winpos", "top", 10), 10);
  EXPECT_EQ(ini.ReadInteger("winpos", "left", 10), 3);
  EXPECT_EQ(ini.ReadInteger("WINPOS", "Left", 10), 3);  // names ignore ASCII case
}

TEST(IniFile, ReadsIntegersInDecimalOrHexOtherwiseTheDefault) {
  TempDir dir;
  // The two large numbers sit on either side of the int range: 2147483648 is one too many and
  // gives the default, while -2147483648 still fits. Text after the digits, as in 12a or 1.5,
  // rejects the whole value instead of yielding 12 or 1.
  WriteFixture(dir.File("a.ini"),
               "[s]\nneg=-12\nhex=0x1F\nHEX=0XFFFFFFFF\nspaced =  42 \nword=abc\nmixed=12a\n"
               "float=1.5\nempty=\nbig=2147483648\nmin=-2147483648\ndollar=$10\n");
  IniFile ini(dir.File("a.ini"));
  // The minimum is spelled -2147483647 - 1 because the literal 2147483648 does not fit in int, so
  // negating it would give a wider type.
  struct Case {
    const char* key;
    int expected;
  } cases[] = {{"neg", -12},    {"hex", 31},     {"spaced", 42}, {"word", 5},
               {"mixed", 5},    {"float", 5},    {"empty", 5},   {"big", 5},
               {"min", -2147483647 - 1}, {"dollar", 5}, {"absent", 5}};
  for (const auto& c : cases) EXPECT_EQ(ini.ReadInteger("s", c.key, 5), c.expected) << c.key;
  // The file also has HEX=0XFFFFFFFF. Names ignore case, so that line is a duplicate of hex, and
  // the first one wins.
  EXPECT_EQ(ini.ReadInteger("s", "hex", 5), 31);
}

TEST(IniFile, ReadsSeveralIntegersAsReadIntegerDoes) {
  TempDir dir;
  WriteFixture(dir.File("a.ini"), "[pan]\r\nPOS=3\r\nline=x\r\nbkcolor=0xFF\r\n");
  IniFile ini(dir.File("a.ini"));
  // Results follow the order of the request, not of the file. Each entry falls back on its own:
  // line=x is no number and gives 0, gone is absent and gives 9, and 0xFF is read as 255.
  EXPECT_EQ(ini.ReadIntegers("pan", {{"pos", 5}, {"line", 0}, {"bkcolor", 7}, {"gone", 9}}),
            (std::vector<int>{3, 0, 255, 9}));
  EXPECT_EQ(IniFile(dir.File("none.ini")).ReadIntegers("pan", {{"pos", 5}}), std::vector<int>{5});
}

TEST(IniFile, WriteChangesOnlyItsLineAndKeepsTheRestByteForByte) {
  TempDir dir;
  const std::string before =
      "; 注释\r\n[winpos]\r\nleft=10\r\ntop=10\r\n\r\n[minggao]\r\nfname=x\r\n";
  // The comment line holds Chinese text, so this also shows that a write leaves GBK bytes it does
  // not touch unchanged.
  WriteFixture(dir.File("a.ini"), *Utf8ToGbk(before));
  IniFile ini(dir.File("a.ini"));
  // The new value is one digit longer than the old one, so everything after it has to move. top=10
  // has the same old value and must not be changed.
  ASSERT_OK(ini.WriteInteger("winpos", "left", 250));
  EXPECT_EQ(ReadFixture(dir.File("a.ini")),
            *Utf8ToGbk("; 注释\r\n[winpos]\r\nleft=250\r\ntop=10\r\n\r\n[minggao]\r\nfname=x\r\n"));

  // A new key goes after the section's last key, above the blank separator.
  ASSERT_OK(ini.WriteInteger("winpos", "state", 2));
  EXPECT_EQ(ReadFixture(dir.File("a.ini")),
            *Utf8ToGbk("; 注释\r\n[winpos]\r\nleft=250\r\ntop=10\r\nstate=2\r\n\r\n[minggao]\r\n"
                       "fname=x\r\n"));
  EXPECT_EQ(ini.ReadSection("winpos"), (std::vector<std::string>{"left", "top", "state"}));
}

TEST(IniFile, CreatesTheFileAndSectionsWhenMissing) {
  TempDir dir;
  IniFile ini(dir.File("new.ini"));
  ASSERT_OK(ini.WriteInteger("winpos", "left", 1));
  ASSERT_OK(ini.WriteString("classes", "0", "默认"));
  // A new file gets CRLF endings, and a new section is appended directly after the last line with
  // no blank line between.
  EXPECT_EQ(ReadFixture(dir.File("new.ini")), *Utf8ToGbk("[winpos]\r\nleft=1\r\n[classes]\r\n0=默认\r\n"));
}

TEST(IniFile, KeepsLineFeedEndingsAndAFinalLineWithoutEnding) {
  TempDir dir;
  // The last line has no ending. The write must first close it, or the result would be bj=1xw=5,
  // and it uses the line feed found in the file instead of CRLF.
  WriteFixture(dir.File("a.ini"), "[pan]\nbj=1");
  IniFile ini(dir.File("a.ini"));
  ASSERT_OK(ini.WriteInteger("pan", "xw", 5));
  EXPECT_EQ(ReadFixture(dir.File("a.ini")), "[pan]\nbj=1\nxw=5\n");
}

TEST(IniFile, RoundTripsChineseSectionsKeysAndValuesAsGbk) {
  TempDir dir;
  IniFile ini(dir.File("dili.ini"));
  ASSERT_OK(ini.WriteString("福建省", "福州市", "119:18*26:5"));
  // The section exists by now, so this key has to join it; a second [福建省] header would show up in
  // the byte comparison.
  ASSERT_OK(ini.WriteString("福建省", "厦门市", "118:5*24:30"));
  std::string bytes = ReadFixture(dir.File("dili.ini"));
  EXPECT_EQ(bytes, *Utf8ToGbk("[福建省]\r\n福州市=119:18*26:5\r\n厦门市=118:5*24:30\r\n"));
  EXPECT_EQ(ini.ReadString("福建省", "厦门市", ""), "118:5*24:30");
  auto values = ini.ReadSectionValues("福建省");
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].first, "福州市");
  EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"福建省"});
}

TEST(IniFile, RefusesTextsGbkCannotHoldAndLineBreaks) {
  TempDir dir;
  IniFile ini(dir.File("a.ini"));
  // GBK has no code for an emoji. Storing a replacement character would lose the text silently, so
  // the write is refused.
  Status s = ini.WriteString("s", "k", "😀");
  EXPECT_NOT_OK(s);
  EXPECT_NE(s.message().find("GBK"), std::string::npos);
  EXPECT_NOT_OK(ini.WriteString("s", "k", "a\nb"));
  // The refusal comes before the file is touched: a file that did not exist is not created.
  EXPECT_FALSE(SystemFileIo().Exists(dir.File("a.ini")));
}

TEST(IniFile, DeletesKeysAndSections) {
  TempDir dir;
  WriteFixture(dir.File("a.ini"), "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n");
  IniFile ini(dir.File("a.ini"));
  ASSERT_OK(ini.DeleteKey("a", "x"));
  // Deleting a key that is not there succeeds and changes nothing.
  ASSERT_OK(ini.DeleteKey("a", "missing"));
  EXPECT_EQ(ReadFixture(dir.File("a.ini")), "[a]\r\ny=2\r\n[b]\r\nz=3\r\n");
  // Takes the header and its keys away, up to the next header.
  ASSERT_OK(ini.EraseSection("a"));
  EXPECT_EQ(ReadFixture(dir.File("a.ini")), "[b]\r\nz=3\r\n");
}

TEST(IniFile, AWriteTheFileSystemRefusesIsReported) {
  TempDir dir;
  WriteFixture(dir.File("ro/a.ini"), "[a]\r\nx=1\r\n");
  // The file itself keeps its permissions, but nothing new can be created in its folder, and a
  // write needs a lock file and a temporary file beside the target.
  ASSERT_EQ(::chmod(dir.File("ro").c_str(), 0555), 0);
  // Root ignores folder permissions; /proc refuses new files for everyone.
  std::string path = ::geteuid() == 0 ? "/proc/chengyao-a.ini" : dir.File("ro/a.ini");
  IniFile ini(path);
  Status s = ini.WriteInteger("a", "x", 2);
  EXPECT_NOT_OK(s);
  EXPECT_NE(s.message().find("a.ini"), std::string::npos) << s.message();
  // Under root the path lies in /proc, where there is no old value to read back.
  if (::geteuid() != 0) {
    EXPECT_EQ(ini.ReadInteger("a", "x", 0), 1);
  }
}

TEST(IniFile, EveryFailingStepOfAWriteLeavesTheOldFile) {
  TempDir dir;
  const std::string before = "[a]\r\nx=1\r\n";
  WriteFixture(dir.File("a.ini"), before);
  test_support::FaultyFileIo io(SystemFileIo());
  IniFile ini(dir.File("a.ini"), io);
  for (auto mode : {test_support::FaultyFileIo::Mode::Error, test_support::FaultyFileIo::Mode::DiskFull}) {
    // Moves the fault one call later each round, so that each file operation of a write gets its
    // turn to fail. The loop ends at the first n the write does not reach: with five operations,
    // rounds 1 to 5 fail and round 6 succeeds.
    for (int n = 1;; ++n) {
      io.FailFrom(n, mode);
      Status s = ini.WriteInteger("a", "x", 2);
      if (!io.fault_hit()) {
        ASSERT_OK(s);
        break;
      }
      EXPECT_NOT_OK(s) << "call " << n;
      // Only the folder's sync comes after the rename, and its failure says so.
      const bool written = s.message().find("已写入，但同步文件夹") != std::string::npos;
      EXPECT_EQ(ReadFixture(dir.File("a.ini")), written ? "[a]\r\nx=2\r\n" : before) << "call " << n;
      // After the rename the file already has x=2. It is put back so that the next round starts
      // from the same contents.
      if (written) WriteFixture(dir.File("a.ini"), before);
      // Listed through SystemFileIo directly, because io would still be failing.
      auto names = SystemFileIo().ListDirectory(dir.path());
      std::erase(*names, ".a.ini.lock");  // the lock file stays, by design
      EXPECT_EQ(names->size(), 1u) << "a temporary file was left behind";
    }
    EXPECT_EQ(ReadFixture(dir.File("a.ini")), "[a]\r\nx=2\r\n");
    WriteFixture(dir.File("a.ini"), before);
  }
}

TEST(IniFile, RefusesToOverwriteAFileItCouldNotRead) {
  TempDir dir;
  WriteFixture(dir.File("a.ini"), "[a]\r\nx=1\r\n");
  test_support::FaultyFileIo io(SystemFileIo());
  IniFile ini(dir.File("a.ini"), io);
  io.FailFrom(1);  // the read
  // A file that cannot be read is not the same as a missing one. If it were taken as empty, the
  // write would replace x=1 with a file that holds only y=2.
  EXPECT_NOT_OK(ini.WriteInteger("a", "y", 2));
  EXPECT_EQ(ReadFixture(dir.File("a.ini")), "[a]\r\nx=1\r\n");
}

}  // namespace
}  // namespace chengyao
