/*
 * Checks how a stored case, shown in editable fields, becomes the birth data for a chart. The
 * record is turned into a PanelInput, CheckCaseView judges it, and BirthFromCaseView combines the
 * input, the passed check and the record.
 */
#include <gtest/gtest.h>

#include "app/CaseView.h"

namespace chengyao {
namespace {

CaseRecord Stored() {
  CaseRecord r;
  r.name.Set("欧阳长名字");  // 10 bytes: more than the BirthRecord's 9
  r.year = 1980;
  r.month = 5;
  r.day = 12;
  r.province = 34;
  r.longitude = 117.8f;
  r.latitude = 25.7f;
  r.zone = 8;
  r.bloodType = 2;
  return r;
}

TEST(CaseView, ChecksNameThenYear) {
  PanelInput in = PanelInputFromCase(Stored()).input;
  EXPECT_TRUE(CheckCaseView(in).ok);
  in.year_text = "1899";
  RequestCheck year = CheckCaseView(in);
  EXPECT_EQ(year.box, (MessageBoxRequest{"年份必须在1900到2050年之间", "年份错误", BoxIcon::Warning, BoxButtons::Ok}));
  EXPECT_TRUE(year.focus_year);
  in.year_text = "abc";
  EXPECT_FALSE(CheckCaseView(in).ok);
  // The year is still "abc" here, so the answer about the name shows that it is checked first.
  in.name = "";
  EXPECT_EQ(CheckCaseView(in).box.text, "姓名不能为空");
}

TEST(CaseView, LongNameCutForTheChartCoordinatesFromTheRecord) {
  const CaseRecord r = Stored();
  PanelInput in = PanelInputFromCase(r).input;
  in.longitude_text = "1:00";  // the fields are not read again
  const RequestCheck check = CheckCaseView(in);
  ASSERT_TRUE(check.ok);
  // The longitude typed as 1:00 has no effect: 117.8 comes from the record passed in third place.
  const BirthRecord b = BirthFromCaseView(in, check, r);
  EXPECT_EQ(b.name, "欧阳长名");  // cut at a character boundary, 8 bytes
  EXPECT_FLOAT_EQ(b.longitude, 117.8f);
  EXPECT_FLOAT_EQ(b.latitude, 25.7f);
  EXPECT_EQ(b.year, 1980);
  EXPECT_EQ(b.bloodType, 2);
  EXPECT_EQ(b.place, "未知");
  EXPECT_EQ(r.name.Utf8(), "欧阳长名字");  // the stored case keeps it whole
}

}  // namespace
}  // namespace chengyao
