/*
 * Checks the logic behind saving a case and behind the search and info dialogs, without opening a
 * dialog or a store. DecideSave picks between adding, updating a slot and asking for a chart from
 * plain values. ApplySearchFields turns dialog texts into criteria and SearchFieldsFrom turns them
 * back, while ApplyInfoFields validates its fields and fills a record. Years cross between the
 * shown form, which has no year 0, and the stored form on the way.
 */
#include <gtest/gtest.h>

#include "cases/CaseSave.h"
#include "cases/InfoForm.h"
#include "cases/SearchForm.h"

namespace chengyao {
namespace {

// Two records made with the same index differ only in name, which is how the tests model a slot
// that was reused.
CaseRecord Stored(int index, const char* name) {
  CaseRecord r;
  r.index = index;
  r.name.Set(name);
  r.category.Set("朋友");
  return r;
}

TEST(SaveDecision, WithoutAViewAddsWhenAChartIsReady) {
  // The inputs are, in order: whether a case is being viewed, whether a chart is ready, the slot
  // of the current case, the record as shown, and the record the slot holds now.
  EXPECT_EQ(DecideSave({false, true, 0, std::nullopt, std::nullopt}).action, SaveAction::Add);
  EXPECT_EQ(DecideSave({false, false, 0, std::nullopt, std::nullopt}).action, SaveAction::NeedChart);
}

TEST(SaveDecision, UpdatesOnlyTheSlotThatStillHoldsTheShownRecord) {
  const CaseRecord a = Stored(5, "张三");
  CaseRecord other = Stored(5, "李四");  // slot 5 reused by another case
  // An update needs the shown record to equal what the slot holds now and the current slot to be
  // that record's own. In the last row slot 9 meets a record with index 5, so the case is added
  // and no slot is named (-1).
  struct Row {
    const char* what;
    SaveInput in;
    SaveAction action;
    int slot;
  } rows[] = {
      {"viewed and unchanged", {true, true, 5, a, a}, SaveAction::Update, 5},
      {"viewed, chart not ready", {true, false, 5, a, a}, SaveAction::Update, 5},
      {"viewed case deleted", {true, true, 5, a, std::nullopt}, SaveAction::AddAsNew, -1},
      {"slot reused by another case", {true, true, 5, a, other}, SaveAction::AddAsNew, -1},
      {"current case from elsewhere", {true, true, 9, a, a}, SaveAction::AddAsNew, -1},
  };
  for (const Row& row : rows) {
    const SaveDecision d = DecideSave(row.in);
    EXPECT_EQ(d.action, row.action) << row.what;
    EXPECT_EQ(d.slot, row.slot) << row.what;
  }
}

TEST(SaveDecision, ARefusedViewUpdatesItsOwnRecordNeverTheEarlierSlot) {
  // Viewed A (slot 1); a view of B (slot 7) was refused by its year check:
  // the current case and the shown record are B's, the viewing state A's.
  const CaseRecord b = Stored(7, "王五");
  const SaveDecision d = DecideSave({true, false, 7, b, b});
  EXPECT_EQ(d.action, SaveAction::Update);
  EXPECT_EQ(d.slot, 7);
}

TEST(SearchFields, CriteriaFromTheDialogsFields) {
  SearchCriteria c;
  SearchFields f;
  f.sexItem = 2;
  // The list item is one higher than the province number, so item 13 gives province 12.
  f.provinceItem = 13;
  // "-1" is stored as 0 and "1" as 1, so this range covers two adjacent years, 1 BC and AD 1.
  f.yearFrom = "-1";
  f.yearTo = "1";
  f.name = "张";
  f.category = "  朋友 ";
  f.categoryWhole = true;
  ASSERT_TRUE(ApplySearchFields(f, c).ok);
  EXPECT_EQ(c.province, 12);
  EXPECT_EQ(c.sexFlag, 1);
  EXPECT_EQ(c.male, 0);
  EXPECT_EQ(c.yearFlag, 1);
  EXPECT_EQ(c.yearFrom, 0);  // 1 BC
  EXPECT_EQ(c.yearTo, 1);
  EXPECT_EQ(c.nameMode, kTextContains);
  EXPECT_EQ(c.name, "张");
  EXPECT_EQ(c.categoryMode, kTextEquals);
  EXPECT_EQ(c.category, "朋友");
  // Shown again the next time the dialog opens.
  const SearchFields back = SearchFieldsFrom(c);
  EXPECT_EQ(back.yearFrom, "-1");
  EXPECT_EQ(back.yearTo, "1");
  EXPECT_EQ(back.sexItem, 2);
  EXPECT_EQ(back.provinceItem, 13);
  EXPECT_EQ(back.category, "朋友");
  EXPECT_TRUE(back.categoryWhole);
}

TEST(SearchFields, YearRefusals) {
  // Two blank years are accepted, but one blank beside a year is refused like a year out of range.
  // Both limits, -850 and 2100, are allowed. The order of the years has its own message, as 1990
  // to 1980 shows.
  struct Row {
    const char* from;
    const char* to;
    const char* text;  // "" when accepted
  } rows[] = {
      {"", "", ""},
      {"1980", "", "年份必须在-850到2100年之间"},
      {"1990", "1980", "结束年必须大于或等于起始年"},
      {"0", "1980", "年份必须在-850到2100年之间"},
      {"-851", "1980", "年份必须在-850到2100年之间"},
      {"1980", "2101", "年份必须在-850到2100年之间"},
      {"-850", "2100", ""},
      {"x", "1980", "年份必须在-850到2100年之间"},
  };
  for (const Row& row : rows) {
    SearchCriteria c;
    SearchFields f;
    f.yearFrom = row.from;
    f.yearTo = row.to;
    const SearchFormResult r = ApplySearchFields(f, c);
    EXPECT_EQ(r.ok, std::string(row.text).empty()) << row.from << ".." << row.to;
    if (!r.ok) {
      // rfind with position 0 tests for a prefix, because the box text goes on after the part
      // listed in the row.
      EXPECT_EQ(r.box.text.rfind(row.text, 0), 0u) << r.box.text;
      EXPECT_EQ(r.box.title, "年份错误");
    }
  }
  EXPECT_EQ(YearRangeMessage(),
            "年份必须在-850到2100年之间，并且没有公元0年\r\n注意：公元前用负数，比如公元前120年，就输入-120");
}

TEST(InfoFields, ChecksInOrderAndStoresTheYearWithoutYearZero) {
  CaseRecord r;
  InfoFields f;
  f.name = "张三";
  f.yearText = "-850";
  f.memo = "  第一行\r\n第二行  ";
  // The month index counts from 0, so 3 is stored as month 4.
  f.monthIndex = 3;
  ASSERT_TRUE(ApplyInfoFields(f, r).ok);
  EXPECT_EQ(r.year, -849);
  EXPECT_EQ(r.month, 4);
  EXPECT_EQ(r.memo.Utf8(), "  第一行\r\n第二行  ");  // nothing trimmed
  f.yearText = "0";
  const InfoCheck year = ApplyInfoFields(f, r);
  EXPECT_FALSE(year.ok);
  EXPECT_TRUE(year.focusYear);
  f.yearText = "2100";
  f.memo = "";
  EXPECT_EQ(ApplyInfoFields(f, r).box.text, "附加信息不能为空");
  // The memo is still empty here, so getting the name's message proves that the name is checked
  // before the memo.
  f.name = "";
  EXPECT_EQ(ApplyInfoFields(f, r).box.text, "姓名不能为空");
  // A lone LF and a lone CR each become CR LF, while an existing CR LF stays as it is and is not
  // doubled.
  EXPECT_EQ(MemoWithCrLf("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd");
}

}  // namespace
}  // namespace chengyao
