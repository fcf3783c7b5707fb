/*
 * Adds bookmarks to a finished PDF by appending to it: the old bytes stay in place, so the old
 * cross-reference offsets remain valid. AddPdfOutline reads the last trailer, finds the catalog
 * and walks the page tree to turn page indexes into object numbers. It then appends the outline
 * objects, a new version of the catalog, a cross-reference section for just these objects and a
 * trailer that points back to the previous section. The PDF is searched as text, so its objects
 * and trailer must stand there uncompressed.
 */
#include "platform/PdfOutline.h"

#include <cstdio>
#include <optional>
#include <regex>

#include "platform/RichTextBox.h"

namespace chengyao {
namespace {

// The number after `key` in a dictionary ("/Size 25" → 25; "/Root 2 0 R" → 2).
std::optional<long> NumberAfter(const std::string& dict, const std::string& key) {
  // `key` goes into the pattern as it is, so it must hold no regex characters. The first match
  // counts.
  std::smatch m;
  if (!std::regex_search(dict, m, std::regex(key + R"(\s+(\d+))"))) return std::nullopt;
  return std::stol(m[1].str());
}

// The dictionary of object `number` ("<< … >>"), from its last definition.
std::optional<std::string> ObjectDictionary(const std::string& pdf, long number) {
  const std::string head = std::to_string(number) + " 0 obj";
  std::size_t at = std::string::npos;
  for (std::size_t from = 0;;) {
    std::size_t found = pdf.find(head, from);
    if (found == std::string::npos) break;
    // Only a match at the start of a line counts, or "2 0 obj" would be found inside "12 0 obj".
    // The search goes on to the end because an updated PDF repeats an object further down and the
    // last one is in force.
    if (found == 0 || pdf[found - 1] == '\n' || pdf[found - 1] == '\r') at = found;
    from = found + head.size();
  }
  if (at == std::string::npos) return std::nullopt;
  const std::size_t end = pdf.find("endobj", at);
  if (end == std::string::npos) return std::nullopt;
  std::string body = pdf.substr(at + head.size(), end - at - head.size());
  // From the first "<<" to the last ">>", so nested dictionaries stay whole.
  const std::size_t open = body.find("<<"), close = body.rfind(">>");
  if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
  return body.substr(open, close + 2 - open);
}

// The page objects in order, walking the page tree from `node`.
bool CollectPages(const std::string& pdf, long node, std::vector<long>& pages, int depth = 0) {
  // Stops the recursion when damaged /Kids entries lead back to a parent.
  if (depth > 32) return false;
  std::optional<std::string> dict = ObjectDictionary(pdf, node);
  if (!dict) return false;
  // The word boundary keeps "/Pages", the type of the inner nodes, from passing as a page.
  if (std::regex_search(*dict, std::regex(R"(/Type\s*/Page\b(?!s))"))) {
    pages.push_back(node);
    return true;
  }
  std::smatch kids;
  if (!std::regex_search(*dict, kids, std::regex(R"(/Kids\s*\[([^\]]*)\])"))) return false;
  const std::string list = kids[1].str();
  const std::regex ref(R"((\d+)\s+0\s+R)");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), ref); it != std::sregex_iterator(); ++it) {
    // One unreadable child fails the whole walk; skipping it would shift the index of every later
    // page and send bookmarks to the wrong place.
    if (!CollectPages(pdf, std::stol((*it)[1].str()), pages, depth + 1)) return false;
  }
  return true;
}

// A text string as UTF-16BE with its byte-order mark, in hex.
std::string PdfTextString(const std::string& utf8) {
  std::string out = "<FEFF";
  char hex[8];
  auto unit = [&](unsigned u) {
    std::snprintf(hex, sizeof hex, "%04X", u);
    out += hex;
  };
  for (char32_t c : Utf8ToUtf32(utf8)) {
    if (c >= 0x10000) {
      // Characters beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, which gives D83D
      // and DE00.
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(static_cast<unsigned>(c));
    }
  }
  return out + ">";
}

std::string XrefEntry(std::size_t offset) {
  char entry[24];
  // An entry must be exactly 20 bytes, as readers compute its position; the blank before the line
  // feed makes up the length.
  std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
  return entry;
}

}  // namespace

