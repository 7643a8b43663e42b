#include "view/CPageInputFilter.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWebEngineView>
#include <QWheelEvent>
#include <cstdlib>
#include <optional>

#include "view/PageInteraction.h"

namespace {

// The browser's own keys for leaving, reloading, saving or printing the page: they would show
// a page that the contents tree and the history do not know. Those with Alt or a function
// key are the main window's anyway.
bool IsBrowserCommandKey(const QKeyEvent* event) {
  static const QKeySequence::StandardKey kStandard[] = {
      QKeySequence::Back,   QKeySequence::Forward, QKeySequence::Refresh, QKeySequence::Save,
      QKeySequence::SaveAs, QKeySequence::Print,   QKeySequence::Open};
  for (const QKeySequence::StandardKey key : kStandard) {
    if (event->matches(key)) return true;
  }
  switch (event->key()) {
    case Qt::Key_Back:
    case Qt::Key_Forward:
    case Qt::Key_Refresh:
    case Qt::Key_Reload:
    case Qt::Key_Stop:
    case Qt::Key_HomePage:
    case Qt::Key_Backspace:
      return true;
    default:
      break;
  }
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (event->key() == Qt::Key_R && (mods & (Qt::ControlModifier | Qt::MetaModifier))) return true;
  if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
    return event->key() == Qt::Key_R || event->key() == Qt::Key_S || event->key() == Qt::Key_U ||
           event->key() == Qt::Key_P;
  }
  return false;
}

bool IsMainWindowKey(const QKeyEvent* event) {
  return (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F8) ||
         (event->modifiers() & Qt::AltModifier);
}

}  // namespace

CPageInputFilter::CPageInputFilter(QWebEngineView* view) : QObject(view), view_(view) {}

bool CPageInputFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->focusProxy() && watched != nullptr) {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:
        if (PageKey(static_cast<QKeyEvent*>(event))) return true;
        break;
      case QEvent::KeyRelease:
        // The presses of these keys never reached the browser.
        if (IsMainWindowKey(static_cast<QKeyEvent*>(event)) ||
            IsBrowserCommandKey(static_cast<QKeyEvent*>(event))) {
          return true;
        }
        break;
      case QEvent::Wheel:
        if (PageWheel(static_cast<QWheelEvent*>(event))) return true;
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::ContextMenu:
        if (PageMouse(event)) return true;
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

bool CPageInputFilter::PageKey(QKeyEvent* event) {
  const bool shortcutOverride = event->type() == QEvent::ShortcutOverride;
  if (IsMainWindowKey(event)) {
    // Not claimed here, so that the main window's shortcuts take the key; the main window
    // takes its keys before they reach the page, and the browser never sees them.
    if (shortcutOverride) event->ignore();
    return true;
  }
  if (IsBrowserCommandKey(event)) {
    if (shortcutOverride) {
      event->ignore();
    } else {
      event->accept();
    }
    return true;
  }
  // The browser copies; the guard follows.
  if (!shortcutOverride && event->matches(QKeySequence::Copy)) emit copyPressed();
  return false;
}

bool CPageInputFilter::PageWheel(QWheelEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  const QPoint angle = event->angleDelta();
  const int delta = angle.y() != 0 ? angle.y() : angle.x();
  const bool others = event->buttons() != Qt::NoButton ||
                      (mods & ~(Qt::ShiftModifier | Qt::ControlModifier)) != Qt::NoModifier;
  const std::optional<int> steps =
      qmq::SidewaysScrollSteps(delta, mods & Qt::ShiftModifier, mods & Qt::ControlModifier, others);
  if (!steps) {
    // Ctrl + wheel zooms, by whole notches; with other keys or buttons held it does nothing.
    // The browser never zooms by itself.
    if (!(mods & Qt::ControlModifier)) return false;
    event->accept();
    if (!others) emit zoomStepped(wheelZoom_.Turn(delta));
    return true;
  }
  event->accept();
  if (*steps == 0) return true;
  // Arrow-key steps, as the keyboard scrolls the page.
  const int key = *steps < 0 ? Qt::Key_Left : Qt::Key_Right;
  QWidget* proxy = view_->focusProxy();
  for (int i = 0; i < std::abs(*steps) && proxy != nullptr; ++i) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(proxy, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(proxy, &release);
  }
  return true;
}

bool CPageInputFilter::PageMouse(QEvent* event) {
  if (event->type() == QEvent::ContextMenu) {
    // The right press has shown the menu already; the menu key has not.
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    if (menuEvent->reason() != QContextMenuEvent::Mouse) emit menuRequested(menuEvent->globalPos());
    return true;
  }
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (event->type() == QEvent::MouseMove) {
    emit mouseMoved();
    return false;
  }
  // While Alt is held the buttons are the main window's, as the keys are: neither the page
  // nor the browser acts on them.
  if (mouse->modifiers() & Qt::AltModifier) return true;
  if (mouse->button() == Qt::RightButton) {
    // The browser sees no right button at all, so it never shows its own menu.
    if (event->type() != QEvent::MouseButtonRelease) {
      emit menuRequested(mouse->globalPosition().toPoint());
    }
    return true;
  }
  if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
    // Used up: the browser gets only the release that follows (no word is selected).
    emit doubleClicked();
    return true;
  }
  return false;
}
