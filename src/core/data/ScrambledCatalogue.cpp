#include "data/ScrambledCatalogue.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "data/CatalogueFields.h"
#include "data/FileHandle.h"
#include "data/GbText.h"

namespace qmq {

namespace {

// The check characters of modes 1 to 4 as the format's producers have listed them. They
// differ from the ones the marker rule gives (see ScrambledHeaderMode).
constexpr char kListedCheck[] = {'W', 'l', 'e', 'b'};

void Invert(std::string& t) {
  for (char& c : t) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0xFF);
}

// Inversion and the fixed swaps of a block of t.size() bytes. The swapped pairs are
// disjoint, so applying this twice gives the block back: it both scrambles and unscrambles.
// Pairs that would reach outside a short block are left out.
void TransformBlock(std::string& t) {
  Invert(t);
  const long n = static_cast<long>(t.size());
  auto swapIfInside = [&t, n](long i, long j) {
    if (i >= 0 && j >= 0 && i < n && j < n) std::swap(t[i], t[j]);
  };
  for (long i = 0; i < 3; ++i) swapIfInside(i, n - 1 - i);
  const long h = n / 2;
  if (n > 16) {
    for (long i = 1; i <= 3; ++i) swapIfInside(h - i, h + i);
  }
  if (n > 70) {
    for (long i = 28; i <= 30; ++i) swapIfInside(h - i, h + i);
  }
}

// Collects the payload text into record lines. A line may run over several payloads; one
// longer than the line limit is cut.
class PayloadLines {
 public:
  explicit PayloadLines(const CatalogueSink& sink) : sink_(sink) {}

  void Add(std::string_view payload) {
    std::size_t pos = 0;
    for (std::size_t feed; (feed = payload.find('\n', pos)) != std::string_view::npos;
         pos = feed + 1) {
      Append(payload.substr(pos, feed - pos));
      if (total_ > 0) {
        SplitCatalogueLine(CutAtCharBoundary(line_, kCatalogueLineLimit - 1), true, record_);
        sink_(record_);
      }
      line_.clear();
      total_ = 0;
    }
    Append(payload.substr(pos));
  }

 private:
  void Append(std::string_view part) {
    total_ += part.size();
    std::size_t room = kCatalogueLineLimit > line_.size() ? kCatalogueLineLimit - line_.size() : 0;
    line_.append(part.substr(0, room));
  }

  const CatalogueSink& sink_;
  std::string line_;
  std::size_t total_ = 0;
  CatalogueRecord record_;
};

}  // namespace

int ScrambledHeaderMode(std::string_view firstLine) {
  if (firstLine.size() < kScrambleMarker.size() ||
      !GbEqualsNoCase(firstLine.substr(0, kScrambleMarker.size()), kScrambleMarker)) {
    return 0;
  }
  std::string tail(firstLine.substr(kScrambleMarker.size()));
  Invert(tail);
  std::size_t a = tail.find('a');
  if (a == std::string::npos || a + 1 >= tail.size()) return -1;
  long n = ParseCatalogueLevel(std::string_view(tail).substr(0, a));
  long k = (n - 21) / 3;
  // The check character has two readings, and a header is accepted with either, so that
  // files made either way load:
  //  - the rule: the marker's byte at index k minus 10 ("h", "`", "[", "f" for modes 1 to
  //    4), taken from the lower-case marker constant even when the file's marker is written
  //    in capitals; files this program writes use this reading;
  //  - the characters listed for modes 1 to 4 ("W", "l", "e", "b").
  // The marker has no byte at index 14 and above, so such modes have no check character
  // and are never accepted.
  if (k < 1 || k >= static_cast<long>(kScrambleMarker.size())) return -1;
  const char check = tail[a + 1];
  const char byRule = static_cast<char>(kScrambleMarker[static_cast<std::size_t>(k)] - 10);
  const bool listed = k <= 4 && check == kListedCheck[k - 1];
  return check == byRule || listed ? static_cast<int>(k) : -1;
}

