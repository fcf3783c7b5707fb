// A city table that others share, that users type odd names into, or that
// is damaged: nothing lost, nothing injected, and damage told line by line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "places/CityList.h"
#include "places/PlaceEditor.h"
#include "places/PlaceTableCheck.h"
#include "platform/Gbk.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

using test_support::ReadFixture;
using test_support::TempDir;
using test_support::WriteFixture;

const char kTable[] = "[福建省]\r\n福州市=119:18*26:5\r\n厦门市=118:5*24:29\r\n[北京市]\r\n北京市=116:24*39:54\r\n";
// Valid coordinates, 117:39*24:31, so that a refusal in these tests can only come from the name.
const CoordinateFields kPlace{"117", "39", "24", "31"};

TEST(PlaceEditorNames, InjectedNamesAreRefusedAndChangeNothing) {
  TempDir dir;
  const std::string before = *Utf8ToGbk(kTable);
  WriteFixture(dir.File("dili.ini"), before);
  IniFile ini(dir.File("dili.ini"));
  PlaceEditor editor(ini);
  struct Row {
    const char* name;
    const char* message;
  };
  // The names with line breaks are the sharpest cases: written raw, "漳州\n[北京市]" would start a
  // second section, and the row after it would add a line of its own for 北京市.
  const Row rows[] = {
      {"[北京市]", "不能以“[”开头"},  {"漳州\n[北京市]", "换行"}, {"漳州\r\n北京市=1:0*1:0", "换行"},
      {"a=b", "不能包含“=”"},        {";漳州", "“;”或“#”"},     {"#漳州", "“;”或“#”"},
      {"   ", "不能为空"},           {"漳\t州", "控制字符"},    {"漳\x1b州", "控制字符"},
  };
  for (const Row& row : rows) {
    EditResult result = editor.AddCity("福建省", row.name, kPlace);
    EXPECT_EQ(result.outcome, EditOutcome::InputError) << row.name;
    EXPECT_NE(result.message.find(row.message), std::string::npos) << result.message;
    // Compared as raw GBK bytes, so even a changed line ending would show.
    EXPECT_EQ(ReadFixture(dir.File("dili.ini")), before) << row.name;
    // The check on its own must refuse the same names as AddCity, or a caller asking it first
    // would get a different verdict.
    EXPECT_FALSE(CheckCityName(row.name)) << row.name;
  }
  EXPECT_EQ(editor.AddCity("福建省", "", kPlace).outcome, EditOutcome::NothingToDo);
  // Surrounding blanks are dropped, so the name cannot shadow another.
  EditResult padded = editor.AddCity("福建省", " 厦门市 ", kPlace);
  ASSERT_TRUE(padded.ok()) << padded.message;
  // " 厦门市 " overwrites the existing entry; kept with its blanks it would have become a third city.
  EXPECT_FALSE(padded.added_new);
  EXPECT_EQ(editor.Cities("福建省"), (std::vector<std::string>{"福州市", "厦门市"}));
  EXPECT_EQ(editor.Cities("北京市"), std::vector<std::string>{"北京市"});
}

// Each addition has to read, change and replace the whole file as one step across processes. If
// two writers overlapped, the later one would put back a table without the other's city.
TEST(PlaceEditorSharing, TwoProcessesAddingCitiesLoseNone) {
  if (!test_support::kCanForkChildren) GTEST_SKIP() << test_support::kNoForkReason;
  TempDir dir;
  WriteFixture(dir.File("dili.ini"), *Utf8ToGbk(kTable));
  constexpr int kWriters = 2, kAdds = 100;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    children.push_back(test_support::RunInChild([&dir, w] {
      // Opened inside the child, so the processes share nothing but the file on disk.
      IniFile ini(dir.File("dili.ini"));
      PlaceEditor editor(ini);
      int failures = 0;
      for (int i = 0; i < kAdds; ++i) {
        // Names carry the writer's number, as in 城0-5 and 城1-5, so the writers never overwrite
        // each other and the final count is exact.
        failures += !editor.AddCity("福建省", "城" + std::to_string(w) + "-" + std::to_string(i), kPlace).ok();
      }
      return failures;
    }));
  }
  for (pid_t pid : children) EXPECT_EQ(test_support::WaitForChild(pid), 0);
  IniFile ini(dir.File("dili.ini"));
  // 2 cities from the start plus 2 * 100 added make 202.
  EXPECT_EQ(ReadCityList(ini, 0).cities.size(), static_cast<std::size_t>(2 + kWriters * kAdds));
  EXPECT_TRUE(CheckPlaceTable(ini, "").problems.empty());
}

