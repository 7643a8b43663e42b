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
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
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

#include "common_guibench.h"

namespace {

struct Figures {
  double totalMs = 0;
  double longestPauseMs = 0;
};

// Clicks start and runs the event loop until finished is emitted by sender.
template <typename Sender, typename Signal>
Figures Time(QAbstractButton* start, Sender* sender, Signal finished) {
  QEventLoop loop;
  guibench::PauseProbe probe;
  Figures f;
  auto done = QObject::connect(sender, finished, [&] {
    f.totalMs = probe.ElapsedMs();
    probe.Stop();
    loop.quit();
  });
  probe.Start();
  start->click();
  probe.Watch();
  loop.exec();
  QObject::disconnect(done);
  f.longestPauseMs = probe.LongestMs();
  return f;
}

void Report(const char* where, int rows, const Figures& f) {
  std::printf("%s: %d rows listed in %.0f ms\n", where, rows, f.totalMs);
  std::printf("%s, longest event-loop pause: %.1f ms (target under 100 ms): %s\n", where,
              f.longestPauseMs, f.longestPauseMs < 100 ? "ok" : "TOO SLOW");
}

}  // namespace

int main(int argc, char** argv) {
  if (!guibench::ArgumentsGiven(argc, argv, 2, "MANUAL_FOLDER NEEDLE")) return 2;
  QApplication app(argc, argv);
  const std::unique_ptr<qmq::OpenManual> manual = LoadBenchManual(argv[1]);
  if (!manual) return 1;
  const QString needle = QString::fromLocal8Bit(argv[2]);

  CMyLeftView pane(*manual);
  CNavTabCtrl& tabs = guibench::ShowSearchPage(pane);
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
