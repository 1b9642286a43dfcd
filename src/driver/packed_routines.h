// The 256-colour routine set: the packed-pixel routines of the super-VGA modes, with the
// colour-register (DAC) palette routines in slots 17 and 18, which the 16-colour VGA set takes
// from here.
#pragma once

#include "driver/graphics_state.h"

extern const DriverTable packedRoutines;
