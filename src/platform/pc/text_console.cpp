/*
 * Emulates teletype output on the text screen, one character at a time. The position is read from
 * the BIOS data area for each character and stored back afterwards, so no cursor state is kept
 * here. Cells are written through the machine's video window, without passing a safe point between
 * them.
 */
#include "platform/pc/text_console.h"

#include "platform/memory/memory.h"

namespace pc {

namespace {

constexpr uint32_t TEXT_SCREEN = 0xB8000;
constexpr uint32_t BDA_COLUMNS = 0x44A;
constexpr uint32_t BDA_PAGE_OFFSET = 0x44E;
constexpr uint32_t BDA_CURSOR = 0x450;  // page 0: column, then row
constexpr uint32_t BDA_LAST_ROW = 0x484;
// Light grey on black, the attribute DOS leaves on the screen.
constexpr uint8_t ATTRIBUTE = 0x07;

bool IsColourTextMode(uint8_t mode) { return mode <= 3; }

}  // namespace

void TextConsole::consoleText(const char* text, std::size_t length) {
  if (!IsColourTextMode(machine_.memory().readByte(BDA_VIDEO_MODE))) return;
  for (std::size_t i = 0; i < length; ++i) put(text[i]);
}

void TextConsole::put(char c) {
  Memory& memory = machine_.memory();
  int columns = memory.readWord(BDA_COLUMNS);
  int rows = memory.readByte(BDA_LAST_ROW) + 1;
  // Implausible sizes in the BIOS data area fall back to 80 by 25, which keeps the cell arithmetic
  // below within bounds.
  if (columns <= 0 || columns > 132) columns = 80;
  if (rows < 2 || rows > 60) rows = 25;
  int column = memory.readByte(BDA_CURSOR);
  int row = memory.readByte(BDA_CURSOR + 1);
  switch (c) {
    case '\n':  // the C library's text output ends a line with CR LF
      column = 0;
      ++row;
      break;
    case '\r':
      column = 0;
      break;
    case '\b':
      if (column > 0) --column;
      break;
    case '\t':
      // Advances to the next multiple of 8: column 5 goes to 8, and column 79 goes to 80, which
      // wraps below on an 80-column screen.
      column = (column / 8 + 1) * 8;
      break;
    case '\a':
      return;
    default: {
      uint32_t cell = TEXT_SCREEN + memory.readWord(BDA_PAGE_OFFSET) +
                      uint32_t(row * columns + column) * 2;
      machine_.writeVideo(cell, uint8_t(c));
      machine_.writeVideo(cell + 1, ATTRIBUTE);
      ++column;
    }
  }
  // Wrapping comes before the row check, because it can itself push the row past the bottom.
  if (column >= columns) {
    column = 0;
    ++row;
  }
  if (row >= rows) {
    scroll(columns, rows);
    row = rows - 1;
  }
  placeCursor(column, row);
}

void TextConsole::scroll(int columns, int rows) {
  uint32_t page = TEXT_SCREEN + machine_.memory().readWord(BDA_PAGE_OFFSET);
  uint32_t rowBytes = uint32_t(columns) * 2;
  // Copies upwards in ascending order, since source and target overlap and each byte must be read
  // before it is overwritten. At 80 by 25 this moves 3840 bytes.
  for (uint32_t i = 0; i < rowBytes * uint32_t(rows - 1); ++i)
    machine_.writeVideo(page + i, machine_.readVideo(page + rowBytes + i));
  uint32_t last = page + rowBytes * uint32_t(rows - 1);
  for (uint32_t i = 0; i < rowBytes; i += 2) {
    machine_.writeVideo(last + i, ' ');
    machine_.writeVideo(last + i + 1, ATTRIBUTE);
  }
}

void TextConsole::placeCursor(int column, int row) {
  Memory& memory = machine_.memory();
  memory.storeByte(BDA_CURSOR, uint8_t(column));
  memory.storeByte(BDA_CURSOR + 1, uint8_t(row));
  // The hardware cursor follows, as the BIOS teletype moves it.
  uint16_t crtc = memory.readWord(BDA_CRTC_PORT);
  if (crtc != 0x3D4 && crtc != 0x3B4) return;
  // The cursor address counts character cells, not bytes, hence the halved page offset. Page
  // offset 1000h, row 2, column 5 at 80 columns gives 8A5h: 08h goes to register 0Eh and A5h to
  // 0Fh.
  uint16_t where = uint16_t(memory.readWord(BDA_PAGE_OFFSET) / 2 +
                            row * memory.readWord(BDA_COLUMNS) + column);
  machine_.out(crtc, 0x0E);
  machine_.out(uint16_t(crtc + 1), uint8_t(where >> 8));
  machine_.out(crtc, 0x0F);
  machine_.out(uint16_t(crtc + 1), uint8_t(where));
}

}  // namespace pc
