// The chart as SVG and PDF and the reading as a PDF booklet, checked with
// Qt's SVG renderer and poppler's tools as a reader would see them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <regex>

#include "app/cli_tests/cli_runner.h"
#include "platform/FileIo.h"
#include "platform/qt/OffscreenGui.h"
#include "platform/testing/TempDir.h"

namespace chengyao::test_support {
namespace {

// The birth that the charts and the reading in these tests are made from. It is pasted unquoted
// into command lines, so no value in it may hold a blank. TitlePageHasThePersonsData expects texts
// derived from these values, so a change here has to be carried over there.
const std::string kBirth = "--name 张三 --date 1990-05-17 --time 14:30 --lon 119:18 --lat 26:05";

std::string Home(const TempDir& dir) { return " --home " + dir.path(); }

// stdout and stderr of a shell command.
std::string Shell(const std::string& command) {
  // Folding stderr into the pipe lets callers search a tool's complaints together with its output,
  // as the check for "Error" in pdfinfo's answer does. The redirection is appended at the end, so
  // it covers just the last command of a list. The exit status is dropped; callers judge by the
  // text.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

// Pixels whose colour differs by more than `tolerance` in some channel.
int DifferentPixels(const QImage& a, const QImage& b, int tolerance) {
  // The loops take their bounds from `a`, so `b` must be at least as large; the caller asserts
  // equal sizes first.
  int different = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      // The comparison adds 0 or 1, so a pixel counts once even if several channels differ. With a
      // tolerance of 64 a difference of 64 passes and one of 65 counts.
      different += std::abs(p.red() - q.red()) > tolerance || std::abs(p.green() - q.green()) > tolerance ||
                   std::abs(p.blue() - q.blue()) > tolerance;
    }
  }
  return different;
}

// Every font of the PDF is embedded ("emb" column yes).
void ExpectFontsEmbedded(const std::string& pdf) {
  const std::string fonts = Shell("pdffonts " + pdf);
  // Matches the rows of pdffonts' table that are CID TrueType fonts with Identity-H encoding:
  // group 1 is the font's name, group 2 the "emb" column. A match starts at the line break before
  // its row and ends at yes or no, which leaves the next line break for the next match.
  const std::regex row(R"(\n(\S+)\s+CID TrueType\s+Identity-H\s+(yes|no))");
  int rows = 0;
  for (auto it = std::sregex_iterator(fonts.begin(), fonts.end(), row); it != std::sregex_iterator(); ++it, ++rows) {
    EXPECT_EQ((*it)[2].str(), "yes") << (*it)[1].str() << " not embedded\n" << fonts;
  }
  // If the pattern matched no row, the loop above would check nothing and pass, so a minimum is
  // required.
  EXPECT_GE(rows, 2) << "the CJK face and the zodiac face\n" << fonts;
  EXPECT_EQ(fonts.find("Type 3"), std::string::npos) << fonts;
}

// Both files come from the same birth. The SVG is rasterised at its own size onto white and
// compared with the PNG pixel by pixel.
TEST(VectorChartCli, SvgDrawsWhatThePictureShows) {
  TempDir dir;
  ASSERT_EQ(RunCli("natal " + kBirth + " --picture " + dir.File("chart.png") + Home(dir)).status, 0);
  // The upper-case extension is deliberate input: it must still select SVG, which the renderer's
  // isValid() confirms below.
  CliRun run = RunCli("natal " + kBirth + " --picture " + dir.File("chart.SVG") + Home(dir));
  ASSERT_EQ(run.status, 0) << run.output;
  EnsureOffscreenGuiApplication("cli_tests");
  QSvgRenderer svg(QString::fromStdString(dir.File("chart.SVG")));
  ASSERT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBox(), QRect(0, 0, 665, 568));
  QImage drawn(665, 568, QImage::Format_RGB32);
  // A new QImage has uninitialised pixels, so places the SVG leaves unpainted would otherwise hold
  // arbitrary colours.
  drawn.fill(Qt::white);
  QPainter painter(&drawn);
  svg.render(&painter);
  painter.end();
  const QImage picture = QImage(QString::fromStdString(dir.File("chart.png"))).convertToFormat(QImage::Format_RGB32);
  // Has to stop the test on a mismatch, because DifferentPixels reads both images at the same
  // coordinates.
  ASSERT_EQ(picture.size(), drawn.size());
  // The same lines and cells; only the glyphs' edges differ (outlines drawn
  // without hinting): under 1% of the pixels by more than a quarter of the
  // range, under 0.05% by more than half.
  EXPECT_LT(DifferentPixels(picture, drawn, 64), 665 * 568 / 100);
  // The image has 377720 pixels. Integer division makes the limits 3777 and 188, and the
  // comparison is strict, so up to 3776 pixels may exceed the first tolerance and 187 this one.
  EXPECT_LT(DifferentPixels(picture, drawn, 128), 665 * 568 / 2000);
  // With no font needed to show it: the text is outlines, not <text>.
  const std::string file = *SystemFileIo().ReadFile(dir.File("chart.SVG"));
  EXPECT_EQ(file.find("<text"), std::string::npos);
}

