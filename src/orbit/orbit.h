// The orbit of one screen point under Z -> Z^2 + C: computing and drawing it, the stop rules,
// the exact replay that erases it, and the two status lines.
#pragma once

#include <cstdint>

#include "orbit/complex.h"

enum OrbitStatus : int16_t {
  ORBIT_IN_SET = 0,             // the limit was reached
  ORBIT_ESCAPED = 1,            // Norm(z) >= 4
  ORBIT_EQUALS_PREVIOUS = 2,    // z == previous
  ORBIT_EQUALS_INITIAL = 3,     // z == initial
  ORBIT_DIFFERENCE_SMALL = 4,   // has a text, but no rule produces it
};

struct OrbitPoint {
  int16_t x;  // x < 0 means no point
  int16_t y;
};

// The orbit state, shared with the walk, the Julia preview and the shell.
extern OrbitPoint currentPoint;  // starts as (-1, -1): no point picked yet
extern Complex c;                // ScreenToPlane(currentPoint)
extern Complex z;                // the running orbit value
extern Complex previous;         // the value of the step before
extern Complex initial;          // the starting value: 0 for orbits
extern int32_t iteration;        // steps completed by the last computation
extern OrbitStatus orbitStatus;  // outcome of the last TrackOrbit
extern int32_t iterationLimit;   // maximum number of steps; 256 at start
extern char statusLine[80];      // the second status line

// An orbit value escapes when Norm(z) reaches this (|z| >= 2).
constexpr Extended ESCAPE_NORM = 4.0;

// Pixel colours and the trace colour.
constexpr int16_t ORBIT_COLOR = 15;
constexpr int16_t TRACE_COLOR = 12;
constexpr int16_t ERASE_COLOR = 0;

// Computes and draws the orbit of currentPoint from 0; nothing at all when currentPoint.x < 0.
// Polls GetEvent(EVENT_KEY | EVENT_PRESS | EVENT_NONE) at every step, so Esc can abort.
void TrackOrbit();
// Replays the orbit of currentPoint and draws everything TrackOrbit drew in colour 0, replace
// mode; trace lines too when traceErasePending is set. Clears traceErasePending at the end;
// orbitStatus is left alone.
void EraseOrbit();
// The text of a status; "" for a value no status has.
const char* OrbitStatusText(int16_t status);
// statusLine = "% 5ld % 5ld % 15.15f % 15.15f" of iterationLimit, iteration, c.re, c.im.
void FormatStatusLine();
// The status text at (10, 10) and statusLine below it, colour 15 in exclusive-or: a second
// call with the same texts removes them.
void ShowOrbitStatus();
