// The case information dialog's rules, without a window: the memo as the
// dialog shows it, and the record its fields give, with every refusal in
// its order.
//
//   InfoFields f = ...;                      // read from the controls
//   InfoCheck check = ApplyInfoFields(f, record);
//   if (!check.ok) { Show(check.box); if (check.focusYear) FocusYear(); }
#pragma once

#include <string>

#include "app/MessageBoxRequest.h"
#include "cases/CaseRecord.h"

namespace chengyao {

// Every lone CR or LF turned into CR LF.
std::string MemoWithCrLf(std::string_view memo);
// A memo with CR LF line breaks cut to at most `max_bytes` GBK bytes at a
// character boundary, never between the CR and the LF of a line break.
std::string CutMemoToGbkBytes(std::string_view crlf_memo, std::size_t max_bytes);

struct InfoFields {
  std::string name;
  std::string yearText;
  int monthIndex = 0, dayIndex = 0, hourIndex = 0, minuteIndex = 0;
  bool lunar = false, leapMonth = false, male = true;
  int province = 0, city = 0;
  std::string memo;  // lines separated by CR LF
};

struct InfoCheck {
  bool ok = true;
  MessageBoxRequest box;
  bool focusYear = false;
};

// Writes name, date, time, flags, place indices and memo into the record;
// category, zone, coordinates and blood type pass through.
InfoCheck ApplyInfoFields(const InfoFields& fields, CaseRecord& record);

}  // namespace chengyao
