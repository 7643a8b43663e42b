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

// Renames every file and folder below folder to its name in capitals, deepest first.
void NameInCapitals(const fs::path& folder) {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end(), [](const fs::path& a, const fs::path& b) {
    return a.string().size() > b.string().size();
  });
  for (const fs::path& path : paths) {
    // Latin letters only: GB characters and UTF-8 sequences keep their bytes.
    fs::rename(path, path.parent_path() / qmq::GbUpper(path.filename().string()));
  }
}

}  // namespace

void CopySampleManual(const fs::path& folder, ManualNames names) {
  fs::copy(SampleManualDir(), folder, fs::copy_options::recursive);
  const fs::path pages = folder / "manual";
  if (names == ManualNames::OneInCapitals) {
    fs::rename(pages / "start.qsc", pages / "START.QSC");
    return;
  }
  const bool chinese = names == ManualNames::ChineseGb || names == ManualNames::ChineseUtf8 ||
                       names == ManualNames::ChineseUtf8Capitals ||
                       names == ManualNames::ChineseGbCapitals;
  if (chinese) {
    const std::string care = Gb("维护");
    const std::string appendix = Gb("附录");
    std::string catalogue = ReadFileBytes(folder / "manual.dat");
    Replace(catalogue, "\tcare(", "\t" + care + "(");
    Replace(catalogue, "\tappendix(", "\t" + appendix + "(");
    WriteFileBytes(folder / "manual.dat", catalogue);
    const bool utf8 =
        names == ManualNames::ChineseUtf8 || names == ManualNames::ChineseUtf8Capitals;
    const std::string careName = utf8 ? std::string("维护") : care;
    const std::string appendixName = utf8 ? std::string("附录") : appendix;
    fs::rename(pages / "care.qsc", pages / (careName + ".qsc"));
    fs::rename(pages / "appendix" / "appendix.qsc", pages / "appendix" / (appendixName + ".qsc"));
    fs::rename(pages / "appendix", pages / appendixName);
  }
  if (names == ManualNames::Capitals || names == ManualNames::ChineseUtf8Capitals ||
      names == ManualNames::ChineseGbCapitals) {
    NameInCapitals(folder);
  }
}

}  // namespace qmqtest
