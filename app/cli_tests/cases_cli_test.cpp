/*
 * Exercises the record store through the cases command: adding, listing, searching, deleting,
 * exporting and importing births. Each test starts with an empty store in its own temporary home,
 * and records are then addressed by the slot they were stored in, counted from 0. Some tests read
 * or change the bytes of skydat/drune0.dat directly, relying on a 20-byte header followed by
 * records of 1212 bytes. Such offsets must change together with the file format.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/cli_tests/cli_runner.h"
#include "platform/FileIo.h"
#include "platform/Gbk.h"
#include "platform/testing/TempDir.h"

namespace chengyao::test_support {
namespace {

// GoogleTest builds a new fixture object for each test, so home is a new folder and the first
// record added gets slot 0.
class CasesCli : public ::testing::Test {
 protected:
  CliRun Cases(const std::string& words) { return RunCli("cases --home " + home.path() + " " + words); }
  // ASSERT_EQ needs a function returning void, and its failure leaves this helper alone: the
  // calling test goes on and fails at its later checks.
  void Add(const std::string& name, const std::string& date) {
    CliRun run = Cases("add --name " + name + " --date " + date +
                       " --time 09:30 --lon 118:05 --lat 24:27 --category 朋友");
    ASSERT_EQ(run.status, 0) << run.output;
  }
  TempDir home;
};

TEST_F(CasesCli, AddListShowSearchAndDelete) {
  Add("张三", "1980-05-17");
  Add("小张", "1981-01-02");
  Add("李四", "-1-03-04");  // 1 BC, stored as year 0
  CliRun list = Cases("list");
  EXPECT_EQ(list.status, 0);
  // The columns are slot, name, category, date with time, and sex with further marks, separated by
  // tabs. The year before 1 is shown as -1, as it was typed.
  EXPECT_EQ(list.output,
            "0\t张三\t朋友\t1980-05-17 09:30\t男\n"
            "1\t小张\t朋友\t1981-01-02 09:30\t男\n"
            "2\t李四\t朋友\t-1-03-04 09:30\t男\n");
  CliRun found = RunCliStdout("cases --home " + home.path() + " search --name-contains 张 --json");
  EXPECT_EQ(found.status, 0);
  EXPECT_NE(found.output.find("\"name\":\"张三\""), std::string::npos) << found.output;
  EXPECT_NE(found.output.find("\"name\":\"小张\""), std::string::npos);
  EXPECT_EQ(found.output.find("李四"), std::string::npos);
  // --name-is wants the whole name, so the 张 that found two records above finds none here.
  EXPECT_EQ(Cases("search --name-is 张").output, "");
  // Both year bounds are inclusive, so equal bounds select a single year.
  EXPECT_EQ(Cases("search --year-from 1980 --year-to 1980").output,
            "0\t张三\t朋友\t1980-05-17 09:30\t男\n");
  CliRun shown = Cases("show 2 --json");
  EXPECT_NE(shown.output.find("\"year\":-1"), std::string::npos) << shown.output;
  // 24:27 is 24 + 27 / 60 = 24.45 degrees.
  EXPECT_NE(shown.output.find("\"latitude\":24.45"), std::string::npos) << shown.output;
  EXPECT_EQ(Cases("delete 1").status, 0);
  // A deleted slot is refused like one that was never filled, and deleting it twice fails as well.
  EXPECT_EQ(Cases("show 1").status, 2);
  EXPECT_EQ(Cases("delete 1").status, 2);
}

TEST_F(CasesCli, TheMemoIsStoredWithCrLfAndCutOnceWithANote) {
  // Line breaks are stored as CR LF and count towards the 1000 bytes.
  const std::string x998(998, 'x'), x999(999, 'x');
  // stored is the text expected in the record, still in UTF-8, and note tells whether the command
  // must report a cut. With 998 letters the CR LF fills bytes 999 and 1000 and the y is dropped.
  // With 999 the pair would end at 1001, so it goes as a whole and no lone CR is left.
  struct Row {
    const char* what;
    std::string typed;
    std::string stored;
    bool note;
  } rows[] = {
      {"short", "第一行\n第二行", "第一行\r\n第二行", false},
      {"exactly full with its CR LF", x998 + "\ny", x998 + "\r\n", true},
      {"the cut falls inside a CR LF", x999 + "\ny", x999, true},
      {"full only when counted with CRs", std::string(499, '\n') + "z", [] {
         // 499 breaks take 998 bytes and the z makes 999, so nothing is cut.
         std::string s;
         for (int i = 0; i < 499; ++i) s += "\r\n";
         return s + "z";
       }(), false},
      {"too long only when counted with CRs", std::string(300, 'a') + std::string(400, '\n') + "z", [] {
         // The typed text has only 701 bytes, but would be stored as 300 + 800 + 1 = 1101. After
         // the 300 letters there is room for 700 / 2 = 350 breaks.
         std::string s(300, 'a');
         for (int i = 0; i < 350; ++i) s += "\r\n";
         return s;
       }(), true},
  };
  // The rows share one home, so each adds the next record and slot must advance once per row.
  int slot = 0;
  for (const Row& row : rows) {
    TempDir in;
    WriteFixture(in.File("memo.txt"), row.typed);  // no row ends in a line break, which $(...) drops
    CliRun run = Cases("add --name 张三 --date 1980-05-17 --time 09:30 --lon 1:0 --lat 1:0 --memo \"$(cat " +
                       in.File("memo.txt") + ")\"");
    ASSERT_EQ(run.status, 0) << row.what << ": " << run.output;
    EXPECT_EQ(run.output.find("提示：--memo 超过 1000 字节") != std::string::npos, row.note)
        << row.what << ": " << run.output.substr(0, 200);
    // Record n starts at 20 + 1212 * n, so the third row's is at 2444.
    const std::string record = ReadFixture(home.File("skydat/drune0.dat")).substr(20 + 1212 * slot++, 1212);
    // The memo field starts at byte 60 of the record and has two bytes more than the longest text,
    // so a zero byte ends even a full memo.
    const std::string memo = record.substr(60, 1002);
    // The store holds GBK, where a Chinese character here takes two bytes instead of the three of
    // UTF-8.
    EXPECT_EQ(memo.substr(0, memo.find('\0')), *Utf8ToGbk(row.stored)) << row.what;
  }
}

TEST_F(CasesCli, BadInputFailsWithAMessage) {
  struct Row { const char* words; const char* message; };
  // Commands that must fail, with a part of the message expected. The tables named under /tmp are
  // not created: those rows expect the complaint about the options, not one about a file that does
  // not exist.
  const Row rows[] = {
      {"add --name 张三 --date 1981-02-29 --time 09:30 --lon 1:0 --lat 1:0", "不存在"},
      {"add --name 张三 --date 0-01-01 --time 09:30 --lon 1:0 --lat 1:0", "公元 0 年"},
      {"add --name 张三 --date 1980-01-01 --time 24:00 --lon 1:0 --lat 1:0", "HH:MM"},
      {"add --name 张三 --date 1980-01-01 --time 09:30 --lon 181:0 --lat 1:0", "经度"},
      {"add --name 张三 --date 1980-01-01 --time 09:30 --lon 1:0 --lat 1:0 --leap", "--lunar"},
      {"add --name 张三 --date 1980-01-01", "缺少选项"},
      // Lunar dates are refused as the natal chart refuses them.
      {"add --name 张三 --date 1990-01-30 --lunar --time 09:30 --lon 1:0 --lat 1:0", "不存在这个日期,请重新输入！"},
      {"add --name 张三 --date 1990-01-01 --lunar --leap --time 09:30 --lon 1:0 --lat 1:0",
       "此年没有闰1月,请重新确定月份！"},
      {"add --name 张三 --date 1990-01-01 --time 09:30 --lon 1:0 --lat 1:0 extra", "多余的参数“extra”"},
      {"add --name 张三 --date 1990-01-01 -time 09:30 --lon 1:0 --lat 1:0", "未知选项 -time"},
      {"show 1 2", "多余的参数“2”"},
      {"search --year-from 0", "没有公元 0 年"},
      {"show 5", "没有第 5 号记录"},
      {"show x", "无效"},
      {"list --name 张三", "不接受"},
      {"frobnicate", "未知"},
      {"clear", "--yes"},
      {"export /no/such/folder", "不存在"},
      {"import /no/such/drune0.dat --yes", "不存在"},
      {"export --name-is 张三 /tmp", "--name-is 只与 --format 一起使用"},
      {"import --skip-bad /tmp/x.csv --yes", "--skip-bad 只与 --format 一起使用"},
      {"import --format csv /tmp/x.csv --yes", "--yes 只用于导入数据文件"},
      {"import --format csv /no/such/table.csv", "不存在"},
      {"export --format xml /tmp/x.xml", "--format"},
  };
  // The rows share one home. As each add is refused, the store stays empty, which "show 5" relies
  // on.
  for (const Row& row : rows) {
    CliRun run = Cases(row.words);
    EXPECT_EQ(run.status, 2) << row.words;
    EXPECT_NE(run.output.find(row.message), std::string::npos) << row.words << ": " << run.output;
  }
}

TEST_F(CasesCli, LunarDatesThatExistAreStored) {
  CliRun run = Cases("add --name 闰月 --date 2001-04-29 --lunar --leap --time 09:30 --lon 1:0 --lat 1:0");
  ASSERT_EQ(run.status, 0) << run.output;
  // The lunar date is listed as typed, not converted, with its marks after the sex. The missing
  // category leaves an empty column, hence the two tabs.
  EXPECT_EQ(Cases("list").output, "0\t闰月\t\t2001-04-29 09:30\t男,农历,闰月\n");
}

TEST_F(CasesCli, RecordsAreShownAndAddressedByTheirSlot) {
  Add("张三", "1980-05-17");
  Add("李四", "1981-01-02");
  Add("王五", "1982-03-04");
  // Slot 1's own index field says -77.
  const std::string header = home.path() + "/skydat/drune0.dat";
  // The variable named header holds the path of the data file, which contains the records as well,
  // so the whole file is read, changed and written back.
  std::string bytes = ReadFixture(header);
  const std::size_t field = 20 + 1212 * 1;
  const std::int32_t damaged = -77;
  // Stores the number as four bytes, lowest first: -77 is 0xFFFFFFB3 and becomes B3 FF FF FF.
  // Shifting the unsigned value avoids depending on how a negative one is shifted.
  for (int i = 0; i < 4; ++i) bytes[field + i] = static_cast<char>((static_cast<std::uint32_t>(damaged) >> (8 * i)) & 0xFF);
  WriteFixture(header, bytes);

  CliRun list = Cases("list");
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.output.find("1\t李四\t"), std::string::npos) << list.output;
  // The tab matters: the note checked below also contains -77, but not as a column of the list.
  EXPECT_EQ(list.output.find("-77\t"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("第 1 号记录的序号字段记为 -77"), std::string::npos) << list.output;
  EXPECT_NE(RunCliStdout("cases --home " + home.path() + " list --json").output.find("{\"index\":1,\"name\":\"李四\""),
            std::string::npos);
  CliRun shown = Cases("show 1");
  EXPECT_EQ(shown.status, 0) << shown.output;
  EXPECT_NE(shown.output.find("序号：1\n姓名：李四"), std::string::npos) << shown.output;
  EXPECT_EQ(Cases("show -77").status, 2);
  EXPECT_EQ(Cases("delete 1").status, 0);
  // Deleting does not renumber: 王五 keeps slot 2 although slot 1 is now free.
  EXPECT_EQ(RunCliStdout("cases --home " + home.path() + " list").output,
            "0\t张三\t朋友\t1980-05-17 09:30\t男\n2\t王五\t朋友\t1982-03-04 09:30\t男\n");
}

TEST_F(CasesCli, ExportImportAndClear) {
  Add("张三", "1980-05-17");
  TempDir out;
  CliRun exported = Cases("export " + out.path());
  EXPECT_EQ(exported.status, 0) << exported.output;
  EXPECT_EQ(exported.output, "成功导出，已保存到" + out.path() + "/目录下\n");
  EXPECT_EQ(Cases("clear --yes").status, 0);
  // The empty list shows that the record found after the import comes from the exported file.
  EXPECT_EQ(Cases("list").output, "");
  CliRun imported = Cases("import " + out.File("drune0.dat") + " --yes");
  EXPECT_EQ(imported.status, 0) << imported.output;
  EXPECT_EQ(Cases("list").output, "0\t张三\t朋友\t1980-05-17 09:30\t男\n");
}

TEST_F(CasesCli, TablesOutAndInWithEveryRowChecked) {
  Add("张三", "1980-05-17");
  Add("李四", "1981-01-02");
  TempDir out;
  CliRun exported = Cases("export --format csv " + out.File("all.csv") + " --name-is 李四");
  EXPECT_EQ(exported.output, "已导出 1 个命例到“" + out.File("all.csv") + "”\n");
  const std::string csv = ReadFixture(out.File("all.csv"));
  // The file starts with the UTF-8 byte order mark, before the first heading.
  EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF序号/index,姓名/name,")) << csv;
  EXPECT_NE(csv.find("\r\n1,李四,朋友,1981,1,2,9,30,0,0,男,A,8,34,0,118.083336,118:5,24.45,24:27,,\r\n"),
            std::string::npos) << csv;
  // A bad row stops the whole import and is told by its line.
  WriteFixture(out.File("bad.csv"), csv + "2,王五,朋友,1981,2,29,9,30,0,0,男,A,8,34,0,,,,24:27,,\r\n");
  CliRun refused = Cases("import --format csv " + out.File("bad.csv"));
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.output.find("第 3 行：不存在这个日期；经度与纬度需同时给出"), std::string::npos) << refused.output;
  EXPECT_EQ(Cases("list").output.find("王五"), std::string::npos);
  CliRun skipped = Cases("import --format csv " + out.File("bad.csv") + " --skip-bad --category 新朋友");
  EXPECT_EQ(skipped.status, 0) << skipped.output;
  // Slots 0 and 1 are taken, so the good row goes to slot 2 whatever its index column says, and
  // --category replaces the category in the table.
  EXPECT_NE(skipped.output.find("已导入 1 个命例（第 2 至 2 号），跳过 1 行有误的数据"), std::string::npos);
  EXPECT_NE(Cases("list").output.find("2\t李四\t新朋友\t1981-01-02 09:30"), std::string::npos);
  // The same cases as JSON, and a file in GBK read as such.
  EXPECT_EQ(Cases("export --format json " + out.File("all.json")).status, 0);
  EXPECT_NE(ReadFixture(out.File("all.json")).find("{\"index\":2,\"name\":\"李四\",\"category\":\"新朋友\""),
            std::string::npos);
  // These bytes are not valid UTF-8, which leads to the reading as GBK. The headings also show
  // that one half of a pair such as "年/year" is enough.
  WriteFixture(out.File("gbk.csv"), "\xD0\xD5\xC3\xFB,year,month,day,hour,minute,longitudeDM,latitudeDM\r\n"
                                    "\xD5\xD4\xC1\xF9,1970,1,1,0,0,1:0,1:0\r\n");
  CliRun gbk = Cases("import --format csv " + out.File("gbk.csv"));
  EXPECT_EQ(gbk.status, 0) << gbk.output;
  EXPECT_NE(gbk.output.find("文件不是 UTF-8 编码，已按 GBK 编码读入"), std::string::npos) << gbk.output;
  EXPECT_NE(Cases("list").output.find("3\t赵六\t\t1970-01-01 00:00"), std::string::npos);
}

TEST_F(CasesCli, DamagedStoreIsReportedAndStillListed) {
  Add("张三", "1980-05-17");
  std::string header = home.path() + "/skydat/drune0.dat";
  std::string bytes = ReadFixture(header);
  bytes[14] = 9;  // fileCount: counts the data files can set right
  WriteFixture(header, bytes);
  CliRun list = Cases("list");
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.output.find("提示：记录库的文件头与数据文件不符，已按数据文件把文件头的文件数从 9 改为 1"),
            std::string::npos)
      << list.output;
  EXPECT_NE(list.output.find("张三"), std::string::npos);
  // The exact match leaves no room for the note, so the first list must have written the corrected
  // count to the file.
  EXPECT_EQ(Cases("list").output, "0\t张三\t朋友\t1980-05-17 09:30\t男\n") << "mended for good";
  // bytes was read before the mending and still holds the 9 at offset 14, so the file now has both
  // damages.
  bytes[0] = 3;  // the kind: no store of this program, nothing to mend
  WriteFixture(header, bytes);
  list = Cases("list");
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.output.find("警告"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("张三"), std::string::npos);
  // Reading went on with a warning, but adding must be refused so that a file of unknown kind is
  // not written over.
  CliRun add = Cases("add --name 李四 --date 1980-05-17 --time 09:30 --lon 118:05 --lat 24:27");
  EXPECT_EQ(add.status, 2);
  EXPECT_NE(add.output.find("不能写入"), std::string::npos) << add.output;
}

}  // namespace
}  // namespace chengyao::test_support
