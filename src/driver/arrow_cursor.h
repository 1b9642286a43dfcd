// The program's one cursor shape: a white arrow with a black border, tip at (0, 0).
#pragma once

#include <cstdint>

// 16 AND-mask rows, then 16 XOR-mask rows, top row first; bit 15 is the leftmost pixel.
extern const uint16_t arrowCursor[32];
