// The program's 256-colour palette: the sixteen standard colours, a grey ramp, nine runs of 24
// hues at falling brightness and saturation, six pastel blues, then white and black.
#pragma once

#include "driver/palette.h"

// Loaded as a whole (first 0, last 255, rotate 0, flags 0), so register i gets entry i.
extern PaletteBlock programPalette;
