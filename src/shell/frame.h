// The fixed screen content: border, axes, the set outline for the screen size, the help hint.
#pragma once

#include <cstdint>

// Picks the outline table for the screen width (the 640-wide tables differ by height, which
// videoChoice tells: 0 for the EGA 640x350 mode). Other widths get no outline.
void ChooseOutline(uint16_t screenWidth, int16_t videoChoice);
// Border, axes, set outline and "F1 for HELP", when gridShown is set.
void DrawFrame();
