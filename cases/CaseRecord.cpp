/*
 * Turns store headers and case records into their exact disk bytes and back, and works out which
 * data file and byte offset hold a slot. Each layout has one visiting list that pairs every field
 * with its member; encoding passes Put to it and decoding passes Get, so both use the same
 * offsets. Compile-time walks compare these lists with the layout tables in the header. The
 * GbkField methods keep texts within their fixed widths.
 */
#include "cases/CaseRecord.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "platform/Gbk.h"

namespace chengyao {
namespace {

// Indexed by kind, so the order is part of the file naming: entry 2 is the prefix for
// kThisProgramKind.
constexpr std::array<std::string_view, kProgramKindCount> kKindPrefixes = {
    "kemo", "forla", "drune", "pemtor", "savek", "ulv", "watnel"};

// Left undefined for other widths, so a layout member that is, say, an 8-byte number fails to
// compile until its width is added here.
template <std::size_t Width>
struct UnsignedOfWidth;
template <>
struct UnsignedOfWidth<1> { using type = std::uint8_t; };
template <>
struct UnsignedOfWidth<2> { using type = std::uint16_t; };
template <>
struct UnsignedOfWidth<4> { using type = std::uint32_t; };

// Writes a number (little-endian, floats by their bits) or a byte array into
// field F; the field's width must be the value's size.
template <const FieldLayout& F, class V>
void Put(std::string& out, const V& value) {
  static_assert(F.width == sizeof(V), "the layout and the member disagree on the width");
  if constexpr (std::is_arithmetic_v<V>) {
    // Shifting works on an unsigned copy of the bits, which also lets floats through. The low byte
    // goes first whatever the host's byte order: 50000 (0xC350) in four bytes becomes 50 C3 00 00.
    auto bits = std::bit_cast<typename UnsignedOfWidth<sizeof(V)>::type>(value);
    for (std::size_t i = 0; i < sizeof(V); ++i) {
      out[F.offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
  } else {
    static_assert(std::is_trivially_copyable_v<V>);
    std::memcpy(out.data() + F.offset, &value, sizeof(V));
  }
}

// Reads field F into a number or byte array of the field's width.
template <const FieldLayout& F, class V>
void Get(std::string_view bytes, V& value) {
  static_assert(F.width == sizeof(V), "the layout and the member disagree on the width");
  if constexpr (std::is_arithmetic_v<V>) {
    typename UnsignedOfWidth<sizeof(V)>::type bits = 0;
    // Runs from the highest byte down, so each shift makes room for the next lower one. The cast
    // to uint8_t keeps a byte of 0x80 or more from being sign-extended over the bits already
    // gathered.
    for (std::size_t i = sizeof(V); i-- > 0;) {
      bits = static_cast<decltype(bits)>((bits << 8) | static_cast<std::uint8_t>(bytes[F.offset + i]));
    }
    value = std::bit_cast<V>(bits);
  } else {
    static_assert(std::is_trivially_copyable_v<V>);
    std::memcpy(&value, bytes.data() + F.offset, sizeof(V));
  }
}

// The reserved header bytes 1-3, 13 and 16-19, in the order
// StoreHeader::reserved keeps them.
struct HeaderReserved {
  std::array<std::uint8_t, header_field::kReserved1.width> first;
  std::array<std::uint8_t, header_field::kReserved13.width> middle;
  std::array<std::uint8_t, header_field::kReserved16.width> last;
};
// 3 + 1 + 4 bytes make the 8 of StoreHeader::reserved. The memcpy between the two relies on this
// equality and on byte arrays having no padding.
static_assert(sizeof(HeaderReserved) == sizeof(StoreHeader::reserved));

// Every field of each layout with the member it holds, in the order of the
// tables; encoding and decoding both walk these lists, so a field cannot be
// written at one offset and read at another.
template <class Header, class Reserved, class Visit>
constexpr void VisitHeaderFields(Header& h, Reserved& reserved, Visit&& visit) {
  namespace f = header_field;
  visit.template operator()<f::kKind>(h.kind);
  visit.template operator()<f::kReserved1>(reserved.first);
  visit.template operator()<f::kSlotCount>(h.slotCount);
  visit.template operator()<f::kDeletedCount>(h.deletedCount);
  visit.template operator()<f::kReuseFlag>(h.reuseFlag);
  visit.template operator()<f::kReserved13>(reserved.middle);
  visit.template operator()<f::kFileCount>(h.fileCount);
  visit.template operator()<f::kReserved16>(reserved.last);
}

template <class Record, class Visit>
constexpr void VisitRecordFields(Record& r, Visit&& visit) {
  namespace f = record_field;
  visit.template operator()<f::kIndex>(r.index);
  visit.template operator()<f::kDeleted>(r.deleted);
  // Passes the whole array, not the text, so bytes after the NUL survive a read and rewrite.
  visit.template operator()<f::kName>(r.name.bytes);
  visit.template operator()<f::kCategory>(r.category.bytes);
  visit.template operator()<f::kYear>(r.year);
  visit.template operator()<f::kMonth>(r.month);
  visit.template operator()<f::kDay>(r.day);
  visit.template operator()<f::kHour>(r.hour);
  visit.template operator()<f::kMinute>(r.minute);
  visit.template operator()<f::kLunar>(r.lunar);
  visit.template operator()<f::kLeapMonth>(r.leapMonth);
  visit.template operator()<f::kMale>(r.male);
  // Visited at its place in the layout, though the struct declares it near the end; LayoutWalk
  // demands table order.
  visit.template operator()<f::kReserved45>(r.reserved45);
  visit.template operator()<f::kProvince>(r.province);
  visit.template operator()<f::kCity>(r.city);
  visit.template operator()<f::kZone>(r.zone);
  visit.template operator()<f::kLongitude>(r.longitude);
  visit.template operator()<f::kLatitude>(r.latitude);
  visit.template operator()<f::kMemo>(r.memo.bytes);
  visit.template operator()<f::kExtraText>(r.extraText.bytes);
  visit.template operator()<f::kBloodType>(r.bloodType);
  visit.template operator()<f::kReserved1108>(r.reserved1108);
}

// The lists above name every field of their table, in its order.
template <std::size_t N>
struct LayoutWalk {
  const std::array<FieldLayout, N>& layout;
  std::size_t next = 0;
  bool in_order = true;
  template <const FieldLayout& F>
  constexpr void operator()(const auto&) {
    // The next < N test comes before the indexing, so a list longer than the table yields false
    // instead of reading past its end. Names are not compared, only offsets and widths.
    in_order = in_order && next < N && layout[next].offset == F.offset && layout[next].width == F.width;
    ++next;
  }
  // The count also catches a list that is too short: its fields may all match, yet next stays
  // below N.
  constexpr bool Complete() const { return in_order && next == N; }
};
constexpr bool HeaderListIsComplete() {
  StoreHeader header;
  HeaderReserved reserved{};
  LayoutWalk<kStoreHeaderLayout.size()> walk{kStoreHeaderLayout};
  // walk is passed as an lvalue, so the visitor works on this very object and its count is still
  // there for Complete().
  VisitHeaderFields(header, reserved, walk);
  return walk.Complete();
}
constexpr bool RecordListIsComplete() {
  CaseRecord record;
  LayoutWalk<kCaseRecordLayout.size()> walk{kCaseRecordLayout};
  VisitRecordFields(record, walk);
  return walk.Complete();
}
static_assert(HeaderListIsComplete());
static_assert(RecordListIsComplete());

}  // namespace

// An unknown kind gives an empty view, which DataFileName uses as its sign to return an empty
// name.
std::string_view KindPrefix(int kind) {
  if (kind < 0 || kind >= kProgramKindCount) return {};
  return kKindPrefixes[static_cast<std::size_t>(kind)];
}

std::string DataFileName(int kind, int file) {
  std::string_view prefix = KindPrefix(kind);
  if (prefix.empty() || file < 0) return {};
  return std::string(prefix) + std::to_string(file) + ".dat";
}

int DataFilesFor(std::int64_t slot_count) {
  if (slot_count <= 0) return 1;
  // Rounds up: 50000 slots give 49999 / 50000 + 1 = 1 file, 50001 give 2.
  return static_cast<int>((slot_count - 1) / kSlotsPerFile + 1);
}

SlotAddress AddressOfSlot(int index) {
  SlotAddress address;
  address.file = index / kSlotsPerFile;
  // Only file 0 is shifted by the header: slot 1 lies at 20 + 1212 = 1232 of file 0, slot 50001 at
  // 1212 of file 1.
  address.offset = FirstSlotOffset(address.file) +
                   static_cast<std::uint64_t>(index % kSlotsPerFile) * kCaseRecordSize;
  return address;
}

std::uint64_t FirstSlotOffset(int file) { return file == 0 ? kStoreHeaderSize : 0; }

int DisplayYear(int stored) { return stored <= 0 ? stored - 1 : stored; }
// Undoes DisplayYear: stored 0 shows as -1, and -1 typed gives 0 again. Positive years pass
// through both unchanged.
int StoredYear(int typed) { return typed < 0 ? typed + 1 : typed; }

template <std::size_t N>
std::string_view GbkField<N>::Gbk() const {
  std::string_view all(bytes.data(), N);
  // With no NUL in the field, find returns npos and min limits the length to N.
  return all.substr(0, std::min(all.find('\0'), N));
}

template <std::size_t N>
std::string GbkField<N>::Utf8() const {
  return GbkToUtf8Lenient(Gbk());
}

template <std::size_t N>
void GbkField<N>::Set(std::string_view utf8) {
  // The limit counts GBK bytes, not UTF-8 bytes: a common Chinese character takes two in GBK but
  // three in UTF-8.
  SetGbk(Utf8ToGbkLenient(CutToGbkBytes(utf8, N - 1)));
}

template <std::size_t N>
void GbkField<N>::SetGbk(std::string_view gbk) {
  std::string_view cut = CutGbkBytes(gbk, N - 1);
  // Clears the whole field first, so no tail of a longer old text remains and the last byte stays
  // NUL. gbk must therefore not view this field's own bytes.
  bytes.fill('\0');
  std::memcpy(bytes.data(), cut.data(), cut.size());
}

// The member bodies live in this file, so other files can link only against the widths
// instantiated here; a field of a new width needs its own line.
template struct GbkField<12>;
template struct GbkField<15>;
template struct GbkField<42>;
template struct GbkField<1002>;

// Does no bounds check: offset + 1 must lie inside bytes. The last cast restores the sign, so AF
// FC is read as 0xFCAF, which is -849.
std::int16_t LoadInt16(std::string_view bytes, std::size_t offset) {
  auto v = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                      (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
  return static_cast<std::int16_t>(v);
}

std::int32_t LoadInt32(std::string_view bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
  return static_cast<std::int32_t>(v);
}

std::string EncodeStoreHeader(const StoreHeader& header) {
  // Put writes by index and never grows the string, so it must have its full size beforehand.
  std::string out(kStoreHeaderSize, '\0');
  HeaderReserved reserved;
  std::memcpy(&reserved, header.reserved.data(), sizeof reserved);
  VisitHeaderFields(header, reserved,
                    [&]<const FieldLayout& F>(const auto& value) { Put<F>(out, value); });
  return out;
}

StoreHeader DecodeStoreHeader(std::string_view bytes) {
  StoreHeader header;
  HeaderReserved reserved;
  VisitHeaderFields(header, reserved, [&]<const FieldLayout& F>(auto& value) { Get<F>(bytes, value); });
  // Must follow the visit, which is what fills reserved from the bytes.
  std::memcpy(header.reserved.data(), &reserved, sizeof reserved);
  return header;
}

std::string EncodeCaseRecord(const CaseRecord& record) {
  std::string out(kCaseRecordSize, '\0');
  VisitRecordFields(record, [&]<const FieldLayout& F>(const auto& value) { Put<F>(out, value); });
  return out;
}

// Takes values as they stand, with no range checks. As the fields cover all 1212 bytes, encoding
// an unchanged record gives the same bytes back.
CaseRecord DecodeCaseRecord(std::string_view bytes) {
  CaseRecord record;
  VisitRecordFields(record, [&]<const FieldLayout& F>(auto& value) { Get<F>(bytes, value); });
  return record;
}

}  // namespace chengyao
