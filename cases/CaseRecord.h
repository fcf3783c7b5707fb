// The byte layout of the record store: file names, the 20-byte StoreHeader
// and the 1212-byte CaseRecord. Stores travel between installations, so
// every field is written explicitly at its offset, never as a struct's
// memory.
//
// Byte order: every number is little-endian; floats are IEEE 754 single
// precision. Texts are GBK, NUL-terminated inside a fixed-width field.
//
// Files (in ProgramDir + "skydat/", prefix by ProgramKind, "drune" for ours):
//   drune0.dat  StoreHeader at byte 0, then slots 0..49999 from byte 20
//   druneN.dat  slots N*50000 .. N*50000+49999 from byte 0, no header
// Slot i lies in file i / 50000 at byte (i % 50000) * 1212 (+20 in file 0).
// A file exists once a slot in it was written; files are never shortened
// and records never move: a slot index is a record's identity.
//
// StoreHeader (20 bytes)
//   off width type      field         meaning
//    0   1   uint8      kind          ProgramKind 0..6 (prefix, search text rule)
//    1   3   -          reserved      0 when created, written back unchanged
//    4   4   int32      slotCount     slots ever used (live and deleted) = next append index
//    8   4   int32      deletedCount  slots now marked deleted
//   12   1   uint8      reuseFlag     1: new records fill deleted slots
//   13   1   -          reserved
//   14   2   int16      fileCount     data files; 1 for a new store
//   16   4   -          reserved
//
// CaseRecord (1212 bytes)
//   off width type      field       meaning
//    0   4   int32      index       slot index, set by the store
//    4   1   uint8      deleted     0 live, 1 deleted
//    5  12   text       name        at most 11 GBK bytes + NUL (entry boxes: 10)
//   17  15   text       category    at most 14 GBK bytes + NUL (commands: 12)
//   32   2   int16      year        astronomical numbering (0 = 1 BC)
//   34   2   int16      month       1..12 (lunar month when lunar = 1)
//   36   2   int16      day         1..31
//   38   2   int16      hour        0..23
//   40   2   int16      minute      0..59
//   42   1   uint8      lunar       1 Chinese lunar date, 0 Gregorian
//   43   1   uint8      leapMonth   1 leap lunar month (only with lunar = 1)
//   44   1   uint8      male        1 male, 0 female
//   45   1   -          reserved
//   46   2   int16      province    index into the province list (last = unknown place)
//   48   2   int16      city        index into that province's city list
//   50   2   int16      zone        ZoneCode 0..23
//   52   4   float      longitude   degrees, east positive
//   56   4   float      latitude    degrees, north positive
//   60 1002  text       memo        additional information, CR LF between lines
// 1062  42   text       extraText   only stores of kinds 3..6 fill it
// 1104   4   int32      bloodType   0 A, 1 B, 2 AB, 3 O
// 1108 104   -          reserved
//
// Invariants the store keeps (see Database.h): after each append
// fileCount = (slotCount - 1) / 50000 + 1; deletedCount equals the number of
// slots whose deleted byte is 1; reuseFlag turns 1 when deletedCount reaches
// 30 and back to 0 when reuse brings deletedCount to 0.
//
//   CaseRecord r;
//   r.name.Set("张三");           // stored as 4 GBK bytes and a NUL
//   std::string bytes = EncodeCaseRecord(r);   // 1212 bytes
//   CaseRecord back = DecodeCaseRecord(bytes);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace chengyao {

inline constexpr std::size_t kStoreHeaderSize = 20;
inline constexpr std::size_t kCaseRecordSize = 1212;
inline constexpr int kSlotsPerFile = 50000;
inline constexpr int kProgramKindCount = 7;
inline constexpr int kThisProgramKind = 2;
// Deletions that switch the store to filling deleted slots.
inline constexpr int kReuseThreshold = 30;

// Entry limits the rest of the program keeps (the fields hold one byte more).
inline constexpr std::size_t kNameEntryBytes = 10;
inline constexpr std::size_t kCategoryEntryBytes = 12;
inline constexpr std::size_t kMemoEntryBytes = 1000;

// "kemo", "forla", "drune", "pemtor", "savek", "ulv", "watnel" for kinds 0..6;
// empty for any other value.
std::string_view KindPrefix(int kind);

