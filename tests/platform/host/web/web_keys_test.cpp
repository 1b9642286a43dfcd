#include "platform/host/web/web_keys.h"

#include <gtest/gtest.h>

#include "platform/host/web/web_page.h"

namespace {

using pc::PageEvent;

TEST(WebKeys, BrowserKeysGiveTheWordsOfThePcKeyboard) {
  struct Case {
    const char* code;
    int character;  // what the key types on the user's layout
    int mods;
    int word;       // -1: nothing for the program
  };
  const Case cases[] = {
      {"Escape", 0, 0, 0x011B},
      {"Enter", 0, 0, 0x1C0D},
      {"NumpadEnter", 0, 0, 0xE00D},
      {"F1", 0, 0, 0x3B00},
      {"F10", 0, 0, 0x4400},
      {"F11", 0, 0, -1},
      {"F12", 0, 0, -1},
      // The keypad follows NumLock; the gray keys give the NumLock-off words either way.
      {"Numpad7", '7', PageEvent::NUM_LOCK, 0x4737},
      {"Numpad7", 0, 0, 0x4700},
      {"NumpadDecimal", 0, 0, 0x5300},
      {"Home", 0, PageEvent::NUM_LOCK, 0x4700},
      {"ArrowUp", 0, 0, 0x4800},
      {"NumpadAdd", '+', 0, 0x4E2B},
      {"NumpadSubtract", '-', 0, 0x4A2D},
      {"NumpadDivide", '/', 0, 0x352F},
      // Ctrl or the left Alt with the letter the layout gives (a French A key gives 'q'), or
      // the physical key's letter where Alt types something else; the right Alt is AltGr,
      // whose character counts (AltGr-Q is '@' on a German layout, reported as Ctrl-Alt on
      // some systems).
      {"KeyQ", 'q', PageEvent::ALT | PageEvent::ALT_LEFT, 0x1000},
      {"KeyA", 'q', PageEvent::ALT | PageEvent::ALT_LEFT, 0x1000},
      {"KeyQ", 0x153, PageEvent::ALT | PageEvent::ALT_LEFT, 0x1000},
      {"KeyQ", '@', PageEvent::ALT | PageEvent::CTRL, 0x0340},
      {"KeyQ", 'q', PageEvent::ALT, 0x1071},
      {"KeyT", 't', PageEvent::CTRL, 0x1414},
      {"KeyT", 'T', PageEvent::CTRL | PageEvent::SHIFT_LEFT, 0x1414},
      // Everything else by the character the layout gives, as the US keyboard types it.
      {"KeyA", 'q', 0, 0x1071},
      {"Digit2", '"', PageEvent::SHIFT_LEFT, 0x2822},
      {"Space", ' ', 0, 0x3920},
      {"KeyA", 0xE9, 0, -1},
      {"ShiftLeft", 0, PageEvent::SHIFT_LEFT, -1},
  };
  for (const Case& c : cases) {
    auto word = pc::WebKeyWord(c.code, c.character, c.mods);
    EXPECT_EQ(word ? int(*word) : -1, c.word) << c.code << " " << c.character;
  }
}

TEST(WebKeys, ModifiersGiveTheBiosShiftState) {
  EXPECT_EQ(pc::WebShiftFlags(0), 0);
  EXPECT_EQ(pc::WebShiftFlags(PageEvent::SHIFT_LEFT | PageEvent::SHIFT_RIGHT), 0x03);
  EXPECT_EQ(pc::WebShiftFlags(PageEvent::CTRL | PageEvent::CTRL_LEFT), 0x0104);
  EXPECT_EQ(pc::WebShiftFlags(PageEvent::ALT | PageEvent::ALT_LEFT), 0x0208);
  EXPECT_EQ(pc::WebShiftFlags(PageEvent::NUM_LOCK | PageEvent::CAPS_LOCK | PageEvent::SCROLL_LOCK),
            0x70);
}

}  // namespace
