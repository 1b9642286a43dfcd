#include "shell/pick_point.h"

#include "driver/graphics_state.h"
#include "driver/cursor.h"
#include "input/events.h"
#include "input/event_ring.h"
#include "input/mouse.h"
#include "orbit/file_prompt.h"
#include "orbit/julia_header.h"
#include "orbit/julia_preview.h"
#include "orbit/track_file.h"
#include "orbit/track_list.h"
#include "orbit/track_walk.h"
#include "shell/entry.h"
#include "input/get_event.h"
#include "shell/help_screen.h"
#include "input/key_codes.h"
#include "shell/palette_register.h"
#include "shell/redraw.h"
#include "shell/key_settings.h"
#include "orbit/display_switches.h"

namespace {

// What a command asks of the pick loop.
enum CommandResult : int16_t {
  KEEP_WAITING = 0,
  PROCESS_POINT = 1,  // the point under the mouse is processed, as for Enter
  WALK = 2,           // the track list is walked (entered with the cursor hidden)
};

CommandResult SaveVectors() {
  HideCursor();
  const char* name = PromptFileName(PROMPT_SAVE_VEC);
  char fileName[FILE_NAME_BUFFER];
  if (name[0] != '\0') SaveTrackFile(WithExtension(name, ".vec", fileName));
  ShowCursor();
  return KEEP_WAITING;
}

CommandResult LoadVectors() {
  HideCursor();
  const char* name = PromptFileName(PROMPT_LOAD_VEC);
  if (name[0] == '\0') {
    ShowCursor();
    return KEEP_WAITING;
  }
  char fileName[FILE_NAME_BUFFER];
  LoadTrackFile(WithExtension(name, ".vec", fileName), 0);
  return WALK;
}

// The walk of the list; an empty list processes the point under the mouse instead. The
// walked tracks stay, and the event that ends the wait after them is handled as if it had
// just arrived.
CommandResult Walk() {
  if (trackCount == 0) {
    ShowCursor();
    return PROCESS_POINT;
  }
  if (!screenClean) {
    ErasePreviousPoint();
    screenClean = 1;
  }
  WalkTrackList();
  ShowCursor();
  GetEvent(BLOCKING_MASK);
  PushEvent(CurrentEvent);
  return KEEP_WAITING;
}

// Hiding the trace lines through the palette shows them as black at once, and bringing their
// colour back shows every line drawn meanwhile; nothing is redrawn.
CommandResult ToggleTraceLines() {
  if (traceLines) {
    traceErasePending = 1;
    traceLines = 0;
    HideTraceColor();
    return KEEP_WAITING;
  }
  traceLines = 1;
  ShowTraceColor();
  return PROCESS_POINT;
}

// The command table.
CommandResult RunCommand(uint16_t code) {
  switch (code) {
    case KEY_ENTER:
    case KEY_KEYPAD_ENTER:
      return PROCESS_POINT;
    case KEY_F1:
      ShowHelp();
      return KEEP_WAITING;
    case KEY_F2:
      singlePointMode ^= 1;
      return KEEP_WAITING;
    case KEY_F3:
      HideCursor();
      MirrorTrackListX();
      return WALK;
    case KEY_F4:
      HideCursor();
      MirrorTrackListY();
      return WALK;
    case KEY_F5:
      gridShown ^= 1;
      ClearAndRedraw();
      return KEEP_WAITING;
    case KEY_F6:
      colorByIteration ^= 1;
      return KEEP_WAITING;
    case KEY_F7:
      return SaveVectors();
    case KEY_F8:
      return LoadVectors();
    case KEY_F9:
      PreviewJulia();
      return KEEP_WAITING;
    case KEY_F10:
      HideCursor();
      SaveJuliaHeader();
      ShowCursor();
      return KEEP_WAITING;
    case KEY_HOME: case KEY_KEYPAD_7:
    case KEY_UP: case KEY_KEYPAD_8:
    case KEY_PAGE_UP: case KEY_KEYPAD_9:
    case KEY_LEFT: case KEY_KEYPAD_4:
    case KEY_RIGHT: case KEY_KEYPAD_6:
    case KEY_END: case KEY_KEYPAD_1:
    case KEY_DOWN: case KEY_KEYPAD_2:
    case KEY_PAGE_DOWN: case KEY_KEYPAD_3:
      MovePointerByKey(code);
      return KEEP_WAITING;
    case KEY_GRAY_MINUS:
      if (pendingLimit > LIMIT_MINIMUM) pendingLimit = pendingLimit / 2;
      return KEEP_WAITING;
    case KEY_GRAY_PLUS:
      if (pendingLimit < LIMIT_DOUBLING_BELOW) pendingLimit = pendingLimit * 2;
      return KEEP_WAITING;
    case KEY_EQUALS:
      pendingLimit = LIMIT_MINIMUM;
      return KEEP_WAITING;
    case KEY_INSERT:
    case KEY_KEYPAD_0:
      return ToggleTraceLines();
    default:
      // Unknown keys, and the code 0 of an empty poll.
      return KEEP_WAITING;
  }
}

}  // namespace

void PickPoint() {
  ShowCursor();
  CommandResult result = KEEP_WAITING;
  // A track list loaded from the command line is walked before the first pick.
  if (trackListPending) {
    HideCursor();
    trackListPending = 0;
    result = WALK;
  }
  for (;;) {
    if (result == WALK) result = Walk();
    if (result == PROCESS_POINT) break;
    GetEvent(PICK_MASK);
    if (CurrentEvent.IsNone()) {
      ReleaseTimeSlice();
      continue;
    }
    if (CurrentEvent.IsPress()) {
      if (CurrentEvent.IsDoubleClick()) {
        ShowCursor();
        break;
      }
      // A single click starts a vector chain at the press, drawn until a double click.
      const int16_t x0 = CurrentEvent.MouseX(), y0 = CurrentEvent.MouseY();
      HideCursor();
      BuildTrackList(x0, y0, CurrentEvent.MouseX(), CurrentEvent.MouseY());
      result = WALK;
      continue;
    }
    if (CurrentEvent.Ascii() == ASCII_CTRL_T) {
      showInitial ^= 1;
      continue;
    }
    result = RunCommand(CurrentEvent.KeyCode());
  }
  HideCursor();
  // The preview belongs to the point it was drawn for; it goes when the next one is taken.
  if (juliaShown) ClearJuliaWindow();
}

void MovePointerByKey(uint16_t code) {
  int16_t x = CursorX();
  int16_t y = CursorY();
  switch (code) {
    case KEY_HOME: case KEY_KEYPAD_7: x--; y--; break;
    case KEY_UP: case KEY_KEYPAD_8: y--; break;
    case KEY_PAGE_UP: case KEY_KEYPAD_9: x++; y--; break;
    case KEY_LEFT: case KEY_KEYPAD_4: x--; break;
    case KEY_RIGHT: case KEY_KEYPAD_6: x++; break;
    case KEY_END: case KEY_KEYPAD_1: x--; y++; break;
    case KEY_DOWN: case KEY_KEYPAD_2: y++; break;
    case KEY_PAGE_DOWN: case KEY_KEYPAD_3: x++; y++; break;
    default: break;
  }
  // At an edge the move has no effect.
  int16_t maxX = int16_t(graphicsState.screenWidth - 1);
  int16_t maxY = int16_t(graphicsState.screenHeight - 1);
  if (x < 0) x = 0;
  if (x > maxX) x = maxX;
  if (y < 0) y = 0;
  if (y > maxY) y = maxY;
  MoveMouseTo(x, y);
}
