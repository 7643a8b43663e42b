/*
 * Lets one taking thread read the results of compute in index order while helper threads compute
 * ahead of it. Each index has an atomic state that moves from free to claimed to done plus value.
 * Whoever wins the compare-exchange away from free computes that index. The first Get starts the
 * helpers, which take indices from the shared counter next_. The taking thread waits on the
 * condition variable only for an index that a helper holds.
 */
#include "search/OrderedResults.h"

#include <utility>

namespace qmq {

namespace {
constexpr std::uint8_t kFree = 0;
constexpr std::uint8_t kClaimed = 1;
// A finished index stores kDone + value in one byte, so a value must stay below 254.
constexpr std::uint8_t kDone = 2;  // kDone + value
}  // namespace

int DefaultSearchThreads() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

OrderedResults::OrderedResults(std::size_t count, Compute compute, int helpers)
    : count_(count),
      compute_(std::move(compute)),
      helperCount_(helpers > 0 ? helpers : 0),
      state_(new std::atomic<std::uint8_t>[count > 0 ? count : 1]) {
  for (std::size_t i = 0; i < count_; ++i) state_[i].store(kFree, std::memory_order_relaxed);
}

OrderedResults::~OrderedResults() { FinishHelpers(); }

void OrderedResults::CancelHelpers() { stop_.store(true, std::memory_order_relaxed); }

void OrderedResults::FinishHelpers() {
  CancelHelpers();
  for (std::thread& t : helpers_) t.join();
  helpers_.clear();
  helperCount_ = 0;
}

void OrderedResults::Help(int worker) {
  while (!stop_.load(std::memory_order_relaxed)) {
    const std::size_t i = next_.fetch_add(1, std::memory_order_relaxed);
    if (i >= count_) return;
    std::uint8_t expected = kFree;
    // next_ can hand out an index that the taking thread has already claimed; the compare-exchange
    // decides who computes it.
    if (!state_[i].compare_exchange_strong(expected, kClaimed, std::memory_order_acquire)) {
      continue;  // the taking thread got there first
    }
    const std::uint8_t value = compute_(i, worker);
    {
      // Stored under the lock, so a taking thread that found the index claimed is either
      // already waiting for the signal or sees the value when it checks again.
      std::lock_guard<std::mutex> guard(doneLock_);
      state_[i].store(static_cast<std::uint8_t>(kDone + value), std::memory_order_release);
    }
    doneSignal_.notify_all();
  }
}

std::uint8_t OrderedResults::Get(std::size_t index) {
  if (helpers_.empty() && helperCount_ > 0 && !stop_.load(std::memory_order_relaxed)) {
    // The helpers start behind the taking thread's first index.
    next_.store(index + 1, std::memory_order_relaxed);
    for (int w = 1; w <= helperCount_; ++w) helpers_.emplace_back(&OrderedResults::Help, this, w);
  }
  std::atomic<std::uint8_t>& state = state_[index];
  std::uint8_t v = state.load(std::memory_order_acquire);
  if (v == kFree) {
    std::uint8_t expected = kFree;
    if (state.compare_exchange_strong(expected, kClaimed, std::memory_order_acquire)) {
      const std::uint8_t value = compute_(index, 0);
      state.store(static_cast<std::uint8_t>(kDone + value), std::memory_order_relaxed);
      return value;
    }
    v = expected;
  }
  if (v == kClaimed) {
    std::unique_lock<std::mutex> guard(doneLock_);
    doneSignal_.wait(guard, [&] {
      v = state.load(std::memory_order_acquire);
      return v != kClaimed;
    });
  }
  // Subtracting kDone recovers the computed value, whoever computed it.
  return static_cast<std::uint8_t>(v - kDone);
}

}  // namespace qmq
