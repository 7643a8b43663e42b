// qmqtool build SOURCE_DIR MANUAL_DIR [--scramble K] [--format V]: builds a manual folder
// from a source tree.
//
// Source tree:
//   SOURCE_DIR/manual.dat          the catalogue, plain text (GB 2312)
//   SOURCE_DIR/<other files>       copied into MANUAL_DIR (e.g. the welcome page qmqManualDef.htm)
//   SOURCE_DIR/pages/<container>/  one container per sub-folder: every *.htm/*.html file is a
//                                  page whose entry name is the file name without its extension
//                                  (the name a link to the file resolves to); an optional file
//                                  "format" holds the container's version (20031, 20041, 20050);
//                                  with a file "subfolder" the container is written into a
//                                  folder of its own name (the reader's second choice)
//   SOURCE_DIR/pages/**            every other file (pictures, style sheets) is copied beside
//                                  its container so that relative links in the pages resolve;
//                                  files directly in pages/ go beside every container
// Result:
//   MANUAL_DIR/manual.dat (scrambled with mode K on request), MANUAL_DIR/manual/<container>.qsc
//   and the copied files in MANUAL_DIR/manual/.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Commands.h"
#include "ToolFiles.h"
#include "data/FileWrite.h"
#include "data/ContainerFormat.h"
#include "data/GbText.h"
#include "data/PageContainerWriter.h"
#include "data/ScrambledCatalogue.h"

namespace fs = std::filesystem;

namespace {

const char kUsage[] = "build SOURCE_DIR MANUAL_DIR [--scramble K] [--format 20031|20041|20050]";
const char kCatalogue[] = "manual.dat";
const char kPageFolder[] = "manual";  // the page folder of the catalogue manual.dat
const char kPagesSource[] = "pages";
const char kFormatFile[] = "format";
const char kSubfolderFile[] = "subfolder";

struct Options {
  fs::path source;
  fs::path manual;
  int scramble = 0;  // 0: plain catalogue
  std::optional<int> format;
};

bool ParseOptions(int argc, char** argv, Options* o) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--scramble" || arg == "--format") {
      if (i + 1 >= argc) return false;
      const std::string value = argv[++i];
      if (arg == "--format") {
        o->format = qmqtool::ParseFormat(value);
        if (!o->format) return false;
      } else {
        // The mode itself (1 to 4) is checked by the scrambler.
        if (value.empty() || value.size() > 2 ||
            value.find_first_not_of("0123456789") != std::string::npos) {
          return false;
        }
        o->scramble = std::stoi(value);
        if (o->scramble == 0) return false;
      }
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return false;
  o->source = positional[0];
  o->manual = positional[1];
  return true;
}

bool IsPageFile(const fs::path& file) {
  const std::string ext = qmq::GbUpper(file.extension().string());
  return ext == ".HTM" || ext == ".HTML";
}

