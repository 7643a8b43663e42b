#pragma once
// Hover texts for the caption buttons of the main window. Where the program sees mouse
// moves over its own caption (the non-client area on Windows), each move is mapped to one
// of three 20-pixel zones over the close, maximise/restore and minimise buttons, and the
// status line names the button under the mouse.
#include <optional>
#include <string>

namespace qmq {

enum CaptionZone { kZoneNone = -1, kZoneClose = 0, kZoneMaximise = 1, kZoneMinimise = 2 };

// Zone under the point (dx, dy), measured from the window's top-left corner, for a window
// whose client area is clientWidth wide. Zone 0 ends at clientWidth + 4; each zone is 20
// pixels wide, spans y 5 to 25, and ends 2 pixels left of the zone to its right.
CaptionZone CaptionZoneAt(int dx, int dy, int clientWidth);

// Keeps the zone whose text the status line shows.
class CaptionHover {
 public:
  // Returns the status text (GB 2312) to show for a caption move, or none when the status
  // line stays as it is (outside the caption band, or still in the same zone).
  std::optional<std::string> OnMove(int dx, int dy, int clientWidth, bool maximised);
  int Index() const { return index_; }

 private:
  int index_ = kZoneNone;
};

}  // namespace qmq
