#pragma once
// The commands of the picture browse dialog: its toolbar (left to right, with pictures and
// tooltip strings) and the picture window's context menu "VIEW_MENU" (top to bottom, with
// texts and item pictures).
#include <array>
#include <string>

namespace qmq {

enum PictureCommand {
  // The context menu.
  kCmdViewNone = 32792,
  kCmdViewPan = 32793,
  kCmdViewZoom = 32794,
  kCmdViewWindowZoom = 32796,
  kCmdViewFit = 32797,
  // The toolbar.
  kCmdToolPan = 32798,
  kCmdToolZoom = 32799,
  kCmdToolWindowZoom = 32800,
  kCmdToolFit = 32801,
  kCmdToolExit = 32803,
};

struct PictureCommandItem {
  int command = 0;                // 0 marks a separator
  const char* picture = nullptr;  // base name of the picture below picture/
};

// Toolbar button pictures are 22 x 15 pixels.
inline constexpr int kPictureToolbarIconWidth = 22;
inline constexpr int kPictureToolbarIconHeight = 15;

const std::array<PictureCommandItem, 6>& PictureToolbarLayout();
const std::array<PictureCommandItem, 5>& ViewMenuLayout();

// The string of a toolbar command, "\n" and its tooltip (GB 2312); empty for other ids.
std::string PictureToolbarString(int command);
// The part of a toolbar string after its first line break: the tooltip.
std::string TooltipPart(const std::string& text);
// The text of a context menu item (GB 2312, with its leading space); empty for other ids.
std::string ViewMenuText(int command);

// The view mode a command selects, or -1 when it selects none (fit, exit, unknown).
int ViewModeOfCommand(int command);
// True for the commands that fit the picture into the window.
bool IsFitCommand(int command);

}  // namespace qmq
