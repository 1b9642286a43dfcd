// The routine sets the driver table is filled from in the 16-colour modes.
#pragma once

#include "driver/graphics_state.h"

// The planar routines with the EGA attribute-palette routines in slots 17 and 18. The VGA
// 16-colour set is this one with those two slots replaced by the DAC routines
// (setPaletteRangeDac, setPaletteEntryDac in driver/palette_routines.h).
extern const DriverTable planarRoutines;
