#pragma once
// A search run on the window's own thread in slices from a zero timer: each slice walks on
// for a few milliseconds (kWindowSearchSlice), and the window's events, the stop button among
// them, are handled between slices; hits are handed on as they are found.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "search/SearchEngine.h"

class CSearchSlices : public QObject {
  Q_OBJECT

 public:
  using HitHandler = std::function<void(const qmq::SearchHit& hit)>;

  explicit CSearchSlices(QObject* parent);
  ~CSearchSlices() override;

  // Starts a search; hit is called for each hit in walk order, finished follows its end.
  void Start(qmq::SearchRequest request, HitHandler hit);
  // The walk finishes the item in hand and starts no other; finished follows.
  void Stop();
  bool Running() const { return run_ != nullptr; }

 signals:
  void finished();

 private:
  void Slice();

  std::unique_ptr<qmq::SearchRun> run_;
  HitHandler hit_;
  QTimer timer_;
};
