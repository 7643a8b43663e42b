// Times a title search with a great many hits as the window runs it, in the search page of
// the navigation pane and in the search dialog: the longest pause of the window's event loop
// while the hits are listed, and the whole search.
//
// The pauses are seen by a zero-interval timer that fires between the search's slices, as
// the window's input and paint events are handled between them: the longest gap between two
// of its firings is the longest time the window waited.
//
// usage: search_results_guibench MANUAL_FOLDER NEEDLE
// Runs offscreen unless QT_QPA_PLATFORM says otherwise. A manual of bench/make_search_manual.sh
// with 1000 containers of 100 pages has 100,000 titles holding "Section".
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "model/OpenManual.h"
#include "nav/CMyLeftView.h"
#include "nav/CNavTabCtrl.h"
#include "nav/NavLayout.h"
#include "search/CSearchDialog.h"
#include "search/CSearchPage.h"

namespace {

struct Figures {
  double totalMs = 0;
  double longestPauseMs = 0;
};

// Clicks start and runs the event loop until finished is emitted by sender.
template <typename Sender, typename Signal>
Figures Time(QAbstractButton* start, Sender* sender, Signal finished) {
  Figures f;
  QEventLoop loop;
  QElapsedTimer clock;
  qint64 lastTick = 0;
  QTimer probe;
  probe.setInterval(0);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    f.longestPauseMs = std::max(f.longestPauseMs, (now - lastTick) / 1e6);
    lastTick = now;
  });
  auto done = QObject::connect(sender, finished, [&] {
    const qint64 now = clock.nsecsElapsed();
    f.longestPauseMs = std::max(f.longestPauseMs, (now - lastTick) / 1e6);
    f.totalMs = now / 1e6;
    probe.stop();
    loop.quit();
  });
  clock.start();
  start->click();
  lastTick = clock.nsecsElapsed();
  probe.start();
  loop.exec();
  QObject::disconnect(done);
  return f;
}

void Report(const char* where, int rows, const Figures& f) {
  std::printf("%s: %d rows in %.0f ms, longest event-loop pause %.1f ms (target under 100): %s\n",
              where, rows, f.totalMs, f.longestPauseMs, f.longestPauseMs < 100 ? "ok" : "TOO LONG");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s MANUAL_FOLDER NEEDLE\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::unique_ptr<qmq::OpenManual> manual = qmq::OpenManual::Read(argv[1]);
  if (!manual) return 1;
  manual->LoadCatalogue();
  if (!manual->Root()) {
    std::fprintf(stderr, "cannot load the manual in %s\n", argv[1]);
    return 1;
  }
  manual->SetLayoutScale(1.0);
  const QString needle = QString::fromLocal8Bit(argv[2]);

  CMyLeftView pane(*manual);
  pane.resize(300, 600);
  pane.CreateNavigationTabs();
  pane.show();
  CNavTabCtrl& tabs = *pane.NavTabs();
  tabs.SwitchToTab(qmq::kTabSearch);
  tabs.InputBox()->setEditText(needle);
  tabs.TitleRadio()->setChecked(true);
  const Figures panel = Time(tabs.ActionButton(), tabs.SearchPage(), &CSearchPage::searchFinished);
  Report("search page", tabs.ResultList()->rowCount(), panel);

  CSearchDialog dialog(*manual);
  dialog.Open();
  dialog.InputCombo()->setEditText(needle);
  const Figures lines = Time(dialog.SearchButton(), &dialog, &CSearchDialog::searchFinished);
  Report("search dialog", dialog.ResultList()->count(), lines);
  return 0;
}
