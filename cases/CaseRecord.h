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
// The fields of both layouts, with their offsets, widths, types and
// meanings, are the tables kStoreHeaderLayout and kCaseRecordLayout below;
// EncodeStoreHeader/DecodeStoreHeader and EncodeCaseRecord/DecodeCaseRecord
// read and write every field through them, and static_asserts hold each
// table contiguous and of the right total size.
//
// The invariants the store keeps between these fields (fileCount follows
// slotCount, deletedCount counts the deleted bytes, when reuseFlag turns) are
// numbered in Database.h.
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

// One field of a fixed binary layout: where it lies and how wide it is.
struct FieldLayout {
  std::string_view name;
  std::size_t offset;  // bytes from the start of the header or record
  std::size_t width;   // bytes
};

// StoreHeader (20 bytes).
namespace header_field {
// Each entry: the field's name, offset and width; its type and meaning beside.
inline constexpr FieldLayout kKind{"kind",                0, 1};  // uint8  ProgramKind 0..6 (prefix, search text rule)
inline constexpr FieldLayout kReserved1{"reserved",       1, 3};  // -      0 when created, written back unchanged
inline constexpr FieldLayout kSlotCount{"slotCount",      4, 4};  // int32  slots ever used (live and deleted) = next append index
inline constexpr FieldLayout kDeletedCount{"deletedCount", 8, 4};  // int32  slots now marked deleted
inline constexpr FieldLayout kReuseFlag{"reuseFlag",     12, 1};  // uint8  1: new records fill deleted slots
inline constexpr FieldLayout kReserved13{"reserved",     13, 1};  // -      kept as read
inline constexpr FieldLayout kFileCount{"fileCount",     14, 2};  // int16  data files; 1 for a new store
inline constexpr FieldLayout kReserved16{"reserved",     16, 4};  // -      kept as read
}  // namespace header_field
inline constexpr std::array<FieldLayout, 8> kStoreHeaderLayout = {
    header_field::kKind,      header_field::kReserved1,    header_field::kSlotCount,
    header_field::kDeletedCount, header_field::kReuseFlag, header_field::kReserved13,
    header_field::kFileCount, header_field::kReserved16};

// CaseRecord (1212 bytes).
namespace record_field {
// Each entry: the field's name, offset and width; its type and meaning beside.
inline constexpr FieldLayout kIndex{"index",              0,    4};  // int32  slot index, set by the store
inline constexpr FieldLayout kDeleted{"deleted",          4,    1};  // uint8  0 live, 1 deleted
inline constexpr FieldLayout kName{"name",                5,   12};  // text   at most 11 GBK bytes + NUL (entry boxes: 10)
inline constexpr FieldLayout kCategory{"category",       17,   15};  // text   at most 14 GBK bytes + NUL (commands: 12)
inline constexpr FieldLayout kYear{"year",               32,    2};  // int16  astronomical numbering (0 = 1 BC)
inline constexpr FieldLayout kMonth{"month",             34,    2};  // int16  1..12 (lunar month when lunar = 1)
inline constexpr FieldLayout kDay{"day",                 36,    2};  // int16  1..31
inline constexpr FieldLayout kHour{"hour",               38,    2};  // int16  0..23
inline constexpr FieldLayout kMinute{"minute",           40,    2};  // int16  0..59
inline constexpr FieldLayout kLunar{"lunar",             42,    1};  // uint8  1 Chinese lunar date, 0 Gregorian
inline constexpr FieldLayout kLeapMonth{"leapMonth",     43,    1};  // uint8  1 leap lunar month (only with lunar = 1)
inline constexpr FieldLayout kMale{"male",               44,    1};  // uint8  1 male, 0 female
inline constexpr FieldLayout kReserved45{"reserved",     45,    1};  // -      kept as read
inline constexpr FieldLayout kProvince{"province",       46,    2};  // int16  index into the province list (last = unknown place)
inline constexpr FieldLayout kCity{"city",               48,    2};  // int16  index into that province's city list
inline constexpr FieldLayout kZone{"zone",               50,    2};  // int16  ZoneCode 0..23
inline constexpr FieldLayout kLongitude{"longitude",     52,    4};  // float  degrees, east positive
inline constexpr FieldLayout kLatitude{"latitude",       56,    4};  // float  degrees, north positive
inline constexpr FieldLayout kMemo{"memo",               60, 1002};  // text   additional information, CR LF between lines
inline constexpr FieldLayout kExtraText{"extraText",   1062,   42};  // text   only stores of kinds 3..6 fill it
inline constexpr FieldLayout kBloodType{"bloodType",   1104,    4};  // int32  0 A, 1 B, 2 AB, 3 O
inline constexpr FieldLayout kReserved1108{"reserved", 1108,  104};  // -      kept as read
}  // namespace record_field
inline constexpr std::array<FieldLayout, 22> kCaseRecordLayout = {
    record_field::kIndex,     record_field::kDeleted,   record_field::kName,
    record_field::kCategory,  record_field::kYear,      record_field::kMonth,
    record_field::kDay,       record_field::kHour,      record_field::kMinute,
    record_field::kLunar,     record_field::kLeapMonth, record_field::kMale,
    record_field::kReserved45, record_field::kProvince, record_field::kCity,
    record_field::kZone,      record_field::kLongitude, record_field::kLatitude,
    record_field::kMemo,      record_field::kExtraText, record_field::kBloodType,
    record_field::kReserved1108};

// True when the fields follow each other without gap or overlap from byte 0
// and end exactly at `size`.
template <std::size_t N>
constexpr bool TilesExactly(const std::array<FieldLayout, N>& layout, std::size_t size) {
  std::size_t next = 0;
  for (const FieldLayout& field : layout) {
    if (field.width == 0 || field.offset != next) return false;
    next = field.offset + field.width;
  }
  return next == size;
}
static_assert(TilesExactly(kStoreHeaderLayout, kStoreHeaderSize));
static_assert(TilesExactly(kCaseRecordLayout, kCaseRecordSize));

// Offsets of the fields a slot scan looks at without decoding the record.
namespace record_offset {
inline constexpr std::size_t kIndex = record_field::kIndex.offset;
inline constexpr std::size_t kDeleted = record_field::kDeleted.offset;
inline constexpr std::size_t kName = record_field::kName.offset;
inline constexpr std::size_t kCategory = record_field::kCategory.offset;
inline constexpr std::size_t kYear = record_field::kYear.offset;
inline constexpr std::size_t kMale = record_field::kMale.offset;
inline constexpr std::size_t kProvince = record_field::kProvince.offset;
inline constexpr std::size_t kExtraText = record_field::kExtraText.offset;
}  // namespace record_offset

// Little-endian reads from raw record bytes.
std::int16_t LoadInt16(std::string_view bytes, std::size_t offset);
std::int32_t LoadInt32(std::string_view bytes, std::size_t offset);

}  // namespace chengyao
