/*
 * Tests AddPdfOutline, which adds bookmarks by appending an update to a PDF and leaving the
 * original bytes in place. TwoPagePdf builds a small document with correct offsets, so the tests
 * can predict the object numbers of the update. The main test then follows the new startxref to
 * its table and checks that each entry lands on the object it names.
 */
#include "platform/PdfOutline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

namespace chengyao {
namespace {

// A two-page PDF with a classic xref table, its offsets computed.
std::string TwoPagePdf() {
  // The references depend on this order: objects[i] becomes object i + 1, so the catalog is 2, the
  // page tree 3 and the pages 4 and 5.
  std::vector<std::string> objects = {
      "<<\n/Title (t)\n>>",
      "<<\n/Type /Catalog\n/Pages 3 0 R\n>>",
      "<<\n/Type /Pages\n/Kids \n[\n4 0 R\n5 0 R\n]\n/Count 2\n>>",
      "<<\n/Type /Page\n/Parent 3 0 R\n/MediaBox [0 0 595 842]\n>>",
      "<<\n/Type /Page\n/Parent 3 0 R\n/MediaBox [0 0 595 842]\n>>",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so it is the offset of its first byte.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  // Six entries, 0 to 5; entry 0 is the head of the free list that the format requires.
  pdf += "xref\n0 6\n0000000000 65535 f \n";
  for (std::size_t o : offsets) {
    // An entry is exactly 20 bytes, 10 + 1 + 5 + 1 + 1 + 2, so 24 leaves room for the terminating
    // null.
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", o);
    pdf += entry;
  }
  pdf += "trailer\n<<\n/Size 6 \n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n" + std::to_string(xref) + " \n%%EOF\n";
  return pdf;
}

TEST(PdfOutline, AppendsOutlineObjectsANewCatalogAndAnXrefThatPointsAtThem) {
  const std::string pdf = TwoPagePdf();
  // Pages count from 0 here, so page 1 becomes object 5 in the destination.
  Result<std::string> out = AddPdfOutline(pdf, {{"星盘", 0, 800}, {"行星入12宫", 1, 700.5}});
  ASSERT_TRUE(out) << out.message();
  EXPECT_EQ(out->substr(0, pdf.size()), pdf) << "the original bytes stay";
  const std::string update = out->substr(pdf.size());
  EXPECT_NE(update.find("6 0 obj\n<< /Type /Outlines /Count 2 /First 7 0 R /Last 8 0 R >>"), std::string::npos) << update;
  // UTF-16BE with its byte-order mark: 星 U+661F 盘 U+76D8.
  EXPECT_NE(update.find("/Title <FEFF661F76D8> /Parent 6 0 R /Next 8 0 R /Dest [4 0 R /XYZ 0 800.00 0]"),
            std::string::npos);
  EXPECT_NE(update.find("/Prev 7 0 R /Dest [5 0 R /XYZ 0 700.50 0]"), std::string::npos);
  EXPECT_NE(update.find("/Outlines 6 0 R /PageMode /UseOutlines >>"), std::string::npos);
  // The original ends at object 5; the outline root and two items take 6, 7 and 8, so the size is
  // 9.
  EXPECT_NE(update.find("/Size 9 /Root 2 0 R /Info 1 0 R /Prev"), std::string::npos);
  // Every xref entry of the update gives the offset where its object starts.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(update, m, std::regex(R"(startxref\n(\d+)\n%%EOF\n$)")));
  const std::size_t xref = std::stoul(m[1].str());
  // Offsets count from the start of the whole document, hence out and not update.
  ASSERT_EQ(out->compare(xref, 5, "xref\n"), 0);
  const std::string table = out->substr(xref);
  // A subsection is a line with its first object number and count, then that many entries. The
  // catalog keeps number 2, which is not next to 6, so one subsection cannot hold them all.
  const std::regex section(R"((\d+) (\d+)\n((?:\d{10} 00000 n \n)+))");
  int checked = 0;
  for (auto it = std::sregex_iterator(table.begin(), table.end(), section); it != std::sregex_iterator(); ++it) {
    const int first = std::stoi((*it)[1].str()), count = std::stoi((*it)[2].str());
    const std::string entries = (*it)[3].str();
    for (int k = 0; k < count; ++k, ++checked) {
      // Entry k starts at k × 20, and its first 10 digits are the offset.
      const std::size_t offset = std::stoul(entries.substr(static_cast<std::size_t>(k) * 20, 10));
      EXPECT_EQ(out->compare(offset, std::to_string(first + k).size() + 6, std::to_string(first + k) + " 0 obj"), 0)
          << first + k;
    }
  }
  EXPECT_EQ(checked, 4);  // the catalog and three outline objects
}

TEST(PdfOutline, RefusesWhatItCannotUpdateSoundly) {
  const std::string pdf = TwoPagePdf();
  EXPECT_FALSE(AddPdfOutline(pdf, {{"x", 2, 0}}));  // page 3 of 2
  // There is no xref table or trailer to build on.
  EXPECT_FALSE(AddPdfOutline("%PDF-1.4\n1 0 obj\n<<>>\nendobj\n", {}));
  Result<std::string> once = AddPdfOutline(pdf, {{"x", 0, 0}});
  ASSERT_TRUE(once);
  EXPECT_FALSE(AddPdfOutline(*once, {{"y", 0, 0}})) << "already has an outline";
}

}  // namespace
}  // namespace chengyao
