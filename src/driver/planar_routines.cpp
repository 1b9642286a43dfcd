/*
 * Binds the driver table's slots to the 16-colour planar routines, so mode-independent callers
 * such as drawText reach them through function pointers.
 */
#include "driver/planar_routines.h"

#include "driver/image_heap.h"
#include "driver/palette_routines.h"
#include "driver/planar.h"

// Entries bind by position; swapping 3 and 5, alike in signature, would still compile.
const DriverTable planarRoutines = {
    allocImage,         // 0
    imageSize16,        // 1
    freeImage,          // 2
    getImage16,         // 3
    putImageAt16,       // 4
    putImage16,         // 5
    readPixel16,        // 6
    copyRow16,          // 7
    clearScreen16,      // 8
    hLine16,            // 9
    line16,             // 10
    cursorRestore16,    // 11
    cursorDraw16,       // 12
    setDisplayStart16,  // 13
    drawChar16,         // 14
    putPixel16,         // 15
    vLine16,            // 16
    setPaletteRangeEga, // 17
    setPaletteEntryEga, // 18
};
