// INI files that others share or damage: checked names and values,
// concurrent writers, files that are no settings file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Gbk.h"
#include "platform/IniFile.h"
#include "platform/IniText.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

using test_support::ReadFixture;
using test_support::TempDir;
using test_support::WriteFixture;

// Takes text that GBK can hold, since the result is dereferenced unchecked.
std::string Gbk(const std::string& utf8) { return *Utf8ToGbk(utf8); }

TEST(IniText, RefusesEveryNameThatWouldReadBackAsSomethingElse) {
  struct Row {
    const char* name;
    const char* message;  // empty: accepted
    const char* stored;
  };
  // Names are trimmed before they are judged, so "  ;厦门" is refused for its semicolon and "   "
  // counts as empty. A semicolon or # further inside is accepted, and so is "]", which matters
  // only in a section header.
  const Row rows[] = {
      {"[北京市]", "不能以“[”开头", ""},
      {"厦门\n[北京市]", "不能包含换行", ""},
      {"厦门\r", "不能包含换行", ""},
      {"a=b", "不能包含“=”", ""},
      {";厦门", "不能以“;”或“#”开头", ""},
      {"#厦门", "不能以“;”或“#”开头", ""},
      {"  ;厦门", "不能以“;”或“#”开头", ""},
      {"", "不能为空", ""},
      {"   ", "不能为空", ""},
      {"厦\t门", "控制字符", ""},
      {"厦\x01门", "控制字符", ""},
      {"厦\x7f门", "控制字符", ""},
      {" 厦门 ", "", "厦门"},
      {"厦门]", "", "厦门]"},
      {"漳州;市#", "", "漳州;市#"},
  };
  for (const Row& row : rows) {
    Result<std::string> checked = CheckIniKey(row.name, "城市名");
    // An empty message marks an accepted name; only then is the stored form compared.
    if (*row.message == '\0') {
      ASSERT_TRUE(checked) << row.name << ": " << checked.message();
      EXPECT_EQ(*checked, row.stored);
    } else {
      ASSERT_FALSE(checked) << row.name;
      EXPECT_NE(checked.message().find(row.message), std::string::npos) << checked.message();
      // A search with rfind limited to position 0 tests for a prefix: the message must open with
      // the label the caller passed in.
      EXPECT_EQ(checked.message().rfind("城市名", 0), 0u) << checked.message();
    }
  }
  // The rules for sections differ from those for keys: "]" would end the header early and is
  // refused, while "=" has no meaning inside brackets and is accepted.
  EXPECT_FALSE(CheckIniSection("福建]省", "省份名"));
  EXPECT_FALSE(CheckIniSection("[福建省", "省份名"));
  EXPECT_TRUE(CheckIniSection("a=b", "节名"));
  EXPECT_EQ(*CheckIniValue("  118:5*24:30 ", "值"), "118:5*24:30");
  EXPECT_TRUE(CheckIniValue("", "值"));
  // Written as it is, this value would add a section header on a line of its own.
  EXPECT_FALSE(CheckIniValue("1\n[x]", "值"));
}

TEST(IniFile, InjectedNamesAndValuesAreRefusedAndTheFileStaysAsItWas) {
  TempDir dir;
  const std::string before = Gbk("[福建省]\r\n厦门=118:5*24:30\r\n[北京市]\r\n北京=116:23*39:54\r\n");
  WriteFixture(dir.File("dili.ini"), before);
  IniFile ini(dir.File("dili.ini"));
  // Pairs of key and value. In the first six the key is bad; in the last two the key is fine and
  // the value carries a line break or a control character.
  const std::pair<const char*, const char*> writes[] = {
      {"[北京市]", "1:0*1:0"}, {"x\n[北京市]", "1:0"}, {"a=b", "1:0"}, {";c", "1"},
      {"#c", "1"},             {" ", "1"},            {"ok", "1:0\r\n[北京市]"}, {"ok", "\x1b"},
  };
  for (const auto& [key, value] : writes) EXPECT_FALSE(ini.WriteString("福建省", key, value)) << key;
  EXPECT_FALSE(ini.WriteString("北京]", "x", "1"));
  EXPECT_EQ(ReadFixture(dir.File("dili.ini")), before);
  // Key and value are stored without the outer spaces, which is why the plain name finds the
  // entry.
  ASSERT_TRUE(ini.WriteString("福建省", " 漳州 ", " 117:39*24:31 "));
  EXPECT_EQ(ini.ReadString("福建省", "漳州", ""), "117:39*24:31");
  // The other section still has its single key, so none of the refused writes landed there.
  EXPECT_EQ(ini.ReadSection("北京市"), std::vector<std::string>{"北京"});
}

