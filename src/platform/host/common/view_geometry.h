// Where the picture sits in a window: as large as the window allows, 350-row pictures stretched
// to 4:3 as a monitor showed them, letterboxed in the middle; and how it is scaled there
// (sharp-bilinear: a whole-number nearest-neighbour scale, then a smooth step to the exact
// size). Maps window pixels to picture pixels and back, so the host pointer and the program's
// mouse position agree.
#pragma once

namespace pc {

struct ViewGeometry {
  int pictureWidth = 0, pictureHeight = 0;  // the picture's own pixels
  int left = 0, top = 0;                    // where it is drawn in the window
  int width = 0, height = 0;                // how large it is drawn
  bool operator==(const ViewGeometry&) const = default;
};

// The height a picture is shown at per unit of scale: 350-row pictures at 4:3.
int ShownHeight(int pictureWidth, int pictureHeight, bool showAt4x3);

// The largest integer scale at which the shown picture fits the usable desktop; at least 1.
int FitScale(int pictureWidth, int shownHeight, int desktopWidth, int desktopHeight);

// The picture drawn as large as the window allows, keeping its shown shape, centred.
ViewGeometry Layout(int pictureWidth, int pictureHeight, bool showAt4x3, int windowWidth,
                    int windowHeight);

// Sharp-bilinear's first step: each picture pixel becomes x by y pixels, the largest whole
// numbers that do not pass the drawn size (at least 1). exact: that already is the drawn size,
// and no smooth step is needed.
struct Prescale {
  int x = 1, y = 1;
  bool exact = true;
};
Prescale SharpPrescale(const ViewGeometry& view);

struct WindowSize {
  int width, height;
};
// The window for a picture at scale on a desktop of the given size: scale times the shown
// picture when that fits, else the largest window of its shape that does.
WindowSize FittingWindow(int pictureWidth, int shownHeight, int scale, int desktopWidth,
                         int desktopHeight);

struct PicturePoint {
  int x, y;
  bool inside;  // the window point lies on the picture, not on the letterbox bars
};

// The picture pixel under a window point, held to the picture's edges.
PicturePoint WindowToPicture(const ViewGeometry& view, int windowX, int windowY);
// The window point at the middle of a picture pixel.
void PictureToWindow(const ViewGeometry& view, int x, int y, int& windowX, int& windowY);

}  // namespace pc
