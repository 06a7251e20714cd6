#include "foundation/two_parts.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace ombra {
namespace {

// Whether this thread is running a part: the helper always is, a caller
// while its call lasts.
thread_local bool t_in_part = false;

// A counter that one thread raises and another waits on. The waiter first
// watches it for a millisecond and only then sleeps: waking a sleeping
// thread can take tens of microseconds, as long as a pass over half an
// image, while the passes of a load, and the loads of a series of images,
// follow each other closely.
class Signal {
 public:
  unsigned Value() const { return value_.load(std::memory_order_acquire); }

  void Raise() {
    value_.fetch_add(1, std::memory_order_acq_rel);
    { const std::lock_guard<std::mutex> lock(mutex_); }  // a waiter is either asleep or sees the rise
    raised_.notify_one();
  }

  // Returns once the value differs from `seen`.
  void WaitPast(unsigned seen) {
    constexpr auto kWatch = std::chrono::milliseconds(1);
    const auto until = std::chrono::steady_clock::now() + kWatch;
    while (Value() == seen) {
      if (std::chrono::steady_clock::now() > until) {
        std::unique_lock<std::mutex> lock(mutex_);
        raised_.wait(lock, [&] { return Value() != seen; });
        return;
      }
      std::this_thread::yield();
    }
  }

 private:
  std::atomic<unsigned> value_{0};
  std::mutex mutex_;
  std::condition_variable raised_;
};

class Helper {
 public:
  Helper() : thread_([this] { Serve(); }) {}

  ~Helper() {
    work_ = nullptr;
    requested_.Raise();
    thread_.join();
  }

  void Run(const std::function<void(int)>& work) {
    const std::lock_guard<std::mutex> one_caller(callers_);
    work_ = &work;
    error_ = nullptr;
    const unsigned served = served_.Value();
    requested_.Raise();
    std::exception_ptr own_error;
    try {
      work(0);
    } catch (...) {
      own_error = std::current_exception();
    }
    served_.WaitPast(served);
    if (own_error) std::rethrow_exception(own_error);
    if (error_) std::rethrow_exception(error_);
  }

 private:
  void Serve() {
    t_in_part = true;
    for (unsigned seen = 0;; ++seen) {
      requested_.WaitPast(seen);
      if (work_ == nullptr) return;
      try {
        (*work_)(1);
      } catch (...) {
        error_ = std::current_exception();
      }
      served_.Raise();
    }
  }

  std::mutex callers_;
  // Written by the caller before it raises `requested_`, read by the helper after.
  const std::function<void(int)>* work_ = nullptr;
  // Written by the helper before it raises `served_`.
  std::exception_ptr error_;
  Signal requested_;
  Signal served_;
  std::thread thread_;  // last: starts once everything it reads exists
};

}  // namespace

void RunTwoParts(const std::function<void(int part)>& work) {
  static const bool two_cores = std::thread::hardware_concurrency() >= 2;
  // A part that splits its own work (a message box's event loop may start
  // another load) would wait for itself: it runs both parts in turn.
  if (!two_cores || t_in_part) {
    work(0);
    work(1);
    return;
  }
  static Helper helper;
  t_in_part = true;
  struct Leave {
    ~Leave() { t_in_part = false; }
  } leave;
  helper.Run(work);
}

}  // namespace ombra