TEST(VectorChartCli, PdfChartHasItsTextInEmbeddedFonts) {
  TempDir dir;
  const std::string pdf = dir.File("chart.pdf");
  CliRun run = RunCli("transit " + kBirth + " --at \"2026-12-20 20:00\" --picture " + pdf + Home(dir));
  ASSERT_EQ(run.status, 0) << run.output;
  ExpectFontsEmbedded(pdf);
  // pdfinfo pads its labels to a fixed column, so the run of blanks is part of the text searched
  // for.
  EXPECT_NE(Shell("pdfinfo " + pdf).find("Pages:           1"), std::string::npos);
  // The "-" sends the text to stdout. Finding the words shows that the glyphs map back to
  // characters, which a correct drawing alone would not prove.
  const std::string text = Shell("pdftotext " + pdf + " -");
  for (const char* shown : {"澄曜天文占星", "流年盘", "姓名:张三"}) EXPECT_NE(text.find(shown), std::string::npos) << shown;
}

// One run of the CLI serves the whole suite: it writes the PDF and the plain text, and the tests
// only read them. Page numbers count from 1, as poppler's tools count them.
class ReportCli : public ::testing::Test {
 protected:
  // Runs once, before the suite's first test. The members are static because gtest makes a new
  // fixture object for each test. The run's status is kept and asserted in the first test, not
  // here.
  static void SetUpTestSuite() {
    dir_ = new TempDir();
    pdf_ = dir_->File("reading.pdf");
    run_ = new CliRun(
        RunCli("natal " + kBirth + " --report " + pdf_ + " --text " + dir_->File("reading.txt") + Home(*dir_)));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete dir_;
  }
  // Giving the same number as first and last page limits the output to that page.
  static std::string PageText(int page) {
    return Shell("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + pdf_ + " -");
  }
  // Starts pdfinfo anew on each call. Without a "Pages:" line the result is -1, which fails the
  // lower bound in the booklet test and leaves the page loop of the line-by-line test empty.
  static int Pages() {
    std::smatch m;
    const std::string info = Shell("pdfinfo " + pdf_);
    return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1].str()) : -1;
  }
  static inline TempDir* dir_ = nullptr;
  static inline std::string pdf_;
  static inline CliRun* run_ = nullptr;
};

TEST_F(ReportCli, IsAnA4BookletWithNumberedPagesAndNoSyntaxFaults) {
  ASSERT_EQ(run_->status, 0) << run_->output;
  const std::string info = Shell("pdfinfo " + pdf_);
  EXPECT_NE(info.find("A4"), std::string::npos) << info;
  EXPECT_NE(info.find("张三的本命盘解说"), std::string::npos) << info;
  // Works because Shell captures stderr, where poppler reports faults in a PDF's syntax.
  EXPECT_EQ(info.find("Error"), std::string::npos) << info;
  const int pages = Pages();
  EXPECT_GE(pages, 8);
  EXPECT_LE(pages, 30);
  // Page 2 and the last page stand for the rest: in a booklet of 12 pages they must show "— 2 / 12
  // —" and "— 12 / 12 —".
  for (int page : {2, pages}) {
    EXPECT_NE(PageText(page).find("— " + std::to_string(page) + " / " + std::to_string(pages) + " —"),
              std::string::npos)
        << page;
  }
}

TEST_F(ReportCli, TitlePageHasThePersonsData) {
  const std::string title = PageText(1);
  // The birth at 14:30 falls in the 未 double hour, which runs from 13 to 15 o'clock. Sex, time
  // zone and house system are not given in kBirth, so those lines show the program's defaults.
  for (const char* fact : {"张三的本命盘解说", "张三（男命）", "1990年5月17日14时30分", "庚午年四月廿三日未时",
                           "庚午年 辛巳月 壬午日 丁未时", "东经 119:18", "北纬 26:05", "东八区（UTC+8）",
                           "普拉西度宫位，传统算法"}) {
    EXPECT_NE(title.find(fact), std::string::npos) << fact << "\n" << title;
  }
}

