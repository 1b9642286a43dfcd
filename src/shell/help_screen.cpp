#include "shell/help_screen.h"

#include <cstring>

#include "driver/fill_rect.h"
#include "graphics/drawing.h"
#include "driver/graphics_state.h"
#include "driver/screen_region.h"
#include "input/events.h"
#include "input/get_event.h"
#include "shell/help_lines.h"
#include "input/key_codes.h"

int16_t helpTopLine = 0;

namespace {

constexpr int16_t PAGE_BACKGROUND = 15;    // white box
constexpr int16_t PROMPT_BACKGROUND = 7;   // grey bar
constexpr int16_t HELP_TEXT_COLOR = 0;     // black
constexpr const char* SCROLL_PROMPT =
    "Use <Home>, <End>, <PgUp>, <PgDn> and Arrow Keys To Display Help";

// The new top line for a scroll key of a text of `count` lines; `closes` when the key is not
// one (every other key closes the window).
int16_t ScrolledTopLine(uint16_t code, int16_t top, int16_t count, bool& closes) {
  const int16_t lastPage = int16_t(count - helpLinesPerPage);
  closes = false;
  switch (code) {
    case KEY_DOWN: case KEY_KEYPAD_2:
      return top < lastPage ? int16_t(top + 1) : top;
    case KEY_UP: case KEY_KEYPAD_8:
      return top > 0 ? int16_t(top - 1) : top;
    case KEY_HOME: case KEY_KEYPAD_7:
      return 0;
    case KEY_END: case KEY_KEYPAD_1:
      return lastPage;
    case KEY_PAGE_UP: case KEY_KEYPAD_9:
      return top > helpLinesPerPage ? int16_t(top - helpLinesPerPage) : 0;
    case KEY_PAGE_DOWN: case KEY_KEYPAD_3: {
      int16_t next = int16_t(top + helpLinesPerPage);
      return next < lastPage ? next : lastPage;
    }
    default:
      closes = true;
      return top;
  }
}

// Scrolls until a mouse press or a key that is no scroll key; a page is drawn again only when
// its top line changed.
void RunHelpKeys(int16_t textX, int16_t textY, int16_t count, const ScreenRect& page) {
  for (;;) {
    GetEvent(EVENT_KEY | EVENT_PRESS);
    if (CurrentEvent.IsPress()) return;
    bool closes = false;
    int16_t top = ScrolledTopLine(CurrentEvent.KeyCode(), helpTopLine, count, closes);
    if (closes) return;
    if (top != helpTopLine) {
      helpTopLine = top;
      DrawHelpPage(textX, textY, helpTopLine, count, page);
    }
  }
}

}  // namespace

void DrawHelpPage(int16_t x, int16_t y, int16_t first, int16_t count, const ScreenRect& box) {
  fillRectBackground(&box);
  for (int16_t i = first, drawn = 0; drawn < helpLinesPerPage && i < count; ++i, ++drawn) {
    DrawText(x, y, helpLines[i], HELP_TEXT_COLOR, Replace);
    y = int16_t(y + graphicsState.charHeight);
  }
}

void ShowHelp() {
  const int16_t keptBackground = graphicsState.textBackground;
  const int16_t keptMode = graphicsState.writeMode;

  // Counted from the text, so the box fits whatever the lines are.
  int16_t count = 0;
  int16_t longest = 0;
  for (; helpLines[count] != nullptr; ++count) {
    int16_t length = int16_t(std::strlen(helpLines[count]));
    if (length > longest) longest = length;
  }

  const int16_t charWidth = graphicsState.charWidth;
  const int16_t charHeight = graphicsState.charHeight;
  const int16_t top = int16_t(graphicsState.screenHeight / 2);
  const int16_t bottom = int16_t(top + charHeight * helpLinesPerPage + 2);
  const int16_t boxWidth = int16_t((longest + 2) * charWidth);
  const int16_t left = int16_t((int16_t(graphicsState.screenWidth) - boxWidth) / 2);
  const int16_t right = int16_t(left + boxWidth);
  const int16_t textX = int16_t(left + charWidth + 1);

  SavedRegion page(left, top, right, bottom, 0);
  SavedRegion prompt(left, int16_t(bottom + 1), right, int16_t(bottom + charHeight + 1), 0);

  // No abort may leave the saved pixels behind.
  abortEnabled = 0;

  page.Save();
  graphicsState.textBackground = PAGE_BACKGROUND;
  graphicsState.writeMode = Replace;
  DrawHelpPage(textX, int16_t(top + 1), helpTopLine, count, page.rect);

  prompt.Save();
  graphicsState.textBackground = PROMPT_BACKGROUND;
  fillRectBackground(&prompt.rect);
  DrawText(textX, int16_t(bottom + 1), SCROLL_PROMPT, HELP_TEXT_COLOR, Replace);
  graphicsState.textBackground = PAGE_BACKGROUND;

  try {
    RunHelpKeys(textX, int16_t(top + 1), count, page.rect);
  } catch (...) {
    // Only Alt-Q leaves from here, and the screen goes with the program: free the blocks
    // without putting them back.
    graphicsState.driver.freeImage(&page);
    graphicsState.driver.freeImage(&prompt);
    throw;
  }

  page.Restore();
  prompt.Restore();
  graphicsState.writeMode = keptMode;
  graphicsState.textBackground = keptBackground;
  abortEnabled = 1;
}
