// The settings target: qmqManual.cfg read at start-up, written back as at the end of a run,
// read again; the selection path is followed in a small catalogue as the contents tree does.
#include <string>

#include "FuzzFiles.h"
#include "FuzzTargets.h"
#include "data/CatalogueTree.h"
#include "data/Settings.h"
#include "tree/TreeNavigation.h"

namespace qmqfuzz {

namespace {

bool SamePlacement(const qmq::WindowPlacement& a, const qmq::WindowPlacement& b) {
  return a.maximised == b.maximised && a.left == b.left && a.top == b.top && a.width == b.width &&
         a.height == b.height && a.paneWidth == b.paneWidth && a.toolbarShown == b.toolbarShown;
}

bool InRange(int v) { return v >= 0 && v <= 2000; }

}  // namespace

void FuzzSettings(const std::uint8_t* data, std::size_t size) {
  ScratchFolder folder;
  WriteFile(folder / "qmqManual.cfg", Bytes(data, size));
  const qmq::StartupValues first = qmq::ReadSettings(folder.Path());
  const qmq::WindowPlacement& p = first.placement;
  CheckInvariant(InRange(p.left) && InRange(p.top) && InRange(p.width) && InRange(p.height) &&
                     InRange(p.paneWidth),
                 "a placement value out of range after reading");
  CheckInvariant(first.windowTitle && first.windowTitle->size() >= 2, "no window title");
  CheckInvariant(first.cataloguePath.has_value(), "no catalogue path");

  // A catalogue whose titles a path can name: Latin letters in both cases, a double-byte
  // title whose trail byte is "\\", and a deeper branch.
  qmq::CatalogueTree tree;
  for (const qmq::CatalogueRecord& r :
       {qmq::CatalogueRecord{"0", "Manual", ""}, qmq::CatalogueRecord{"1", "Chapter", ""},
        qmq::CatalogueRecord{"2", "\x81\x5C", ""}, qmq::CatalogueRecord{"-3", "Page", "c(p)"},
        qmq::CatalogueRecord{"1", "chapter", "c(q)"}}) {
    tree.AddRecord(r);
  }
  if (first.lastSelectionPath) qmq::FindNodeByPath(tree.Root(), *first.lastSelectionPath);

  qmq::WindowPlacement written = first.placement;
  const bool saved =
      qmq::WriteSettings(folder.Path(), first.lastSelectionPath.value_or(" "), 0, written);
  CheckInvariant(saved, "the settings file cannot be written back");
  const qmq::StartupValues second = qmq::ReadSettings(folder.Path());
  CheckInvariant(SamePlacement(second.placement, first.placement),
                 "the placement changes when written and read again");
}

}  // namespace qmqfuzz
