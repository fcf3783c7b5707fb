/*
 * Tests the editing rules beneath the dialog: checking typed coordinates, building the value text,
 * and changing, adding or deleting a city. Operations return an outcome and a message instead of
 * showing boxes, so the tests read those and then the file. Input is checked before anything is
 * written. The last test makes the disk fail at one step after another to show what each failure
 * leaves behind.
 */
#include "places/PlaceEditor.h"

#include <gtest/gtest.h>

#include "places/CityList.h"
#include "places/testing/DiliFixture.h"
#include "platform/Gbk.h"
#include "platform/testing/FaultyFileIo.h"
#include "platform/testing/StatusAssertions.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

const char* const kTable = test_support::kDiliTable;

// The base class builds ini_ before editor_ uses it, but SetUp writes the table only after both
// exist. The tests therefore need the table to be read when an operation runs, not at
// construction.
class PlaceEditorTest : public test_support::DiliFixture {
 protected:
  PlaceEditor editor_{ini_};
};

TEST(PlaceEditorChecks, RangesAndMessages) {
  const std::string lon(kLongitudeRangeMessage), lat(kLatitudeRangeMessage);
  struct Case { CoordinateFields fields; std::string error; };
  // The degree limits are exclusive, 179 passing and 180 failing, and minutes run from 0 to 59. An
  // empty expected error means that the fields are accepted.
  const Case cases[] = {
      {{"179", "59", "89", "59"}, ""},
      {{"-179", "0", "-89", "0"}, ""},
      {{"180", "0", "30", "0"}, lon},
      {{"-180", "0", "30", "0"}, lon},
      {{"120", "60", "30", "0"}, lon},
      {{"120", "", "30", "0"}, lon},    // an empty minute field
      {{"abc", "0", "30", "0"}, lon},
      {{"120", "0", "90", "0"}, lat},
      {{"120", "0", "30", "60"}, lat},
      {{"120", "0", "", "0"}, lat},
      {{"180", "0", "90", "0"}, lon},   // longitude is checked first
  };
  for (const Case& c : cases) {
    Result<CheckedCoordinates> checked = CheckFields(c.fields);
    EXPECT_EQ(checked.ok(), c.error.empty()) << c.fields.lon_degrees << " " << c.fields.lat_degrees;
    if (!checked) {
      EXPECT_EQ(checked.message(), c.error);
    }
  }
  EXPECT_EQ(PlaceValue(*CheckFields({"118", "5", "24", "30"})), "118:5*24:30");
}

TEST(PlaceEditorTexts, DeleteQuestionAndFields) {
  EXPECT_EQ(DeleteQuestion("福建省", "福州市"), "确定要删除\"福建省福州市\"吗？");
  CoordinateFields f = FieldsFromValue("-75:30*40:0");
  EXPECT_EQ(f.lon_degrees, "-75");
  EXPECT_EQ(f.lon_minutes, "30");
  EXPECT_EQ(f.lat_degrees, "40");
  EXPECT_EQ(f.lat_minutes, "0");
}

TEST_F(PlaceEditorTest, ChangeWritesTheValueInPlace) {
  EditResult r = editor_.ChangeCity("福建省", "厦门市", {"118", "5", "24", "30"});
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.message, "完成");
  EXPECT_EQ(editor_.Cities("福建省"), (std::vector<std::string>{"福州市", "厦门市"}));
  // The line is still the last of its section and the next header follows at once, so only the
  // value changed, from 24:29 to 24:30.
  EXPECT_NE(Disk().find("厦门市=118:5*24:30\r\n[北京市]"), std::string::npos) << Disk();
}

TEST_F(PlaceEditorTest, FailedCheckWritesNothing) {
  std::string before = Disk();
  EditResult r = editor_.ChangeCity("福建省", "厦门市", {"180", "0", "24", "30"});
  EXPECT_EQ(r.outcome, EditOutcome::InputError);
  EXPECT_EQ(r.message, kLongitudeRangeMessage);
  // The longitude is valid here, so the refusal comes from latitude 90, and a new name must not be
  // appended despite it.
  EXPECT_EQ(editor_.AddCity("福建省", "龙岩市", {"117", "0", "90", "0"}).outcome, EditOutcome::InputError);
  EXPECT_EQ(Disk(), before);
}

