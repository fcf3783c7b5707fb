// The topics of the text page's list: each section heading of the
// interpretation text without its final colon ("星座分析:" lists as "星座分析").
#pragma once

#include <string>
#include <vector>

namespace chengyao {

std::vector<std::string> TopicTitles();

}  // namespace chengyao
