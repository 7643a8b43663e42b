/*
 * Turns a failed catalogue load or page display into a problem kind and a GB 2312 status-line
 * text. DiagnoseCatalogue accepts the reader's outcome for OpenFailed and Read, and only for
 * Unusable inspects the file system. The text functions join Utf8ToGb pieces around the catalogue
 * path or page reference. PageProblemText asks DiagnoseExtraction to examine the container again
 * to name the cause.
 */
#include "model/ReadingProblems.h"

#include <filesystem>
#include <system_error>

#include "data/GbPath.h"
#include "data/GbText.h"
#include "model/OpenManual.h"

namespace qmq {

CatalogueProblem DiagnoseCatalogue(const std::string& cataloguePath, CatalogueReadOutcome outcome,
                                   bool hasNodes) {
  switch (outcome) {
    case CatalogueReadOutcome::OpenFailed:
      return CatalogueProblem::OpenFailed;
    case CatalogueReadOutcome::Read:
      return hasNodes ? CatalogueProblem::None : CatalogueProblem::NoNodes;
    case CatalogueReadOutcome::Unusable:
    default:
      break;
  }
  // Checks run from the outside in: the path, then its folder, then the file, then its size.
  if (cataloguePath.empty()) return CatalogueProblem::FileMissing;
  // One error_code serves every query, so failures return false instead of throwing. A folder that
  // cannot be examined thus counts as missing.
  std::error_code ec;
  const std::size_t separator = FindLastPathSeparator(cataloguePath);
  // separator > 0 skips a path whose only separator is its first byte. Example: for
  // "dir/manual.dat" the separator is at 3, so "dir" is checked.
  if (separator != std::string::npos && separator > 0 &&
      !std::filesystem::is_directory(cataloguePath.substr(0, separator), ec)) {
    return CatalogueProblem::FolderMissing;
  }
  if (!std::filesystem::is_regular_file(cataloguePath, ec)) return CatalogueProblem::FileMissing;
  const auto size = std::filesystem::file_size(cataloguePath, ec);
  // The size is trusted only when it was read without error; otherwise the file counts as an
  // unknown form.
  if (!ec && size == 0) return CatalogueProblem::Empty;
  return CatalogueProblem::UnknownForm;
}

std::string CatalogueProblemText(CatalogueProblem problem, const std::string& cataloguePath) {
  const std::string& path = cataloguePath;
  // With no path, every problem, None included, yields an empty text.
  if (path.empty()) return {};  // no catalogue was named: nothing to tell about
  switch (problem) {
    case CatalogueProblem::None:
      return {};
    case CatalogueProblem::FolderMissing:
      return Utf8ToGb("找不到目录文件") + path + Utf8ToGb(": 手册文件夹不存在");
    case CatalogueProblem::FileMissing:
      return Utf8ToGb("找不到目录文件") + path;
    case CatalogueProblem::Empty:
      return Utf8ToGb("目录文件") + path + Utf8ToGb("是空的");
    case CatalogueProblem::UnknownForm:
      return Utf8ToGb("目录文件") + path + Utf8ToGb("的格式无法识别");
    case CatalogueProblem::OpenFailed:
      return Utf8ToGb("无法打开目录文件") + path;
    case CatalogueProblem::NoNodes:
      return Utf8ToGb("目录文件") + path + Utf8ToGb("中没有目录项");
  }
  // Reached only for a value outside the listed enumerators.
  return {};
}

std::string PageLoadFailedText(std::string_view reference) {
  return Utf8ToGb("无法显示页面") + std::string(reference) + ": " +
         Utf8ToGb("无法加载临时页面文件");
}

std::string PageProblemText(std::string_view reference, const PageAddress* address,
                            const FileLookup* files) {
  const std::string head = Utf8ToGb("无法显示页面") + std::string(reference) + ": ";
  if (!address) return head + Utf8ToGb("页面引用无效");
  // The container name shown is taken from the reference text with ".qsc" appended, not from
  // address->containerBase.
  const std::string container = SplitPageReference(reference, true) + ".qsc";
  switch (DiagnoseExtraction(address->containerBase, address->entry, files)) {
    case ExtractionProblem::ContainerMissing:
      return head + Utf8ToGb("找不到页面文件") + container;
    case ExtractionProblem::ContainerDamaged:
      return head + Utf8ToGb("页面文件") + container + Utf8ToGb("已损坏");
    case ExtractionProblem::EntryMissing:
      return head + Utf8ToGb("页面文件") + container + Utf8ToGb("中没有") + address->entry;
    case ExtractionProblem::Truncated:
      return head + Utf8ToGb("页面文件") + container + Utf8ToGb("不完整");
    // When extraction finds no problem, the page could be read, so the failure lay in writing the
    // temporary file.
    case ExtractionProblem::None:
    default:
      return head + Utf8ToGb("无法写出临时页面文件");
  }
}

}  // namespace qmq