TEST(IniFile, TwoProcessesWritingOneFileLoseNothing) {
  if (!test_support::kCanForkChildren) GTEST_SKIP() << test_support::kNoForkReason;
  TempDir dir;
  const std::string path = dir.File("dili.ini");
  constexpr int kWriters = 2, kWrites = 100;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    // w is captured by value because the loop changes it, while path stays the same for both
    // children.
    children.push_back(test_support::RunInChild([&path, w] {
      IniFile ini(path);
      int failures = 0;
      for (int i = 0; i < kWrites; ++i) {
        // The writer's number keeps the keys apart, as in 0-17 and 1-17. Both processes edit the
        // same section, so a read, change and write without a lock would drop lines the other had
        // just added. With nothing lost there are 2 × 100 = 200 keys.
        const std::string key = std::to_string(w) + "-" + std::to_string(i);
        failures += !ini.WriteInteger("城市", key, i);
      }
      return failures;
    }));
  }
  // Each child returns its count of failed writes, so 0 means that all of its writes were
  // accepted.
  for (pid_t pid : children) EXPECT_EQ(test_support::WaitForChild(pid), 0);
  EXPECT_EQ(IniFile(path).ReadSection("城市").size(), static_cast<std::size_t>(kWriters * kWrites));
}

TEST(IniFile, FilesThatAreNoSettingsFileAreNotReadable) {
  TempDir dir;
  ::mkdir(dir.File("folder.ini").c_str(), 0755);
  // A plain open of a pipe for reading waits for a writer, and none comes here. The check has to
  // refuse it without waiting.
  ASSERT_EQ(::mkfifo(dir.File("pipe.ini").c_str(), 0644), 0);
  // One byte past the limit.
  WriteFixture(dir.File("big.ini"), std::string(kMaxIniFileBytes + 1, 'x'));
  struct Row {
    const char* name;
    const char* message;
  };
  const Row rows[] = {{"folder.ini", "文件夹"}, {"pipe.ini", "不是普通文件"}, {"big.ini", "太大"}};
  for (const Row& row : rows) {
    IniFile ini(dir.File(row.name));
    Status readable = ini.Readable();
    ASSERT_FALSE(readable) << row.name;
    EXPECT_NE(readable.message().find(row.message), std::string::npos) << readable.message();
    // Reading still gives the default, so the caller learns the reason from Readable() and not
    // from the value.
    EXPECT_EQ(ini.ReadInteger("a", "b", 7), 7);
    EXPECT_FALSE(ini.WriteInteger("a", "b", 1)) << row.name;
  }
  // A missing file is a normal state, the one before the first write, and not an error.
  EXPECT_TRUE(IniFile(dir.File("missing.ini")).Readable());
}

TEST(IniFile, ReadLinesTellsWhichLinesCannotBeRead) {
  TempDir dir;
  // The damaged lines, in order: a header without its bracket, text without "=", an empty key,
  // bytes that are not GBK, and a control character in a key. The last two are appended after the
  // conversion because \xff\xff is not valid UTF-8 and could not pass through Gbk().
  WriteFixture(dir.File("a.ini"),
               Gbk("; 注释\r\n[福建省]\r\n厦门=118:5*24:30\r\n\r\n[北京市\r\n北京=1:0*1:0\r\n乱码\r\n=1\r\n") +
                   "\xff\xff=1\r\nx\x01=2\r\n");
  Result<std::vector<IniFile::Line>> lines = IniFile(dir.File("a.ini")).ReadLines();
  ASSERT_TRUE(lines);
  using Kind = IniFile::Line::Kind;
  const Kind kinds[] = {Kind::kComment, Kind::kSection, Kind::kKeyValue, Kind::kBlank, Kind::kDamaged,
                        Kind::kKeyValue, Kind::kDamaged, Kind::kDamaged, Kind::kDamaged, Kind::kDamaged};
  // Must hold before the loop, which indexes lines by the number of expected kinds.
  ASSERT_EQ(lines->size(), std::size(kinds));
  for (std::size_t i = 0; i < lines->size(); ++i) {
    EXPECT_EQ((*lines)[i].kind, kinds[i]) << "line " << i + 1;
    EXPECT_EQ((*lines)[i].number, static_cast<int>(i + 1));
  }
  EXPECT_EQ((*lines)[4].problem, "节名缺少“]”");
  EXPECT_EQ((*lines)[5].section, "福建省") << "an unclosed header opens no section";
  EXPECT_EQ((*lines)[2].key, "厦门");
  EXPECT_EQ((*lines)[2].value, "118:5*24:30");
}

}  // namespace
}  // namespace chengyao
