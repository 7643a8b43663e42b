#pragma once
// Opening another manual while the reader runs: what a path chosen in the open dialog or
// dropped onto the window opens (the rules of the named manual on the command line), why
// anything else is refused, and reading the manual chosen before the one open is given up.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "data/Catalogue.h"
#include "data/GbPath.h"

namespace qmq {

class OpenManual;

// What is at a path, as the window finds it.
enum class PathKind { Missing, Folder, File, NotLocal };

// A manual chosen: named.understood when it can be opened, else refusal says why (GB 2312
// bytes, for the status line).
struct ManualChoice {
  NamedManual named;
  std::string refusal;
};

// path: absolute, without a trailing separator. A folder, or a catalogue file manual.dat or
// NAME_pj.dat in any letter case, is understood; a missing path, a file of another name and
// an address that is no local file are refused.
ManualChoice ChooseManualPath(std::string_view path, PathKind kind,
                              char separator = kPathSeparator);

// The existing file or folder a typed path names, its last part found as a manual names its
// files (any letter case, GB or UTF-8 name); path itself when there is none.
std::string FindTypedPath(const std::string& path, char separator = kPathSeparator);

// One item dropped onto the window: its local path (empty for an address elsewhere) and kind.
struct DroppedItem {
  std::string path;
  PathKind kind = PathKind::NotLocal;
};

// Exactly one manual can be dropped at a time: nothing (a dragged text) or several items are
// refused; one item as ChooseManualPath.
ManualChoice ChooseDroppedManual(const std::vector<DroppedItem>& items,
                                 char separator = kPathSeparator);

// Whether a folder is a manual folder: it holds a catalogue manual.dat or the reader's settings
// file (names in any letter case). The open dialog takes such a folder as chosen instead of
// going into it.
bool FolderHoldsManual(const std::string& folder);

// A manual read as at start-up: its settings (from the manual folder or the user's copy below
// configFolder), then the catalogue it names or the one named.
struct ReadManual {
  std::unique_ptr<OpenManual> manual;
  CatalogueReadOutcome outcome = CatalogueReadOutcome::Unusable;
};
ReadManual ReadNamedManual(const NamedManual& named, const std::string& configFolder);

// Why a manual read for opening cannot be shown in place of the open one (GB 2312 bytes):
// its catalogue could not be read or has no nodes. Empty when it can.
std::string UnreadableManualText(const ReadManual& read);

}  // namespace qmq
