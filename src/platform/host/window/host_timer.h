// Asks a machine for its host's turn at a fixed period, from a thread of its own, so that a
// host pumps events and presents pictures between polls while machine calls look at no clock:
// the turn reaches the machine's attention word, which every call tests anyway. A host that
// sleeps while the program is idle stops the timer meanwhile, so an idle program wakes nothing.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include "platform/machine.h"

namespace pc {

class HostTimer {
 public:
  HostTimer(Machine& machine, std::chrono::milliseconds period)
      : thread_([&machine, period, this](std::stop_token stop) {
          std::unique_lock lock(mutex_);
          while (!stop.stop_requested()) {
            if (!running_) {
              wake_.wait(lock, stop, [this] { return running_; });
              continue;
            }
            if (!wake_.wait_for(lock, stop, period, [this] { return !running_; })) machine.requestHost();
          }
        }) {}
  // Stops and joins the thread.
  ~HostTimer() = default;
  HostTimer(const HostTimer&) = delete;
  HostTimer& operator=(const HostTimer&) = delete;

  // Starts or stops the turns (the timer starts running).
  void setRunning(bool running) {
    if (running == running_) return;  // only this thread writes it
    {
      std::lock_guard guard(mutex_);
      running_ = running;
    }
    wake_.notify_one();
  }

 private:
  std::mutex mutex_;
  std::condition_variable_any wake_;
  bool running_ = true;
  std::jthread thread_;  // last: it stops before the members it waits on go
};

}  // namespace pc
