// The help text: the help window scrolls through it, and the usage text ends with it.
#pragma once

// The lines in order, ended by a null pointer.
extern const char* const helpLines[];