std::optional<std::string> UnscrambleCatalogueBlock(int mode, std::string_view block) {
  std::size_t n = block.find('\0');
  std::string t(block.substr(0, n));
  TransformBlock(t);
  std::size_t mark = t.find("?.#");
  if (mark == std::string::npos || mark == 0 || t[mark - 1] != 'M') return std::nullopt;
  long v = ParseCatalogueLevel(std::string_view(t).substr(0, mark - 1));
  if (v < 0) return std::nullopt;  // no square root to check against
  double excess = std::trunc(std::sqrt(static_cast<double>(v)) - 3.0);
  if (excess > mode) return std::nullopt;
  return t.substr(mark + 3);
}

bool ReadScrambledCatalogue(const std::string& path, std::size_t headerLength, int mode,
                            const CatalogueSink& sink) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  if (std::fseek(file.get(), static_cast<long>(headerLength), SEEK_SET) != 0) return true;
  PayloadLines lines(sink);
  std::string block(kScrambledBlockSize, '\0');
  for (;;) {
    // A stored block holds no zero byte: what follows a zero byte in one read is dropped and
    // the block is filled up again from there.
    std::size_t filled = 0;
    while (filled < block.size()) {
      std::size_t got = std::fread(&block[filled], 1, block.size() - filled, file.get());
      if (got == 0) break;
      std::size_t zero = std::string_view(block).substr(filled, got).find('\0');
      filled = zero != std::string_view::npos ? filled + zero : filled + got;
    }
    // A partial block at the end of the file contributes nothing.
    if (filled < block.size()) break;
    if (auto payload = UnscrambleCatalogueBlock(mode, block)) {
      lines.Add(*payload);
    }
  }
  return true;
}

std::optional<std::string> ScrambleCatalogueText(std::string_view plainText, int mode,
                                                 std::string* error) {
  auto fail = [error](std::string reason) -> std::optional<std::string> {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
  };
  if (mode < 1 || mode > 4) return fail("the mode must be 1, 2, 3 or 4");
  if (plainText.size() >= kScrambleMarker.size() &&
      GbEqualsNoCase(plainText.substr(0, kScrambleMarker.size()), kScrambleMarker)) {
    return fail("the catalogue is already in the scrambled form");
  }
  if (std::size_t ff = plainText.find('\xFF'); ff != std::string_view::npos) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < ff; ++i) line += plainText[i] == '\n';
    return fail("line " + std::to_string(line) +
                " holds the byte 0xFF, which the scrambled form cannot store");
  }

  // The record lines exactly as the plain reader sees them.
  std::string payload;
  for (std::size_t pos = 0; pos < plainText.size();) {
    std::size_t feed = plainText.find('\n', pos);
    bool ended = feed != std::string_view::npos;
    std::string_view content = plainText.substr(pos, (ended ? feed : plainText.size()) - pos);
    pos = ended ? feed + 1 : plainText.size();
    if (ended && !content.empty() && content.back() == '\r') content.remove_suffix(1);
    content = CutAtCharBoundary(content, kCatalogueLineLimit - 1);
    if (content.size() + (ended ? 1 : 0) < 2 || content.front() == '*') continue;
    if (!ended) {
      // The plain reader drops the unfinished last field of a last line without a line
      // feed; keep what comes before it. A lone TAB still makes a record without fields.
      std::size_t tab = content.rfind('\t');
      content = tab == std::string_view::npos ? std::string_view() : content.substr(0, tab);
      if (content.empty()) content = "\t";
    }
    payload.append(content);
    payload += '\n';
  }

  const std::string square = std::to_string((mode + 3) * (mode + 3));
  std::string header(std::to_string(21 + 3 * mode));
  header += 'a';
  header += static_cast<char>(kScrambleMarker[static_cast<std::size_t>(mode)] - 10);
  Invert(header);

  std::string out(kScrambleMarker);
  out += header;
  out += '\n';
  for (std::size_t pos = 0; pos < payload.size(); pos += kScrambledPayloadSize) {
    std::string block = square + "M?.#";
    block.append(payload, pos, kScrambledPayloadSize);
    // Text after the last line feed is ignored by readers.
    block.resize(square.size() + 4 + kScrambledPayloadSize, ' ');
    TransformBlock(block);
    out += block;
  }
  return out;
}

}  // namespace qmq
