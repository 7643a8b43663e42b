// Times the search page of the navigation pane during full-text searches of a manual: the
// longest pause of the window's event loop while a search runs, the whole search as the
// window runs it, and how soon a search ends once the stop button's click is handled.
//
// The pauses are seen by a zero-interval timer that fires between the search's slices, as
// the window's input and paint events are handled between them: the longest gap between two
// of its firings is the longest time the window waited.
//
// usage: search_pause_guibench MANUAL_FOLDER NEEDLE [RUNS]
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "GuiBenchManual.h"
#include "nav/CMyLeftView.h"
#include "nav/CNavTabCtrl.h"
#include "nav/NavLayout.h"
#include "search/CSearchPage.h"
#include "search/SearchEngine.h"

#include "common_guibench.h"

namespace {

struct Figures {
  double totalMs = 0;
  double longestPauseMs = 0;
  double stopMs = -1;  // from the stop button's click to the search's end
  int rows = 0;
};

// One full-text search of needle; with stopAfterMs >= 0 the stop button is clicked that long
// after the start.
Figures RunOnce(CNavTabCtrl& tabs, const QString& needle, int stopAfterMs) {
  Figures f;
  tabs.InputBox()->setEditText(needle);
  tabs.FullTextRadio()->setChecked(true);
  QEventLoop loop;
  QElapsedTimer stopClock;
  guibench::PauseProbe probe([&](qint64 elapsedNs) {
    if (stopAfterMs >= 0 && !stopClock.isValid() && elapsedNs >= stopAfterMs * 1000000LL) {
      stopClock.start();
      tabs.ActionButton()->click();
    }
  });
  auto finished = QObject::connect(tabs.SearchPage(), &CSearchPage::searchFinished, [&] {
    f.totalMs = probe.ElapsedMs();
    if (stopClock.isValid()) f.stopMs = stopClock.nsecsElapsed() / 1e6;
    probe.Stop();
    loop.quit();
  });
  probe.Start();
  tabs.ActionButton()->click();
  probe.Watch();
  loop.exec();
  QObject::disconnect(finished);
  f.longestPauseMs = probe.LongestMs();
  f.rows = static_cast<int>(tabs.SearchPage()->Results().size());
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (!guibench::ArgumentsGiven(argc, argv, 2, "MANUAL_FOLDER NEEDLE [RUNS]")) return 2;
  QApplication app(argc, argv);
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;

  const std::unique_ptr<qmq::OpenManual> manual = LoadBenchManual(argv[1]);
  if (!manual) return 1;
  CMyLeftView pane(*manual);
  CNavTabCtrl& tabs = guibench::ShowSearchPage(pane);
  const QString needle = QString::fromLocal8Bit(argv[2]);

  double total = 1e300, pause = 0, stop = 0, stopPause = 0;
  int rows = 0;
  for (int i = 0; i < runs; ++i) {
    const Figures full = RunOnce(tabs, needle, -1);
    total = std::min(total, full.totalMs);
    pause = std::max(pause, full.longestPauseMs);
    rows = full.rows;
    // Stopped half-way through.
    const Figures stopped = RunOnce(tabs, needle, static_cast<int>(full.totalMs / 2));
    stop = std::max(stop, stopped.stopMs);
    stopPause = std::max(stopPause, stopped.longestPauseMs);
  }
  std::printf("window search --full %s: %d rows in %.0f ms (best of %d)\n", argv[2], rows, total,
              runs);
  const double longest = std::max(pause, stopPause);
  std::printf("longest event-loop pause: %.1f ms (target under 100 ms): %s\n", longest,
              longest < 100 ? "ok" : "TOO SLOW");
  // A click waits at most one pause before it is handled.
  std::printf("stop: search ended %.1f ms after the click was handled\n", stop);
  std::printf("stop after the click, at most: %.1f ms (target under 100 ms): %s\n", stop + longest,
              stop + longest < 100 ? "ok" : "TOO SLOW");
  return 0;
}
