// The blood-type test: what two ABO blood types say of two people
// ("性格"), whether one can give blood to the other ("配血"), and which
// types the children of two parents can have ("遗传").
//
// Types are 0 A, 1 B, 2 AB, 3 O (the order of the lists). Answers are
// UTF-8, parts separated by an empty line.
//
//   ShowTransfusion(kBloodO, kBloodAB)   // "★匹配成功:O型可以输给AB型!"
#pragma once

#include <array>
#include <string>

namespace chengyao {

enum BloodType : int { kBloodA = 0, kBloodB = 1, kBloodAB = 2, kBloodO = 3 };
extern const std::array<const char*, 4> BloodTypeNames;  // "A" "B" "AB" "O"

bool CanDonate(int donor, int recipient);
// Whether a child of these parents (either order) can have the type.
bool ChildCanHave(int father, int mother, int child);

std::string ShowPersonality(int self, int other);
std::string ShowTransfusion(int donor, int recipient);
std::string ShowHeredity(int father, int mother);

}  // namespace chengyao
