/*
 * Copies the section headings in array order and drops the last byte of each, so none may be
 * empty.
 */
#include "app/TopicTitles.h"

#include "chart/Interpretation.h"

namespace chengyao {

std::vector<std::string> TopicTitles() {
  std::vector<std::string> titles;
  for (const char* heading : kSectionTitles) {
    std::string t = heading;
    t.pop_back();  // the ASCII colon
    titles.push_back(t);
  }
  return titles;
}

}  // namespace chengyao
