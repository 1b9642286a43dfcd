#include "platform/host/window/sdl_keys.h"

#include <gtest/gtest.h>

namespace {

SDL_Keysym Key(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.sym = code;
  key.mod = mod;
  return key;
}

TEST(SdlKeys, KeysTheLayoutDoesNotDecide) {
  struct Case {
    SDL_Keycode code;
    Uint16 mod;
    bool numLock;
    int word;        // -1: left to text input
    bool makesText;  // SDL follows with text input that must not become a second key
  };
  const Case cases[] = {
      {SDLK_ESCAPE, KMOD_NONE, false, 0x011B, false},
      {SDLK_RETURN, KMOD_NONE, false, 0x1C0D, false},
      {SDLK_KP_ENTER, KMOD_NONE, false, 0xE00D, false},
      {SDLK_BACKSPACE, KMOD_NONE, false, 0x0E08, false},
      {SDLK_F1, KMOD_NONE, false, 0x3B00, false},
      {SDLK_F10, KMOD_NONE, false, 0x4400, false},
      {SDLK_F11, KMOD_NONE, false, -1, false},
      // The keypad follows NumLock; with it on, SDL also sends the digit as text.
      {SDLK_KP_7, KMOD_NONE, false, 0x4700, false},
      {SDLK_KP_7, KMOD_NUM, true, 0x4737, true},
      {SDLK_KP_3, KMOD_NONE, false, 0x5100, false},
      {SDLK_KP_3, KMOD_NUM, true, 0x5133, true},
      {SDLK_KP_0, KMOD_NUM, true, 0x5230, true},
      {SDLK_KP_PERIOD, KMOD_NONE, false, 0x5300, false},
      // The gray editing keys give the keypad's NumLock-off words whatever NumLock says.
      {SDLK_HOME, KMOD_NUM, true, 0x4700, false},
      {SDLK_UP, KMOD_NONE, false, 0x4800, false},
      {SDLK_PAGEDOWN, KMOD_NONE, false, 0x5100, false},
      {SDLK_DELETE, KMOD_NUM, true, 0x5300, false},
      {SDLK_KP_MINUS, KMOD_NONE, false, 0x4A2D, true},
      {SDLK_KP_PLUS, KMOD_NUM, true, 0x4E2B, true},
      {SDLK_q, KMOD_LALT, false, 0x1000, true},
      {SDLK_t, KMOD_LCTRL, false, 0x1414, true},
      {SDLK_x, KMOD_RCTRL, false, 0x2D18, true},
      // Right Alt is AltGr on many layouts: its letters are the layout's text.
      {SDLK_q, KMOD_RALT, false, -1, false},
      // Plain characters come from the layout, as text input.
      {SDLK_q, KMOD_NONE, false, -1, false},
      {SDLK_EQUALS, KMOD_NONE, false, -1, false},
      {SDLK_SPACE, KMOD_NONE, false, -1, false},
  };
  for (const Case& c : cases) {
    SDL_Keysym key = Key(c.code, c.mod);
    std::optional<uint16_t> word = pc::SdlKeyWord(key, c.numLock);
    if (c.word < 0)
      EXPECT_FALSE(word) << SDL_GetKeyName(c.code);
    else
      EXPECT_EQ(word, uint16_t(c.word)) << SDL_GetKeyName(c.code);
    EXPECT_EQ(pc::SdlKeyMakesText(key, c.numLock), c.makesText) << SDL_GetKeyName(c.code);
  }
}

TEST(SdlKeys, TextBecomesTheWordsOfItsCharacters) {
  EXPECT_EQ(pc::SdlTextWords("a="), (std::vector<uint16_t>{0x1E61, 0x0D3D}));
  EXPECT_EQ(pc::SdlTextWords(" Z"), (std::vector<uint16_t>{0x3920, 0x2C5A}));
  // Characters beyond ASCII have no key word of the standard BIOS: dropped.
  EXPECT_EQ(pc::SdlTextWords("\xc3\xa9x"), (std::vector<uint16_t>{0x2D78}));
}

TEST(SdlKeys, ModifiersBecomeTheShiftStateWord) {
  EXPECT_EQ(pc::SdlShiftFlags(KMOD_NONE), 0x0000);
  EXPECT_EQ(pc::SdlShiftFlags(SDL_Keymod(KMOD_NUM)), 0x0020);
  EXPECT_EQ(pc::SdlShiftFlags(SDL_Keymod(KMOD_LSHIFT | KMOD_RSHIFT)), 0x0003);
  EXPECT_EQ(pc::SdlShiftFlags(SDL_Keymod(KMOD_LCTRL | KMOD_CAPS)), 0x0144);
  EXPECT_EQ(pc::SdlShiftFlags(SDL_Keymod(KMOD_RALT)), 0x0008);
}

}  // namespace
