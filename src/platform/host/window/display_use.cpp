/*
 * Puts forwarding handlers in front of four interrupt services, which set one shared flag when a
 * call shows need of a display. Each handler still calls the service it replaced. The constructor
 * attaches them, the destructor puts the old services back, and needed() combines the flag with
 * the current mode.
 */
#include "platform/host/window/display_use.h"

namespace pc {

namespace {

constexpr uint8_t VIDEO_BIOS = 0x10;
constexpr uint8_t KEYBOARD_BIOS = 0x16;
constexpr uint8_t DOS = 0x21;
constexpr uint8_t MOUSE_DRIVER = 0x33;

// Read key and key waiting, standard and enhanced; the shift flags need no key.
bool AsksForKey(const Registers& r) {
  return r.ah == 0x00 || r.ah == 0x01 || r.ah == 0x10 || r.ah == 0x11;
}
// Get interrupt vector 33h: how a program looks for the mouse driver.
bool LooksForMouse(const Registers& r) { return r.ah == 0x35 && r.al == MOUSE_DRIVER; }
bool Always(const Registers&) { return true; }

}  // namespace

void DisplayUse::Watch::serviceInterrupt(uint8_t number, Registers& registers) {
  // Tested first, because the service may overwrite AH and AL with its results.
  if (asks_(registers)) needed_ = true;
  service_.serviceInterrupt(number, registers);
}

void DisplayUse::ModeWatch::serviceInterrupt(uint8_t number, Registers& registers) {
  service_.serviceInterrupt(number, registers);
  // Compared after the service has run; a later return to the start mode leaves the flag set.
  if (use_.pc_.videoMode() != use_.startMode_) use_.needed_ = true;
}

DisplayUse::DisplayUse(Pc& pc)
    : pc_(pc),
      startMode_(pc.videoMode()),
      keyboard_(pc.keyboard(), AsksForKey, needed_),
      dos_(pc.dos(), LooksForMouse, needed_),
      mouse_(pc.mouseDriver(), Always, needed_),
      video_(*this, *pc.machine().service(VIDEO_BIOS)) {
  Machine& machine = pc_.machine();
  machine.attachInterrupt(KEYBOARD_BIOS, keyboard_);
  machine.attachInterrupt(DOS, dos_);
  machine.attachInterrupt(MOUSE_DRIVER, mouse_);
  machine.attachInterrupt(VIDEO_BIOS, video_);
}

DisplayUse::~DisplayUse() {
  // The watchers die with this object, so the machine must stop calling them first.
  Machine& machine = pc_.machine();
  machine.attachInterrupt(VIDEO_BIOS, video_.service());
  machine.attachInterrupt(KEYBOARD_BIOS, keyboard_.service());
  machine.attachInterrupt(DOS, dos_.service());
  machine.attachInterrupt(MOUSE_DRIVER, mouse_.service());
}

// The comparison also catches a mode changed without interrupt 10h.
bool DisplayUse::needed() const { return needed_ || pc_.videoMode() != startMode_; }

}  // namespace pc
