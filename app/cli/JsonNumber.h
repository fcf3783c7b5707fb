// Doubles as JSON numbers: the text printf's "%.12g" gives, whatever the
// locale, and several times faster than the general formatters, which
// matters when a batch writes a hundred numbers a chart.
//
//   std::string out;
//   AppendDoubleG12(out, 7.33626415291e-05);  // "7.33626415291e-05"
#pragma once

#include <string>

namespace chengyao::cli {

// Appends value with 12 significant digits, trailing zeros dropped, in the
// exponent form below 1e-4 and from 1e12 on; "inf"/"nan" for those.
void AppendDoubleG12(std::string& out, double value);
// The same into a buffer of kDoubleG12Bytes; returns the end of the text.
inline constexpr int kDoubleG12Bytes = 32;
char* WriteDoubleG12(char* out, double value);

}  // namespace chengyao::cli
