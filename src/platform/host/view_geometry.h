// Where the picture sits in a window: an integer scale when the window allows it, 350-row
// pictures stretched to 4:3 as a monitor showed them, letterboxed in the middle. Maps window
// pixels to picture pixels and back, so the host pointer and the program's mouse position agree.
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

// The picture drawn as large as the window allows at an integer scale (smaller windows shrink
// it, keeping its shape), centred.
ViewGeometry Layout(int pictureWidth, int pictureHeight, bool showAt4x3, int windowWidth,
                    int windowHeight);

struct PicturePoint {
  int x, y;
  bool inside;  // the window point lies on the picture, not on the letterbox bars
};

// The picture pixel under a window point, held to the picture's edges.
PicturePoint WindowToPicture(const ViewGeometry& view, int windowX, int windowY);
// The window point at the middle of a picture pixel.
void PictureToWindow(const ViewGeometry& view, int x, int y, int& windowX, int& windowY);

}  // namespace pc
