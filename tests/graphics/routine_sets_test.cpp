/*
 * Checks from which of two routine tables FillDriverTable takes each slot, given the colour count
 * and mode flags in graphicsState. The tables are turned into arrays of pointers and back, so
 * slots can be compared by number. Each marker differs by table and by slot, which exposes a wrong
 * source as well as a wrong position.
 */
#include "graphics/routine_sets.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "driver/graphics_state.h"

namespace {

constexpr int SLOTS = 19;
using Slots = std::array<void*, SLOTS>;

Slots SlotsOf(const DriverTable& table) {
  static_assert(sizeof(DriverTable) == sizeof(Slots));
  Slots slots;
  std::memcpy(&slots, &table, sizeof table);
  return slots;
}

DriverTable TableOf(const Slots& slots) {
  DriverTable table;
  std::memcpy(&table, &slots, sizeof table);
  return table;
}

// Distinct non-null markers stand for the routines: the fill only copies slots.
Slots Markers(uintptr_t base) {
  Slots slots;
  // Slot 17 is 0x10110 in the planar set and 0x20110 in the packed one.
  for (int i = 0; i < SLOTS; ++i) slots[i] = reinterpret_cast<void*>(base + 16 * i);
  return slots;
}

enum Source { PLANAR, PACKED };

TEST(RoutineSets, EachModeFamilyGetsItsSlots) {
  const Slots planar = Markers(0x10000);
  const Slots packed = Markers(0x20000);
  struct Case {
    const char* name;
    int16_t colorCount, modeFlags;
    Source mostSlots, paletteSlots;
  };
  const Case cases[] = {
      {"256 colours", 256, 0, PACKED, PACKED},
      {"256 colours, EGA entry asked", 256, MODE_FLAG_EGA, PACKED, PACKED},
      {"16 colours EGA", 16, MODE_FLAG_EGA, PLANAR, PLANAR},
      {"16 colours VGA", 16, 0, PLANAR, PACKED},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Whatever a previous mode left in the table is replaced in full.
    graphicsState.driver = TableOf(Markers(0x30000));
    graphicsState.colorCount = k.colorCount;
    graphicsState.modeFlags = k.modeFlags;
    FillDriverTable(TableOf(planar), TableOf(packed));
    Slots filled = SlotsOf(graphicsState.driver);
    for (int slot = 0; slot < SLOTS; ++slot) {
      // Slots 17 and 18 are the palette routines. Only 16 colours on VGA mixes the sets: planar
      // drawing with packed palette slots.
      Source from = slot >= 17 ? k.paletteSlots : k.mostSlots;
      EXPECT_EQ(filled[slot], (from == PLANAR ? planar : packed)[slot]) << "slot " << slot;
    }
  }
  // The markers are not callable, so none may stay in the shared table.
  graphicsState.driver = DriverTable{};
}

}  // namespace