Result<std::string> AddPdfOutline(const std::string& pdf, const std::vector<PdfBookmark>& bookmarks) {
  const auto fail = [](const std::string& why) { return Result<std::string>::Error("无法为PDF添加书签：" + why); };
  // Searched from the end, since an updated file has several trailers and the last is the current
  // one.
  const std::size_t trailer_at = pdf.rfind("trailer");
  const std::size_t startxref_at = pdf.rfind("startxref");
  if (trailer_at == std::string::npos || startxref_at == std::string::npos || startxref_at < trailer_at) {
    return fail("没有交叉引用表");
  }
  const std::string trailer = pdf.substr(trailer_at, startxref_at - trailer_at);
  const std::optional<long> size = NumberAfter(trailer, "/Size");
  const std::optional<long> root = NumberAfter(trailer, "/Root");
  const std::optional<long> info = NumberAfter(trailer, "/Info");
  const std::optional<long> previous = NumberAfter(pdf.substr(startxref_at), "startxref");
  if (!size || !root || !previous) return fail("文件尾不完整");
  std::optional<std::string> catalog = ObjectDictionary(pdf, *root);
  if (!catalog) return fail("找不到目录对象");
  // The new entry is simply added to the catalog below, so one that is already there would make
  // the key appear twice.
  if (catalog->find("/Outlines") != std::string::npos) return fail("已有书签");
  const std::optional<long> page_tree = NumberAfter(*catalog, "/Pages");
  std::vector<long> pages;
  if (!page_tree || !CollectPages(pdf, *page_tree, pages)) return fail("页面树无法读取");
  // Pages count from 0. Checked before any output is built, so the indexing further down stays in
  // range.
  for (const PdfBookmark& b : bookmarks) {
    if (b.page < 0 || b.page >= static_cast<int>(pages.size())) return fail("书签“" + b.title + "”的页码超出范围");
  }

  std::string out = pdf;
  if (out.back() != '\n') out += '\n';
  // /Size is one more than the highest object number, so it is the first free one. With /Size 25
  // and three bookmarks the outline is 25, the items are 26 to 28 and the new /Size is 29.
  const long outline = *size;
  const long first = outline + 1, count = static_cast<long>(bookmarks.size());
  std::vector<std::size_t> offsets;
  // Notes the offset before appending. Calls must follow in rising object numbers without gaps,
  // because the cross-reference lists the offsets as one run.
  auto object = [&](long number, const std::string& dict) {
    offsets.push_back(out.size());
    out += std::to_string(number) + " 0 obj\n" + dict + "\nendobj\n";
  };
  std::string root_dict = "<< /Type /Outlines /Count " + std::to_string(count);
  if (count > 0) {
    root_dict += " /First " + std::to_string(first) + " 0 R /Last " + std::to_string(first + count - 1) + " 0 R";
  }
  object(outline, root_dict + " >>");
  for (long i = 0; i < count; ++i) {
    const PdfBookmark& b = bookmarks[static_cast<std::size_t>(i)];
    char dest[96];
    // The final 0 keeps the viewer's current zoom. `top` is in page coordinates, which by default
    // count upward from the bottom edge.
    std::snprintf(dest, sizeof dest, "[%ld 0 R /XYZ 0 %.2f 0]", pages[static_cast<std::size_t>(b.page)], b.top);
    std::string item = "<< /Title " + PdfTextString(b.title) + " /Parent " + std::to_string(outline) + " 0 R";
    if (i > 0) item += " /Prev " + std::to_string(first + i - 1) + " 0 R";
    if (i + 1 < count) item += " /Next " + std::to_string(first + i + 1) + " 0 R";
    object(first + i, item + " /Dest " + dest + " >>");
  }
  const std::size_t catalog_offset = out.size();
  // Cuts off the closing ">>", which ObjectDictionary guarantees at the end, and adds it again
  // after the new entries. The catalog keeps its number, so /Root stays the same.
  std::string new_catalog = catalog->substr(0, catalog->size() - 2);
  new_catalog += "/Outlines " + std::to_string(outline) + " 0 R /PageMode /UseOutlines >>";
  out += std::to_string(*root) + " 0 obj\n" + new_catalog + "\nendobj\n";

  const std::size_t xref_offset = out.size();
  // Two runs: the replaced catalog alone, then the outline with its items.
  out += "xref\n" + std::to_string(*root) + " 1\n" + XrefEntry(catalog_offset);
  out += std::to_string(outline) + " " + std::to_string(count + 1) + "\n";
  for (std::size_t offset : offsets) out += XrefEntry(offset);
  out += "trailer\n<< /Size " + std::to_string(outline + count + 1) + " /Root " + std::to_string(*root) + " 0 R";
  if (info) out += " /Info " + std::to_string(*info) + " 0 R";
  // /Prev leads readers to the old table for every object not listed here.
  out += " /Prev " + std::to_string(*previous) + " >>\nstartxref\n" + std::to_string(xref_offset) + "\n%%EOF\n";
  return out;
}

}  // namespace chengyao
