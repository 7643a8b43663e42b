#pragma once
// Paths of the manual folder as byte strings. Where the separator is "\\" (Windows), paths are
// GB bytes, and a "\\" may be the trail byte of a double-byte character: separators are found
// character by character there. "/" is never a trail byte, and where it is the separator paths
// are UTF-8, which must not be walked as GB text. Every function takes the separator, so that
// the Windows rules are exercised on any system.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qmq {

// The separator of the system the program runs on.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// True when paths with this separator are GB bytes (the separator is "\\").
constexpr bool IsGbPathSeparator(char separator) { return separator == '\\'; }

// Position of the last separator in path (character by character for "\\"); npos when none.
std::size_t FindLastSeparator(std::string_view path, char separator = kPathSeparator);

// Whether path[i] separates components of a file path: "/" always (the system functions take
// it on Windows too), and the separator "\\" where it starts a character.
bool IsPathSeparatorAt(std::string_view path, std::size_t i, char separator = kPathSeparator);
// Position of the last such separator; npos when none.
std::size_t FindLastPathSeparator(std::string_view path, char separator = kPathSeparator);

// "<folder><separator><name>".
std::string JoinPath(std::string_view folder, std::string_view name,
                     char separator = kPathSeparator);

// The safe-name check for a path formed from names out of the manual: false for a path that
// could leave the folder it was put into: empty, a ".." component, an empty component after a
// non-empty one (a name that began with a separator), a trailing separator, and, with the
// Windows separator, a drive colon after the start.
bool IsSafeManualPath(std::string_view path, char separator = kPathSeparator);

// The file address (URL) of a folder, with a trailing "/": separators become "/", bytes outside
// the unreserved URL characters are percent-encoded, so the result is plain ASCII. GB paths
// are converted to UTF-8 first, which is how the browser reads file addresses.
std::string FolderFileUrl(std::string_view folder, char separator = kPathSeparator);
// The file address of a file, encoded as FolderFileUrl encodes a folder but without the
// trailing "/". Where "/" separates, a name's bytes are encoded as they are, UTF-8 or not: the
// browser takes a file address's bytes back as they were.
std::string FileUrl(std::string_view path, char separator = kPathSeparator);
// The path a local file address names ("file:" with no host or "localhost"): its decoded
// bytes, without query and fragment; where "\\" separates, converted back to GB with "\\"
// separators and without the "/" before a drive. Nothing for any other address.
std::optional<std::string> PathOfFileUrl(std::string_view url, char separator = kPathSeparator);

}  // namespace qmq
