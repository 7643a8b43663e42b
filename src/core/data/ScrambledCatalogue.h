#pragma once
// The scrambled form of the catalogue: a header line that starts with a marker and names a
// mode, then blocks of 106 bytes, each unscrambled into 100 bytes of record text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "data/Catalogue.h"

namespace qmq {

// The marker that starts the header line (compared ignoring letter case).
inline constexpr std::string_view kScrambleMarker = "vrjepqcsksvbwj";
// Size of a stored block for the loadable modes 1 to 4: (k + 3)^2 has two digits, then
// "M", "?.#" and 100 payload bytes.
inline constexpr std::size_t kScrambledBlockSize = 106;
inline constexpr std::size_t kScrambledPayloadSize = 100;

// The form that a catalogue's first line (as read, line feed included) selects: 0 when it
// does not start with the marker, the mode k (1 to 13) when the header is accepted, -1 when
// it carries the marker but its mode or check character is not acceptable.
int ScrambledHeaderMode(std::string_view firstLine);

// Undoes the scrambling of one stored block in mode k. The block's length counts up to its
// first zero byte (106 for a whole block). Returns the payload (the bytes after "?.#"), or
// none when the block fails its check and must be dropped.
std::optional<std::string> UnscrambleCatalogueBlock(int mode, std::string_view block);

// Reads the body that starts at headerLength in mode k (1 to 4) and hands every record to
// sink in file order. False when the file cannot be opened.
bool ReadScrambledCatalogue(const std::string& path, std::size_t headerLength, int mode,
                            const CatalogueSink& sink);

// The whole scrambled file (header line and blocks) for a plain catalogue's text in mode k
// (1 to 4). Reading the result gives the same records as reading the plain text: comment
// and empty lines are left out and a last line without a line feed loses its last field,
// as the plain reader does. None, with a reason in *error, for a mode outside 1 to 4, a text
// that already starts with the marker, or a byte 0xFF (it would be stored as a zero byte,
// which the form cannot hold).
std::optional<std::string> ScrambleCatalogueText(std::string_view plainText, int mode,
                                                 std::string* error);

}  // namespace qmq
