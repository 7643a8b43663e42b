#pragma once
// Replacing a file's contents without ever leaving it half written.
#include <string>
#include <string_view>

namespace qmq {

// Writes bytes to a new temporary file in path's folder, flushes it to the disk and renames
// it over path. On any failure the old file at path stays exactly as it was, the temporary
// file is removed and the result is false.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace qmq
