#pragma once
// Results of a costly function of 0..count-1 that one thread takes in order, computed ahead of
// it by helper threads: the taking thread computes an index itself when no helper has claimed
// it yet and waits only for one a helper is working on. Each index is computed exactly once.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qmq {

class OrderedResults {
 public:
  // compute(index, worker) returns a value below 254; worker is 0 for the taking thread and
  // 1..helpers for the helpers, so that each can keep buffers of its own. Helpers start with
  // the first Get.
  using Compute = std::function<std::uint8_t(std::size_t index, int worker)>;
  OrderedResults(std::size_t count, Compute compute, int helpers);
  // Stops the helpers and waits for them (each finishes the index in hand).
  ~OrderedResults();
  OrderedResults(const OrderedResults&) = delete;
  OrderedResults& operator=(const OrderedResults&) = delete;

  std::size_t Count() const { return count_; }
  // The value for index (below Count()).
  std::uint8_t Get(std::size_t index);
  // Lets the helpers end after the index in hand; Get still works (computing inline).
  // Any thread.
  void CancelHelpers();
  // CancelHelpers, then waits for the helpers to end. The taking thread only.
  void FinishHelpers();

 private:
  void Help(int worker);

  std::size_t count_;
  Compute compute_;
  int helperCount_;
  std::unique_ptr<std::atomic<std::uint8_t>[]> state_;  // free, claimed, or done + value
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
  // Wakes the taking thread when a helper finishes an index. A mutex and a condition variable
  // rather than std::atomic::wait, whose fallback on systems without a futex (MinGW's
  // libstdc++ 12) can miss a notification and leave the taking thread waiting for ever.
  std::mutex doneLock_;
  std::condition_variable doneSignal_;
  std::vector<std::thread> helpers_;
};

// The number of threads worth using for page tests: the machine's hardware threads, at least 1.
int DefaultSearchThreads();

}  // namespace qmq
