/*
 * Drives the place editor's model the way the dialog would: choose a province or city, fill the
 * fields, then edit, delete or add. Scripted dialogs stand in for the user, recording each box
 * shown and supplying the answers to questions. A command is judged on three sides: the last box,
 * the model's own lists and fields, and the bytes on disk. These must agree, since a refused or
 * declined command may change neither list nor file.
 */
#include "places/PlaceEditorModel.h"

#include <gtest/gtest.h>

#include "places/testing/DiliFixture.h"
#include "platform/testing/FaultyFileIo.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

const char* const kTable = test_support::kDiliTable;

// The ui_ record lasts for a whole test, so boxes add up across commands and models; assertions
// therefore look at the last box or compare counts.
class PlaceEditorModelTest : public test_support::DiliFixture {
 protected:
  test_support::ScriptedDialogs ui_;
};

TEST_F(PlaceEditorModelTest, OpensOnTheFirstProvinceAndItsFirstCity) {
  PlaceEditorModel model(ini_);
  EXPECT_EQ(PlaceEditorModel::Provinces().size(), 34u);
  EXPECT_EQ(PlaceEditorModel::Provinces().back(), "澳门");
  EXPECT_EQ(model.ProvinceName(), "福建省");
  EXPECT_EQ(model.cities(), (std::vector<std::string>{"福州市", "厦门市"}));
  EXPECT_EQ(model.city(), 0);
  EXPECT_EQ(model.fields().lon_degrees, "119");
  EXPECT_EQ(model.fields().lat_minutes, "5");
  EXPECT_EQ(model.new_name(), "市县名");
  // The table has sections for 福建省 and 北京市 only, so index 2 finds none and no city can be chosen.
  model.ChooseProvince(2);  // 天津市: no section
  EXPECT_TRUE(model.cities().empty());
  EXPECT_EQ(model.city(), -1);
  EXPECT_EQ(model.fields().lon_degrees, "119");  // the fields keep their values
}

TEST_F(PlaceEditorModelTest, EveryMessageOfTheCommands) {
  struct Case {
    const char* what;
    CoordinateFields fields;
    const char* text;
    const char* title;
  } cases[] = {
      {"longitude 180", {"180", "0", "24", "30"}, "经度在-180到180之间，分数在0-60之间", "输入错误"},
      {"179:59 is accepted", {"179", "59", "24", "30"}, "完成", ""},
      {"latitude 90", {"118", "5", "90", "0"}, "纬度在-90到90之间，分数在0-60之间", "输入错误"},
      {"latitude minutes 60", {"118", "5", "24", "60"}, "纬度在-90到90之间，分数在0-60之间", "输入错误"},
      {"empty minutes", {"118", "", "24", "30"}, "经度在-180到180之间，分数在0-60之间", "输入错误"},
  };
  // The models share one file, but only the 179:59 case passes the checks and writes, so the order
  // of the cases does not matter.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceEditorModel model(ini_);
    model.ChooseCity(1);
    model.fields() = c.fields;
    model.Edit(ui_);
    ASSERT_FALSE(ui_.shown.empty());
    EXPECT_EQ(ui_.LastText(), c.text);
    EXPECT_EQ(ui_.shown.back().title, c.title);
    // Success comes in a plain box, input errors in one with an icon; the icon is checked for the
    // latter alone.
    EXPECT_EQ(ui_.shown.back().plain, std::string(c.text) == "完成");
    if (!ui_.shown.back().plain) {
      EXPECT_EQ(ui_.shown.back().icon, MessageIcon::kError);
    }
  }
  // Holds after the whole loop: the refused cases that ran after the accepted one left its value
  // in place.
  EXPECT_NE(Disk().find("厦门市=179:59*24:30"), std::string::npos);
}

TEST_F(PlaceEditorModelTest, DeleteAsksAndNoKeepsTheCity) {
  PlaceEditorModel model(ini_);
  model.ChooseCity(1);
  // One scripted answer serves one question. Once it is used up, the next question is taken as
  // yes, which the second Delete relies on.
  ui_.answers = {false};
  model.Delete(ui_);
  EXPECT_EQ(ui_.LastText(), "确定要删除\"福建省厦门市\"吗？");
  EXPECT_EQ(ui_.shown.back().title, "注意");
  EXPECT_EQ(ui_.shown.back().icon, MessageIcon::kWarning);
  EXPECT_EQ(model.cities().size(), 2u);
  EXPECT_EQ(Disk(), kTable);

  model.Delete(ui_);  // Yes
  EXPECT_EQ(ui_.LastText(), "完成");
  EXPECT_EQ(model.cities(), (std::vector<std::string>{"福州市"}));
  EXPECT_EQ(model.city(), -1);
  // 118 is the degrees of the deleted 厦门市: losing the choice does not clear the fields.
  EXPECT_EQ(model.fields().lon_degrees, "118");
  EXPECT_EQ(Disk().find("厦门市"), std::string::npos);
  // With no city chosen even the question must not appear, so the number of boxes is compared
  // instead of the last text.
  const size_t boxes = ui_.shown.size();
  model.Delete(ui_);  // no city chosen: nothing
  EXPECT_EQ(ui_.shown.size(), boxes);
}

