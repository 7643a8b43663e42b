#pragma once
// What the program keeps in the user's own configuration (~/.config/qmqManual/qmqManual.conf
// and the like), not in the manual folder, whose settings file other programs read.
#include <QSettings>
#include <string>
#include <vector>

#include "app/RecentManuals.h"

namespace qmq {
class OpenManual;
}

class CUserSettings {
 public:
  // The page zoom, a level of the zoom ladder (100 when none is stored).
  static int ZoomPercent();
  static void SetZoomPercent(int percent);

  // The manuals opened last, newest first (RecentManuals.h).
  static std::vector<qmq::RecentManual> RecentManuals();
  static void SetRecentManuals(const std::vector<qmq::RecentManual>& list);
  // Puts a manual just opened from path (its folder or catalogue file) first in the list, with
  // its root's title; a manual without a catalogue to show is not listed.
  static void RememberOpenedManual(const std::string& path, const qmq::OpenManual& manual);
};
