// The software mouse cursor: a counted bracket around every main-line drawing.
#pragma once

void HideCursor();
void ShowCursor();
