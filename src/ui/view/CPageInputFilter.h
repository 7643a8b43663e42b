#pragma once
// What the user's keys, wheel and mouse do inside the page, before the browser sees them.
// The page's input arrives at the browser's focus proxy, a child of the view; this filter
// watches the view's children and acts on the proxy's input only:
//   - F1 to F8 and Alt keys are the main window's, and the browser's own keys for leaving,
//     reloading, saving or printing the page never reach it; with Alt held the mouse buttons
//     do nothing in the page;
//   - Shift + wheel scrolls sideways by arrow steps, Ctrl + wheel zooms by whole notches;
//   - the right button and the menu key ask for the view's page menu, the browser never sees
//     the right button;
//   - a left double click is the view's (a picture link, or the navigation pane).
#include <QObject>
#include <QPoint>

#include "view/PageZoom.h"

class QEvent;
class QKeyEvent;
class QWebEngineView;
class QWheelEvent;

class CPageInputFilter : public QObject {
  Q_OBJECT
 public:
  // view: the page's view, which owns the filter and installs it on its children.
  explicit CPageInputFilter(QWebEngineView* view);

  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // The browser copies the selection; a guard on the clipboard should follow.
  void copyPressed();
  // Ctrl + wheel: zoom this many levels (0 while a notch is not complete).
  void zoomStepped(int steps);
  // The page menu, at this screen position.
  void menuRequested(const QPoint& globalPos);
  // A left double click in the page, which the browser does not see.
  void doubleClicked();
  // The mouse moved in the page.
  void mouseMoved();

 private:
  bool PageKey(QKeyEvent* event);
  bool PageMouse(QEvent* event);
  bool PageWheel(QWheelEvent* event);

  QWebEngineView* view_;
  qmq::WheelZoomNotches wheelZoom_;
};
