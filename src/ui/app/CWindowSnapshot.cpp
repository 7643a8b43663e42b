#include "app/CWindowSnapshot.h"

#include <QPixmap>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <cstdio>

namespace {
// After the page reports itself loaded the web view still composes its first frame.
constexpr int kSettleMs = 700;
}  // namespace

CWindowSnapshot::CWindowSnapshot(QWidget* window, QWebEngineView* view, const QString& file,
                                 int ceilingMs, QObject* parent)
    : QObject(parent), window_(window), view_(view), file_(file) {
  ceiling_.setSingleShot(true);
  ceiling_.setInterval(ceilingMs);
  connect(&ceiling_, &QTimer::timeout, this, &CWindowSnapshot::Shoot);
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, [this] {
    // A load that started meanwhile is waited for as well.
    if (view_ && view_->page()->isLoading()) return;
    Shoot();
  });
}

CWindowSnapshot::~CWindowSnapshot() = default;

void CWindowSnapshot::Start() {
  if (view_) {
    connect(view_, &QWebEngineView::loadStarted, this, [this] { loadStarted_ = true; });
    connect(view_, &QWebEngineView::loadFinished, this, &CWindowSnapshot::OnLoadFinished);
  }
  ceiling_.start();
  // A zero timer runs once the event loop has nothing else to do.
  QTimer::singleShot(0, this, &CWindowSnapshot::CheckIdle);
}

void CWindowSnapshot::CheckIdle() {
  if (taken_) return;
  const bool loading = view_ && (loadStarted_ || view_->page()->isLoading());
  if (loading) return;  // OnLoadFinished takes over
  settle_.start();
}

void CWindowSnapshot::OnLoadFinished() {
  if (taken_ || view_->page()->isLoading()) return;
  settle_.start();
}

void CWindowSnapshot::Shoot() {
  if (taken_) return;
  taken_ = true;
  ceiling_.stop();
  settle_.stop();
  QPointer<QWidget> window(window_);
  if (!window) return;
  // QWidget::grab renders the web view's page too, both offscreen and on an X server.
  saved_ = window->grab().save(file_);
  if (!saved_) std::fprintf(stderr, "qmqManual: cannot write %s\n", qPrintable(file_));
  emit taken(saved_);
  if (window) window->close();
}
