/*
 * Looks texts up by binary search, which relies on the embedded entries being ascending by id.
 */
#include "data/TextLibrary.h"

#include <algorithm>

namespace chengyao {

std::string_view LoadText(int id) {
  const EmbeddedText* begin = EmbeddedTextsBegin();
  const EmbeddedText* end = EmbeddedTextsEnd();
  const EmbeddedText* it =
      std::lower_bound(begin, end, id, [](const EmbeddedText& e, int value) { return e.id < value; });
  // A missing id stops at the next larger one, hence the equality test.
  return it != end && it->id == id ? it->text : std::string_view();
}

}  // namespace chengyao
