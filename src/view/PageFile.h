#pragma once
// The page view's files: splitting a page reference for display, the temporary page file
// written beside its container (or, for a manual that cannot take it, in the program's own
// temporary folder), the default page file and the addresses the web view reports.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qmq {

inline constexpr std::string_view kTemporaryPageSuffix = "_qmqsc.htm";
inline constexpr std::string_view kDefaultPageFileName = "qmqManualDef.htm";
// Current page references after the default page file or the built-in page was shown.
inline constexpr std::string_view kDefaultPageFileReference = "NULL";
inline constexpr std::string_view kBuiltInPageReference = "IDR_HTML_QMQ";

// "<manualFolder><sep><pageFolder><sep>": the folder that container names are appended to.
std::string PageFolderPrefix(std::string_view manualFolder, std::string_view pageFolder);

// "<manualFolder><sep>qmqManualDef.htm".
std::string DefaultPageFilePath(std::string_view manualFolder);

// True for an address longer than 16 bytes whose last 16 bytes are "qmqManualDef.htm" in any
// letter case: the default page file, which stays on disk after loading.
bool IsDefaultPageAddress(std::string_view address);

// True when ".gif" (this letter case) occurs in the address at a position of 1 or more.
bool IsPictureLinkAddress(std::string_view address);

// The file URL of a folder, with a trailing "/": "\\" becomes "/", bytes outside the
// unreserved URL characters are percent-encoded, so the result is plain ASCII whatever the
// page's character set. Where paths are GB bytes, the characters are encoded as UTF-8, which
// is how the browser reads file addresses.
std::string FolderFileUrl(std::string_view folder);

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
