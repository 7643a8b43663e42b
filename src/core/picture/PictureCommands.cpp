/*
 * Maps the picture dialog's command ids to what its toolbar and context menu show, and to the view
 * mode each command selects. The two layout functions return fixed tables that are built on the
 * first call. The string functions convert their literals to GB text on each call.
 * ViewModeOfCommand and IsFitCommand send the menu id and the toolbar id of the same action to the
 * same handling.
 */
#include "picture/PictureCommands.h"

#include "data/GbText.h"
#include "picture/PictureView.h"

namespace qmq {

const std::array<PictureCommandItem, 6>& PictureToolbarLayout() {
  // The entry with command 0 and no picture is the separator, placed before the exit button.
  static const std::array<PictureCommandItem, 6> layout = {{
      {kCmdToolPan, "tool-pan"},
      {kCmdToolZoom, "tool-zoom"},
      {kCmdToolWindowZoom, "tool-windowzoom"},
      {kCmdToolFit, "tool-fit"},
      {0, nullptr},
      {kCmdToolExit, "tool-exit"},
  }};
  return layout;
}

const std::array<PictureCommandItem, 5>& ViewMenuLayout() {
  static const std::array<PictureCommandItem, 5> layout = {{
      {kCmdViewNone, "menu-none"},
      {kCmdViewPan, "menu-pan"},
      {kCmdViewZoom, "menu-zoom"},
      {kCmdViewWindowZoom, "menu-windowzoom"},
      {kCmdViewFit, "menu-fit"},
  }};
  return layout;
}

std::string PictureToolbarString(int command) {
  switch (command) {
    case kCmdToolPan:
      return Utf8ToGb("\n移动图形");
    case kCmdToolZoom:
      return Utf8ToGb("\n缩放图形");
    case kCmdToolWindowZoom:
      return Utf8ToGb("\n窗口放大图形");
    case kCmdToolFit:
      return Utf8ToGb("\n显示全图");
    case kCmdToolExit:
      return Utf8ToGb("\n退出");
    default:
      return std::string();
  }
}

// Only the first line break counts, so "\nabc" gives "abc" and later breaks stay in the result.
// Text without a break gives an empty tooltip.
std::string TooltipPart(const std::string& text) {
  const std::size_t lineBreak = text.find('\n');
  return lineBreak == std::string::npos ? std::string() : text.substr(lineBreak + 1);
}

std::string ViewMenuText(int command) {
  switch (command) {
    case kCmdViewNone:
      return Utf8ToGb(" 退出查看");
    case kCmdViewPan:
      return Utf8ToGb(" 移动图形");
    case kCmdViewZoom:
      return Utf8ToGb(" 缩放图形");
    case kCmdViewWindowZoom:
      return Utf8ToGb(" 窗口放大");
    case kCmdViewFit:
      return Utf8ToGb(" 显示全图");
    default:
      return std::string();
  }
}

int ViewModeOfCommand(int command) {
  switch (command) {
    case kCmdViewNone:
      return kViewNone;
    case kCmdViewPan:
    case kCmdToolPan:
      return kViewPan;
    case kCmdViewZoom:
    case kCmdToolZoom:
      return kViewZoom;
    case kCmdViewWindowZoom:
    case kCmdToolWindowZoom:
      // Both window-zoom commands only arm the mode; LeftButtonDown later turns it into dragging.
      return kViewWindowZoomArmed;
    default:
      return -1;
  }
}

bool IsFitCommand(int command) { return command == kCmdViewFit || command == kCmdToolFit; }

}  // namespace qmq
