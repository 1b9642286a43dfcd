/*
 * Rebuilds all the decoded data path fields from the registers in one pass, so that reads and
 * writes of video memory need not decode them.
 */
#include "platform/vga/graphics_controller.h"

namespace pc {

void GraphicsController::update() {
  const GraphicsController& r = *this;
  writeMode_ = uint8_t(writeMode());
  rotate_ = r[DATA_ROTATE] & 7;
  function_ = r[DATA_ROTATE] >> 3 & 3;
  compare_ = readModeCompare();
  bitMask_ = Broadcast(r[BIT_MASK]);
  setReset_ = Expand(r[SET_RESET]);
  enableSetReset_ = Expand(r[ENABLE_SET_RESET]);
  // Needs both expansions above; combine() ORs it in for write mode 0.
  setResetEnabled_ = setReset_ & enableSetReset_;
  colorCompare_ = Expand(r[COLOR_COMPARE]);
  colorDontCare_ = Expand(r[COLOR_DONT_CARE]);
}

}  // namespace pc
