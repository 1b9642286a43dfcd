#include "graphics/routine_sets.h"

void FillDriverTable(const DriverTable& planarSet, const DriverTable& packedSet) {
  DriverTable& table = graphicsState.driver;
  if (graphicsState.colorCount == 256) {
    table = packedSet;
    return;
  }
  table = planarSet;
  if ((graphicsState.modeFlags & MODE_FLAG_EGA) == 0) {
    // A VGA shows the 16 colours through its DAC, like the 256-colour modes.
    table.setPaletteRange = packedSet.setPaletteRange;
    table.setPaletteEntry = packedSet.setPaletteEntry;
  }
}
