// BIOS key words (scan code high, ASCII low) the shell compares. Keypad keys come in both
// NumLock states: with NumLock off they carry ASCII 0, with it on the digit.
#pragma once

#include <cstdint>

constexpr uint16_t KEY_ESC = 0x011B;
constexpr uint16_t KEY_ALT_Q = 0x1000;
constexpr uint16_t KEY_SPACE = 0x3920;
constexpr uint16_t KEY_ENTER = 0x1C0D;
constexpr uint16_t KEY_KEYPAD_ENTER = 0xE00D;
constexpr uint16_t ASCII_CTRL_T = 0x14;

constexpr uint16_t KEY_F1 = 0x3B00;
constexpr uint16_t KEY_F2 = 0x3C00;
constexpr uint16_t KEY_F3 = 0x3D00;
constexpr uint16_t KEY_F4 = 0x3E00;
constexpr uint16_t KEY_F5 = 0x3F00;
constexpr uint16_t KEY_F6 = 0x4000;
constexpr uint16_t KEY_F7 = 0x4100;
constexpr uint16_t KEY_F8 = 0x4200;
constexpr uint16_t KEY_F9 = 0x4300;
constexpr uint16_t KEY_F10 = 0x4400;

constexpr uint16_t KEY_HOME = 0x4700, KEY_KEYPAD_7 = 0x4737;
constexpr uint16_t KEY_UP = 0x4800, KEY_KEYPAD_8 = 0x4838;
constexpr uint16_t KEY_PAGE_UP = 0x4900, KEY_KEYPAD_9 = 0x4939;
constexpr uint16_t KEY_LEFT = 0x4B00, KEY_KEYPAD_4 = 0x4B34;
constexpr uint16_t KEY_RIGHT = 0x4D00, KEY_KEYPAD_6 = 0x4D36;
constexpr uint16_t KEY_END = 0x4F00, KEY_KEYPAD_1 = 0x4F31;
constexpr uint16_t KEY_DOWN = 0x5000, KEY_KEYPAD_2 = 0x5032;
constexpr uint16_t KEY_PAGE_DOWN = 0x5100, KEY_KEYPAD_3 = 0x5133;
constexpr uint16_t KEY_INSERT = 0x5200, KEY_KEYPAD_0 = 0x5230;

constexpr uint16_t KEY_GRAY_MINUS = 0x4A2D;
constexpr uint16_t KEY_GRAY_PLUS = 0x4E2B;
constexpr uint16_t KEY_EQUALS = 0x0D3D;
