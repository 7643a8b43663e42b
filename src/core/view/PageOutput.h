#pragma once
// Saving the shown page as a PDF file, without the toolkit: the file name offered in the save
// dialog.
#include <cstddef>
#include <string>
#include <string_view>

namespace qmq {

// Longest name offered, in bytes, before ".pdf".
inline constexpr std::size_t kPdfNameLimit = 80;

// The file name (GB bytes) offered for the page: its title (GB bytes) with the characters no
// file name may hold made "_" and the spaces and dots at its ends dropped, cut to
// kPdfNameLimit bytes on a character boundary; without a usable title the entry of the page
// reference "container(entry)" without its extension, else "page"; then ".pdf".
std::string PdfFileName(std::string_view title, std::string_view pageReference);

}  // namespace qmq
