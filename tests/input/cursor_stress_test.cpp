// The real mouse driver delivering a move at every safe point while the main line draws in
// XOR mode under the hide/show bracket: afterwards the cursor is balanced, stands where the
// pointer is, and hiding it leaves exactly the picture drawn without a cursor.
#include <gtest/gtest.h>

#include <vector>

#include "driver/arrow_cursor.h"
#include "graphics/drawing.h"
#include "driver/cursor.h"
#include "input/mouse.h"
#include "graphics/mode_fixture.h"
#include "platform/monitor/presenter.h"
#include "platform/pc/pc.h"

namespace {


struct Pc {
  explicit Pc(bool stress) : vga(machine, modes_test::Vga(256)), devices(machine, {true, stress}) {}
  pc::Machine machine;
  pc::Vga vga;
  pc::InputDevices devices;
};

std::vector<uint8_t> Indices(const pc::Vga& vga) {
  pc::Picture picture;
  pc::Present(vga, picture);
  return picture.indices;
}

void EnterMode() {
  ResetProgramGraphics();
  cursorState = {arrowCursor, 1, 0, 0, 0, 0};
  InitInput();
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  ASSERT_EQ(graphicsSystem.SetMode(640, 480, 16, 0), 0);
}

// Lines and texts in XOR across the whole screen, each bracketed as the program brackets its
// drawing. A cursor left on the screen under any of them would corrupt the picture.
void DrawSequence(pc::MouseDriver* mouse) {
  for (int16_t step = 0; step < 40; ++step) {
    if (mouse != nullptr) mouse->moveTo(15 * step + 7, 11 * step + 3);
    HideCursor();
    DrawHLine(0, int16_t(11 * step + 5), 639, int16_t(step % 15 + 1), Xor);
    DrawVLine(int16_t(15 * step + 9), 0, 479, 9, Xor);
    DrawLine(0, 0, int16_t(15 * step + 8), int16_t(11 * step + 4), 12, Xor);
    ShowCursor();
    DrawText(int16_t(15 * step), int16_t(11 * step), "Quorvane", 14, Xor);
  }
}

TEST(CursorUnderStress, BalancedAndNothingLeftBehind) {
  std::vector<uint8_t> reference;
  {
    Pc quiet(false);
    pc::ActiveMachine active(quiet.machine);
    EnterMode();
    DrawSequence(nullptr);  // the cursor stays hidden throughout
    reference = Indices(quiet.vga);
    ShutdownMouse();
  }

  Pc busy(true);
  pc::ActiveMachine active(busy.machine);
  EnterMode();
  ShowCursor();
  DrawSequence(&busy.devices.mouseDriver);
  for (int i = 0; i < 10000 && busy.devices.mouseDriver.pendingEvents() != 0; ++i) inb(0x3DA);
  ASSERT_EQ(busy.devices.mouseDriver.pendingEvents(), 0u);

  EXPECT_EQ(cursorState.hideCount, 0);
  // Moves that arrived while the cursor was hidden stay counted in the driver until the main
  // line reads them, as its event poll does.
  disableInterrupts();
  ReadMouseMotion();
  enableInterrupts();
  EXPECT_EQ(cursorState.x, busy.devices.mouseDriver.pointerX()) << "no motion lost";
  EXPECT_EQ(cursorState.y, busy.devices.mouseDriver.pointerY());
  std::vector<uint8_t> shown = Indices(busy.vga);
  EXPECT_NE(shown, reference) << "the cursor is on the screen";
  HideCursor();
  EXPECT_TRUE(Indices(busy.vga) == reference) << "hiding leaves exactly the drawn picture";
  ShutdownMouse();
  graphicsState.driver = DriverTable{};
}

}  // namespace
