// The driver's line stepping, written plainly for pictures computed beside the driver: max(|dx|,
// |dy|) points from (x1, y1), the end point left out, ties taking the axial step, equal lengths
// x-major; a line of no length is its one point. plot(x, y) receives every point.
#pragma once

template <class Plot>
void StepLine(int x1, int y1, int x2, int y2, Plot&& plot) {
  if (x1 == x2 && y1 == y2) return plot(x1, y1);
  const int dx = x2 - x1, dy = y2 - y1;
  const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool yMajor = ady > adx;
  const int major = yMajor ? ady : adx, minor = yMajor ? adx : ady;
  int x = x1, y = y1, e = 2 * minor - major;
  for (int i = 0; i < major; ++i) {
    plot(x, y);
    if (yMajor) y += sy; else x += sx;
    if (e > 0) {
      if (yMajor) x += sx; else y += sy;
      e += 2 * minor - 2 * major;
    } else {
      e += 2 * minor;
    }
  }
}
