/*
 * Converts dialog units to pixels from a font's measured letter width and line height.
 */
#include "common/DialogUnits.h"

namespace qmq {

DialogBaseUnits DialogBaseUnitsOf(int lettersWidth, int lineHeight) {
  // 338 pixels for 52 letters gives (13 + 1) / 2 = 7.
  return {(lettersWidth / 26 + 1) / 2, lineHeight};
}

int HorizontalDialogUnits(const DialogBaseUnits& base, int units) {
  return (units * base.width + 2) / 4;
}

int VerticalDialogUnits(const DialogBaseUnits& base, int units) {
  return (units * base.height + 4) / 8;
}

}  // namespace qmq
