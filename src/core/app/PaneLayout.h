#pragma once
// Width rules of the navigation pane (the splitter's left column): collapsing and
// restoring, stepping it wider or narrower, and reopening a collapsed pane when the mouse
// rests on its edge.

namespace qmq {

// Width a restore opens the pane to before anything was collapsed.
inline constexpr int kDefaultRestoreWidth = 100;
// One step of StepPaneWidth.
inline constexpr int kPaneStep = 104;
// Narrowing a pane below this width closes it instead...
inline constexpr int kCloseWhenNarrowerThan = 140;
// ...unless it is narrower than this already, when narrowing does nothing.
inline constexpr int kNarrowestSteppedPane = 40;
// Width a pane closed by narrowing reopens to.
inline constexpr int kRestoreAfterNarrowClose = 200;

// What a request to the navigation pane asks for.
enum class PaneRequest { kRestore, kCollapse, kToggle };

// Whether the pane is collapsed after request, collapsed telling whether it was before.
bool CollapsedAfter(PaneRequest request, bool collapsed);

struct PaneStepResult {
  bool changed = false;          // false: leave the pane as it is
  int newWidth = 0;              // the left column's new width when changed
  bool markedCollapsed = false;  // the pane was closed: the main window marks it collapsed
};

class PaneWidthRules {
 public:
  // collapse closes the pane (remembering currentWidth when the pane is open), else reopens
  // it to the remembered width. Returns the new left column width.
  int CollapseOrRestore(bool collapse, int currentWidth);
  // steps: +1 widens, -1 narrows (by kPaneStep per step, with the close rules above).
  PaneStepResult Step(int steps, int currentWidth);
  int RestoreWidth() const { return restoreWidth_; }

 private:
  int restoreWidth_ = kDefaultRestoreWidth;
};

// Counts mouse moves over the splitter near the left edge of a collapsed pane; the third
// consecutive one reopens it.
class HoverReopenCounter {
 public:
  // x, y: the mouse in splitter coordinates; leftWidth, leftHeight: the left pane's size.
  // Returns true when the pane should reopen now (the count starts again afterwards).
  bool OnMouseMove(int x, int y, int leftWidth, int leftHeight);
  int Count() const { return count_; }

 private:
  int count_ = 0;
};

}  // namespace qmq
