/*
 * Pins the on-disk format of the case store: the 20-byte header, the 1212-byte record, the place
 * of each slot in the data files and the stored form of years. Most layout checks compare encoded
 * output with bytes written out by hand, so a mistake made alike in encoder and decoder still
 * shows. Decoding is then checked against the same data, including bytes that belong to no field.
 * The tests share no state and touch no files.
 */
#include "cases/CaseRecord.h"

#include <gtest/gtest.h>

#include "platform/Gbk.h"

namespace chengyao {
namespace {

TEST(StoreHeaderLayout, NewHeaderBytes) {
  StoreHeader fresh;
  // The length 20 is passed because the literal holds NULs that would otherwise end the string.
  // The nonzero bytes are kind 2 at offset 0 and fileCount 1 at offset 14.
  EXPECT_EQ(EncodeStoreHeader(fresh), std::string("\x02\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\x01\0"
                                                   "\0\0\0\0", 20));
}

TEST(StoreHeaderLayout, FieldsAreLittleEndianAndReservedBytesSurvive) {
  // 51 C3 00 00 reads as 0xC351 = 50001. AA BB CC, DD and the last four bytes belong to no checked
  // field, yet must come back when the header is encoded again.
  std::string bytes("\x05\xAA\xBB\xCC" "\x51\xC3\x00\x00" "\x1E\x00\x00\x00" "\x01\xDD\x02\x00"
                    "\x11\x22\x33\x44", 20);
  StoreHeader h = DecodeStoreHeader(bytes);
  EXPECT_EQ(h.kind, 5);
  EXPECT_EQ(h.slotCount, 50001);
  EXPECT_EQ(h.deletedCount, 30);
  EXPECT_EQ(h.reuseFlag, 1);
  EXPECT_EQ(h.fileCount, 2);
  EXPECT_EQ(EncodeStoreHeader(h), bytes);
}

TEST(CaseRecordLayout, FieldsLieAtTheirOffsets) {
  CaseRecord r;
  r.index = 0x01020304;
  r.deleted = 1;
  r.name.Set("张三");
  r.category.Set("同学");
  r.year = -849;
  r.month = 12;
  r.day = 31;
  r.hour = 23;
  r.minute = 59;
  r.lunar = 1;
  r.leapMonth = 1;
  r.male = 0;
  r.province = 34;
  r.city = 7;
  r.zone = 13;
  r.longitude = -0.5f;
  r.latitude = 1.0f;
  r.memo.Set("附加信息");
  r.extraText.SetGbk("xyz");
  r.bloodType = 3;
  std::string b = EncodeCaseRecord(r);
  ASSERT_EQ(b.size(), 1212u);
  struct Expect { std::size_t offset; std::string bytes; };
  // Texts are padded with NULs to the field's width: 张三 takes 4 GBK bytes of the 12 from offset 5.
  // The year is a two's complement 16-bit value, so -849 is 0xFCAF, stored low byte first.
  const Expect table[] = {
      {0, std::string("\x04\x03\x02\x01", 4)},
      {4, "\x01"},
      {5, *Utf8ToGbk("张三") + std::string(8, '\0')},
      {17, *Utf8ToGbk("同学") + std::string(11, '\0')},
      {32, "\xAF\xFC"},  // -849
      {34, std::string("\x0C\0\x1F\0\x17\0\x3B\0", 8)},
      {42, std::string("\x01\x01\x00\x00", 4)},
      {46, std::string("\x22\0\x07\0\x0D\0", 6)},
      {52, std::string("\0\0\0\xBF" "\0\0\x80\x3F", 8)},  // -0.5f, 1.0f
      {60, *Utf8ToGbk("附加信息") + std::string(1, '\0')},
      {1062, std::string("xyz\0", 4)},
      {1104, std::string("\x03\0\0\0", 4)},
      {1108, std::string(104, '\0')},
  };
  for (const Expect& e : table) {
    EXPECT_EQ(b.substr(e.offset, e.bytes.size()), e.bytes) << "offset " << e.offset;
  }
  EXPECT_EQ(DecodeCaseRecord(b), r);
}

TEST(CaseRecordLayout, ForeignBytesReadBackUnchanged) {
  // Bytes after a text's NUL, reserved bytes and undecodable text are kept.
  std::string foreign(1212, '\0');
  // The multiplier is odd, so the pattern runs through all 256 byte values before it repeats.
  for (std::size_t i = 0; i < foreign.size(); ++i) foreign[i] = static_cast<char>(i * 7 + 3);
  EXPECT_EQ(EncodeCaseRecord(DecodeCaseRecord(foreign)), foreign);
}

TEST(CaseRecordLayout, TextsAreCutAtCharacterBoundaries) {
  CaseRecord r;
  r.name.Set("欧阳春花秋");  // 10 GBK bytes: fits the entry limit with room
  EXPECT_EQ(r.name.Utf8(), "欧阳春花秋");
  r.name.Set("欧阳春花秋月");  // 12 bytes: one character too many for 11
  EXPECT_EQ(r.name.Utf8(), "欧阳春花秋");
  // The cut drops the whole sixth character, so byte 10 is NUL and not the first half of 月.
  EXPECT_EQ(r.name.bytes[10], '\0');
  r.category.Set("一二三四五六");  // 12 bytes
  EXPECT_EQ(r.category.Gbk().size(), 12u);
  r.category.Set("一二三四五六七八");  // 16 bytes, cut to 14
  EXPECT_EQ(r.category.Utf8(), "一二三四五六七");
}

TEST(StoreAddressing, SlotsFilesAndNames) {
  struct Row { int slot; int file; std::uint64_t offset; };
  // File 0 places a slot at 20 + slot * 1212, so slot 49999 lies at 20 + 60598788. Later files
  // have no header, which is why slot 50000 starts at offset 0.
  const Row rows[] = {{0, 0, 20}, {1, 0, 1232}, {49999, 0, 60598808}, {50000, 1, 0},
                      {50001, 1, 1212}, {100000, 2, 0}};
  for (const Row& row : rows) {
    SlotAddress at = AddressOfSlot(row.slot);
    EXPECT_EQ(at.file, row.file) << row.slot;
    EXPECT_EQ(at.offset, row.offset) << row.slot;
  }
  EXPECT_EQ(DataFilesFor(0), 1);
  EXPECT_EQ(DataFilesFor(50000), 1);
  EXPECT_EQ(DataFilesFor(50001), 2);
  EXPECT_EQ(DataFileName(2, 1), "drune1.dat");
  EXPECT_EQ(DataFileName(0, 0), "kemo0.dat");
  EXPECT_EQ(DataFileName(6, 3), "watnel3.dat");
  EXPECT_EQ(DataFileName(7, 0), "");
  EXPECT_EQ(KindPrefix(-1), "");
}

TEST(StoreYears, ShownWithoutAYearZero) {
  struct Row { int stored; int shown; };
  // Stored years of 0 and below are shown one lower, so 0 becomes -1 and -849 becomes -850;
  // positive years are the same in both forms.
  const Row rows[] = {{1980, 1980}, {1, 1}, {0, -1}, {-849, -850}};
  for (const Row& row : rows) {
    EXPECT_EQ(DisplayYear(row.stored), row.shown) << row.stored;
    EXPECT_EQ(StoredYear(row.shown), row.stored) << row.shown;
  }
}

}  // namespace
}  // namespace chengyao
