/*
 * Pins the blood type rules as whole tables: transfusion over the sixteen donor and recipient
 * pairs, heredity over the ten possible parent pairs, tried both ways round. The answers are then
 * compared as full strings. The personality answer is put together from the text library, so a new
 * wording there does not break the test.
 */
#include "tools/BloodType.h"

#include "data/TextLibrary.h"

#include <gtest/gtest.h>

namespace chengyao {
namespace {

TEST(BloodType, TransfusionRule) {
  // donor rows, recipient columns A B AB O
  const bool allowed[4][4] = {{true, false, true, false},
                              {false, true, true, false},
                              {false, false, true, false},
                              {true, true, true, true}};
  for (int d = 0; d < 4; ++d) {
    for (int r = 0; r < 4; ++r) EXPECT_EQ(CanDonate(d, r), allowed[d][r]) << d << " " << r;
  }
  EXPECT_EQ(ShowTransfusion(kBloodAB, kBloodA), "▲警告:AB型不能输给A型!");
  EXPECT_EQ(ShowTransfusion(kBloodO, kBloodAB), "★匹配成功:O型可以输给AB型!");
}

TEST(BloodType, HeredityTableInEitherOrder) {
  struct Row {
    int p1, p2;
    const char* children;  // possible types, in the order A B AB O
  } rows[] = {
      {kBloodO, kBloodO, "O"},        {kBloodA, kBloodA, "A O"},     {kBloodA, kBloodO, "A O"},
      {kBloodB, kBloodB, "B O"},      {kBloodB, kBloodO, "B O"},     {kBloodA, kBloodB, "A B AB O"},
      {kBloodA, kBloodAB, "A B AB"},  {kBloodB, kBloodAB, "A B AB"}, {kBloodAB, kBloodAB, "A B AB"},
      {kBloodAB, kBloodO, "A B"},
  };
  for (const Row& row : rows) {
    for (auto [f, m] : {std::pair{row.p1, row.p2}, std::pair{row.p2, row.p1}}) {
      std::string got;
      // Types are tried in index order, which fixes the order of the expected string: for A and AB
      // the loop joins "A B AB" and skips O.
      for (int t = 0; t < 4; ++t) {
        if (!ChildCanHave(f, m, t)) continue;
        if (!got.empty()) got += ' ';
        got += BloodTypeNames[t];
      }
      EXPECT_EQ(got, row.children) << f << " " << m;
    }
  }
}

TEST(BloodType, HeredityAnswers) {
  // Parents A and B can have children of every type, so the second list is empty and the answer
  // stops at its colon, without a closing "。".
  EXPECT_EQ(ShowHeredity(kBloodA, kBloodB), "★子女可能血型:A型,B型,AB型,O型。\n\n▲子女不可能血型:");
  EXPECT_EQ(ShowHeredity(kBloodAB, kBloodO), "★子女可能血型:A型,B型。\n\n▲子女不可能血型:AB型,O型。");
  EXPECT_EQ(ShowHeredity(kBloodO, kBloodO), "★子女可能血型:O型。\n\n▲子女不可能血型:A型,B型,AB型。");
}

}  // namespace
}  // namespace chengyao

namespace chengyao {
namespace {

TEST(BloodType, PersonalityShowsSelfOtherAndTheirPair) {
  // Text 14 serves A and O in both orders; just the self and other parts change places.
  const std::string a = std::string(LoadText(1)), o = std::string(LoadText(4)), pair = std::string(LoadText(14));
  EXPECT_EQ(ShowPersonality(kBloodA, kBloodO), "☆自己-" + a + "\n\n★对方-" + o + "\n\n※双方关系-" + pair);
  EXPECT_EQ(ShowPersonality(kBloodO, kBloodA), "☆自己-" + o + "\n\n★对方-" + a + "\n\n※双方关系-" + pair);
  EXPECT_FALSE(pair.empty());
}

}  // namespace
}  // namespace chengyao
