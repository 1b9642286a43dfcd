// The background-fill rectangle of the help screen and prompts.
#pragma once

struct ScreenRect;

// Fills the rectangle, both corners included, with textBackground in the current write mode,
// one hLine per row through the driver table. Hides the mouse cursor itself.
void fillRectBackground(const ScreenRect* rect);
