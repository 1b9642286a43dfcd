// The mouse side of the input layer: the driver test, the interrupt-level handler and the own
// mouse position, kept in the cursor record and clamped to the screen.
#pragma once

#include <cstdint>

struct Registers;

// Tests for the mouse driver, resets it and installs MouseHandler. Once, at start-up.
void InitInput();
// Non-zero when a mouse driver was found.
int16_t MousePresent();
// Removes the handler from the driver.
void ShutdownMouse();

// Adds the driver's motion since the last read to the own position (one mickey a pixel across,
// two a pixel down), clamped to the screen; returns the buttons held (bit 0 left, bit 1 right).
// The caller keeps the other context out: the handler runs with interrupts off, the main line
// disables them around the call.
uint16_t ReadMouseMotion();

// Called by the mouse driver at interrupt level with its condition mask in ax: moves the cursor
// and queues button changes.
void MouseHandler(const Registers& registers);

int16_t CursorX();
int16_t CursorY();
// Moves the own position, the driver's and the cursor; held within the mouse limits.
void MoveMouseTo(int16_t x, int16_t y);
void SetMouseLimits(int16_t xMin, int16_t yMin, int16_t xMax, int16_t yMax);
