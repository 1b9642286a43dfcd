// The palette slots in their two forms: the EGA attribute-controller palette (16-colour modes
// entered with the EGA flag) and the VGA colour registers (DAC, every other mode).
#pragma once

#include <cstdint>

#include "driver/palette.h"

// Register index & 0Fh gets (blue | green | red) & 3Fh, each write paced by a vertical retrace.
void setPaletteEntryEga(PaletteColor color, int16_t index);
void setPaletteRangeEga(PaletteBlock* block);

// Colour register index gets red, green, blue (6 bits each count), at the start of a blanking
// interval; a range load waits for a vertical retrace before every 48 registers.
void setPaletteEntryDac(PaletteColor color, int16_t index);
void setPaletteRangeDac(PaletteBlock* block);
