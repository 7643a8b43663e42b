/*
 * Reads and writes the user-scope QSettings store named by owner and program. The zoom percent is
 * a single key. The recent manuals are an array of path and title entries: paths go through
 * CGbString's path conversions and titles through its GB 2312 conversion. Each call opens its own
 * QSettings object.
 */
#include "app/CUserSettings.h"

#include "common/CGbString.h"
#include "data/CatalogueTree.h"
#include "model/OpenManual.h"
#include "view/PageZoom.h"

namespace {
constexpr const char* kSettingsOwner = "qmqManual";
constexpr const char* kSettingsProgram = "qmqManual";
constexpr const char* kZoomKey = "pageView/zoomPercent";
constexpr const char* kRecentKey = "recentManuals";
constexpr const char* kPathKey = "path";
constexpr const char* kTitleKey = "title";

QSettings UserSettings() {
  return QSettings(QSettings::UserScope, QString::fromLatin1(kSettingsOwner),
                   QString::fromLatin1(kSettingsProgram));
}
}  // namespace

int CUserSettings::ZoomPercent() {
  const QSettings settings = UserSettings();
  bool ok = false;
  const int percent = settings.value(QString::fromLatin1(kZoomKey)).toInt(&ok);
  // A value that does not read as a number gives the default. A number is moved to the nearest
  // zoom level by ZoomLevelNear, so a hand-edited value still lands on the ladder.
  return ok ? qmq::ZoomLevelNear(percent) : qmq::kDefaultZoomPercent;
}

void CUserSettings::SetZoomPercent(int percent) {
  QSettings settings = UserSettings();
  settings.setValue(QString::fromLatin1(kZoomKey), percent);
}

std::vector<qmq::RecentManual> CUserSettings::RecentManuals() {
  QSettings settings = UserSettings();
  std::vector<qmq::RecentManual> list;
  const int count = settings.beginReadArray(QString::fromLatin1(kRecentKey));
  for (int i = 0; i < count; ++i) {
    settings.setArrayIndex(i);
    list.push_back({CGbString::ToPath(settings.value(QString::fromLatin1(kPathKey)).toString()),
                    CGbString::ToGb(settings.value(QString::fromLatin1(kTitleKey)).toString())});
  }
  settings.endArray();
  // A list edited by hand is put back in shape: no repeats, no empty paths, ten at most.
  return list.empty() ? list : qmq::WithOpenedManual(list, list.front());
}

void CUserSettings::SetRecentManuals(const std::vector<qmq::RecentManual>& list) {
  QSettings settings = UserSettings();
  // The whole group is removed first, so entries from a longer old list do not remain past the new
  // count.
  settings.remove(QString::fromLatin1(kRecentKey));
  settings.beginWriteArray(QString::fromLatin1(kRecentKey), static_cast<int>(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i) {
    settings.setArrayIndex(static_cast<int>(i));
    settings.setValue(QString::fromLatin1(kPathKey), CGbString::FromPath(list[i].path));
    settings.setValue(QString::fromLatin1(kTitleKey), CGbString(list[i].title));
  }
  settings.endArray();
}

void CUserSettings::RememberOpenedManual(const std::string& path, const qmq::OpenManual& manual) {
  if (!manual.Root()) return;
  // The stored list is read, the new entry is merged in and the whole list is written back.
  SetRecentManuals(
      qmq::WithOpenedManual(RecentManuals(), {path, std::string(manual.Root()->Title())}));
}
