#pragma once
// Everything that keeps a manual's pages from reaching the network or another local service,
// in one place. A manual is someone else's folder and its pages run scripts in a full browser
// engine; the request filter (CLocalOnlyRequestInterceptor) sees only URL requests, so the
// ways out without one are closed here: by the engine's switches, by the page's settings and
// permissions, and, where Qt 6.4 has neither, by a script that removes the API from every
// frame before any script of the page runs.
#include <QByteArray>
#include <QString>

class QWebEnginePage;

class CPageLockdown {
 public:
  // The engine's command-line switches. They take effect only when set before the engine
  // starts: PrepareEngine adds them to QTWEBENGINE_CHROMIUM_FLAGS, keeping what is there.
  static QByteArray EngineSwitches();
  // Call before the application object is created.
  static void PrepareEngine();

  // Settings, permissions and the removal script for page.
  static void Apply(QWebEnginePage* page);
  // The script removing the APIs; it runs in the page's own world, in every frame.
  static QString RemovalScript();
};
