#include "data/ManualLocation.h"

#include <gtest/gtest.h>

using qmq::LocateManualFolder;

TEST(ManualLocation, Table) {
  struct Case {
    std::string path;
    char separator;
    std::optional<std::string> folder;
  } cases[] = {
      {"D:\\Prog\\qmqManual.exe", '\\', "D:\\Prog\\base"},
      {"D:\\Prog\\support\\qmqManual.exe", '\\', "D:\\Prog\\base\\qmqmanual"},
      {"D:\\Prog\\SUPPORT\\qmqManual.exe", '\\', "D:\\Prog\\base\\qmqmanual"},
      {"D:\\Prog\\supports\\qmqManual.exe", '\\', "D:\\Prog\\supports\\base"},
      {"D:\\Prog\\xsupport\\qmqManual.exe", '\\', "D:\\Prog\\xsupport\\base"},
      // A folder of exactly 8 bytes never takes the support rule.
      {"C:\\suppo\\a.exe", '\\', "C:\\suppo\\base"},
      {"\\support\\a.exe", '\\', "\\support\\base"},
      {"/opt/qmq/support/qmqManual", '/', "/opt/qmq/base/qmqmanual"},
      {"/opt/qmq/Support/qmqManual", '/', "/opt/qmq/base/qmqmanual"},
      {"/opt/qmq/qmqManual", '/', "/opt/qmq/base"},
      {"/usr/qmqManual", '/', "/usr/base"},
      // No separator after index 0, or an empty folder part.
      {"qmqManual", '/', std::nullopt},
      {"/qmqManual", '/', std::nullopt},
      {"", '/', std::nullopt},
      // The trail byte of a double-byte character is not a separator: 0x81 0x5C.
      {"D:\\ab\x81\\exe", '\\', "D:\\base"},
      // "/" is never a trail byte; these paths are UTF-8 ("\xE6\xB5\x8B" is one character,
      // whose last byte would pair with the "/" if read as GB text).
      {"/home/\xE6\xB5\x8B/qmqManual", '/', "/home/\xE6\xB5\x8B/base"},
      {"/opt/\xE6\xB5\x8B/support/qmqManual", '/', "/opt/\xE6\xB5\x8B/base/qmqmanual"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocateManualFolder(c.path, c.separator), c.folder) << c.path;
  }
}

TEST(ManualLocation, RefusesFolderLongerThan267Bytes) {
  // "/" + folder + "/base" must stay within 267 bytes.
  std::string fits = "/" + std::string(261, 'x');  // result: 262 + 5 = 267 bytes
  ASSERT_EQ(LocateManualFolder(fits + "/exe", '/')->size(), 267u);
  EXPECT_EQ(LocateManualFolder(fits + "x/exe", '/'), std::nullopt);
  std::string supportFits = "/" + std::string(249, 'x') + "/support";  // 258 -> 251 + 14 = 265
  EXPECT_TRUE(LocateManualFolder(supportFits + "/exe", '/'));
  EXPECT_EQ(LocateManualFolder("/" + std::string(252, 'x') + "/support/exe", '/'), std::nullopt);
}

#ifndef _WIN32
TEST(ManualLocation, UserConfigFolder) {
  struct Case {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string folder;
  } cases[] = {
      {"/x/conf", "/home/u", "/x/conf"},
      {std::nullopt, "/home/u", "/home/u/.config"},
      {"", "/home/u", "/home/u/.config"},
      {"relative/conf", "/home/u", "/home/u/.config"},  // a relative one is ignored
      {"/x/conf", std::nullopt, "/x/conf"},
      {std::nullopt, std::nullopt, ""},
      {std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    const std::string folder = qmq::UserConfigFolder([&](const char* name) {
      return std::string(name) == "XDG_CONFIG_HOME" ? c.xdg
             : std::string(name) == "HOME"          ? c.home
                                                    : std::nullopt;
    });
    EXPECT_EQ(folder, c.folder) << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
  }
}
#endif
