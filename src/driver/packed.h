// The 256-colour packed family: one byte per pixel, seen through the 64 KiB window at
// videoSegment, the bank of the window chosen by the chip's selectBank variant. The routines
// behind the driver table in the super-VGA modes, and the window walking they share. Colour and
// write mode come from graphicsState where a routine takes none; the CPU applies the write mode
// to each byte.
#pragma once

#include <cstdint>
#include <type_traits>

#include "driver/chip_ids.h"
#include "driver/driver_state.h"
#include "platform/machine.h"

struct CursorState;
struct SavedRegion;

// Where a pixel lies: bits 16-23 of y * bytesPerLine + x are the bank, bits 0-15 the offset.
struct PixelAddress {
  uint8_t bank;
  uint16_t offset;
  uint16_t segment;
};
inline PixelAddress pixelAddress(uint16_t x, uint16_t y) {
  const uint32_t linear = uint32_t(y) * driverState.bytesPerLine + x;
  return {uint8_t(linear >> 16), uint16_t(linear), driverState.videoSegment};
}

// The bank-select variants by BankVariant; entry BANK_NONE is null.
extern const BankSelect bankSelectVariants[BANK_SELECT_VARIANTS + 1];

// Selects the bank when the window shows another one. A bank select is a plain call: the run
// hands its state back around it and takes the new bank.
[[gnu::always_inline]] inline void selectBank(VideoRun& run, uint8_t bank) {
  run.plainly([bank] { driverState.selectBank(bank); });
}
[[gnu::always_inline]] inline void useBank(VideoRun& run, uint8_t bank) {
  if (bank != driverState.currentBank) selectBank(run, bank);
}

template <typename Change, typename Attention>
[[gnu::always_inline]] inline void useBank(pc::PackedPixels<Change, Attention>& pixels, uint8_t bank) {
  if (bank != driverState.currentBank) pixels.plainly([bank] { driverState.selectBank(bank); });
}

// The same outside a run, for a single pixel.
inline void useBank(uint8_t bank) {
  if (bank != driverState.currentBank) driverState.selectBank(bank);
}

// A position in the banked window that moves without recomputing the product.
struct WindowPosition {
  uint16_t offset;

  // One byte on; past the window's end the next bank comes in.
  [[gnu::always_inline]] void next(VideoRun& run) {
    if (++offset == 0) selectBank(run, uint8_t(driverState.currentBank + 1));
  }
  // Back `advanced` bytes (a borrow goes down a bank), then one row on (a carry goes up a bank):
  // the same x of the next row.
  [[gnu::always_inline]] void nextRow(VideoRun& run, uint16_t advanced) {
    uint8_t bank = driverState.currentBank;
    if (offset < advanced) --bank;
    offset = uint16_t(offset - advanced);
    uint16_t moved = uint16_t(offset + driverState.bytesPerLine);
    if (moved < offset) ++bank;
    offset = moved;
    useBank(run, bank);
  }
};

// The write mode as the operation a span applies to every byte, chosen once per call.
enum class PixelOp { Store, And, Or, Xor };
inline PixelOp pixelOpFor(int16_t writeMode) {
  switch (writeMode) {
    case 0: return PixelOp::Store;
    case 24: return PixelOp::Xor;
    case 16: return PixelOp::Or;
    default: return PixelOp::And;
  }
}

// The byte an AND, OR or XOR write makes of the byte old.
template <PixelOp op>
constexpr uint8_t combinedPixel(uint8_t old, uint8_t color) {
  if constexpr (op == PixelOp::And) return uint8_t(old & color);
  if constexpr (op == PixelOp::Or) return uint8_t(old | color);
  return uint8_t(old ^ color);
}

template <PixelOp op>
[[gnu::always_inline]] inline void applyPixel(VideoRun& run, uint16_t segment, uint16_t offset, uint8_t color) {
  if constexpr (op == PixelOp::Store) {
    run.writeByte(segment, offset, color);
  } else {
    run.modifyByte(segment, offset, [color](uint8_t old) { return combinedPixel<op>(old, color); });
  }
}

// The change an AND, OR or XOR write makes of each byte a line's pixels read.
template <PixelOp op>
struct PixelChange {
  uint8_t color;
  uint8_t operator()(uint8_t old) const { return combinedPixel<op>(old, color); }
  // An exclusive or undoes itself, so the pixels need not keep each byte they read.
  uint8_t undo(uint8_t written) const
    requires(op == PixelOp::Xor)
  {
    return uint8_t(written ^ color);
  }
};

// The pixels of a line in the operation op, on the segment they hold.
template <PixelOp op>
using PixelsFor = pc::PackedPixels<std::conditional_t<op == PixelOp::Store, void, PixelChange<op>>>;
template <PixelOp op>
[[gnu::always_inline]] inline PixelsFor<op> linePixels(VideoRun& run, uint16_t segment, uint8_t color) {
  if constexpr (op == PixelOp::Store) {
    return PixelsFor<op>(run, segment);
  } else {
    return PixelsFor<op>(run, segment, PixelChange<op>{color});
  }
}
template <PixelOp op>
[[gnu::always_inline]] inline void applyPixel(PixelsFor<op>& pixels, uint16_t offset, uint8_t color) {
  if constexpr (op == PixelOp::Store) {
    pixels.write(offset, color);
  } else {
    pixels.modify(offset);
  }
}

// The same through the plain calls.
template <PixelOp op>
inline void applyPixel(uint16_t segment, uint16_t offset, uint8_t color) {
  if constexpr (op == PixelOp::Store) {
    videoWriteByte(segment, offset, color);
  } else {
    videoWriteByte(segment, offset, combinedPixel<op>(videoReadByte(segment, offset), color));
  }
}

// Calls body.template operator()<op>() with the operation of the write mode.
template <typename Body>
[[gnu::always_inline]] inline void withPixelOp(int16_t writeMode, Body body) {
  switch (pixelOpFor(writeMode)) {
    case PixelOp::Store: body.template operator()<PixelOp::Store>(); break;
    case PixelOp::And: body.template operator()<PixelOp::And>(); break;
    case PixelOp::Or: body.template operator()<PixelOp::Or>(); break;
    case PixelOp::Xor: body.template operator()<PixelOp::Xor>(); break;
  }
}

// Pixels. readPixel hides the mouse cursor itself; putPixel relies on its caller.
void putPixel256(int16_t x, int16_t y, int16_t color);
int16_t readPixel256(int16_t x, int16_t y);

// Lines in the current colour and write mode; their callers hide the cursor.
void line256(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void hLine256(int16_t x1, int16_t y, int16_t x2);
void vLine256(int16_t x, int16_t y1, int16_t y2);
// Fills banks 0..lastBank with the colour (replace).
void clearScreen256(int16_t color);

// One character cell: the glyph in the current colour, the rest in textBackground; XOR mode
// combines, every other mode replaces.
void drawChar256(int16_t x, int16_t y, int16_t code);

// Block transfer: the ImageHeader256 block (12-byte header, then one byte per pixel).
uint32_t imageSize256(SavedRegion* region);
void getImage256(SavedRegion* region);
void putImage256(SavedRegion* region);
void putImageAt256(SavedRegion* region, int16_t x, int16_t y);
void copyRow256(int16_t sourceRow, int16_t destinationRow);

// The bitmap mouse cursor: AND then XOR with FEh, so the cursor's white is colour 254.
void cursorDraw256(CursorState* cursor);
void cursorRestore256();

void setDisplayStart256(int16_t x, int16_t y);

// The background under the last drawn cursor in the 256-colour modes.
extern SavedRegion CursorSaveRegion256;
