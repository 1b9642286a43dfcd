// Whether a program run without a display asked for something only a display gives it: the
// mouse (it looked for the driver or called it), a key (it checked for one or waited), or a
// video mode (it set one). A program that only prints, as a usage text does, needed none, and
// the window host then has no reason to say that the display is missing.
#pragma once

#include "platform/pc/pc.h"

namespace pc {

class DisplayUse {
 public:
  // Watches pc's keyboard BIOS, DOS, mouse driver and video BIOS calls.
  explicit DisplayUse(Pc& pc);
  ~DisplayUse();
  DisplayUse(const DisplayUse&) = delete;
  DisplayUse& operator=(const DisplayUse&) = delete;

  bool needed() const;

 private:
  // Passes an interrupt on to its service, noting the calls that need the display.
  class Watch final : public InterruptService {
   public:
    using Asks = bool (*)(const Registers&);
    Watch(InterruptService& service, Asks asks, bool& needed)
        : service_(service), asks_(asks), needed_(needed) {}
    void serviceInterrupt(uint8_t number, Registers& registers) override;
    InterruptService& service() { return service_; }

   private:
    InterruptService& service_;
    Asks asks_;
    bool& needed_;
  };

  // Passes video BIOS calls on, noting a call that leaves another mode than the start's.
  class ModeWatch final : public InterruptService {
   public:
    ModeWatch(DisplayUse& use, InterruptService& service) : use_(use), service_(service) {}
    void serviceInterrupt(uint8_t number, Registers& registers) override;
    InterruptService& service() { return service_; }

   private:
    DisplayUse& use_;
    InterruptService& service_;
  };

  Pc& pc_;
  uint8_t startMode_;
  bool needed_ = false;
  Watch keyboard_, dos_, mouse_;
  ModeWatch video_;
};

}  // namespace pc
