// The bitmap mouse cursor in the 256-colour modes: per visible pixel the byte is ANDed with FFh
// or 00h by the AND mask, then XORed with FEh or 00h by the XOR mask, so the cursor's white is
// colour 254 of the program's palette.
#include "driver/cursor_placement.h"
#include "driver/image_heap.h"
#include "driver/packed.h"
#include "driver/graphics_state.h"
#include "driver/screen_region.h"
#include "driver/cursor.h"

namespace {

// A 12-byte header and 16 x 16 pixels.
constexpr std::size_t CURSOR_SAVE_BYTES = 268;
StaticImageBlock<CURSOR_SAVE_BYTES> cursorBackground;

constexpr uint8_t CURSOR_XOR = 0xFE;

}  // namespace

SavedRegion CursorSaveRegion256(0, 0, 0, 0, 0);

void cursorDraw256(CursorState* cursor) {
  const CursorPlacement p = placeCursor(cursor);
  const int16_t top = p.top, bottom = p.bottom, left = p.left, right = p.right;
  coverCursor(CursorSaveRegion256, cursorBackground.bytes, p);
  getImage256(&CursorSaveRegion256);

  const unsigned skip = unsigned(left - p.x0);
  const uint16_t columns = uint16_t(right - left + 1);
  PixelAddress at = pixelAddress(uint16_t(left), uint16_t(top));
  VideoRun run;
  useBank(run, at.bank);
  WindowPosition position{at.offset};
  const uint16_t* masks = cursor->masks;
  for (int16_t row = p.skippedRows; row <= p.skippedRows + (bottom - top); ++row) {
    uint16_t andBits = uint16_t(masks[row] << skip);
    uint16_t xorBits = uint16_t(masks[16 + row] << skip);
    for (uint16_t i = 0; i < columns; ++i) {
      uint8_t byte = run.readByte(at.segment, position.offset);
      if (!(andBits & 0x8000)) byte = 0;
      if (xorBits & 0x8000) byte ^= CURSOR_XOR;
      run.writeByte(at.segment, position.offset, byte);
      andBits = uint16_t(andBits << 1);
      xorBits = uint16_t(xorBits << 1);
      position.next(run);
    }
    position.nextRow(run, columns);
  }
}

void cursorRestore256() {
  CursorSaveRegion256.image = cursorBackground.bytes;
  putImage256(&CursorSaveRegion256);
}
