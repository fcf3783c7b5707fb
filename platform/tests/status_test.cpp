/*
 * Pins down how failures are classified. The first tests build Status and Result values directly
 * and read their codes back; the death tests show that misusing a Result ends the process with a
 * telling message. The last two provoke real failures in file access and GBK conversion and check
 * which code reaches the caller.
 */
#include "platform/Status.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "platform/FileIo.h"
#include "platform/Gbk.h"
#include "platform/testing/StatusAssertions.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

TEST(Status, FailuresCarryTheirCodeAndErrorDefaultsToBadInput) {
  EXPECT_EQ(Status::Ok().code(), StatusCode::Ok);
  EXPECT_EQ(Status::Error("x").code(), StatusCode::BadInput);
  EXPECT_EQ(Status::Error("x", StatusCode::Ok).code(), StatusCode::BadInput) << "a failure never reads as ok";
  EXPECT_EQ(Status::NotFound("x").code(), StatusCode::NotFound);
  EXPECT_EQ(Status::IoError("x").code(), StatusCode::Io);
  EXPECT_EQ(Status::DamagedData("x").code(), StatusCode::DamagedData);
  EXPECT_FALSE(Status::Error("x").ok());
  EXPECT_EQ(Result<int>::Error("x", StatusCode::NotFound).status().code(), StatusCode::NotFound);
  EXPECT_EQ(Result<int>(3).status().code(), StatusCode::Ok);
}

TEST(Status, WithMessageKeepsTheCode) {
  Status s = Status::IoError("磁盘空间不足").WithMessage("导出失败：磁盘空间不足");
  EXPECT_EQ(s.code(), StatusCode::Io);
  EXPECT_EQ(s.message(), "导出失败：磁盘空间不足");
  // A new message does not turn success into a failure.
  EXPECT_OK(Status::Ok().WithMessage("ignored"));
}

// The dying child writes no core file.
void NoCoreFile() {
  // Called inside the EXPECT_DEATH statement, which runs in the child, so the limit leaves the
  // test process itself unchanged.
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

// A death test's forked child hangs under qemu-user (the arm64 run).
#ifdef CHENGYAO_UNDER_EMULATOR
#define SKIP_UNDER_EMULATOR() GTEST_SKIP() << "death tests do not run under qemu-user"
#else
// An empty statement, so that the macro can be followed by a semicolon in both builds.
#define SKIP_UNDER_EMULATOR() (void)0
#endif

// gtest runs suites whose name ends in DeathTest before the others, so keep the suffix.
TEST(StatusDeathTest, AResultFromASuccessfulStatusIsAProgrammingError) {
  SKIP_UNDER_EMULATOR();
  EXPECT_DEATH({ NoCoreFile(); Result<int> r(Status::Ok()); (void)r; }, "built from a successful Status");
}

TEST(StatusDeathTest, ReadingTheValueOfAFailedResultIsAProgrammingError) {
  SKIP_UNDER_EMULATOR();
  Result<int> failed = Result<int>::Error("不存在这个日期");
  // The pattern is a regular expression searched for in the child's error output; the dot before
  // "bad input" matches one character of any kind.
  EXPECT_DEATH({ NoCoreFile(); (void)failed.value(); }, "failed Result was read .bad input: 不存在这个日期");
  EXPECT_DEATH({ NoCoreFile(); (void)*failed; }, "failed Result");
  Result<std::string> text = Status::NotFound("没有");
  // value(), * and -> must each check for failure before giving access.
  EXPECT_DEATH({ NoCoreFile(); (void)text->size(); }, "not found");
}

TEST(Status, FileFailuresTellAMissingFileFromOtherErrors) {
  test_support::TempDir dir;
  EXPECT_STATUS_CODE(SystemFileIo().ReadFile(dir.File("missing.ini")), StatusCode::NotFound);
  EXPECT_STATUS_CODE(SystemFileIo().ReadFile(dir.path()), StatusCode::Io);  // a folder
  // A missing parent folder counts as not found, and is not created by the write.
  EXPECT_STATUS_CODE(WriteFileAtomically(SystemFileIo(), dir.File("no/such/folder/a.ini"), "x"),
                     StatusCode::NotFound);
}

TEST(Status, GbkFailuresSayWhetherTheTextOrTheDataIsAtFault) {
  EXPECT_OK(CheckGbkConverters());
  // Bytes that do not decode mean the stored data is damaged. In the next line the text is at
  // fault: 月 has a GBK code, the emoji has none.
  EXPECT_STATUS_CODE(GbkToUtf8(std::string("ab\xFF\xFF", 4)), StatusCode::DamagedData);
  EXPECT_STATUS_CODE(Utf8ToGbk("月😀"), StatusCode::BadInput);
}

}  // namespace
}  // namespace chengyao
