/*
 * Turns the fields of a case form into a record, checking them in order and stopping at the first
 * refusal with the box to show, and fits memo text to CR LF breaks and a byte limit.
 */
#include "cases/InfoForm.h"

#include "cases/SearchForm.h"
#include "platform/Gbk.h"

namespace chengyao {

std::string MemoWithCrLf(std::string_view memo) {
  std::string out;
  out.reserve(memo.size() + 8);
  for (std::size_t i = 0; i < memo.size(); ++i) {
    const char c = memo[i];
    if (c == '\r') {
      out += "\r\n";
      // The LF of an existing pair is skipped, so "a\r\nb" keeps one break instead of two.
      if (i + 1 < memo.size() && memo[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string CutMemoToGbkBytes(std::string_view crlf_memo, std::size_t max_bytes) {
  std::string cut = CutToGbkBytes(crlf_memo, max_bytes);
  // "ab\r\n" cut to 3 bytes would end in a lone CR, which is dropped to leave "ab"; an uncut memo
  // keeps its final CR.
  if (cut.size() < crlf_memo.size() && !cut.empty() && cut.back() == '\r') cut.pop_back();
  return cut;
}

InfoCheck ApplyInfoFields(const InfoFields& f, CaseRecord& r) {
  if (f.name.empty()) return {false, {"姓名不能为空", "提示", BoxIcon::Information, BoxButtons::Ok}, false};
  const int year = ReadYearField(f.yearText);
  if (!IsCaseYear(year)) return {false, YearRangeBox(), true};
  r.year = static_cast<std::int16_t>(StoredYear(year));
  r.month = static_cast<std::int16_t>(f.monthIndex + 1);
  r.day = static_cast<std::int16_t>(f.dayIndex + 1);
  r.hour = static_cast<std::int16_t>(f.hourIndex);
  r.minute = static_cast<std::int16_t>(f.minuteIndex);
  r.lunar = f.lunar;
  r.leapMonth = f.leapMonth;
  r.male = f.male;
  r.province = static_cast<std::int16_t>(f.province);
  r.city = static_cast<std::int16_t>(f.city);
  r.name.Set(f.name);
  // Checked last: on this refusal the record already holds the other new fields, but still its old
  // memo.
  if (f.memo.empty()) return {false, {"附加信息不能为空", "错误", BoxIcon::Error, BoxButtons::Ok}, false};
  r.memo.Set(f.memo);
  return {};
}

}  // namespace chengyao