TEST_F(PlaceEditorModelTest, AddNewOverwriteAndEmptyName) {
  PlaceEditorModel model(ini_);
  // An empty name ends the command silently, unlike a name of blanks, which is an input error.
  model.new_name() = "";
  model.Add(ui_);
  EXPECT_TRUE(ui_.shown.empty());

  model.new_name() = "泉州市";
  model.fields() = {"118", "5", "24", "30"};
  model.Add(ui_);
  EXPECT_EQ(ui_.LastText(), "完成");
  EXPECT_EQ(model.cities().back(), "泉州市");
  EXPECT_NE(Disk().find("泉州市=118:5*24:30"), std::string::npos);

  model.new_name() = "福州市";
  ui_.answers = {false};
  model.Add(ui_);
  EXPECT_EQ(ui_.LastText(), "已有这个地方的地理数据，要覆盖吗？");
  EXPECT_NE(Disk().find("福州市=119:18*26:5"), std::string::npos);
  model.Add(ui_);  // Yes: rewritten in place, listed once
  EXPECT_EQ(ui_.LastText(), "完成");
  EXPECT_EQ(model.cities().size(), 3u);
  // Equal positions mean that the first 福州市 in the file is the rewritten line and that 厦门市 still
  // follows it directly.
  EXPECT_EQ(Disk().find("福州市=118:5*24:30\r\n厦门市"), Disk().find("福州市"));
}

TEST_F(PlaceEditorModelTest, ANameThatWouldRewriteTheTableIsAnInputError) {
  PlaceEditorModel model(ini_);
  const std::string before = Disk();
  const std::size_t listed = model.cities().size();
  // Written as they stand, these could open a section, split the key at the equals sign, turn into
  // a comment, break the line or leave no key.
  for (const char* name : {"[北京市]", "a=b", ";泉州", "泉\n州", "   "}) {
    model.new_name() = name;
    model.Add(ui_);
    EXPECT_NE(ui_.LastText().find("城市名"), std::string::npos) << name << ": " << ui_.LastText();
    EXPECT_EQ(ui_.shown.back().title, "输入错误") << name;
  }
  EXPECT_EQ(Disk(), before);
  // Blanks around a name are dropped before the overwrite question.
  model.new_name() = " 福州市 ";
  // The question itself proves that the padded name matched the existing 福州市; answering no then
  // has to leave file and list alone.
  ui_.answers = {false};
  model.Add(ui_);
  EXPECT_EQ(ui_.LastText(), "已有这个地方的地理数据，要覆盖吗？");
  EXPECT_EQ(Disk(), before);
  EXPECT_EQ(model.cities().size(), listed);
}

TEST_F(PlaceEditorModelTest, ANewNameHoldsAtMostTenGbkBytes) {
  struct Row {
    const char* name;
    bool accepted;
  };
  // A Chinese character takes 2 bytes in GBK and an ASCII letter 1, so 五个字的县 is exactly 10, while
  // 阿b五个字县 is 5 * 2 + 1 = 11.
  const Row rows[] = {
      {"五个字的县", true},       {"abcdefghij", true},     {" 五个字的县 ", true},  // trimmed first
      {"六个字的县名", false},    {"abcdefghijk", false},   {"阿b五个字县", false},  // 11 bytes
      {"十个汉字的一个县城名", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Accepted rows add a city, so each row starts from the original two and the expected sizes
    // stay 3 or 2.
    test_support::WriteFixture(path_, *Utf8ToGbk(kTable));
    IniFile ini(path_);
    PlaceEditorModel model(ini);
    model.new_name() = row.name;
    model.fields() = {"118", "5", "24", "30"};
    model.Add(ui_);
    if (row.accepted) {
      EXPECT_EQ(ui_.LastText(), "完成");
      EXPECT_EQ(model.cities().size(), 3u);
    } else {
      EXPECT_EQ(ui_.LastText(), "城市名最多10个字节（5个汉字）");
      EXPECT_EQ(ui_.shown.back().title, "输入错误");
      EXPECT_EQ(ui_.shown.back().icon, MessageIcon::kError);
      EXPECT_EQ(model.cities().size(), 2u);
      EXPECT_EQ(Disk(), kTable);
    }
  }
}

TEST_F(PlaceEditorModelTest, RefusedWritesReachTheErrorBoxAndLeaveFileAndList) {
  test_support::FaultyFileIo io(SystemFileIo());
  IniFile ini(path_, io);
  PlaceEditorModel model(ini);
  // Armed only after the model has loaded its lists. The fault is persistent so that it meets the
  // later Delete as well as the Add.
  io.FailFrom(1, test_support::FaultyFileIo::Mode::DiskFull, /*persistent=*/true);
  model.new_name() = "泉州市";
  model.fields() = {"118", "5", "24", "30"};
  model.Add(ui_);
  ASSERT_FALSE(ui_.shown.empty());
  EXPECT_TRUE(ui_.shown.back().failure);
  EXPECT_NE(ui_.LastText(), "完成");
  model.ChooseCity(1);
  model.Delete(ui_);
  EXPECT_TRUE(ui_.shown.back().failure);
  // Two cities show both halves: the refused 泉州市 was not listed and the refused deletion did not
  // drop 厦门市.
  EXPECT_EQ(model.cities().size(), 2u);
  EXPECT_EQ(Disk(), kTable);
}

}  // namespace
}  // namespace chengyao
