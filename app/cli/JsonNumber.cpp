#include "app/cli/JsonNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace chengyao::cli {
namespace {

// Powers of ten that doubles hold exactly.
constexpr double kExactPowers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kLowest12 = 100000000000ull;   // 10^11
constexpr std::uint64_t kBeyond12 = 1000000000000ull;  // 10^12

// Veltkamp's split: a = high + low, each half of 26 bits or fewer, so that
// products of halves are exact.
inline void Split(double a, double& high, double& low) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  high = c - (c - a);
  low = a - high;
}

// x · 10^k rounded to an integer as the exact product rounds (ties to
// even). Dekker's product gives p + e = x · 10^k exactly.
std::uint64_t RoundedProduct(double x, int k) {
  const double y = kExactPowers[k];
  const double p = x * y;
  // p < 2^52: adding and taking off 2^52 rounds to a whole number, ties to even.
  const double r = (p + 4503599627370496.0) - 4503599627370496.0;
  const double d = p - r;  // exact: a whole number of p's units
  // The product's rounding error is below half of p's unit, so it can only
  // matter when p lies exactly halfway between two whole numbers.
  if (d != 0.5 && d != -0.5) return static_cast<std::uint64_t>(r);
  double xh, xl, yh, yl;
  Split(x, xh, xl);
  Split(y, yh, yl);
  const double e = ((xh * yh - p) + xh * yl + xl * yh) + xl * yl;
  double rounded = r;
  if (d == 0.5 && e > 0) rounded = r + 1;
  if (d == -0.5 && e < 0) rounded = r - 1;
  return static_cast<std::uint64_t>(rounded);
}

// ⌊log10 x⌋ or one less (never more), from the binary exponent.
int EstimatedExponent(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int binary = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
  return (binary * 78913) >> 18;  // ⌊binary · log10 2⌋ (exact over this range)
}

// The twelve digits of 10^11 ≤ m < 10^12, as two independent halves of six
// digits, two at a time (a chain of twelve divisions would be the slowest part).
void WriteTwelveDigits(std::uint64_t m, char* digits) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  std::uint32_t halves[2] = {static_cast<std::uint32_t>(m / 1000000), static_cast<std::uint32_t>(m % 1000000)};
  for (int h = 0; h < 2; ++h) {
    std::uint32_t v = halves[h];
    char* d = digits + 6 * h;
    std::memcpy(d + 4, kPairs + 2 * (v % 100), 2);
    v /= 100;
    std::memcpy(d + 2, kPairs + 2 * (v % 100), 2);
    std::memcpy(d, kPairs + 2 * (v / 100), 2);
  }
}

}  // namespace

char* WriteDoubleG12(char* out, double value) {
  const double x = std::fabs(value);
  // Values of 1e-10 to 1e11 take the fast way: every power of ten they need is exact.
  if (!(x >= 1e-10 && x < 1e11)) {
    return std::to_chars(out, out + kDoubleG12Bytes, value, std::chars_format::general, 12).ptr;
  }
  // x ≥ 10^estimate, so twelve digits or more: a thirteenth means the
  // exponent is one more (or the digits rounded up to the next power of ten).
  int exponent = EstimatedExponent(x);
  std::uint64_t m = RoundedProduct(x, 11 - exponent);
  if (m >= kBeyond12) {
    m = RoundedProduct(x, 11 - ++exponent);
    if (m >= kBeyond12) {  // rounded up to the next power of ten
      m = kLowest12;
      ++exponent;
    }
  }
  char* p = out;
  if (value < 0) *p++ = '-';
  char digits[12];
  WriteTwelveDigits(m, digits);
  int used = 12;
  while (used > 1 && digits[used - 1] == '0') --used;
  auto put = [&p](const char* from, int count) {
    std::memcpy(p, from, static_cast<std::size_t>(count));
    p += count;
  };
  if (exponent < -4) {  // 7.3362641529e-05
    *p++ = digits[0];
    if (used > 1) {
      *p++ = '.';
      put(digits + 1, used - 1);
    }
    put("e-", 2);
    *p++ = static_cast<char>('0' - exponent / 10);
    *p++ = static_cast<char>('0' - exponent % 10);
  } else if (exponent < 0) {  // 0.0123
    put("0.000", 1 - exponent);
    put(digits, used);
  } else if (used <= exponent + 1) {  // 1200
    put(digits, used);
    put("00000000000", exponent + 1 - used);
  } else {  // 12.5
    put(digits, exponent + 1);
    *p++ = '.';
    put(digits + exponent + 1, used - exponent - 1);
  }
  return p;
}

void AppendDoubleG12(std::string& out, double value) {
  char text[kDoubleG12Bytes];
  out.append(text, WriteDoubleG12(text, value));
}

}  // namespace chengyao::cli
