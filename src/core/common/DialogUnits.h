#pragma once
// Dialog units, the measure the windows' templates are written in, turned into pixels. A
// horizontal unit is a quarter of the average width of a Latin letter in the dialog's font, a
// vertical unit an eighth of its line height; pixels are rounded to the nearest.

namespace qmq {

struct DialogBaseUnits {
  int width = 0;   // average Latin letter width, pixels
  int height = 0;  // line height, pixels
  bool operator==(const DialogBaseUnits&) const = default;
};

// lettersWidth: the width of the 52 letters "A".."Z" "a".."z" in a row; lineHeight: the
// font's line height.
DialogBaseUnits DialogBaseUnitsOf(int lettersWidth, int lineHeight);
int HorizontalDialogUnits(const DialogBaseUnits& base, int units);
int VerticalDialogUnits(const DialogBaseUnits& base, int units);

}  // namespace qmq
