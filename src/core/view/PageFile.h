#pragma once
// The page view's files: the temporary page file written beside its container (or, for a
// manual that cannot take it, in the program's own temporary folder) and the addresses the
// web view reports. Where these files lie is ManualLayout's business.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/GbPath.h"
#include "data/ManualLayout.h"

namespace qmq {

// Current page references after the default page file or the built-in page was shown.
inline constexpr std::string_view kDefaultPageFileReference = "NULL";
inline constexpr std::string_view kBuiltInPageReference = "IDR_HTML_QMQ";

// True for an address longer than 16 bytes whose last 16 bytes are "qmqManualDef.htm" in any
// letter case: the default page file, which stays on disk after loading.
bool IsDefaultPageAddress(std::string_view address);

// True when ".gif" (this letter case) occurs in the address at a position of 1 or more.
bool IsPictureLinkAddress(std::string_view address);

// Where WriteTemporaryPage put the page.
struct TemporaryPage {
  std::string path;
  bool besideContainer = true;
};

// Writes page (the bytes up to its first zero byte) to "<usedBase>_qmqsc.htm", replacing any
// earlier content. When that file cannot be written (a read-only manual), the page goes to
// "<fallbackFolder()><sep><container name>_qmqsc.htm" instead, preceded by a <base href> of the
// container's folder so that relative links and pictures still resolve there (placed after a
// leading document type declaration, which has to stay first); fallbackFolder
// is asked only then and may be empty or return "" to refuse. Returns nothing when neither
// could be written.
std::optional<TemporaryPage> WriteTemporaryPage(const std::string& usedBase, std::string_view page,
                                                const std::function<std::string()>& fallbackFolder);

}  // namespace qmq
