// The CPU's part in hardware interrupts: the interrupt flag (cli/sti) and delivery of pending
// interrupts at safe points. A source is never re-entered: while its service runs, further
// safe points deliver nothing, as the interrupt controller holds the line until the handler
// returns.
#pragma once

#include <vector>

namespace pc {

class InterruptSource {
 public:
  virtual bool interruptPending() const = 0;
  // Delivers one pending interrupt (runs the handler chain to its end).
  virtual void serviceInterrupt() = 0;

 protected:
  ~InterruptSource() = default;
};

class Cpu {
 public:
  bool interruptFlag() const { return interruptFlag_; }
  void setInterruptFlag(bool enabled) { interruptFlag_ = enabled; }
  bool servicing() const { return servicing_; }

  void attachSource(InterruptSource& source) { sources_.push_back(&source); }

  // At a safe point: with the flag set and no service running, delivers one pending interrupt
  // of each source. The flag is cleared while the service runs, as on interrupt entry, and
  // restored afterwards.
  void deliverPending() {
    if (!interruptFlag_ || servicing_) return;
    for (InterruptSource* source : sources_) {
      if (!source->interruptPending()) continue;
      servicing_ = true;
      interruptFlag_ = false;
      source->serviceInterrupt();
      interruptFlag_ = true;
      servicing_ = false;
    }
  }

 private:
  bool interruptFlag_ = true;
  bool servicing_ = false;
  std::vector<InterruptSource*> sources_;
};

}  // namespace pc
