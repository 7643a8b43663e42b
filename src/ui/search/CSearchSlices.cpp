/*
 * Runs a search or a search within rows from a zero-interval timer. Start or StartRefine builds
 * the run, stores in advance_ a closure that advances it up to a deadline, and starts the timer.
 * Each timeout calls Slice, which emits sliceEnded after every slice; once the run reports done,
 * Slice stops the timer, clears advance_ and emits finished. Stop only asks the run to stop, so
 * finished still comes from Slice.
 */
#include "search/CSearchSlices.h"

#include <utility>

CSearchSlices::CSearchSlices(QObject* parent) : QObject(parent) {
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &CSearchSlices::Slice);
}

CSearchSlices::~CSearchSlices() = default;

void CSearchSlices::Start(qmq::SearchRequest request, HitHandler hit) {
  run_ = std::make_unique<qmq::SearchRun>(std::move(request));
  qmq::SearchCallbacks callbacks;
  callbacks.hit = std::move(hit);
  advance_ = [this, callbacks](std::chrono::steady_clock::time_point deadline) {
    return run_->Advance(callbacks, deadline);
  };
  timer_.start();
}

void CSearchSlices::StartRefine(std::vector<qmq::PanelResult> rows, qmq::SearchRequest request,
                                DropHandler drop) {
  refine_ = std::make_unique<qmq::RefineRun>(std::move(rows), std::move(request));
  qmq::RefineCallbacks callbacks;
  callbacks.drop = std::move(drop);
  advance_ = [this, callbacks](std::chrono::steady_clock::time_point deadline) {
    return refine_->Advance(callbacks, deadline);
  };
  timer_.start();
}

std::vector<qmq::PanelResult> CSearchSlices::TakeRefinedRows() {
  std::vector<qmq::PanelResult> rows;
  if (refine_) rows = refine_->TakeRows();
  refine_.reset();
  return rows;
}

void CSearchSlices::Stop() {
  if (run_) run_->RequestStop();
  if (refine_) refine_->RequestStop();
}

void CSearchSlices::Slice() {
  if (!advance_) {
    timer_.stop();
    return;
  }
  const bool done = advance_(std::chrono::steady_clock::now() + qmq::kWindowSearchSlice);
  emit sliceEnded();
  if (done) {
    timer_.stop();
    advance_ = nullptr;
    // refine_ is not reset here, so TakeRefinedRows can still collect the kept rows after
    // finished.
    run_.reset();
    emit finished();
  }
}
