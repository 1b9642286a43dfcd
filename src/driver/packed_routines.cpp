#include "driver/packed_routines.h"

#include "driver/image_heap.h"
#include "driver/palette_routines.h"

const DriverTable packedRoutines = {
    allocImage,          // 0
    nullptr,             // 1
    freeImage,           // 2
    nullptr,             // 3
    nullptr,             // 4
    nullptr,             // 5
    nullptr,             // 6
    nullptr,             // 7
    nullptr,             // 8
    nullptr,             // 9
    nullptr,             // 10
    nullptr,             // 11
    nullptr,             // 12
    nullptr,             // 13
    nullptr,             // 14
    nullptr,             // 15
    nullptr,             // 16
    setPaletteRangeDac,  // 17
    setPaletteEntryDac,  // 18
};
