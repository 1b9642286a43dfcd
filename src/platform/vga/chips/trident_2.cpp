// Trident TVGA 8800CS (version register 2): 256 or 512 KiB, modes up to 640x480x256. Its
// registers are those of the Trident family (trident_family.h).
#include "platform/vga/chips/packed_mode.h"
#include "platform/vga/chips/trident_family.h"

namespace pc {

namespace {

constexpr std::array<ModeParameters, 2> TRIDENT_2_MODES = {
    PackedMode(0x5C, 640, 400),
    PackedMode(0x5D, 640, 480),
};

constexpr std::array<RomText, 1> TRIDENT_2_ROM = {{{0x0065, "TRIDENT MICROSYSTEMS TVGA 8800"}}};

}  // namespace

std::unique_ptr<Chip> MakeTRIDENT_2Chip(BiosQuirks quirks) {
  return std::make_unique<TridentChip>(2, TRIDENT_2_MODES, TRIDENT_2_ROM, quirks);
}

constexpr BoardRecord TRIDENT_2_RECORD{
    {BoardKind::Vga, "trident-2", 512, [] { return MakeTRIDENT_2Chip(); }}, {256, 512}};

}  // namespace pc
