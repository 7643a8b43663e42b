#include "app/CUserSettings.h"

#include "view/PageZoom.h"

namespace {
constexpr const char* kSettingsOwner = "qmqManual";
constexpr const char* kSettingsProgram = "qmqManual";
constexpr const char* kZoomKey = "pageView/zoomPercent";
}  // namespace

int CUserSettings::ZoomPercent() {
  const QSettings settings(QSettings::UserScope, QString::fromLatin1(kSettingsOwner),
                           QString::fromLatin1(kSettingsProgram));
  bool ok = false;
  const int percent = settings.value(QString::fromLatin1(kZoomKey)).toInt(&ok);
  return ok ? qmq::ZoomLevelNear(percent) : qmq::kDefaultZoomPercent;
}

void CUserSettings::SetZoomPercent(int percent) {
  QSettings settings(QSettings::UserScope, QString::fromLatin1(kSettingsOwner),
                     QString::fromLatin1(kSettingsProgram));
  settings.setValue(QString::fromLatin1(kZoomKey), percent);
}
