/*
 * Builds copies of the sample manual whose file names differ from the originals. CopySampleManual
 * copies the whole tree, then acts according to ManualNames. It may rename only the start page. It
 * may rewrite the catalogue's references to care and appendix in GB bytes and rename those
 * containers, and the appendix folder, in UTF-8 or GB bytes. For the capitals variants it renames
 * everything below the folder in capitals. The catalogue text is GB bytes in every Chinese
 * variant, whatever encoding the file names use.
 */
#include "support/RenamedManual.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/GbText.h"
#include "support/TestPaths.h"

namespace qmqtest {

namespace fs = std::filesystem;

namespace {

void Replace(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

const char kCare[] = "维护";
const char kAppendix[] = "附录";

// Renames every file and folder below folder to its name in capitals, deepest first.
void NameInCapitals(const fs::path& folder) {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) paths.push_back(entry.path());
  // Longer paths come first, and a child's path is always longer than its parent's. So children
  // are renamed while their parent still has its old name, and every stored path stays valid.
  std::sort(paths.begin(), paths.end(), [](const fs::path& a, const fs::path& b) {
    return a.string().size() > b.string().size();
  });
  for (const fs::path& path : paths) {
    // Latin letters only: GB characters and UTF-8 sequences keep their bytes.
    fs::rename(path, path.parent_path() / qmq::GbUpper(path.filename().string()));
  }
}

}  // namespace

// The reference "<TAB>name(" of a container; built by appending, as g++ 12 at -O3 warns falsely
// (-Wrestrict) on a one-character literal + std::string.
std::string ReferenceStart(const std::string& name) {
  std::string start(1, '\t');
  start += name;
  start += '(';
  return start;
}

std::string WithChineseContainerNames(std::string text) {
  // Matching on a tab before and "(" after catches only whole container names: "\tcare(" matches,
  // but "\tcareful(" does not.
  Replace(text, ReferenceStart("care"), ReferenceStart(Gb(kCare)));
  Replace(text, ReferenceStart("appendix"), ReferenceStart(Gb(kAppendix)));
  return text;
}

void CopySampleManual(const fs::path& folder, ManualNames names) {
  fs::copy(SampleManualDir(), folder, fs::copy_options::recursive);
  const fs::path pages = folder / "manual";
  if (names == ManualNames::OneInCapitals) {
    fs::rename(pages / "start.qsc", pages / "START.QSC");
    // This variant changes nothing else: no catalogue rewrite and no capitals.
    return;
  }
  const bool chinese = names == ManualNames::ChineseGb || names == ManualNames::ChineseUtf8 ||
                       names == ManualNames::ChineseUtf8Capitals ||
                       names == ManualNames::ChineseGbCapitals;
  if (chinese) {
    WriteFileBytes(folder / "manual.dat",
                   WithChineseContainerNames(ReadFileBytes(folder / "manual.dat")));
    const bool utf8 =
        names == ManualNames::ChineseUtf8 || names == ManualNames::ChineseUtf8Capitals;
    const std::string careName = utf8 ? std::string(kCare) : Gb(kCare);
    const std::string appendixName = utf8 ? std::string(kAppendix) : Gb(kAppendix);
    fs::rename(pages / "care.qsc", pages / (careName + ".qsc"));
    // The file inside appendix is renamed before its folder, because the old path no longer exists
    // once the folder is renamed.
    fs::rename(pages / "appendix" / "appendix.qsc", pages / "appendix" / (appendixName + ".qsc"));
    fs::rename(pages / "appendix", pages / appendixName);
  }
  if (names == ManualNames::Capitals || names == ManualNames::ChineseUtf8Capitals ||
      names == ManualNames::ChineseGbCapitals) {
    // The capitals pass runs after the Chinese renames. Only Latin letters change, so the Chinese
    // names keep their bytes.
    NameInCapitals(folder);
  }
}

}  // namespace qmqtest
