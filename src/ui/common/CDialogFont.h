#pragma once
// The font of the program's dialogs (SimSun 9 points, with the CJK fonts that stand in for it
// where it is missing) and the dialog units measured in it.
#include <QFont>
#include <QRect>

#include "common/DialogUnits.h"

class QWidget;

class CDialogFont : public QFont {
 public:
  CDialogFont();

  // Dialog units to pixels in this font.
  qmq::DialogBaseUnits BaseUnits() const;
  int HorizontalUnits(int units) const;
  int VerticalUnits(int units) const;
  // A rectangle given in dialog units, in pixels.
  QRect UnitsRect(int x, int y, int width, int height) const;

  // Gives a top-level window this font and the colours all the program's dialogs share: text
  // RGB(0, 50, 100) on RGB(224, 223, 227).
  static void Apply(QWidget* dialog);
};