TEST(PlaceTableCheck, DamageIsToldWithWhereAndWhatCanBeReadIsListed) {
  struct Row {
    const char* name;
    std::string bytes;
    std::vector<std::string> problems;  // each found in one problem, in order
    std::vector<std::string> cities;    // of 福建省
  };
  std::string random(600, '\0');
  std::uint32_t x = 7;
  // Unsigned arithmetic wraps at 32 bits, so the bytes are the same on each run. From 7 the first
  // x is 3429651764, whose top byte is 204.
  for (char& c : random) c = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  const auto gbk = [](const char* utf8) { return *Utf8ToGbk(utf8); };
  // Line numbers in the problems count from 1. An unclosed header opens no section, so 北京市 is
  // listed under 福建省. When a province starts twice, only the cities of its first section are
  // listed.
  const Row rows[] = {
      {"empty", "", {"没有任何省份"}, {}},
      {"random bytes", random, {"没有任何省份", "第 1 行"}, {}},
      {"unclosed section",
       gbk("[福建省]\r\n福州市=119:18*26:5\r\n[北京市\r\n北京市=116:24*39:54\r\n"),
       {"第 3 行“[北京市”节名缺少“]”"},
       {"福州市", "北京市"}},
      {"coordinates out of range",
       gbk("[福建省]\r\n福州市=2147483647:0*26:5\r\n厦门市=118:5*24:29\r\n漳州=117:60*24:31\r\n"),
       {"第 2 行“福州市=2147483647:0*26:5”的经纬度无法读取：经度", "第 4 行"},
       {"厦门市"}},
      {"a province twice",
       gbk("[福建省]\r\n福州市=119:18*26:5\r\n[北京市]\r\n[福建省]\r\n厦门市=118:5*24:29\r\n"),
       {"第 4 行“[福建省]”再次开始省份“福建省”"},
       {"福州市"}},
      {"a line that is no INI line", gbk("[福建省]\r\n福州市 119:18*26:5\r\n厦门市=118:5*24:29\r\n"),
       {"第 2 行“福州市 119:18*26:5”既不是"},
       {"厦门市"}},
  };
  for (const Row& row : rows) {
    TempDir dir;
    WriteFixture(dir.File("dili.ini"), row.bytes);
    IniFile ini(dir.File("dili.ini"));
    PlaceTableReport report = CheckPlaceTable(ini, "福建省");
    // A report may hold more problems than the row names; the named ones must come first and in
    // this order.
    ASSERT_GE(report.problems.size(), row.problems.size()) << row.name;
    for (std::size_t i = 0; i < row.problems.size(); ++i) {
      EXPECT_NE(report.problems[i].find(row.problems[i]), std::string::npos)
          << row.name << ": " << report.problems[i];
    }
    std::vector<std::string> names;
    for (const City& city : report.cities) names.push_back(city.name);
    EXPECT_EQ(names, row.cities) << row.name;
    // The message for the user has to say which file is damaged.
    EXPECT_NE(PlaceTableMessage(ini, report).find(dir.File("dili.ini")), std::string::npos);
  }
  TempDir dir;
  // A folder under the table's name exists but cannot be read as a file, so it must be reported,
  // not taken for an empty table.
  ASSERT_EQ(::mkdir(dir.File("dili.ini").c_str(), 0755), 0);
  IniFile folder(dir.File("dili.ini"));
  PlaceTableReport report = CheckPlaceTable(folder, "福建省");
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_NE(report.problems[0].find("文件夹"), std::string::npos) << report.problems[0];
  EXPECT_FALSE(ReadCityList(folder, 0).status) << "the panel is told too";
  // A missing file is no damage, whereas the existing but empty one in the first row is reported
  // as having no province.
  EXPECT_TRUE(CheckPlaceTable(IniFile(dir.File("none.ini")), "福建省").problems.empty());
}

}  // namespace
}  // namespace chengyao
