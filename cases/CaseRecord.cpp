#include "cases/CaseRecord.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/Gbk.h"

namespace chengyao {
namespace {

constexpr std::array<std::string_view, kProgramKindCount> kKindPrefixes = {
    "kemo", "forla", "drune", "pemtor", "savek", "ulv", "watnel"};

// Reserved header bytes, in the order StoreHeader::reserved keeps them.
constexpr std::array<std::size_t, 8> kHeaderReservedOffsets = {1, 2, 3, 13, 16, 17, 18, 19};

void Store8(std::string& out, std::size_t offset, std::uint8_t value) {
  out[offset] = static_cast<char>(value);
}
void Store16(std::string& out, std::size_t offset, std::int16_t value) {
  auto v = static_cast<std::uint16_t>(value);
  out[offset] = static_cast<char>(v & 0xFF);
  out[offset + 1] = static_cast<char>(v >> 8);
}
void Store32(std::string& out, std::size_t offset, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void StoreFloat(std::string& out, std::size_t offset, float value) {
  Store32(out, offset, std::bit_cast<std::uint32_t>(value));
}
template <std::size_t N>
void StoreBytes(std::string& out, std::size_t offset, const std::array<char, N>& bytes) {
  std::memcpy(out.data() + offset, bytes.data(), N);
}

std::uint8_t Load8(std::string_view bytes, std::size_t offset) {
  return static_cast<std::uint8_t>(bytes[offset]);
}
std::uint32_t LoadUint32(std::string_view bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
  return v;
}
template <std::size_t N>
void LoadBytes(std::string_view bytes, std::size_t offset, std::array<char, N>& out) {
  std::memcpy(out.data(), bytes.data() + offset, N);
}

}  // namespace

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
  return static_cast<int>((slot_count - 1) / kSlotsPerFile + 1);
}

SlotAddress AddressOfSlot(int index) {
  SlotAddress address;
  address.file = index / kSlotsPerFile;
  address.offset = FirstSlotOffset(address.file) +
                   static_cast<std::uint64_t>(index % kSlotsPerFile) * kCaseRecordSize;
  return address;
}

std::uint64_t FirstSlotOffset(int file) { return file == 0 ? kStoreHeaderSize : 0; }

int DisplayYear(int stored) { return stored <= 0 ? stored - 1 : stored; }
int StoredYear(int typed) { return typed < 0 ? typed + 1 : typed; }

template <std::size_t N>
std::string_view GbkField<N>::Gbk() const {
  std::string_view all(bytes.data(), N);
  return all.substr(0, std::min(all.find('\0'), N));
}

template <std::size_t N>
std::string GbkField<N>::Utf8() const {
  return GbkToUtf8Lenient(Gbk());
}

template <std::size_t N>
void GbkField<N>::Set(std::string_view utf8) {
  SetGbk(Utf8ToGbkLenient(CutToGbkBytes(utf8, N - 1)));
}

template <std::size_t N>
void GbkField<N>::SetGbk(std::string_view gbk) {
  std::string_view cut = CutGbkBytes(gbk, N - 1);
  bytes.fill('\0');
  std::memcpy(bytes.data(), cut.data(), cut.size());
}

template struct GbkField<12>;
template struct GbkField<15>;
template struct GbkField<42>;
template struct GbkField<1002>;

std::int16_t LoadInt16(std::string_view bytes, std::size_t offset) {
  auto v = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                      (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
  return static_cast<std::int16_t>(v);
}

std::int32_t LoadInt32(std::string_view bytes, std::size_t offset) {
  return static_cast<std::int32_t>(LoadUint32(bytes, offset));
}

std::string EncodeStoreHeader(const StoreHeader& header) {
  std::string out(kStoreHeaderSize, '\0');
  Store8(out, 0, header.kind);
  Store32(out, 4, static_cast<std::uint32_t>(header.slotCount));
  Store32(out, 8, static_cast<std::uint32_t>(header.deletedCount));
  Store8(out, 12, header.reuseFlag);
  Store16(out, 14, header.fileCount);
  for (std::size_t i = 0; i < kHeaderReservedOffsets.size(); ++i) {
    Store8(out, kHeaderReservedOffsets[i], header.reserved[i]);
  }
  return out;
}

StoreHeader DecodeStoreHeader(std::string_view bytes) {
  StoreHeader header;
  header.kind = Load8(bytes, 0);
  header.slotCount = LoadInt32(bytes, 4);
  header.deletedCount = LoadInt32(bytes, 8);
  header.reuseFlag = Load8(bytes, 12);
  header.fileCount = LoadInt16(bytes, 14);
  for (std::size_t i = 0; i < kHeaderReservedOffsets.size(); ++i) {
    header.reserved[i] = Load8(bytes, kHeaderReservedOffsets[i]);
  }
  return header;
}

std::string EncodeCaseRecord(const CaseRecord& r) {
  std::string out(kCaseRecordSize, '\0');
  Store32(out, 0, static_cast<std::uint32_t>(r.index));
  Store8(out, 4, r.deleted);
  StoreBytes(out, 5, r.name.bytes);
  StoreBytes(out, 17, r.category.bytes);
  Store16(out, 32, r.year);
  Store16(out, 34, r.month);
  Store16(out, 36, r.day);
  Store16(out, 38, r.hour);
  Store16(out, 40, r.minute);
  Store8(out, 42, r.lunar);
  Store8(out, 43, r.leapMonth);
  Store8(out, 44, r.male);
  Store8(out, 45, r.reserved45);
  Store16(out, 46, r.province);
  Store16(out, 48, r.city);
  Store16(out, 50, r.zone);
  StoreFloat(out, 52, r.longitude);
  StoreFloat(out, 56, r.latitude);
  StoreBytes(out, 60, r.memo.bytes);
  StoreBytes(out, 1062, r.extraText.bytes);
  Store32(out, 1104, static_cast<std::uint32_t>(r.bloodType));
  std::memcpy(out.data() + 1108, r.reserved1108.data(), r.reserved1108.size());
  return out;
}

CaseRecord DecodeCaseRecord(std::string_view bytes) {
  CaseRecord r;
  r.index = LoadInt32(bytes, 0);
  r.deleted = Load8(bytes, 4);
  LoadBytes(bytes, 5, r.name.bytes);
  LoadBytes(bytes, 17, r.category.bytes);
  r.year = LoadInt16(bytes, 32);
  r.month = LoadInt16(bytes, 34);
  r.day = LoadInt16(bytes, 36);
  r.hour = LoadInt16(bytes, 38);
  r.minute = LoadInt16(bytes, 40);
  r.lunar = Load8(bytes, 42);
  r.leapMonth = Load8(bytes, 43);
  r.male = Load8(bytes, 44);
  r.reserved45 = Load8(bytes, 45);
  r.province = LoadInt16(bytes, 46);
  r.city = LoadInt16(bytes, 48);
  r.zone = LoadInt16(bytes, 50);
  r.longitude = std::bit_cast<float>(LoadUint32(bytes, 52));
  r.latitude = std::bit_cast<float>(LoadUint32(bytes, 56));
  LoadBytes(bytes, 60, r.memo.bytes);
  LoadBytes(bytes, 1062, r.extraText.bytes);
  r.bloodType = LoadInt32(bytes, 1104);
  std::memcpy(r.reserved1108.data(), bytes.data() + 1108, r.reserved1108.size());
  return r;
}

}  // namespace chengyao
