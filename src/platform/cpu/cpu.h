// The CPU's part in hardware interrupts: the interrupt flag (cli/sti), the attention word and
// delivery of pending interrupts at safe points.
//
// The attention word holds one bit per interrupt line and the host's bits. A device raises its
// line while it has an interrupt pending and lowers it when its queue empties; the host's timer
// sets HOST_DUE when the host has work to do between polls. Every machine call tests the word
// with one load: while it is zero nothing else happens. A source is never re-entered: while its
// service runs, further safe points deliver nothing, as the interrupt controller holds the line
// until the handler returns.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <vector>

namespace pc {

class InterruptSource {
 public:
  // Delivers one pending interrupt (runs the handler chain to its end).
  virtual void serviceInterrupt() = 0;

 protected:
  ~InterruptSource() = default;
};

class Cpu {
 public:
  // The host has work to do at the next machine call (set from any thread).
  static constexpr uint32_t HOST_DUE = 1u << 31;
  // The host runs at every machine call (a hook that watches each call).
  static constexpr uint32_t HOST_EVERY_CALL = 1u << 30;
  // Every machine call counts its operations for the pace (or a recording) on the slow path.
  static constexpr uint32_t COUNT_OPERATIONS = 1u << 29;
  static constexpr uint32_t LINES = COUNT_OPERATIONS - 1;

  bool interruptFlag() const { return interruptFlag_; }
  void setInterruptFlag(bool enabled) { interruptFlag_ = enabled; }
  bool servicing() const { return servicing_; }

  uint32_t attention() const { return attention_.load(std::memory_order_relaxed); }
  // The word itself, for a loop that holds on to where it is.
  const std::atomic<uint32_t>& attentionWord() const { return attention_; }

  // Attaches a source; returns its line, which the source raises and lowers. Lines are
  // delivered in the order the sources were attached.
  unsigned attachSource(InterruptSource& source) {
    sources_.push_back(&source);
    return unsigned(sources_.size() - 1);
  }
  void raise(unsigned line) { attention_.fetch_or(1u << line, std::memory_order_relaxed); }
  void lower(unsigned line) { attention_.fetch_and(~(1u << line), std::memory_order_relaxed); }
  void setLine(unsigned line, bool pending) { pending ? raise(line) : lower(line); }

  void requestHost() { attention_.fetch_or(HOST_DUE, std::memory_order_relaxed); }
  void setHostEveryCall(bool every) {
    every ? attention_.fetch_or(HOST_EVERY_CALL, std::memory_order_relaxed)
          : attention_.fetch_and(~HOST_EVERY_CALL, std::memory_order_relaxed);
  }
  void setCountOperations(bool count) {
    count ? attention_.fetch_or(COUNT_OPERATIONS, std::memory_order_relaxed)
          : attention_.fetch_and(~COUNT_OPERATIONS, std::memory_order_relaxed);
  }
  // True (and HOST_DUE cleared) when the host is to run now.
  bool takeHostTurn() {
    const uint32_t word = attention();
    if (word & HOST_EVERY_CALL) return true;
    if (!(word & HOST_DUE)) return false;
    attention_.fetch_and(~HOST_DUE, std::memory_order_relaxed);
    return true;
  }

  // At a safe point: with the flag set and no service running, delivers one pending interrupt
  // of each raised line. The flag is cleared while the service runs, as on interrupt entry,
  // and restored afterwards.
  void deliverPending() {
    if (!interruptFlag_ || servicing_) return;
    for (unsigned line = 0; line < sources_.size(); ++line) {
      if (!(attention() & 1u << line)) continue;
      servicing_ = true;
      interruptFlag_ = false;
      sources_[line]->serviceInterrupt();
      interruptFlag_ = true;
      servicing_ = false;
    }
  }

 private:
  std::atomic<uint32_t> attention_{0};
  bool interruptFlag_ = true;
  bool servicing_ = false;
  std::vector<InterruptSource*> sources_;
};

// A source's line on its CPU, for the source to raise while it has an interrupt pending and to
// lower when it has none left. Unattached it does nothing.
class InterruptLine {
 public:
  void attach(Cpu& cpu, InterruptSource& source) {
    cpu_ = &cpu;
    line_ = cpu.attachSource(source);
  }
  void set(bool pending) {
    if (cpu_) cpu_->setLine(line_, pending);
  }

 private:
  Cpu* cpu_ = nullptr;
  unsigned line_ = 0;
};

}  // namespace pc
