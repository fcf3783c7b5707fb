/*
 * Derives the heredity answers from the alleles of both parents instead of a table of results,
 * decides transfusions by ABO rules, and joins library texts for the personality answer. Types
 * index the tables directly, so callers must pass 0 to 3.
 */
#include "tools/BloodType.h"

#include "data/TextIds.h"
#include "data/TextLibrary.h"

namespace chengyao {

const std::array<const char*, 4> BloodTypeNames = {"A", "B", "AB", "O"};

namespace {

// The alleles each type can pass on: A = AA/AO, B = BB/BO, AB, O = OO.
struct Alleles {
  bool a, b, o;
};
constexpr Alleles kAlleles[4] = {{true, false, true}, {false, true, true}, {true, true, false},
                                 {false, false, true}};

// The type of a child who got allele x from one parent and y from the other.
int TypeOf(char x, char y) {
  bool a = x == 'A' || y == 'A', b = x == 'B' || y == 'B';
  if (a && b) return kBloodAB;
  if (a) return kBloodA;
  if (b) return kBloodB;
  return kBloodO;
}

std::string Passed(const Alleles& p) {
  std::string out;
  if (p.a) out += 'A';
  if (p.b) out += 'B';
  if (p.o) out += 'O';
  return out;
}

// "%s型," for each listed type, the last "," made "。".
std::string TypeList(const char* title, int father, int mother, bool possible) {
  std::string text = title;
  bool any = false;
  for (int t = 0; t < 4; ++t) {
    // One loop serves both lists: `possible` selects the types a child can have or those it
    // cannot.
    if (ChildCanHave(father, mother, t) != possible) continue;
    text += std::string(BloodTypeNames[t]) + "型,";
    any = true;
  }
  // The comma is one byte, so replacing the last byte is enough. Parents A and B can have children
  // of all four types, which leaves the impossible list as its bare title.
  if (any) text.replace(text.size() - 1, 1, "。");
  return text;
}

}  // namespace

bool CanDonate(int donor, int recipient) {
  if (donor == kBloodO) return true;
  if (donor == kBloodAB) return recipient == kBloodAB;
  // A and B remain here: each gives to its own type and to AB.
  return recipient == donor || recipient == kBloodAB;
}

bool ChildCanHave(int father, int mother, int child) {
  // Tries each pairing of alleles. AB and O give A with O and B with O, so the child is A or B.
  for (char x : Passed(kAlleles[father])) {
    for (char y : Passed(kAlleles[mother])) {
      if (TypeOf(x, y) == child) return true;
    }
  }
  return false;
}

std::string ShowPersonality(int self, int other) {
  return "☆自己-" + std::string(LoadText(BloodCharacterTextId(self))) + "\n\n" + "★对方-" +
         std::string(LoadText(BloodCharacterTextId(other))) + "\n\n" + "※双方关系-" +
         std::string(LoadText(BloodPairTextId(self, other)));
}

std::string ShowTransfusion(int donor, int recipient) {
  std::string d = BloodTypeNames[donor], r = BloodTypeNames[recipient];
  if (CanDonate(donor, recipient)) return "★匹配成功:" + d + "型可以输给" + r + "型!";
  return "▲警告:" + d + "型不能输给" + r + "型!";
}

std::string ShowHeredity(int father, int mother) {
  return TypeList("★子女可能血型:", father, mother, true) + "\n\n" +
         TypeList("▲子女不可能血型:", father, mother, false);
}

}  // namespace chengyao
