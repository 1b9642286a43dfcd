// The choice of the driver routines for the mode just set. There are three routine sets:
//
//   256-colour set        every slot from packedSet (the packed-pixel routines, with the
//                         colour-register (DAC) palette routines in slots 17 and 18);
//   16-colour EGA set     every slot from planarSet (planar routines in slots 0-16, the
//                         attribute-controller palette routines in slots 17 and 18);
//   16-colour VGA set     the EGA set, with slots 17 (setPaletteRange) and 18
//                         (setPaletteEntry) replaced by those of packedSet: the same two DAC
//                         routines the 256-colour set uses.
//
// The driver supplies the two tables (slots 0 and 2 hold the same routines in both).
// SetMode calls FillDriverTable once the mode itself is set and colorCount and modeFlags
// describe it; every fill writes all nineteen slots, so a later SetMode replaces the table.
#pragma once

#include "driver/graphics_state.h"

// Fills graphicsState.driver: packedSet when colorCount is 256; otherwise planarSet, with the
// palette slots of packedSet unless modeFlags has MODE_FLAG_EGA.
void FillDriverTable(const DriverTable& planarSet, const DriverTable& packedSet);
