#pragma once
// A rectangle in pixels, (x, y, width, height), as the layout arithmetic of the main window
// and of the navigation pane produces it.

namespace qmq {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

}  // namespace qmq
