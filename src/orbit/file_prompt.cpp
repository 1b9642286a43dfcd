#include "orbit/file_prompt.h"

#include <cstdio>
#include <cstring>

#include "graphics/drawing.h"
#include "driver/graphics_state.h"
#include "driver/screen_region.h"
#include "input/events.h"
#include "input/get_event.h"

char promptName[FILE_NAME_LENGTH + 1];

namespace {

// The field starts after this head, whichever prompt is shown.
constexpr const char* PROMPT_HEAD = " Save(.VEC): ";
// Black characters on the white text background of the box.
constexpr int16_t BOX_BACKGROUND = 15;
constexpr int16_t PROMPT_COLOR = 0;
// Wide enough for any field; its tail wipes the cells from the cursor to the field's end.
constexpr char BLANKS[] = "                                                                ";
constexpr int16_t MAX_FIELD = sizeof BLANKS - 1;

constexpr uint8_t ASCII_BACKSPACE = 0x08;
constexpr uint8_t ASCII_ENTER = 0x0D;
constexpr uint8_t ASCII_CTRL_X = 0x18;
constexpr uint8_t ASCII_CTRL_Y = 0x19;
constexpr uint8_t ASCII_CTRL_Z = 0x1A;
constexpr uint8_t ASCII_ESC = 0x1B;
constexpr uint16_t EDIT_HOME = 0x4700;
constexpr uint16_t EDIT_LEFT = 0x4B00;
constexpr uint16_t EDIT_RIGHT = 0x4D00;
constexpr uint16_t EDIT_END = 0x4F00;
constexpr uint16_t EDIT_DELETE = 0x5300;

// The editor's field: where it is, how long, and the cursor's index and column.
struct Field {
  int16_t x, y, maxLength;
  char* text;
  int16_t i;
  int16_t cx;
};

void Draw(int16_t x, int16_t y, const char* text) { DrawText(x, y, text, PROMPT_COLOR, Replace); }

// The text cursor is an exclusive-or underscore: drawn twice, it is gone.
void ToggleCursor(const Field& f) { DrawText(f.cx, f.y, "_", PROMPT_COLOR, Xor); }

void WipeFromCursor(const Field& f) { Draw(f.cx, f.y, BLANKS + (MAX_FIELD - (f.maxLength - f.i))); }

void WipeField(const Field& f) { Draw(f.x, f.y, BLANKS + (MAX_FIELD - f.maxLength)); }

void DeleteAtCursor(Field& f) { std::memmove(f.text + f.i, f.text + f.i + 1, std::strlen(f.text + f.i)); }

// Keys with a character code. Returns true when editing is done.
bool EditCharacter(Field& f, uint8_t ch) {
  const int16_t charWidth = graphicsState.charWidth;
  const int16_t length = int16_t(std::strlen(f.text));
  switch (ch) {
    case ASCII_ESC:
      f.text[0] = '\0';
      return true;
    case ASCII_ENTER:
      return true;
    case ASCII_BACKSPACE:
      if (f.cx > f.x) {
        --f.i;
        f.cx = int16_t(f.cx - charWidth);
        WipeFromCursor(f);
        DeleteAtCursor(f);
        Draw(f.cx, f.y, f.text + f.i);
      }
      return false;
    case ASCII_CTRL_Y:
      if (f.cx > f.x) {
        f.i = 0;
        f.text[0] = '\0';
        f.cx = f.x;
        WipeField(f);
      }
      return false;
    case ASCII_CTRL_Z:
      f.cx = f.x;
      WipeField(f);
      std::memmove(f.text, f.text + f.i, std::strlen(f.text + f.i) + 1);
      f.i = 0;
      Draw(f.x, f.y, f.text);
      return false;
    case ASCII_CTRL_X:
      WipeFromCursor(f);
      f.text[f.i] = '\0';
      return false;
    default:
      // A typed character replaces everything right of the cursor.
      if (ch >= 0x20 && ch <= 0x7E && length < f.maxLength) {
        f.text[f.i] = char(ch);
        f.text[f.i + 1] = '\0';
        WipeFromCursor(f);
        Draw(f.cx, f.y, f.text + f.i);
        ++f.i;
        f.cx = int16_t(f.cx + charWidth);
      }
      return false;
  }
}

// Keys without a character code: cursor movement and Del.
void EditKey(Field& f, uint16_t code) {
  const int16_t charWidth = graphicsState.charWidth;
  const int16_t length = int16_t(std::strlen(f.text));
  switch (code) {
    case EDIT_HOME:
      f.i = 0;
      f.cx = f.x;
      break;
    case EDIT_END:
      if (length > f.i) {
        f.i = length;
        f.cx = int16_t(f.x + f.i * charWidth);
      }
      break;
    case EDIT_RIGHT:
      if (length > f.i) {
        ++f.i;
        f.cx = int16_t(f.cx + charWidth);
      }
      break;
    case EDIT_LEFT:
      if (f.i > 0) {
        --f.i;
        f.cx = int16_t(f.cx - charWidth);
      }
      break;
    case EDIT_DELETE:
      if (length > f.i) {
        WipeFromCursor(f);
        DeleteAtCursor(f);
        Draw(f.cx, f.y, f.text + f.i);
      }
      break;
    default:
      break;
  }
}

}  // namespace

