// Screen set-up: the choice of the graphics mode and the screen-derived values; the frame
// itself is in frame.h.
#pragma once

#include <cstdint>

struct ModePreference {
  int16_t width;
  int16_t height;
  int16_t colors;
};
// The modes the highest-resolution search tries, best first.
extern const ModePreference modePreferences[8];

// Chooses and sets the mode by videoChoice, loads the palette, sets the cursor shape, derives
// the screen values and draws the frame. Ends the program when no suitable mode exists.
void SetUpScreen();
// Sets the best mode of modePreferences, else the EGA mode; 0 when a mode was set, -1 if none.
int16_t ChooseHighestMode();
// Fills JuliaWindow from screenWidth and screenHeight.
void SetUpJuliaWindow();
