/*
 * Turns RTF bytes into runs of formatted text in one forward pass. ReadRtf finds the opening
 * group, and Parser's Step then sends each brace, backslash or plain stretch to its handler. Text
 * reaches Emit either through Char, as Unicode, or through Byte, which gathers code-page bytes
 * until FlushBytes decodes them. Emit files it under the body, the font table or the colour table,
 * as the innermost group says. FlushBytes must run before a group or attribute changes, because
 * the gathered bytes belong to the state they were read in. Runs hold table indices until Resolve
 * looks them up at the end.
 */
#include "platform/RtfReader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/CodePage.h"
#include "platform/RichTextBox.h"

namespace chengyao {
namespace {

// Deeper groups share their parent's state, so that a file of nothing but
// '{' costs no more memory than its length.
constexpr std::size_t kMaxGroupDepth = 4096;
// Fits an int, so the later casts of \f, \cf and \deff parameters lose nothing.
constexpr long kMaxParameter = 1'000'000'000;

// Groups whose contents are not part of the text a reader sees.
const std::unordered_set<std::string_view>& SkippedDestinations() {
  // Matched with case, and anywhere in a group, not only as its first word: a name added here
  // silences the rest of the group it occurs in.
  static const std::unordered_set<std::string_view> names{
      "stylesheet", "info", "pict", "object", "objdata", "header", "headerl", "headerr", "headerf",
      "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor",
      "fldinst", "listtable", "listoverridetable", "revtbl", "rsidtbl", "filetbl", "xe", "tc", "txe",
      "rxe", "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "generator",
      "nonshppict", "shp", "shpinst", "sp", "sn", "sv", "ftnsep", "ftnsepc", "ftncn", "aftnsep",
      "aftnsepc", "aftncn", "pgdsctbl", "template", "docvar", "userprops", "mmathPr", "author",
      "operator", "title", "subject", "keywords", "comment", "doccomm", "company", "category",
      "manager", "creatim", "revtim", "printim", "buptim", "bkmkstart", "bkmkend", "background",
      "pn", "pntxta", "pntxtb", "falt", "panose", "fontemb", "fontfile"};
  return names;
}

// Where Emit sends a group's text. Inner groups inherit it, so a group nested in a skipped one is
// skipped too.
enum class Destination { Text, Skip, FontTable, ColorTable };

// Character attributes as the parser tracks them: indices into the tables,
// resolved to names and colours once the whole file is read.
struct Attributes {
  int color = 0;       // \cfN; 0 automatic
  int font = -1;       // \fN; -1 the document's default font
  int halfPoints = 0;  // \fsN; 0 not given
  bool bold = false, italic = false, underline = false, strikeout = false;
  bool operator==(const Attributes&) const = default;
};

// What '{' copies and '}' restores. Tables, the document's code page and the default font live in
// Parser, since they outlast the group that sets them.
struct GroupState {
  Destination destination = Destination::Text;
  Attributes attributes;
  int unicodeSkip = 1;  // \ucN
};

struct FontEntry {
  std::string name;
  int codepage = 0;  // 0: the document's
  bool named = false;  // the ';' that ends the name was read
};

// Good for one input: the position, stack and tables are never reset. It only views the bytes,
// which must outlive Run.
class Parser {
 public:
  explicit Parser(std::string_view in) : in_(in) {}

  RtfDocument Run(std::size_t start) {
    pos_ = start;
    while (pos_ < in_.size() && !done_) Step();
    // A truncated file can end with bytes still gathered. They must join run_text_ before FlushRun
    // closes the last run.
    FlushBytes();
    FlushRun();
    return Resolve();
  }

 private:
  GroupState& State() { return stack_.back(); }

  void Step() {
    const char c = in_[pos_];
    if (c == '{') {
      ++pos_;
      // Emits the gathered bytes while the old group is still on top of the stack; after the push
      // or pop they would take another group's attributes or destination.
      FlushBytes();
      EndSkip();
      OpenGroup();
    } else if (c == '}') {
      ++pos_;
      FlushBytes();
      EndSkip();
      CloseGroup();
    } else if (c == '\\') {
      ++pos_;
      Control();
    } else if (c == '\r' || c == '\n') {
      // A raw line break is not text. It neither splits a double-byte pair nor uses up a fallback
      // character.
      ++pos_;
    } else {
      Literal();
    }
  }

  void OpenGroup() {
    group_start_ = true;
    star_ = false;
    // Past the limit, groups are only counted, and CloseGroup pays that count back first, so
    // braces still pair up. After 4098 '{' the stack holds 4096 and overflow_ is 2; the next two
    // '}' pop nothing.
    if (stack_.size() >= kMaxGroupDepth) {
      ++overflow_;
    } else {
      stack_.push_back(stack_.empty() ? GroupState{} : stack_.back());
    }
  }

