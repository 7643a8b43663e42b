#include "search/CSearchSlices.h"

#include <chrono>
#include <utility>

CSearchSlices::CSearchSlices(QObject* parent) : QObject(parent) {
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &CSearchSlices::Slice);
}

CSearchSlices::~CSearchSlices() = default;

void CSearchSlices::Start(qmq::SearchRequest request, HitHandler hit) {
  run_ = std::make_unique<qmq::SearchRun>(std::move(request));
  hit_ = std::move(hit);
  timer_.start();
}

void CSearchSlices::Stop() {
  if (run_) run_->RequestStop();
}

void CSearchSlices::Slice() {
  if (!run_) {
    timer_.stop();
    return;
  }
  qmq::SearchCallbacks callbacks;
  callbacks.hit = hit_;
  if (run_->Advance(callbacks, std::chrono::steady_clock::now() + qmq::kWindowSearchSlice)) {
    timer_.stop();
    run_.reset();
    emit finished();
  }
}
