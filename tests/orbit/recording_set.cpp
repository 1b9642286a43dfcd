/*
 * Replaces the drawing and event layers under the orbit code with routines that log their calls.
 * Code under test draws through the table in graphicsState or calls drawText, and each such call
 * appends to recorded in order. Tests call ResetRecording first, then compare the log with PixelAt
 * and LineFrom values.
 */
#include "orbit/recording_set.h"

#include "driver/text.h"
#include "driver/cursor.h"
#include "input/get_event.h"

std::vector<Recorded> recorded;
std::vector<uint16_t> getEventMasks;
std::function<void()> onGetEvent;

namespace {

int16_t Color() { return graphicsState.color; }
int16_t Mode() { return graphicsState.writeMode; }

void RecordPixel(int16_t x, int16_t y, int16_t color) {
  recorded.push_back({Op::Pixel, x, y, 0, 0, color, Mode(), {}});
}
void RecordLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  recorded.push_back({Op::Line, x1, y1, x2, y2, Color(), Mode(), {}});
}
// The single y fills both ends, so the entry reads like a line's.
void RecordHLine(int16_t x1, int16_t y, int16_t x2) {
  recorded.push_back({Op::HLine, x1, y, x2, y, Color(), Mode(), {}});
}
void RecordVLine(int16_t x, int16_t y1, int16_t y2) {
  recorded.push_back({Op::VLine, x, y1, x, y2, Color(), Mode(), {}});
}
void RecordClear(int16_t color) {
  recorded.push_back({Op::Clear, color, 0, 0, 0, Color(), Mode(), {}});
}

}  // namespace

DriverTable RecordingTable() {
  // Value-initialised, so slots not assigned below hold no leftover values.
  DriverTable table{};
  table.putPixel = RecordPixel;
  table.line = RecordLine;
  table.hLine = RecordHLine;
  table.vLine = RecordVLine;
  table.clearScreen = RecordClear;
  return table;
}

void ResetRecording() {
  graphicsState.driver = RecordingTable();
  recorded.clear();
  getEventMasks.clear();
  // A hook must be set after the reset, which drops it. Colour and write mode in graphicsState are
  // not reset.
  onGetEvent = nullptr;
}

Recorded PixelAt(int16_t x, int16_t y, int16_t color, int16_t mode) {
  return {Op::Pixel, x, y, 0, 0, color, mode, {}};
}

Recorded LineFrom(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color, int16_t mode) {
  return {Op::Line, x1, y1, x2, y2, color, mode, {}};
}

// Test-side definitions of the layers below the orbit code.

void GetEvent(uint16_t mask) {
  // Logged before the hook runs, so a call whose hook throws is still counted.
  getEventMasks.push_back(mask);
  if (onGetEvent) onGetEvent();
}

void drawText(int16_t x, int16_t y, const char* text) {
  recorded.push_back({Op::Text, x, y, 0, 0, Color(), Mode(), text});
}

void HideCursor() {}
void ShowCursor() {}
