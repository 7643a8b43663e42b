#pragma once
// What the program keeps in the user's own configuration (~/.config/qmqManual/qmqManual.conf
// and the like), not in the manual folder, whose settings file other programs read.
#include <QSettings>

class CUserSettings {
 public:
  // The page zoom, a level of the zoom ladder (100 when none is stored).
  static int ZoomPercent();
  static void SetZoomPercent(int percent);
};