  void CloseGroup() {
    group_start_ = star_ = false;
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    if (stack_.empty()) {
      done_ = true;  // a '}' with no group open: the document has ended
      return;
    }
    // Ends a name that lacks its ';'. An inner group such as \falt does not end it, because its
    // destination is Skip by now.
    if (State().destination == Destination::FontTable) EndFontName();
    stack_.pop_back();
    if (stack_.empty()) done_ = true;
  }

  // Plain characters up to the next brace, backslash or line break.
  void Literal() {
    group_start_ = false;
    if (stack_.empty()) {  // text before the first group: not part of the document
      ++pos_;
      return;
    }
    while (pos_ < in_.size()) {
      const auto b = static_cast<unsigned char>(in_[pos_]);
      if (b == '{' || b == '}' || b == '\\' || b == '\r' || b == '\n') return;
      ++pos_;
      if (SkipsToken()) {
        // After a lead byte, a value from 0x40 up is the trail of the pair even if it looks like
        // ASCII, such as 0x41. A lower one cannot be a trail and goes on as a character of its
        // own.
        continue;
      } else if (b >= 0x80 || (lead_pending_ && b >= 0x40)) {
        Byte(b);
      } else if (b == '\t') {
        Char(U'\t');
      } else if (b >= 0x20) {
        Char(b);
      }
    }
  }

  void Control() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (IsLetter(c)) {
      std::size_t begin = pos_;
      while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
      // The cut is longer than the words compared with, so it cannot turn an unknown word into a
      // known one. pos_ still passes the whole word.
      std::string_view word = in_.substr(begin, std::min<std::size_t>(pos_ - begin, 32));
      bool has_param = false;
      long param = 0;
      bool negative = false;
      // A '-' belongs to the word only if a digit follows; in \b-x it is text.
      if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
        negative = true;
        ++pos_;
      }
      while (pos_ < in_.size() && IsDigit(in_[pos_])) {
        has_param = true;
        param = std::min(kMaxParameter, param * 10 + (in_[pos_] - '0'));
        ++pos_;
      }
      if (negative) param = -param;
      // One space ends the word and is part of it; a second space is text.
      if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
      // Handled before the fallback count and the destination, since the data may contain braces
      // and backslashes that must not be parsed even in a skipped group. In \bin5 ab}cd the '}'
      // closes nothing. The clamp keeps a negative or overlong count inside the input.
      if (word == "bin") {
        FlushBytes();
        pos_ += static_cast<std::size_t>(std::clamp<long>(param, 0, static_cast<long>(in_.size() - pos_)));
        return;
      }
      if (stack_.empty()) return;
      // A control word counts as one fallback character, parameter included, and then has no
      // effect.
      if (SkipsToken()) return;
      // The bytes must leave before Word changes the attributes: in \'d6\'d0\b the pair is still
      // not bold.
      FlushBytes();
      Word(word, has_param, param);
      group_start_ = false;
      return;
    }
    ++pos_;
    if (stack_.empty()) return;
    if (c == '\'') {
      int value = 0;
      // Two hex digits make the byte: for \'d6, 13 * 16 + 6 = 214. If the second is no digit, the
      // first is already used up and the second is read as text.
      for (int k = 0; k < 2; ++k) {
        int digit = pos_ < in_.size() ? HexValue(in_[pos_]) : -1;
        if (digit < 0) return;  // a broken escape stands for nothing
        value = value * 16 + digit;
        ++pos_;
      }
      group_start_ = false;
      // SkipByte instead of SkipsToken, because a trail byte may have to go after the count has
      // reached 0.
      if (skip_ > 0 || skip_trail_) {
        SkipByte(static_cast<unsigned char>(value));
      } else if (value >= 0x80 || (lead_pending_ && value >= 0x40)) {
        Byte(static_cast<unsigned char>(value));
      } else {
        FlushBytes();
        if (value == '\t') Char(U'\t'); else if (value >= 0x20) Char(static_cast<char32_t>(value));
      }
      return;
    }
    if (c == '*') {
      // group_start_ stays set, because Word needs both flags to see that \* opened the group.
      star_ = true;
      return;
    }
    group_start_ = false;
    if (SkipsToken()) return;
    // Escaped, these three characters have the values 0x5C, 0x7B and 0x7D, all possible trail
    // bytes.
    if (lead_pending_ && (c == '\\' || c == '{' || c == '}')) {
      Byte(static_cast<unsigned char>(c));  // the trail byte of a double-byte pair
      return;
    }
    FlushBytes();
    switch (c) {
      case '\\': case '{': case '}': Char(static_cast<char32_t>(c)); break;
      case '~': Char(U'\u00A0'); break;
      case '_': Char(U'\u2011'); break;
      // A backslash before a line break acts as \par. Of a CR LF pair only the CR is used here;
      // Step drops the LF, so one break results.
      case '\n': case '\r': Char(U'\n'); break;
      default: break;  // \- \| \: and unknown symbols show nothing
    }
  }

