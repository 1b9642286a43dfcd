#include "orbit/track_list.h"

#include "graphics/drawing.h"
#include "driver/graphics_state.h"
#include "input/events.h"
#include "orbit/plane_view.h"
#include "input/get_event.h"

TrackVector trackVectors[TRACK_CAPACITY];
int16_t trackCount = 0;

namespace {

// The list is drawn only in exclusive-or, so that a second drawing removes it.
constexpr int16_t LIST_COLOR = 15;

void DrawVector(const TrackVector& v) { DrawLine(v.x1, v.y1, v.x2, v.y2, LIST_COLOR, Xor); }

void DrawVectorClipped(const TrackVector& v) {
  DrawLineClipped(v.x1, v.y1, v.x2, v.y2, LIST_COLOR, Xor);
}

// Reflection in a screen line at `axis`, wrapping as 16-bit screen arithmetic does.
int16_t Reflect(int16_t axis, int16_t value) { return int16_t(2 * axis - value); }

// Shows the list, appends the mirrored copies (shown as they are made), polls once (an abort
// there keeps the old count), then removes everything again.
void MirrorTrackList(bool onRealAxis) {
  const int16_t n = trackCount;
  if (n == 0 || n >= MIRROR_BELOW) return;
  for (int16_t i = 0; i < n; ++i) DrawVectorClipped(trackVectors[i]);
  for (int16_t i = 0; i < n; ++i) {
    TrackVector copy = trackVectors[i];
    if (onRealAxis) {
      copy.y1 = Reflect(planeView.originY, copy.y1);
      copy.y2 = Reflect(planeView.originY, copy.y2);
    } else {
      copy.x1 = Reflect(planeView.originX, copy.x1);
      copy.x2 = Reflect(planeView.originX, copy.x2);
    }
    trackVectors[n + i] = copy;
    DrawVectorClipped(copy);
  }
  GetEvent(POLL_MASK);
  trackCount = int16_t(2 * n);
  for (int16_t i = 0; i < trackCount; ++i) DrawVectorClipped(trackVectors[i]);
}

}  // namespace

void BuildTrackList(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  trackCount = 0;
  while (trackCount < TRACK_CAPACITY) {
    TrackVector band{x1, y1, x2, y2};
    DrawVector(band);
    // Wait until something happens or the mouse moves; the band then ends where the mouse
    // was before that event.
    int16_t mx, my;
    for (;;) {
      mx = CurrentEvent.MouseX();
      my = CurrentEvent.MouseY();
      GetEvent(PICK_MASK);
      if (!CurrentEvent.IsNone() || CurrentEvent.MouseX() != mx || CurrentEvent.MouseY() != my)
        break;
      ReleaseTimeSlice();
    }
    DrawVector(band);
    x2 = mx;
    y2 = my;
    if (!CurrentEvent.IsDoubleClick() && !CurrentEvent.IsButtonPress()) continue;
    // A click fixes the vertex; the vector stays visible until the input ends.
    TrackVector fixed{x1, y1, x2, y2};
    DrawVector(fixed);
    trackVectors[trackCount++] = fixed;
    x1 = x2;
    y1 = y2;
    if (CurrentEvent.IsDoubleClick()) break;
  }
  for (int16_t i = 0; i < trackCount; ++i) DrawVector(trackVectors[i]);
}

void MirrorTrackListX() { MirrorTrackList(true); }

void MirrorTrackListY() { MirrorTrackList(false); }