std::vector<fs::path> SortedEntries(const fs::path& dir) {
  std::vector<fs::path> entries;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) entries.push_back(e.path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

class Builder {
 public:
  explicit Builder(Options options) : o_(std::move(options)) {}

  bool Run() {
    std::error_code ec;
    if (!fs::is_directory(o_.source, ec)) return Error("no source folder " + o_.source.string());
    pageFolder_ = o_.manual / kPageFolder;
    fs::create_directories(pageFolder_, ec);
    if (!fs::is_directory(pageFolder_, ec)) return Error("cannot create " + pageFolder_.string());
    if (!WriteCatalogue()) return false;
    for (const fs::path& p : SortedEntries(o_.source)) {
      const std::string name = p.filename().string();
      if (name == kCatalogue || name == kPagesSource || !fs::is_regular_file(p)) continue;
      if (!Copy(p, o_.manual / name)) return false;
    }
    const fs::path pages = o_.source / kPagesSource;
    if (!fs::is_directory(pages, ec)) return true;  // a manual without pages
    // Files directly in pages/ (a shared style sheet) go beside every container, including
    // those in sub-folders of their own.
    for (const fs::path& p : SortedEntries(pages)) {
      if (!fs::is_directory(p)) shared_.push_back(p);
    }
    for (const fs::path& p : shared_) {
      if (!CopyBesideContainers(p, pageFolder_)) return false;
    }
    for (const fs::path& p : SortedEntries(pages)) {
      if (fs::is_directory(p) && !BuildContainer(p)) return false;
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  bool Error(const std::string& text) {
    error_ = text;
    return false;
  }

  bool WriteCatalogue() {
    const fs::path from = o_.source / kCatalogue;
    std::optional<std::string> text = qmqtool::ReadWholeFile(from);
    if (!text) return Error("cannot read " + from.string());
    if (o_.scramble != 0) {
      std::string error;
      std::optional<std::string> scrambled = qmq::ScrambleCatalogueText(*text, o_.scramble, &error);
      if (!scrambled) return Error("cannot scramble the catalogue: " + error);
      text = std::move(*scrambled);
    }
    const fs::path to = o_.manual / kCatalogue;
    if (!qmq::WriteFileReplacing(to.string(), *text)) return Error("cannot write " + to.string());
    return true;
  }

  bool Copy(const fs::path& from, const fs::path& to) {
    std::optional<std::string> bytes = qmqtool::ReadWholeFile(from);
    if (!bytes) return Error("cannot read " + from.string());
    if (!qmq::WriteFileReplacing(to.string(), *bytes)) return Error("cannot write " + to.string());
    return true;
  }

  // Pictures and style sheets of the containers in one folder share it; two different
  // files of one name would make links of one container show the other's file.
  bool CopyBesideContainers(const fs::path& from, const fs::path& folder) {
    const std::string name = from.filename().string();
    if (!fs::is_regular_file(from)) return Error("not a file: " + from.string());
    auto [it, added] = copied_.emplace((folder / qmq::GbUpper(name)).string(), from);
    if (!added) {
      if (qmqtool::ReadWholeFile(it->second) == qmqtool::ReadWholeFile(from)) return true;
      return Error("two different files named " + name + ": " + it->second.string() + " and " +
                   from.string());
    }
    return Copy(from, folder / name);
  }

  bool BuildContainer(const fs::path& dir) {
    const std::string container = dir.filename().string();
    // A container with a "subfolder" file lies in a folder of its own name, where the reader
    // looks second; its pictures and the shared files go into that folder.
    fs::path folder = pageFolder_;
    if (fs::exists(dir / kSubfolderFile)) {
      folder = pageFolder_ / container;
      std::error_code ec;
      fs::create_directories(folder, ec);
      if (!fs::is_directory(folder, ec)) return Error("cannot create " + folder.string());
      for (const fs::path& p : shared_) {
        if (!CopyBesideContainers(p, folder)) return false;
      }
    }
    int version = qmq::kVersionCurrent;
    if (o_.format) {
      version = *o_.format;
    } else if (fs::exists(dir / kFormatFile)) {
      std::optional<std::string> text = qmqtool::ReadWholeFile(dir / kFormatFile);
      if (!text) return Error("cannot read " + (dir / kFormatFile).string());
      text->erase(text->find_last_not_of(" \t\r\n") + 1);
      std::optional<int> parsed = qmqtool::ParseFormat(*text);
      if (!parsed) return Error("bad format version in " + (dir / kFormatFile).string());
      version = *parsed;
    }
    std::vector<qmq::PageSource> pages;
    for (const fs::path& p : SortedEntries(dir)) {
      if (p.filename() == kFormatFile || p.filename() == kSubfolderFile) continue;
      if (fs::is_directory(p)) return Error("nested folders are not supported: " + p.string());
      if (!IsPageFile(p)) {
        if (!CopyBesideContainers(p, folder)) return false;
        continue;
      }
      std::optional<std::string> bytes = qmqtool::ReadWholeFile(p);
      if (!bytes) return Error("cannot read " + p.string());
      pages.push_back({p.stem().string(), std::move(*bytes)});
    }
    std::string error;
    const fs::path out = folder / (container + ".qsc");
    // The same container left in the other place by an earlier build would shadow this one
    // (first choice) or be stale (second choice).
    const fs::path other = folder == pageFolder_ ? pageFolder_ / container / (container + ".qsc")
                                                 : pageFolder_ / (container + ".qsc");
    std::error_code removeError;
    fs::remove(other, removeError);
    if (!qmq::WritePageContainer(out.string(), version, pages, &error)) {
      return Error(container + ": " + error);
    }
    return true;
  }

  Options o_;
  fs::path pageFolder_;
  std::vector<fs::path> shared_;            // files directly in pages/
  std::map<std::string, fs::path> copied_;  // target folder + upper-cased name -> source file
  std::string error_;
};

}  // namespace

int CmdBuild(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) return qmqtool::UsageError(kUsage);
  Builder builder(std::move(options));
  try {
    if (!builder.Run()) return qmqtool::Fail("build", builder.error());
  } catch (const fs::filesystem_error& e) {
    return qmqtool::Fail("build", e.what());
  }
  return 0;
}
