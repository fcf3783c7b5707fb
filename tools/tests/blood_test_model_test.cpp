/*
 * Checks that the three blood test modes give the right pair of group captions, and that an answer
 * comes from the rule belonging to its mode.
 */
#include "tools/BloodTestModel.h"

#include <gtest/gtest.h>

#include "tools/BloodType.h"

namespace chengyao {
namespace {

TEST(BloodTestModel, ModesRenameTheGroupsAndAnswerWithTheRules) {
  EXPECT_STREQ(GroupCaptions(BloodTestMode::kPersonality).first, "自己血型");
  EXPECT_STREQ(GroupCaptions(BloodTestMode::kPersonality).second, "对方血型");
  EXPECT_STREQ(GroupCaptions(BloodTestMode::kTransfusion).first, "献血者");
  EXPECT_STREQ(GroupCaptions(BloodTestMode::kTransfusion).second, "受血者");
  EXPECT_STREQ(GroupCaptions(BloodTestMode::kHeredity).first, "父亲血型");
  EXPECT_STREQ(GroupCaptions(BloodTestMode::kHeredity).second, "母亲血型");
  EXPECT_STREQ(ModeTexts(BloodTestMode::kTransfusion).hint, "检测俩人能否互相输血");

  // The order of the arguments matters: the first type is the donor, so AB to A is refused
  // although A to AB would match.
  EXPECT_EQ(BloodTestAnswer(BloodTestMode::kTransfusion, kBloodAB, kBloodA), "▲警告:AB型不能输给A型!");
  EXPECT_EQ(BloodTestAnswer(BloodTestMode::kHeredity, kBloodA, kBloodB),
            "★子女可能血型:A型,B型,AB型,O型。\n\n▲子女不可能血型:");
  EXPECT_EQ(BloodTestAnswer(BloodTestMode::kPersonality, kBloodO, kBloodA),
            ShowPersonality(kBloodO, kBloodA));
}

}  // namespace
}  // namespace chengyao
