/*
 * Defines the shared drawing switches, whose compile-time values are in place before dynamic
 * initialisation runs.
 */
#include "orbit/display_switches.h"

int16_t gridShown = DISPLAY_SWITCHES_AT_LOAD.gridShown;
int16_t colorByIteration = DISPLAY_SWITCHES_AT_LOAD.colorByIteration;
int16_t showInitial = DISPLAY_SWITCHES_AT_LOAD.showInitial;
int16_t traceLines = DISPLAY_SWITCHES_AT_LOAD.traceLines;
int16_t traceErasePending = DISPLAY_SWITCHES_AT_LOAD.traceErasePending;