TEST_F(ReportCli, BookmarksLeadToTheChartTablesAndTheFiveTopics) {
  const std::string xml = Shell("pdftohtml -xml -i -stdout " + pdf_);
  // The delimiter "re" is needed because the pattern itself contains a closing bracket followed by
  // a quote, which would end a plain raw string.
  const std::regex item(R"re(<item page="(\d+)">([^<]+)</item>)re");
  std::vector<std::pair<int, std::string>> marks;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), item); it != std::sregex_iterator(); ++it) {
    marks.emplace_back(std::stoi((*it)[1].str()), (*it)[2].str());
  }
  const std::vector<std::string> titles = {"本命星盘", "星体位置", "星座分析", "血型评说",
                                           "行星与星座", "行星相位断", "行星入12宫"};
  // An assertion rather than an expectation: the loop below indexes marks by the positions of
  // titles.
  ASSERT_EQ(marks.size(), titles.size()) << xml.substr(xml.find("<outline"));
  // rfind with position 0 can match only at the start of the page's text, so it is a test for a
  // prefix.
  for (std::size_t i = 0; i < titles.size(); ++i) {
    EXPECT_EQ(marks[i].second, titles[i]);
    // Each bookmark's page opens with its heading.
    EXPECT_EQ(PageText(marks[i].first).rfind(titles[i], 0), 0u) << titles[i] << " on page " << marks[i].first;
  }
  // The title page has no bookmark, so the chart is on page 2 and the tables are on page 3. Other
  // tests here use these two page numbers directly.
  EXPECT_EQ(marks[0].first, 2);
  EXPECT_EQ(marks[1].first, 3);
}

TEST_F(ReportCli, TextIsSearchableInEmbeddedFonts) {
  const std::string all = Shell("pdftotext " + pdf_ + " -");
  for (const char* shown : {"★性格特征", "★婚姻爱情", "血型评说:", "星座别名：西名Taurus。", "太阳和土星三分"}) {
    EXPECT_NE(all.find(shown), std::string::npos) << shown;
  }
  const std::string tables = PageText(3);
  for (const char* cell : {"星体", "星座", "度数", "宫位", "太阳", "金牛", "三分"}) {
    EXPECT_NE(tables.find(cell), std::string::npos) << cell << "\n" << tables;
  }
  ExpectFontsEmbedded(pdf_);
}

// Without blanks, line breaks and page footers.
std::string Squeezed(std::string text) {
  // Footers must go before the blanks, since the pattern relies on the blanks inside them; in the
  // other order "—3/12—" would stay in the text. The class below includes the form feed that
  // pdftotext puts after each page.
  text = std::regex_replace(text, std::regex("— \\d+ / \\d+ —"), "");
  return std::regex_replace(text, std::regex("[ \n\f\r]+"), "");
}

TEST_F(ReportCli, EveryLineOfTheTextIsThereOnceNoneCutByAPageBreak) {
  // From the first topic on, the pages hold the interpretation exactly: a
  // line cut by a page boundary would be lost or drawn on both pages.
  const std::string text = Squeezed(*SystemFileIo().ReadFile(dir_->File("reading.txt")));
  std::string pages;
  bool topics = false;
  for (int page = 3; page <= Pages(); ++page) {
    const std::string on_page = PageText(page);
    // Turns on at the page that starts with the first topic's heading and stays on, so the tables
    // before it are left out of the comparison.
    topics = topics || on_page.rfind("星座分析:", 0) == 0;
    if (topics) pages += on_page;
  }
  pages = Squeezed(pages);
  // Keeps two nearly empty texts from passing as equal.
  ASSERT_GT(text.size(), 10000u);
  // The form with four iterators stops at the end of the shorter text, so this gives a valid
  // position even if one is a prefix of the other. It serves the message; the comparison below
  // decides.
  const auto at = std::mismatch(pages.begin(), pages.end(), text.begin(), text.end()).first - pages.begin();
  // The excerpts start 60 bytes before the difference: for byte 1000 they show bytes 940 to 1059.
  // The position is at most the length of either text, so substr's start stays in range.
  EXPECT_TRUE(pages == text) << "the pages differ from the text at byte " << at << ": "
                             << pages.substr(at < 60 ? 0 : at - 60, 120) << "\n  text: "
                             << text.substr(at < 60 ? 0 : at - 60, 120);
}

TEST_F(ReportCli, ChartPageRendersAsAWheel) {
  const std::string prefix = dir_->File("page");
  // With -singlefile the image is named prefix + ".png", without a page number. At 60 dots per
  // inch an A4 page is about 496 by 702 pixels.
  Shell("pdftoppm -r 60 -png -f 2 -l 2 -singlefile " + pdf_ + " " + prefix);
  EnsureOffscreenGuiApplication("cli_tests");
  const QImage page(QString::fromStdString(prefix + ".png"));
  ASSERT_FALSE(page.isNull());
  int ink = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) ink += qGray(page.pixel(x, y)) < 160;
  }
  // At least 2% of the page must be dark, about 7000 pixels at this size, so a blank page or one
  // with just a heading's worth of ink fails.
  EXPECT_GT(ink, page.width() * page.height() / 50) << "the wheel's rings, lines and glyphs";
}

}  // namespace
}  // namespace chengyao::test_support