TEST_F(PlaceEditorTest, AddAppendsOrOverwritesWithoutASecondEntry) {
  EditResult added = editor_.AddCity("福建省", "龙岩市", {"117", "2", "25", "6"});
  EXPECT_TRUE(added.ok());
  EXPECT_TRUE(added.added_new);
  EditResult again = editor_.AddCity("福建省", "福州市", {"119", "17", "26", "4"});
  EXPECT_TRUE(again.ok());
  EXPECT_FALSE(again.added_new);
  // 福州市 keeps its first place after being overwritten, while the new 龙岩市 goes to the end.
  EXPECT_EQ(editor_.Cities("福建省"), (std::vector<std::string>{"福州市", "厦门市", "龙岩市"}));
  CoordinateFields f = editor_.FieldsOf("福建省", "福州市");
  EXPECT_EQ(f.lon_minutes, "17");
  EXPECT_EQ(editor_.AddCity("福建省", "", {"1", "1", "1", "1"}).outcome, EditOutcome::NothingToDo);
}

TEST_F(PlaceEditorTest, DeletingTheOnlyCityLeavesAnEmptyList) {
  EXPECT_TRUE(editor_.DeleteCity("北京市", "北京市").ok());
  EXPECT_TRUE(editor_.Cities("北京市").empty());
  // Index 1 is 北京市. Reading a province whose last city is gone must succeed with no cities, not
  // report an error.
  CityList list = ReadCityList(ini_, 1);
  EXPECT_OK(list.status);
  EXPECT_TRUE(list.cities.empty());
}

TEST_F(PlaceEditorTest, RefusedWritesAreReportedAndLeaveTheFile) {
  using Operation = EditResult (*)(PlaceEditor&);
  const Operation operations[] = {
      [](PlaceEditor& e) { return e.ChangeCity("福建省", "厦门市", {"118", "5", "24", "30"}); },
      [](PlaceEditor& e) { return e.AddCity("福建省", "龙岩市", {"117", "1", "25", "4"}); },
      [](PlaceEditor& e) { return e.DeleteCity("福建省", "福州市"); },
  };
  const std::string before = Disk();
  for (Operation operation : operations) {
    // Fails the first file step, then the second, and so on. The loop ends when n exceeds the
    // steps the operation takes: no fault is hit and the operation succeeds.
    for (int n = 1;; ++n) {
      // A fresh wrapper per round restarts the step count, so n means the same step each time.
      test_support::FaultyFileIo io(SystemFileIo());
      IniFile ini(path_, io);
      PlaceEditor editor(ini);
      io.FailFrom(n, test_support::FaultyFileIo::Mode::DiskFull, /*persistent=*/true);
      EditResult result = operation(editor);
      // Must be tested before the failure checks, because a run without a fault has really changed
      // the file and needs the table restored for the next operation.
      if (!io.fault_hit()) {
        EXPECT_TRUE(result.ok());
        test_support::WriteFixture(path_, *Utf8ToGbk(kTable));  // undo the successful run
        break;
      }
      EXPECT_EQ(result.outcome, EditOutcome::WriteFailed) << n;
      EXPECT_FALSE(result.message.empty()) << n;
      // Only the folder's sync comes after the rename, and its failure says so.
      if (result.message.find("已写入，但同步文件夹") != std::string::npos) {
        // The new content is already in place at this point, so the outcome is still a failed
        // write but the file differs; it is put back before the next n.
        EXPECT_NE(Disk(), before) << n;
        test_support::WriteFixture(path_, *Utf8ToGbk(kTable));
        continue;
      }
      EXPECT_EQ(Disk(), before) << n;
    }
  }
}

}  // namespace
}  // namespace chengyao
