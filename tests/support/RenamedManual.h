#pragma once
// Copies of the sample manual with their files named as users get them from a Windows manual:
// in capitals (a disc), with Chinese names in UTF-8 (a converting mount) or in GB bytes (an
// archive unpacked byte for byte).
#include <filesystem>
#include <string>

namespace qmqtest {

enum class ManualNames {
  AsMade,         // the sample manual's own names
  Capitals,       // every file and folder in capitals
  OneInCapitals,  // only manual/start.qsc renamed START.QSC
  ChineseGb,      // care and appendix renamed 维护 and 附录 (catalogue and files), GB bytes
  ChineseUtf8,    // the same, the files named in UTF-8
  ChineseUtf8Capitals,  // the same in UTF-8, every name in capitals
  ChineseGbCapitals,    // the same in GB bytes, every name in capitals
};

// Copies the sample manual into folder (which must not exist yet) with its files so named.
// In the Chinese copies the catalogue names the containers in GB bytes; appendix, the
// container in a folder of its own name, gives the second-choice folder a Chinese name too.
void CopySampleManual(const std::filesystem::path& folder, ManualNames names);

// text (GB bytes) with the page references to care and appendix renamed as in the Chinese
// copies: a catalogue, or the rows a search prints.
std::string WithChineseContainerNames(std::string text);

}  // namespace qmqtest
