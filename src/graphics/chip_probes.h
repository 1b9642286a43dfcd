// The super-VGA probes of adapter detection, tried in a fixed order after the VGA entries: the
// first that recognises its chip installs the chip's bank-select variant, tries the chip's
// modes and enters those that take and fit in the memory found.
#pragma once

#include <cstdint>

// The id of the chip found (ADAPTER_NONE when no probe recognised one); the mode table gains
// the chip's modes.
int16_t ProbeSuperVga();

// Banks of 64 KiB that answer in the chip mode just set, through driverState.selectBank; 1 to
// 16.
uint16_t MeasureVideoBanks();