// "drune0.dat" for (kind 2, file 0); empty for an invalid kind or file.
std::string DataFileName(int kind, int file);

// Data files a store of slotCount slots uses: (slotCount - 1) / 50000 + 1,
// and 1 for an empty store.
int DataFilesFor(std::int64_t slot_count);

struct SlotAddress {
  int file = 0;              // data file number
  std::uint64_t offset = 0;  // byte offset of the slot in that file
};
SlotAddress AddressOfSlot(int index);  // index >= 0
// Bytes before the first slot of a data file: 20 in file 0, else 0.
std::uint64_t FirstSlotOffset(int file);

// Years as the user sees them have no year 0: stored 0 is shown as -1
// (1 BC), stored -849 as -850; a typed -1 is stored as 0.
int DisplayYear(int stored);
int StoredYear(int typed);  // typed != 0

// A fixed-width GBK text field of N bytes: at most N - 1 bytes of text and a
// NUL. Keeps the exact bytes read from disk (including any after the NUL),
// so that rewriting a record never alters text it did not touch.
template <std::size_t N>
struct GbkField {
  std::array<char, N> bytes{};

  // The text before the first NUL (all N bytes when there is none).
  std::string_view Gbk() const;
  // The text as UTF-8; undecodable bytes become U+FFFD.
  std::string Utf8() const;
  // Stores a UTF-8 text cut at a character boundary to N - 1 GBK bytes
  // (characters GBK cannot hold become '?'); the rest is zero.
  void Set(std::string_view utf8);
  void SetGbk(std::string_view gbk);  // cut at a character boundary
  friend bool operator==(const GbkField&, const GbkField&) = default;
};

struct StoreHeader {
  std::uint8_t kind = kThisProgramKind;
  std::int32_t slotCount = 0;
  std::int32_t deletedCount = 0;
  std::uint8_t reuseFlag = 0;
  std::int16_t fileCount = 1;
  // Bytes 1-3, 13 and 16-19, kept as read.
  std::array<std::uint8_t, 8> reserved{};
  friend bool operator==(const StoreHeader&, const StoreHeader&) = default;
};

struct CaseRecord {
  std::int32_t index = 0;
  std::uint8_t deleted = 0;
  GbkField<12> name;
  GbkField<15> category;
  std::int16_t year = 0;    // astronomical numbering
  std::int16_t month = 1;
  std::int16_t day = 1;
  std::int16_t hour = 0;
  std::int16_t minute = 0;
  std::uint8_t lunar = 0;
  std::uint8_t leapMonth = 0;
  std::uint8_t male = 1;
  std::int16_t province = 0;
  std::int16_t city = 0;
  std::int16_t zone = 8;
  float longitude = 0;  // degrees, east positive
  float latitude = 0;   // degrees, north positive
  GbkField<1002> memo;
  GbkField<42> extraText;
  std::int32_t bloodType = 0;
  std::uint8_t reserved45 = 0;
  std::array<std::uint8_t, 104> reserved1108{};
  friend bool operator==(const CaseRecord&, const CaseRecord&) = default;
};

std::string EncodeStoreHeader(const StoreHeader& header);  // 20 bytes
StoreHeader DecodeStoreHeader(std::string_view bytes);     // needs >= 20 bytes
std::string EncodeCaseRecord(const CaseRecord& record);    // 1212 bytes
CaseRecord DecodeCaseRecord(std::string_view bytes);       // needs >= 1212 bytes

// Offsets of the fields a slot scan looks at without decoding the record.
namespace record_offset {
inline constexpr std::size_t kIndex = 0;
inline constexpr std::size_t kDeleted = 4;
inline constexpr std::size_t kName = 5;
inline constexpr std::size_t kCategory = 17;
inline constexpr std::size_t kYear = 32;
inline constexpr std::size_t kMale = 44;
inline constexpr std::size_t kProvince = 46;
inline constexpr std::size_t kExtraText = 1062;
}  // namespace record_offset

// Little-endian reads from raw record bytes.
std::int16_t LoadInt16(std::string_view bytes, std::size_t offset);
std::int32_t LoadInt32(std::string_view bytes, std::size_t offset);

}  // namespace chengyao
