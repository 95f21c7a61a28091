// Work split over a few threads: the parts of each step taken in turn by
// the threads, a step begun only when the last has ended.
#pragma once
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace model_detail {

// A few threads, also on a machine that reports one core or none.
inline size_t WorkThreads() { return std::min(std::max(std::thread::hardware_concurrency(), 2u), 8u); }

// Start of range `part` of `parts` consecutive ranges of [0, n).
inline size_t PartBegin(size_t n, size_t part, size_t parts) { return n * part / parts; }

// Runs step(s, part) for every part of steps 0 .. steps - 1 in turn, the
// parts of a step taken by `threads` threads (the calling thread one of
// them, the threads started once for all steps). After each step but the
// last, between(s) runs on one thread while the others wait; when it gives
// false, no further step runs. The first exception is rethrown when all
// have ended; threads that cannot be started leave their share to the
// others. True when every step ran.
template <typename Step, typename Between>
bool RunSteps(size_t steps, size_t parts, size_t threads, const Step& step, const Between& between) {
  std::mutex m;
  std::condition_variable turn;
  size_t running = 1;  // set before any thread passes the gate
  size_t arrived = 0;
  size_t round = 0;
  bool stop = false;
  std::exception_ptr error;
  std::atomic<size_t> next{0};
  auto work = [&] {
    { std::lock_guard<std::mutex> gate(m); }
    for (size_t s = 0; s < steps; ++s) {
      try {
        for (size_t part; (part = next.fetch_add(1)) < parts;) step(s, part);
      } catch (...) {
        std::lock_guard<std::mutex> lock(m);
        if (!error) error = std::current_exception();
      }
      std::unique_lock<std::mutex> lock(m);
      if (++arrived == running) {
        arrived = 0;
        next = 0;
        if (error || s + 1 == steps) {
          stop = true;
        } else {
          try {
            stop = !between(s);
          } catch (...) {
            error = std::current_exception();
            stop = true;
          }
        }
        ++round;
        turn.notify_all();
      } else {
        const size_t mine = round;
        turn.wait(lock, [&] { return round != mine; });
      }
      if (stop) return;
    }
  };
  std::vector<std::thread> started;
  {
    std::lock_guard<std::mutex> gate(m);
    try {
      started.reserve(threads);
      for (size_t t = 1; t < threads; ++t) started.emplace_back(work);
    } catch (const std::exception&) {
    }
    running = started.size() + 1;
  }
  work();
  for (std::thread& t : started) t.join();
  if (error) std::rethrow_exception(error);
  return round == steps;
}

}  // namespace model_detail
