#include "view/PageOutput.h"

#include "data/GbText.h"
#include "view/PageInteraction.h"

namespace qmq {

namespace {

bool IsForbiddenNameByte(unsigned char c) {
  return c < 0x20 || c == 0x7F ||
         std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

// text with forbidden single bytes replaced; the two bytes of a double-byte character stay as
// they are (a second byte may be "\" or "|").
std::string CleanName(std::string_view text) {
  std::string name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsGbLeadByte(c) && i + 1 < text.size()) {
      name += text.substr(i, 2);
      ++i;
    } else {
      name += IsForbiddenNameByte(c) ? '_' : static_cast<char>(c);
    }
  }
  const std::size_t first = name.find_first_not_of(" .");
  if (first == std::string::npos) return std::string();
  name.erase(0, first);
  name.erase(name.find_last_not_of(" .") + 1);
  return name;
}

// The entry of "container(entry)" without its extension; empty when there is none.
std::string EntryName(std::string_view reference) {
  const std::size_t open = reference.find('(');
  const std::size_t close = reference.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close <= open + 1) {
    return std::string();
  }
  std::string_view entry = reference.substr(open + 1, close - open - 1);
  const std::size_t dot = entry.rfind('.');
  if (dot != std::string_view::npos && dot > 0) entry = entry.substr(0, dot);
  return std::string(entry);
}

}  // namespace

std::string PdfFileName(std::string_view title, std::string_view pageReference) {
  std::string name = CleanName(title);
  if (name.empty()) name = CleanName(EntryName(pageReference));
  name = CleanName(CutAtCharBoundary(name, kPdfNameLimit));
  if (name.empty()) name = "page";
  return name + ".pdf";
}

}  // namespace qmq
