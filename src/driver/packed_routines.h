// The 256-colour routine set. Only the slots both families share are filled so far: the block
// allocation (slots 0 and 2) and the colour-register palette routines (slots 17 and 18), which
// the 16-colour VGA set takes from here. The packed-pixel routines of the super-VGA modes fill
// the other slots when that family is built; no mode of that family is offered until then.
#pragma once

#include "graphics/graphics_state.h"

extern const DriverTable packedRoutines;