const char* WithExtension(const char* name, const char* extension,
                          char (&buffer)[FILE_NAME_BUFFER]) {
  std::snprintf(buffer, sizeof buffer, "%s%s", name, extension);
  return buffer;
}

int16_t TextWidth(const char* text) { return int16_t(std::strlen(text) * graphicsState.charWidth); }

void EditLine(int16_t x, int16_t y, int16_t maxLength, char* buffer) {
  // Esc and the right button come here instead of aborting: the box's saved pixels must be
  // put back, and an abort would leave them behind.
  abortEnabled = 0;
  if (maxLength > MAX_FIELD) maxLength = MAX_FIELD;
  Field f{x, y, maxLength, buffer, 0, x};
  f.text[0] = '\0';
  for (;;) {
    ToggleCursor(f);
    GetEvent(BLOCKING_MASK);
    // The cursor goes before anything else, a cancelling click too: behind a full field it
    // stands one cell right of the box, where closing the box would not remove it.
    ToggleCursor(f);
    if (CurrentEvent.IsPress()) {
      f.text[0] = '\0';
      break;
    }
    if (CurrentEvent.Ascii() != 0) {
      if (EditCharacter(f, uint8_t(CurrentEvent.Ascii()))) break;
    } else {
      EditKey(f, CurrentEvent.KeyCode());
    }
  }
  abortEnabled = 1;
}

char* PromptFileName(const char* prompt) {
  const int16_t keptBackground = graphicsState.textBackground;
  const int16_t keptMode = graphicsState.writeMode;
  const int16_t width = TextWidth(prompt);
  const int16_t x1 = int16_t((graphicsState.screenWidth - width) / 2);
  const int16_t x2 = int16_t(x1 + width);
  const int16_t y1 = int16_t(graphicsState.screenHeight / 2);
  const int16_t y2 = int16_t(y1 + graphicsState.charHeight + 2);
  // The field's cells start one pixel left of the prompt's fourteenth cell.
  const int16_t fieldX = int16_t(x1 + TextWidth(PROMPT_HEAD));

  SavedRegion under(x1, y1, x2, y2, 0);
  under.Save();
  graphicsState.textBackground = BOX_BACKGROUND;
  DrawText(int16_t(x1 + 1), int16_t(y1 + 1), prompt, PROMPT_COLOR, Replace);
  promptName[0] = '\0';
  try {
    EditLine(fieldX, int16_t(y1 + 1), FILE_NAME_LENGTH, promptName);
  } catch (...) {
    // Only Alt-Q leaves from here, and the screen goes with the program: free the block
    // without putting it back.
    graphicsState.driver.freeImage(&under);
    throw;
  }
  under.Restore();
  graphicsState.writeMode = keptMode;
  graphicsState.textBackground = keptBackground;
  return promptName;
}
