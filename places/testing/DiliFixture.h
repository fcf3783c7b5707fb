// A small place table for the tests of the place editor: two cities of
// 福建省 and one of 北京市, written as GBK into a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/Gbk.h"
#include "platform/IniFile.h"
#include "platform/testing/TempDir.h"

namespace chengyao::test_support {

inline constexpr char kDiliTable[] =
    "[福建省]\r\n福州市=119:18*26:5\r\n厦门市=118:5*24:29\r\n[北京市]\r\n北京市=116:24*39:54\r\n";

class DiliFixture : public ::testing::Test {
 protected:
  void SetUp() override { WriteFixture(path_, *Utf8ToGbk(kDiliTable)); }
  // The file as it is now, in UTF-8.
  std::string Disk() { return GbkToUtf8Lenient(ReadFixture(path_)); }
  TempDir home_;
  std::string path_ = home_.File("skydat/dili.ini");
  IniFile ini_{path_};
};

}  // namespace chengyao::test_support
