#pragma once
// What the search benchmarks share: their arguments, the search page, and the probe that finds the
// longest time the window's event loop waited while a search ran.
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "nav/CMyLeftView.h"
#include "nav/CNavTabCtrl.h"
#include "nav/NavLayout.h"

#include "GuiBenchManual.h"

namespace guibench {

// Whether the program was given at least count arguments, else says its usage on stderr; the
// widgets then run offscreen unless QT_QPA_PLATFORM says otherwise.
inline bool ArgumentsGiven(int argc, char** argv, int count, const char* usage) {
  if (argc < count + 1) {
    std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
    return false;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return true;
}

// Shows pane, at a usual size, with its search page current; returns its tab control.
inline CNavTabCtrl& ShowSearchPage(CMyLeftView& pane) {
  pane.resize(300, 600);
  pane.CreateNavigationTabs();
  pane.show();
  CNavTabCtrl& tabs = *pane.NavTabs();
  tabs.SwitchToTab(qmq::kTabSearch);
  return tabs;
}

// A zero-interval timer beside a search: the window's input and paint events are handled
// between the search's slices, where it fires, so the longest gap between two firings is the
// longest time the window waited. tick runs at each firing with the time since Start.
class PauseProbe {
 public:
  explicit PauseProbe(std::function<void(qint64 elapsedNs)> tick = {}) : tick_(std::move(tick)) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      Mark();
      if (tick_) tick_(clock_.nsecsElapsed());
    });
  }
  // Starts the clock; the search is started next, then Watch.
  void Start() {
    clock_.start();
    longestNs_ = 0;
  }
  // Starts the timer once the search's start has returned: the gaps count from here.
  void Watch() {
    last_ = clock_.nsecsElapsed();
    timer_.start();
  }
  void Stop() { timer_.stop(); }
  double ElapsedMs() const { return clock_.nsecsElapsed() / 1e6; }
  double LongestMs() const { return longestNs_ / 1e6; }

 private:
  void Mark() {
    const qint64 now = clock_.nsecsElapsed();
    longestNs_ = std::max(longestNs_, now - last_);
    last_ = now;
  }

  std::function<void(qint64)> tick_;
  QElapsedTimer clock_;
  QTimer timer_;
  qint64 last_ = 0;
  qint64 longestNs_ = 0;
};

}  // namespace guibench
