// The calls between the web host and its page (web_library.js and the page's script): the
// yields, the canvas, the page's input events, the browser's PNG encoder and what the page is
// told of the program's state.
#pragma once

#include <cstdint>

namespace pc {

// An input event as the page hands it over.
struct PageEvent {
  enum Type : int32_t { None = 0, Pointer = 1, Button = 2, Key = 3, Word = 4, Modifiers = 5,
              Resize = 6 };
  // Bits of mods: the browser's modifier state, the left Alt on its own (the right one may be
  // AltGr) and NumLock.
  static constexpr int32_t SHIFT_LEFT = 1, SHIFT_RIGHT = 2, CTRL = 4, ALT = 8, ALT_LEFT = 16,
                           NUM_LOCK = 32, CAPS_LOCK = 64, SCROLL_LOCK = 128, CTRL_LEFT = 256,
                           REPEAT = 512;
  int32_t type = None;
  int32_t x = 0, y = 0;   // Pointer, Button: in the page's area, CSS pixels
  int32_t button = 0;     // Button: 0 left, 2 right (the browser's numbers)
  int32_t down = 0;       // Button, Key
  int32_t mods = 0;       // Key, Modifiers
  int32_t character = 0;  // Key: the character the key types on the user's layout, or 0
  int32_t word = 0;       // Word: a BIOS key word the page typed (its Ctrl-T button)
  char code[32] = {};     // Key: the physical key, as KeyboardEvent.code names it
};

}  // namespace pc

extern "C" {
void quorvane_yield();
void quorvane_idle_wait(int ms);
void quorvane_present(const uint32_t* rgb, int width, int height, int first, int end, int left,
                      int top, int viewWidth, int viewHeight);
// The page's area for the picture in CSS pixels; a width of 0 asks for the picture at 1x.
int quorvane_area_width();
int quorvane_area_height();
int quorvane_next_event(pc::PageEvent* event);
uint8_t* quorvane_encode_png(const uint32_t* rgb, int width, int height, int* size);
void quorvane_download_png(const uint32_t* rgb, int width, int height);
void quorvane_program_idle(int idle);
void quorvane_script_ended(int code);
void quorvane_program_ended(int code);
}