  void Word(std::string_view w, bool has_param, long param) {
    GroupState& s = State();
    if (group_start_ && star_) {
      s.destination = Destination::Skip;
      return;
    }
    if (s.destination == Destination::Skip) return;
    if (SkippedDestinations().contains(w)) {
      s.destination = Destination::Skip;
      return;
    }
    Attributes& a = s.attributes;
    // For switches such as \b: \b and \b1 turn the attribute on, \b0 turns it off.
    const bool on = !has_param || param != 0;
    if (w == "fonttbl") {
      s.destination = Destination::FontTable;
      font_entry_ = -1;
    } else if (w == "colortbl") {
      s.destination = Destination::ColorTable;
    } else if (w == "ansicpg") {
      if (param > 0) document_codepage_ = static_cast<int>(param);
    } else if (w == "mac") {
      document_codepage_ = 10000;
    } else if (w == "pc") {
      document_codepage_ = 437;
    } else if (w == "pca") {
      document_codepage_ = 850;
    } else if (w == "deff") {
      default_font_ = static_cast<int>(param);
    } else if (w == "uc") {
      s.unicodeSkip = static_cast<int>(std::clamp<long>(param, 0, 64));
    } else if (w == "u") {
      Unicode(param);
    } else if (s.destination == Destination::FontTable) {
      FontTableWord(w, param);
    } else if (s.destination == Destination::ColorTable) {
      // Red sits in the low byte: \red255\green128\blue0 gives 0x0080FF. Each word replaces only
      // its own byte, so their order is free. An entry without any of them stays empty, which
      // differs from black.
      if (w == "red") pending_color_ = (pending_color_.value_or(0) & 0xFFFF00) | (param & 0xFF);
      if (w == "green") pending_color_ = (pending_color_.value_or(0) & 0xFF00FF) | ((param & 0xFF) << 8);
      if (w == "blue") pending_color_ = (pending_color_.value_or(0) & 0x00FFFF) | ((param & 0xFF) << 16);
    } else if (w == "par" || w == "line" || w == "sect" || w == "page" || w == "row") {
      Char(U'\n');
    } else if (w == "tab" || w == "cell") {
      Char(U'\t');
    } else if (w == "plain") {
      a = Attributes{};
    } else if (w == "b") {
      a.bold = on;
    } else if (w == "i") {
      a.italic = on;
    } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulwave" || w == "ulth" ||
               w == "uldash") {
      a.underline = on;
    } else if (w == "ulnone") {
      a.underline = false;
    } else if (w == "strike" || w == "striked") {
      a.strikeout = on;
    } else if (w == "cf") {
      a.color = static_cast<int>(std::max<long>(param, 0));
    } else if (w == "fs") {
      a.halfPoints = static_cast<int>(std::clamp<long>(param, 0, 3276));
    } else if (w == "f") {
      // A bare \f is ignored, as 0 would select a real font.
      if (has_param) a.font = static_cast<int>(param);
    } else if (w == "emdash") {
      Char(U'\u2014');
    } else if (w == "endash") {
      Char(U'\u2013');
    } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
      Char(U' ');
    } else if (w == "bullet") {
      Char(U'\u2022');
    } else if (w == "lquote") {
      Char(U'\u2018');
    } else if (w == "rquote") {
      Char(U'\u2019');
    } else if (w == "ldblquote") {
      Char(U'\u201C');
    } else if (w == "rdblquote") {
      Char(U'\u201D');
    }
  }

  void FontTableWord(std::string_view w, long param) {
    if (w == "f") {
      // Closes the previous entry in tables that list fonts without a group around each.
      EndFontName();
      font_entry_ = static_cast<int>(param);
      fonts_[font_entry_] = FontEntry{};
    } else if (font_entry_ >= 0 && w == "fcharset") {
      int cp = CodePageOfCharset(param);
      // \cpg outranks \fcharset in either order: this fills only an unset code page, while \cpg
      // overwrites.
      if (fonts_[font_entry_].codepage == 0) fonts_[font_entry_].codepage = cp;
    } else if (font_entry_ >= 0 && w == "cpg") {
      if (param > 0) fonts_[font_entry_].codepage = static_cast<int>(param);
    }
  }

  void EndFontName() {
    if (font_entry_ < 0) return;
    FontEntry& f = fonts_[font_entry_];
    // Called at the ';', at the next \f and at the closing brace, so only the first call trims.
    // From then on FontText adds nothing.
    if (!f.named) {
      f.named = true;
      while (!f.name.empty() && f.name.back() == ' ') f.name.pop_back();
      while (!f.name.empty() && f.name.front() == ' ') f.name.erase(0, 1);
    }
  }

  // Any token but \'hh: stepped over when it is a fallback character.
  bool SkipsToken() {
    // A token other than \'hh breaks up a half-skipped pair, so these flags go even when nothing
    // is left to skip.
    skip_in_pair_ = skip_trail_ = false;
    if (skip_ == 0) return false;
    --skip_;
    return true;
  }

  // A brace ends the fallback.
  void EndSkip() {
    skip_ = 0;
    skip_in_pair_ = skip_trail_ = false;
  }

  // A fallback byte stepped over. Some writers give a double-byte fallback
  // while \uc counts one; the trail byte of a pair is then stepped over too.
  void SkipByte(unsigned char b) {
    // This byte lies beyond the count: skip_ is already 0 and must not drop below it.
    if (skip_trail_) {
      skip_trail_ = false;
      return;
    }
    --skip_;
    if (skip_in_pair_) {
      skip_in_pair_ = false;
    } else if (b >= 0x81 && b <= 0xFE && IsDoubleByteCodePage(CodePage())) {
      skip_in_pair_ = true;
    }
    if (skip_ == 0 && skip_in_pair_) {
      skip_in_pair_ = false;
      skip_trail_ = true;
    }
  }


  void Unicode(long param) {
    const int skip = State().unicodeSkip;
    // Values above 32767 are written as negative numbers: -10179 becomes 55357, or 0xD83D.
    long v = param < 0 ? param + 65536 : param;
    if (v < 0 || v > 0xFFFF) v = 0xFFFD;
    auto unit = static_cast<char32_t>(v);
    if (unit >= 0xD800 && unit < 0xDC00) {
      // Held back until the low half comes. The fallback between the halves is dropped without
      // reaching Char, which would discard the held half.
      high_surrogate_ = unit;
    } else if (unit >= 0xDC00 && unit < 0xE000) {
      // 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A low half without a high
      // one becomes U+FFFD.
      Char(high_surrogate_ ? 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (unit - 0xDC00) : U'\uFFFD');
      high_surrogate_ = 0;
    } else if (unit >= 0x20 || unit == U'\t') {
      Char(unit);  // other control characters have no place in a text
    }
    // Set even when nothing was emitted, since a held half or a dropped control character still
    // has its fallback in the file.
    skip_ = skip;
    skip_in_pair_ = skip_trail_ = false;
  }

  int CodePage() {
    // In the font table the entry being defined decides, so that a name is decoded in its own
    // font's code page. A font that is unknown or has no code page falls back to the document's.
    int font = State().destination == Destination::FontTable ? font_entry_ : State().attributes.font;
    if (font < 0) font = default_font_;
    auto f = fonts_.find(font);
    if (f != fonts_.end() && f->second.codepage != 0) return f->second.codepage;
    return document_codepage_;
  }

  void Byte(unsigned char b) {
    int cp = CodePage();
    // The buffer is decoded in one piece with one code page, so a change of page must empty it
    // first.
    if (!bytes_.empty() && cp != bytes_codepage_) FlushBytes();
    bytes_codepage_ = cp;
    bytes_ += static_cast<char>(b);
    // The second byte of a pair only completes it. In D6 D0 the D0 is also in the lead range, but
    // must not start another pair.
    if (lead_pending_) {
      lead_pending_ = false;
    } else if (b >= 0x81 && b <= 0xFE && IsDoubleByteCodePage(cp)) {
      lead_pending_ = true;
    }
  }

  void FlushBytes() {
    if (bytes_.empty()) return;
    std::string text;
    code_pages_.Decode(bytes_codepage_, bytes_, text);
    bytes_.clear();
    lead_pending_ = false;
    Emit(text);
  }

  void Char(char32_t c) {
    // Earlier bytes go out first, which keeps the text in file order.
    FlushBytes();
    if (high_surrogate_ && !(c >= 0xDC00 && c < 0xE000)) high_surrogate_ = 0;
    scratch_.clear();
    AppendUtf8(scratch_, c);
    Emit(scratch_);
  }

  void Emit(std::string_view text) {
    if (stack_.empty()) return;
    GroupState& s = State();
    switch (s.destination) {
      case Destination::Text:
        // Compared only when text arrives, so attributes switched on and off with nothing between
        // them split no run.
        if (!(s.attributes == run_attributes_)) {
          FlushRun();
          run_attributes_ = s.attributes;
        }
        run_text_ += text;
        break;
      case Destination::FontTable:
        FontText(text);
        break;
      case Destination::ColorTable:
        // Char delivers one character at a time, so each ';' closes one entry. In
        // {\colortbl;\red255;} entry 0 is empty and entry 1 is 255, which \cf1 selects.
        if (text.find(';') != std::string_view::npos) {
          colors_.push_back(pending_color_);
          pending_color_.reset();
        }
        break;
      case Destination::Skip:
        break;
    }
  }

  void FontText(std::string_view text) {
    if (font_entry_ < 0) return;
    FontEntry& f = fonts_[font_entry_];
    if (f.named) return;
    std::size_t semicolon = text.find(';');
    constexpr std::size_t kMaxFontName = 255;  // bytes; a damaged table never grows without end
    // Without a ';' the room left sets the length: a name of 250 bytes takes at most 5 more. Text
    // after the ';' is dropped.
    f.name += text.substr(0, std::min(semicolon, kMaxFontName - std::min(kMaxFontName, f.name.size())));
    if (semicolon != std::string_view::npos) EndFontName();
  }

  void FlushRun() {
    if (!run_text_.empty()) runs_.emplace_back(run_attributes_, std::move(run_text_));
    // A moved-from string has no specified content, so it is emptied before reuse.
    run_text_.clear();
  }

  RtfDocument Resolve() {
    RtfDocument doc;
    for (auto& [a, text] : runs_) {
      RtfFormat f;
      // Index 0, an index past the table and an empty entry all leave the colour unset.
      if (a.color > 0 && a.color < static_cast<int>(colors_.size())) f.color = colors_[a.color];
      int font = a.font < 0 ? default_font_ : a.font;
      if (auto it = fonts_.find(font); it != fonts_.end()) f.font = it->second.name;
      f.halfPoints = a.halfPoints;
      f.bold = a.bold;
      f.italic = a.italic;
      f.underline = a.underline;
      f.strikeout = a.strikeout;
      // Append joins neighbours that differ only by index, such as font -1 beside an explicit
      // default font.
      doc.Append(text, f);
    }
    return doc;
  }

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  bool done_ = false;
  std::vector<GroupState> stack_;
  std::size_t overflow_ = 0;
  bool group_start_ = false;
  bool star_ = false;
  int skip_ = 0;  // fallback characters of the last \uN still to step over
  bool skip_in_pair_ = false;  // the last byte stepped over led a double-byte pair
  bool skip_trail_ = false;    // step over one more \'hh: the trail of that pair
  // The first half of a surrogate pair; 0 when none is waiting.
  char32_t high_surrogate_ = 0;

  int document_codepage_ = kGbkCodePage;
  int default_font_ = 0;
  std::map<int, FontEntry> fonts_;
  int font_entry_ = -1;
  std::vector<std::optional<std::uint32_t>> colors_;
  std::optional<std::uint32_t> pending_color_;

  std::string scratch_;  // one character's UTF-8
  std::string bytes_;    // code-page bytes not yet decoded
  int bytes_codepage_ = kGbkCodePage;
  bool lead_pending_ = false;  // bytes_ ends in the lead byte of a double-byte pair
  CodePageDecoder code_pages_;

  // The attributes of all of run_text_; they change only once FlushRun has emptied it.
  Attributes run_attributes_;
  std::string run_text_;
  std::vector<std::pair<Attributes, std::string>> runs_;
};

// Gives the offset of the opening '{', past a byte order mark and white space, or npos. pos never
// exceeds the size, so substr cannot throw.
std::size_t RtfStart(std::string_view bytes) {
  std::size_t pos = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t' || bytes[pos] == '\r' ||
                                bytes[pos] == '\n')) {
    ++pos;
  }
  return bytes.substr(pos).starts_with("{\\rtf") ? pos : std::string_view::npos;
}

}  // namespace

bool LooksLikeRtf(std::string_view bytes) { return RtfStart(bytes) != std::string_view::npos; }

Result<RtfDocument> ReadRtf(std::string_view bytes) {
  std::size_t start = RtfStart(bytes);
  if (start == std::string_view::npos) return Result<RtfDocument>::Error("文件不是RTF格式");
  return Parser(bytes).Run(start);
}

}  // namespace chengyao
