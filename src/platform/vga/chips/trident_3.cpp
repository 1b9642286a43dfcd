// Trident TVGA 8900 (version register 3): 256 KiB to 1 MiB, modes up to 1024x768x256. Its
// registers are those of the Trident family (trident_family.h).
#include "platform/vga/chips/packed_mode.h"
#include "platform/vga/chips/trident_family.h"

namespace pc {

namespace {

constexpr std::array<ModeParameters, 4> TRIDENT_3_MODES = {
    PackedMode(0x5C, 640, 400),
    PackedMode(0x5D, 640, 480),
    PackedMode(0x5E, 800, 600),
    PackedMode(0x62, 1024, 768),
};

constexpr std::array<RomText, 1> TRIDENT_3_ROM = {{{0x0065, "TRIDENT MICROSYSTEMS TVGA 8900"}}};

}  // namespace

std::unique_ptr<Chip> MakeTRIDENT_3Chip(BiosQuirks quirks) {
  return std::make_unique<TridentChip>(3, TRIDENT_3_MODES, TRIDENT_3_ROM, quirks);
}

constexpr BoardRecord TRIDENT_3_RECORD{
    {BoardKind::Vga, "trident-3", 1024, [] { return MakeTRIDENT_3Chip(); }}, {256, 512, 1024}};

}  // namespace pc
