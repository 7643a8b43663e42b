/*
 * Drives ParseCommandLine and ResolveNamedManual with sample arguments and paths. A parse result
 * holds an error text, empty on success, plus three optional values: a manual folder from
 * --manual, a screenshot file, and a manual path from one bare argument. The two manual forms
 * exclude each other. ResolveNamedManual then decides whether a bare path is a folder or a
 * catalogue file, and for a file, which catalogue base name it names.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, AcceptedForms) {
  // An empty argument list is accepted.
  EXPECT_TRUE(qmq::ParseCommandLine({}).error.empty());
  const auto both = qmq::ParseCommandLine({"--screenshot", "a.png", "--manual", "/m/base"});
  EXPECT_TRUE(both.error.empty());
  EXPECT_EQ(both.manualFolder, "/m/base");
  EXPECT_EQ(both.screenshotFile, "a.png");
  // --manual fills only manualFolder, leaving manualPath empty.
  EXPECT_EQ(both.manualPath, std::nullopt);

  // One manual named by its folder or catalogue, before or after the options.
  struct Case {
    Args args;
    std::string manualPath;
  };
  const Case named[] = {
      {{"/media/disc/base"}, "/media/disc/base"},
      {{"manual.dat"}, "manual.dat"},
      {{"/m/base/manual.dat", "--screenshot", "a.png"}, "/m/base/manual.dat"},
      {{"--screenshot", "a.png", "/m/base"}, "/m/base"},
  };
  for (const Case& c : named) {
    const auto line = qmq::ParseCommandLine(c.args);
    EXPECT_TRUE(line.error.empty()) << c.args.front();
    EXPECT_EQ(line.manualPath, c.manualPath);
    EXPECT_EQ(line.manualFolder, std::nullopt);
  }
}

// The rejected forms are an option without a value or with an empty one, a repeated --screenshot,
// options the parser does not take, and an empty bare argument. Any two manuals are also rejected,
// whether two bare paths or --manual with a bare path in either order.
TEST(CommandLineTest, RejectedForms) {
  const std::vector<Args> rejected = {
      {"--manual"},
      {"--manual", ""},
      {"--screenshot", "a.png", "--screenshot", "b.png"},
      {"--help"},
      {"-m"},
      {""},
      {"/a/base", "/b/base"},              // two manuals
      {"--manual", "/a/base", "/b/base"},  // a folder and a named manual
      {"/b/base", "--manual", "/a/base"},
  };
  for (const auto& args : rejected) {
    EXPECT_FALSE(qmq::ParseCommandLine(args).error.empty()) << args.front();
  }
}

TEST(CommandLineTest, NamedManuals) {
  struct Case {
    std::string path;
    bool isFolder;
    char separator;
    bool understood;
    std::string folder;
    std::optional<std::string> catalogue;
  };
  // One byte over the 51-byte project name the table accepts; two bytes ("ab") is also accepted,
  // while one ("p") and none are not.
  const std::string longName(52, 'p');
  const Case cases[] = {
      // A folder is the manual folder, whatever its name; its settings choose the catalogue.
      {"/media/disc/base", true, '/', true, "/media/disc/base", std::nullopt},
      {"/media/disc/manual.dat", true, '/', true, "/media/disc/manual.dat", std::nullopt},
      {"/", true, '/', true, "/", std::nullopt},
      // A catalogue file names its folder and itself.
      {"/media/disc/base/manual.dat", false, '/', true, "/media/disc/base", "manual"},
      {"/media/disc/base/MANUAL.DAT", false, '/', true, "/media/disc/base", "manual"},
      {"/m/base/proj_pj.dat", false, '/', true, "/m/base", "proj"},
      {"/m/base/Proj_PJ.DAT", false, '/', true, "/m/base", "Proj"},
      {"D:\\disc\\base\\proj_pj.dat", false, '\\', true, "D:\\disc\\base", "proj"},
      // 81 5C is one character: its trail byte is no separator.
      {"D:\\base\\\x81\\ab_pj.dat", false, '\\', true, "D:\\base", "\x81\\ab"},
      {"/manual.dat", false, '/', true, "/", "manual"},
      {"/m/base/ab_pj.dat", false, '/', true, "/m/base", "ab"},
      {"/m/base/" + std::string(51, 'p') + "_pj.dat", false, '/', true, "/m/base",
       std::string(51, 'p')},
      // Other files, and project names the settings would not take either.
      {"/m/base/other.dat", false, '/', false, "", std::nullopt},
      {"/m/base/manual.dat.bak", false, '/', false, "", std::nullopt},
      {"/m/base/p_pj.dat", false, '/', false, "", std::nullopt},
      {"/m/base/_pj.dat", false, '/', false, "", std::nullopt},
      {"/m/base/" + longName + "_pj.dat", false, '/', false, "", std::nullopt},
      {"/m/base/missing", false, '/', false, "", std::nullopt},
      {"manual.dat", false, '/', false, "", std::nullopt},  // not absolute
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A folder is taken whatever its name. A file must be absolute and be either manual.dat in any
    // case, which gives base "manual", or NAME_pj.dat with the suffix in any case, which keeps
    // NAME as written.
    const qmq::NamedManual named = qmq::ResolveNamedManual(c.path, c.isFolder, c.separator);
    EXPECT_EQ(named.understood, c.understood);
    // folder and catalogueBaseName are compared only for an understood path.
    if (!c.understood) continue;
    EXPECT_EQ(named.folder, c.folder);
    EXPECT_EQ(named.catalogueBaseName, c.catalogue);
  }
}

}  // namespace
