// The help window: the help text ten lines at a time in a white box over the lower half of
// the screen, with a grey bar below naming the scroll keys. The picture under both boxes is
// saved when it opens and put back when it closes.
#pragma once

#include <cstdint>

struct ScreenRect;

constexpr int16_t helpLinesPerPage = 10;

// Index of the first line shown. It outlives the window: the next F1 opens at the same place.
extern int16_t helpTopLine;

// Opens the window, scrolls it by the keys until another key or a mouse press closes it, and
// puts the screen back. Esc and the right button do not abort while it is open.
void ShowHelp();
// Fills the box with textBackground and draws up to helpLinesPerPage lines from `first`,
// stopping at `count`, in black from (x, y) down, one line every charHeight rows.
void DrawHelpPage(int16_t x, int16_t y, int16_t first, int16_t count, const ScreenRect& box);
