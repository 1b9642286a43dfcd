// The bitmap mouse cursor in the planar modes. A 16-pixel cursor row covers at most three
// screen bytes; the graphics controller rotates each mask byte into place, so the CPU shifts
// nothing: with the rotation s = x0 & 7, the high mask byte lands in the first byte under
// LeftEdgeMask[s] and in the second under its complement, the low byte likewise one byte on.
#include "driver/adapter_io.h"
#include "driver/cursor_placement.h"
#include "driver/driver_state.h"
#include "driver/image_heap.h"
#include "driver/planar.h"
#include "driver/planar_tables.h"
#include "driver/graphics_state.h"
#include "driver/screen_region.h"
#include "driver/cursor.h"

namespace {

// Room for the largest cell: a 10-byte header and 3 bytes x 16 rows x 4 planes, with slack.
constexpr std::size_t CURSOR_SAVE_BYTES = 394;
StaticImageBlock<CURSOR_SAVE_BYTES> cursorBackground;

// Which of the four byte writes of a row fall off the screen.
constexpr uint16_t SKIP_FIRST_HIGH = 1;    // high byte into the first screen byte
constexpr uint16_t SKIP_SECOND_HIGH = 2;   // high byte into the second
constexpr uint16_t SKIP_SECOND_LOW = 4;    // low byte into the second
constexpr uint16_t SKIP_THIRD_LOW = 8;     // low byte into the third

}  // namespace

SavedRegion CursorSaveRegion(0, 0, 0, 0, 0);

void cursorDraw16(CursorState* cursor) {
  const CursorPlacement p = placeCursor(cursor);
  const int16_t x0 = p.x0, top = p.top, bottom = p.bottom, skippedRows = p.skippedRows;
  const int16_t width = int16_t(graphicsState.screenWidth);

  // The second screen byte holds cursor columns 8 - s .. 15 - s; it is off the screen on the
  // left only when x0 < -8 (at x0 = -8 it is columns 8..15 at screen pixels 0..7).
  uint16_t skip = 0;
  if (x0 < 0) skip |= SKIP_FIRST_HIGH;
  if (x0 < -8) skip |= SKIP_SECOND_HIGH | SKIP_SECOND_LOW;
  if (x0 + 15 >= width) skip |= SKIP_THIRD_LOW;
  if (x0 + 15 - width >= 7) skip |= SKIP_SECOND_HIGH | SKIP_SECOND_LOW;

  coverCursor(CursorSaveRegion, cursorBackground.bytes, p);
  getImage16(&CursorSaveRegion);

  const uint16_t segment = driverState.videoSegment;
  const uint8_t s = uint8_t(x0 & 7);
  // x0 >> 3 rounds towards minus infinity, so the first byte may lie before the row's start;
  // the skip flags leave it unwritten then.
  const uint16_t firstByte = uint16_t(planarRowOffset(uint16_t(top)) + (x0 >> 3));
  const uint8_t m = LeftEdgeMask[s];
  const uint8_t notM = uint8_t(~m);
  const uint16_t* masks = cursor->masks;

  auto pass = [&](uint8_t function, const uint16_t* rows) {
    setGraphicsRegister(GC_FUNCTION, uint8_t(s | function));
    uint16_t first = firstByte;
    for (int16_t row = skippedRows; row <= skippedRows + (bottom - top); ++row) {
      uint8_t high = uint8_t(rows[row] >> 8);
      uint8_t low = uint8_t(rows[row]);
      if (!(skip & SKIP_FIRST_HIGH)) writeMaskedByte(segment, first, m, high);
      if (!(skip & SKIP_SECOND_HIGH)) writeMaskedByte(segment, uint16_t(first + 1), notM, high);
      if (!(skip & SKIP_SECOND_LOW)) writeMaskedByte(segment, uint16_t(first + 1), m, low);
      if (!(skip & SKIP_THIRD_LOW)) writeMaskedByte(segment, uint16_t(first + 2), notM, low);
      first = uint16_t(first + PLANE_BYTES_PER_ROW);
    }
  };
  pass(0x08, masks);       // AND: colour 0 where the AND bit is 0
  pass(0x18, masks + 16);  // XOR: colour XOR 15 where the XOR bit is 1
  outw(0x3CE, 0xFF08);
  outw(0x3CE, 0x0003);
}

void cursorRestore16() {
  CursorSaveRegion.image = cursorBackground.bytes;
  putImage16(&CursorSaveRegion);
}
