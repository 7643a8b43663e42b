#pragma once
// The program's own fixed texts, as GB 2312 bytes.
#include <string_view>

namespace qmq {

// "未命名": the title of a catalogue record whose title field is empty.
inline constexpr std::string_view kUntitledTitle = "\xCE\xB4\xC3\xFC\xC3\xFB";
// "Tavoleni电子手册": the main window's caption when the settings name none.
inline constexpr std::string_view kDefaultWindowTitle = "Tavoleni\xB5\xE7\xD7\xD3\xCA\xD6\xB2\xE1";
// "加载数据文件失败!": the catalogue was found but could not be opened for reading.
inline constexpr std::string_view kCatalogueLoadFailed =
    "\xBC\xD3\xD4\xD8\xCA\xFD\xBE\xDD\xCE\xC4\xBC\xFE\xCA\xA7\xB0\xDC!";
// "电子手册路径错误!": the manual folder could not be located, or a manual named on the
// command line is neither a folder nor a catalogue.
inline constexpr std::string_view kManualPathWrong =
    "\xB5\xE7\xD7\xD3\xCA\xD6\xB2\xE1\xC2\xB7\xBE\xB6\xB4\xED\xCE\xF3!";

}  // namespace qmq
