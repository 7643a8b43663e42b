#include "data/Settings.h"

#include <climits>
#include <iterator>
#include <cstdio>
#include <memory>
#include <vector>

#include "data/FileHandle.h"
#include "data/FileWrite.h"
#include "data/GbText.h"
#include "data/ManualLayout.h"
#include "data/SystemTexts.h"
#include "data/TextLines.h"

namespace qmq {

namespace {

constexpr std::size_t kReadLineLimit = 199;     // start-up reader, per line
constexpr std::size_t kRewriteLineLimit = 299;  // lines 1 and 2 kept by the writer
constexpr std::size_t kMaxSelectionPath = 263;  // line 3 as written
constexpr int kPlacementMax = 2000;

// Up to `count` lines of the file, each cut to `limit` bytes; missing lines are empty.
std::vector<std::string> ReadLines(const std::string& path, int count, std::size_t limit,
                                   bool* opened) {
  std::vector<std::string> lines(static_cast<std::size_t>(count));
  File file(std::fopen(path.c_str(), "rb"));
  if (opened != nullptr) *opened = file != nullptr;
  if (!file) return lines;
  LineReader reader(file.get(), limit, true);
  std::string_view line;
  bool feed = false;
  for (std::size_t i = 0; i < lines.size() && reader.Next(line, feed); ++i) lines[i] = line;
  return lines;
}

// One "%d" item: optional white space, optional sign, at least one digit; the value is
// clamped to the int range. Advances pos past it; false when nothing matches.
bool ScanInt(std::string_view text, std::size_t& pos, int& value) {
  std::size_t i = pos;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  long long v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (v <= INT_MAX) v = v * 10 + (text[i] - '0');
  }
  if (negative) v = -v;
  value = v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
  pos = i;
  return true;
}

void ParsePlacement(std::string_view text, WindowPlacement& p) {
  int* items[] = {&p.maximised, &p.left,      &p.top,         &p.width,
                  &p.height,    &p.paneWidth, &p.toolbarShown};
  std::size_t pos = 0;
  for (std::size_t i = 0; i < std::size(items); ++i) {
    if (i > 0) {
      if (pos >= text.size() || text[pos] != ',') break;
      ++pos;
    }
    int value = 0;
    if (!ScanInt(text, pos, value)) break;
    *items[i] = value;
  }
  auto inRange = [](int v) { return v >= 0 && v <= kPlacementMax; };
  const WindowPlacement defaults;
  if (!inRange(p.left)) p.left = defaults.left;
  if (!inRange(p.top)) p.top = defaults.top;
  if (!inRange(p.width)) p.width = defaults.width;
  if (!inRange(p.height)) p.height = defaults.height;
  if (!inRange(p.paneWidth)) p.paneWidth = defaults.paneWidth;
}

// True when path opens as a readable file. A directory opens too on some systems but fails
// its first read, so one byte is read as well (an empty file reads as end of file, no error).
bool CanOpenForReading(const std::string& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (file == nullptr) return false;
  std::fgetc(file.get());
  return std::ferror(file.get()) == 0;
}

}  // namespace

StartupValues ReadSettings(const std::string& manualFolder) {
  return ReadSettings(manualFolder, ManualFilePath(manualFolder, kSettingsFileName));
}

StartupValues ReadSettings(const std::string& manualFolder, const std::string& settingsPath) {
  StartupValues values;
  values.manualFolder = manualFolder;
  bool opened = false;
  std::vector<std::string> lines = ReadLines(settingsPath, 4, kReadLineLimit, &opened);

  values.windowTitle = lines[0].size() >= 2 ? lines[0] : std::string(kDefaultWindowTitle);

  // A project name names both its catalogue file and its page folder. One longer than the
  // page folder's name may be is no project name.
  const std::string& project = lines[1];
  if (project.size() >= kMinProjectName && project.size() <= kMaxProjectName) {
    std::string path = ManualFilePath(manualFolder, project + std::string(kProjectCatalogueSuffix));
    if (CanOpenForReading(path)) {
      values.cataloguePath = path;
      values.catalogueBaseName = project;
    }
  }
  if (!values.cataloguePath) {
    values.cataloguePath = ManualFilePath(
        manualFolder, std::string(kDefaultCatalogueBaseName) + std::string(kCatalogueExtension));
    values.catalogueBaseName = kDefaultCatalogueBaseName;
  }

  if (lines[2].size() > 2) values.lastSelectionPath = lines[2];
  if (!lines[3].empty()) ParsePlacement(lines[3], values.placement);
  return values;
}

bool WriteSettings(const std::string& manualFolder, const std::string& selectionPath, int treeWidth,
                   WindowPlacement& placement) {
  const std::string path = ManualFilePath(manualFolder, kSettingsFileName);
  return WriteFileReplacing(
      path, FormatSettings(manualFolder, path, selectionPath, treeWidth, placement));
}

std::string FormatSettings(const std::string& manualFolder, const std::string& oldSettingsPath,
                           const std::string& selectionPath, int treeWidth,
                           WindowPlacement& placement) {
  if (treeWidth > 100) placement.paneWidth = treeWidth;
  std::vector<std::string> old = ReadLines(oldSettingsPath, 2, kRewriteLineLimit, nullptr);
  std::string title = old[0].size() >= 2 ? old[0] : std::string(kDefaultWindowTitle);
  std::string project = old[1].size() >= 2 ? old[1] : DefaultCataloguePath(manualFolder);
  std::string selection(CutAtCharBoundary(selectionPath, kMaxSelectionPath));
  // A single space; written as push_back because g++ 12 at -O3 wrongly warns (-Wrestrict)
  // on assigning the one-character literal.
  if (selection.empty()) selection.push_back(' ');

  std::string text = title + '\n' + project + '\n' + selection + '\n';
  const int items[] = {placement.maximised,   placement.left,   placement.top,
                       placement.width,       placement.height, placement.paneWidth,
                       placement.toolbarShown};
  for (std::size_t i = 0; i < std::size(items); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(items[i]);
  }
  text += '\n';
  return text;
}

}  // namespace qmq
