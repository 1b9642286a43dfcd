// Asks a machine for its host's turn at a fixed period, from a thread of its own, so that a
// host pumps events and presents pictures between polls while machine calls look at no clock:
// the turn reaches the machine's attention word, which every call tests anyway.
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
          while (!wake_.wait_for(lock, stop, period, [] { return false; }) && !stop.stop_requested())
            machine.requestHost();
        }) {}
  // Stops and joins the thread.
  ~HostTimer() = default;
  HostTimer(const HostTimer&) = delete;
  HostTimer& operator=(const HostTimer&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;  // last: it stops before the members it waits on go
};

}  // namespace pc
