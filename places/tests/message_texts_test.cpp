// The place subsystem's own words, pinned letter for letter: the other tests
// compare with the constants the code uses, so a wrong text could pass them
// all. Full-width and ASCII punctuation differ ("，" is not ",").
#include <gtest/gtest.h>

#include <string_view>

#include "places/PlaceEditor.h"
#include "places/PlaceEditorModel.h"
#include "places/ProvinceNames.h"

namespace chengyao {
namespace {

TEST(PlaceTexts, AreExactlyTheProgramsWords) {
  struct Case {
    std::string_view used, expected;
  } cases[] = {
      {kLongitudeRangeMessage, "经度在-180到180之间，分数在0-60之间"},
      {kLatitudeRangeMessage, "纬度在-90到90之间，分数在0-60之间"},
      {kInputErrorTitle, "输入错误"},
      {kDoneMessage, "完成"},
      {kOverwriteQuestion, "已有这个地方的地理数据，要覆盖吗？"},
      {kAttentionTitle, "注意"},
      {kPlaceEditorCaption, "经纬度设置"},
      {kDefaultNewCityName, "市县名"},
      {kNewCityNameTooLongMessage, "城市名最多10个字节（5个汉字）"},
      {kUnknownPlaceName, "未知地"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.used, c.expected);
}

}  // namespace
}  // namespace chengyao
