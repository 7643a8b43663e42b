#pragma once
// A search run on the window's own thread in slices from a zero timer: each slice walks on
// for a few milliseconds (kWindowSearchSlice), and the window's events, the stop button among
// them, are handled between slices; hits are handed on as they are found. A search within the
// panel's results runs the same way, handing on the rows it drops.
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "search/SearchEngine.h"

class CSearchSlices : public QObject {
  Q_OBJECT

 public:
  using HitHandler = std::function<void(const qmq::SearchHit& hit)>;
  using DropHandler = std::function<void(std::size_t row)>;

  // How many hits a front end lists together at most: listing takes far longer than finding
  // a title hit, and a slice can find tens of thousands.
  static constexpr int kListBatch = 2000;

  explicit CSearchSlices(QObject* parent);
  ~CSearchSlices() override;

  // Starts a search; hit is called for each hit in walk order, finished follows its end.
  void Start(qmq::SearchRequest request, HitHandler hit);
  // Starts a search within rows; drop is called for each row not kept, by its index in the
  // list at that moment; finished follows its end, then TakeRefinedRows has the rows.
  void StartRefine(std::vector<qmq::PanelResult> rows, qmq::SearchRequest request,
                   DropHandler drop);
  std::vector<qmq::PanelResult> TakeRefinedRows();
  // The walk finishes the item in hand and starts no other; finished follows.
  void Stop();
  bool Running() const { return static_cast<bool>(advance_); }

 signals:
  // A slice has ended: hits handed on in it can be shown together. finished follows the last.
  void sliceEnded();
  void finished();

 private:
  void Slice();

  std::unique_ptr<qmq::SearchRun> run_;
  std::unique_ptr<qmq::RefineRun> refine_;
  // One slice of the run in hand: true when it is done.
  std::function<bool(std::chrono::steady_clock::time_point deadline)> advance_;
  QTimer timer_;
};
