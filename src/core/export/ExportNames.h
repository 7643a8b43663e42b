#pragma once
// Names and texts of the exported site and book: where a page's reference to a file of the
// manual leads, the safe names the copies get, and script string literals.
#include <optional>
#include <string>
#include <string_view>

namespace qmq {

// The manual-relative name ("/" between components, GB bytes) of the file a page's address
// names, the page's container lying in folder (manual-relative, "/" between components, empty
// for the manual folder itself). The address is UTF-8 as it stands in the page; its query and
// fragment are dropped and %XX escapes decoded. Nothing for an address with a scheme, an
// absolute one, an empty one, and one that would leave the manual folder.
std::optional<std::string> ResolveManualAddress(std::string_view folder, std::string_view address);

// A name for a copied file that any file system and any address takes as it is: the file's
// own name in lower case when it is plain ASCII (letters, digits, "-", "_", "."), otherwise
// "file<number>" with the name's extension when that is plain. number keeps it apart.
std::string SafeFileName(std::string_view gbName, std::size_t number);

// The media type of a copied file by its extension (any letter case); empty for a type the
// book does not carry.
std::string_view BookMediaType(std::string_view name);

// text (UTF-8) as a double-quoted script string literal.
std::string ScriptString(std::string_view text);

// text with its Latin letters a-z upper-cased, the search's comparison form.
std::string FoldLatin(std::string_view text);

}  // namespace qmq
