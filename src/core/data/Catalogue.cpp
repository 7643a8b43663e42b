#include "data/Catalogue.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "data/CatalogueFields.h"
#include "data/FileHandle.h"
#include "data/GbText.h"
#include "data/ScrambledCatalogue.h"
#include "data/TextLines.h"

namespace qmq {

namespace {

// The header line, line feed included, is at most this long.
constexpr std::size_t kHeaderLimit = 99;

bool ReadPlainCatalogue(std::FILE* file, const CatalogueSink& sink) {
  LineReader reader(file, kCatalogueLineLimit - 1, true);
  CatalogueRecord record;
  std::string_view line;
  bool ended = false;
  while (reader.Next(line, ended)) {
    if (line.size() + (ended ? 1 : 0) < 2 || line.front() == '*') continue;
    SplitCatalogueLine(line, ended, record);
    sink(record);
  }
  return true;
}

}  // namespace

CatalogueForm DetectCatalogueForm(const std::string& path) {
  CatalogueForm result;
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return result;
  // One byte more than the limit tells an over-long first line from one that fits.
  std::string buffer(kHeaderLimit + 1, '\0');
  std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
  if (got == 0) return result;
  std::string_view head(buffer.data(), got);
  std::size_t feed = head.substr(0, kHeaderLimit).find('\n');
  bool overlong = feed == std::string_view::npos && got > kHeaderLimit;
  std::string line(head.substr(0, feed == std::string_view::npos ? kHeaderLimit : feed + 1));
  // Text-mode reading drops a carriage return before the line feed; the header length
  // counts the line that way.
  if (feed != std::string_view::npos && feed > 0 && line[feed - 1] == '\r') line.erase(feed - 1, 1);

  int mode = ScrambledHeaderMode(line);
  if (mode != 0 && overlong) mode = -1;  // a header line must end within its limit
  result.form = mode;
  result.headerLength = line.size();
  return result;
}

CatalogueReadOutcome ReadCatalogueRecords(const std::string& path, const CatalogueSink& sink) {
  CatalogueForm form = DetectCatalogueForm(path);
  if (form.form < 0 || form.form > 4) return CatalogueReadOutcome::Unusable;
  if (form.form > 0) {
    return ReadScrambledCatalogue(path, form.headerLength, form.form, sink)
               ? CatalogueReadOutcome::Read
               : CatalogueReadOutcome::OpenFailed;
  }
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return CatalogueReadOutcome::OpenFailed;
  ReadPlainCatalogue(file.get(), sink);
  return CatalogueReadOutcome::Read;
}

namespace {
// The final ")" must be a character of its own, not the trail byte of a double-byte one.
bool EndsWithCloseParen(std::string_view reference) {
  return !reference.empty() && reference.back() == ')' &&
         GbIsCharStart(reference, reference.size() - 1);
}
}  // namespace

std::optional<PageReferenceParts> SplitPageReferenceParts(std::string_view reference) {
  if (!EndsWithCloseParen(reference)) return std::nullopt;
  std::string_view body = reference.substr(0, reference.size() - 1);
  std::size_t open = GbFindLast(body, '(');
  if (open == std::string_view::npos || open == 0) return std::nullopt;
  return PageReferenceParts{std::string(body.substr(0, open)), std::string(body.substr(open + 1))};
}

std::string SplitPageReference(std::string_view reference, bool container) {
  std::optional<PageReferenceParts> parts = SplitPageReferenceParts(reference);
  if (parts) return container ? std::move(parts->container) : std::move(parts->entry);
  // Without a final ")" the reference names container and entry alike; with one but no "("
  // at index 1 or later it names neither.
  return EndsWithCloseParen(reference) ? std::string() : std::string(reference);
}

}  // namespace qmq
