/*
 * Gathers the 256-colour routines, the block allocator and the DAC palette loaders into one driver
 * table.
 */
#include "driver/packed_routines.h"

#include "driver/image_heap.h"
#include "driver/packed.h"
#include "driver/palette_routines.h"

// Entries bind by position, so their order must follow DriverTable's members; swapping hLine256
// and vLine256 would still compile.
const DriverTable packedRoutines = {
    allocImage,           // 0
    imageSize256,         // 1
    freeImage,            // 2
    getImage256,          // 3
    putImageAt256,        // 4
    putImage256,          // 5
    readPixel256,         // 6
    copyRow256,           // 7
    clearScreen256,       // 8
    hLine256,             // 9
    line256,              // 10
    cursorRestore256,     // 11
    cursorDraw256,        // 12
    setDisplayStart256,   // 13
    drawChar256,          // 14
    putPixel256,          // 15
    vLine256,             // 16
    setPaletteRangeDac,   // 17
    setPaletteEntryDac,   // 18
};
