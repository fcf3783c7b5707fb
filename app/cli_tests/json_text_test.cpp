// The JSON text of the command line: numbers exactly as "%.12g" prints them,
// and the streaming writer giving the same text as a tree.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "app/cli/Json.h"
#include "app/cli/JsonNumber.h"
#include "app/cli/JsonWriter.h"

namespace chengyao::cli {
namespace {

std::string Reference(double value) {
  char text[40];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 12);
  return std::string(text, end);
}

std::string Fast(double value) {
  std::string out;
  AppendDoubleG12(out, value);
  return out;
}

TEST(JsonNumber, PrintsWhatTheGeneralFormPrints) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {343.600259057, "343.600259057"},
      {7.3362641529e-05, "7.3362641529e-05"},   // below 1e-4: the exponent form
      {0.000123456789012345, "0.000123456789012"},
      {359.99999999999994, "360"},              // rounds up into the next power of ten
      {999999999999.5, "1e+12"},                // and past the fast range's end
      {100000000000.5, "100000000000"},         // an exact tie goes to the even digit
      {100000000001.5, "100000000002"},
      {10000000000.25, "10000000000.2"},
      {10000000000.75, "10000000000.8"},
      {-0.5, "-0.5"},
      {0.0, "0"},
      {-0.0, "-0"},
      {1e-11, "1e-11"},
      {120.0, "120"},
      {-13.9234, "-13.9234"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Fast(c.value), c.text) << c.text;
    EXPECT_EQ(Fast(c.value), Reference(c.value)) << c.text;
  }
}

// Random doubles of every size a chart gives and beyond, and the doubles
// next to decimal halfway points, where a rounding slip would show.
TEST(JsonNumber, AgreesWithTheGeneralFormOverEveryMagnitude) {
  std::mt19937_64 random(20261221);
  std::uniform_real_distribution<double> binary_exponent(-45, 45);
  int mismatches = 0;
  for (int i = 0; i < 200000; ++i) {
    double x = std::pow(2.0, binary_exponent(random));
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits ^= random() & 0xFFFFFFFFFull;
    std::memcpy(&x, &bits, sizeof x);
    if (i % 2) x = -x;
    if (Fast(x) != Reference(x) && ++mismatches < 10) ADD_FAILURE() << Reference(x) << " vs " << Fast(x);
  }
  for (int i = 0; i < 100000; ++i) {
    const int exponent = static_cast<int>(random() % 24) - 12;
    const double digits = 100000000000.0 + static_cast<double>(random() % 900000000000ull);
    const double halfway = (digits + 0.5) * std::pow(10.0, exponent - 11);
    for (double x : {halfway, std::nextafter(halfway, 0.0), std::nextafter(halfway, 1e300)}) {
      if (Fast(x) != Reference(x) && ++mismatches < 10) ADD_FAILURE() << Reference(x) << " vs " << Fast(x);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(JsonWriter, WritesWhatTheTreeDumps) {
  Json tree = Json::Object();
  tree.Set("name", "太阳 \"Sun\"\n")
      .Set("lon", 280.368917)
      .Set("none", Json())
      .Set("cusps", Json::Array().Push(1.5).Push(Json()).Push(std::nan("")))
      .Set("empty", Json::Array())
      .Set("inner", Json::Object().Set("leap", true).Set("n", -3))
      .Set("last", Json::Object());

  std::string text;
  JsonWriter w(text);
  w.BeginObject().Member("name", "太阳 \"Sun\"\n").Member("lon", 280.368917).Key("none").Null();
  w.Key("cusps").BeginArray().Value(1.5).Null().Value(std::nan("")).EndArray();
  w.Key("empty").BeginArray().EndArray();
  w.Key("inner").BeginObject().Member("leap", true).Member("n", -3).EndObject();
  w.Member("last", Json::Object()).EndObject();
  EXPECT_EQ(text, tree.Dump());
  EXPECT_EQ(text,
            R"({"name":"太阳 \"Sun\"\n","lon":280.368917,"none":null,"cusps":[1.5,null,null],"empty":[],)"
            R"("inner":{"leap":true,"n":-3},"last":{}})");
}

}  // namespace
}  // namespace chengyao::cli
