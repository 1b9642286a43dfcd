#include "platform/host/common/view_geometry.h"

#include <algorithm>

namespace pc {

int ShownHeight(int pictureWidth, int pictureHeight, bool showAt4x3) {
  return showAt4x3 ? pictureWidth * 3 / 4 : pictureHeight;
}

int FitScale(int pictureWidth, int shownHeight, int desktopWidth, int desktopHeight) {
  if (pictureWidth <= 0 || shownHeight <= 0) return 1;
  return std::max(1, std::min(desktopWidth / pictureWidth, desktopHeight / shownHeight));
}

ViewGeometry Layout(int pictureWidth, int pictureHeight, bool showAt4x3, int windowWidth,
                    int windowHeight) {
  ViewGeometry view;
  view.pictureWidth = pictureWidth;
  view.pictureHeight = pictureHeight;
  int shown = ShownHeight(pictureWidth, pictureHeight, showAt4x3);
  if (pictureWidth <= 0 || shown <= 0) return view;
  // As large as the window allows at the shown shape, whole scale or not: the sharp-bilinear
  // step keeps pixel edges sharp at any size.
  if ((long long)windowWidth * shown <= (long long)windowHeight * pictureWidth) {
    view.width = std::max(1, windowWidth);
    view.height = std::max(1, int((long long)windowWidth * shown / pictureWidth));
  } else {
    view.height = std::max(1, windowHeight);
    view.width = std::max(1, int((long long)windowHeight * pictureWidth / shown));
  }
  view.left = (windowWidth - view.width) / 2;
  view.top = (windowHeight - view.height) / 2;
  return view;
}

Prescale SharpPrescale(const ViewGeometry& view) {
  if (view.pictureWidth <= 0 || view.pictureHeight <= 0) return {1, 1, true};
  Prescale p;
  p.x = std::max(1, view.width / view.pictureWidth);
  p.y = std::max(1, view.height / view.pictureHeight);
  p.exact = view.width == view.pictureWidth * p.x && view.height == view.pictureHeight * p.y;
  return p;
}

WindowSize FittingWindow(int pictureWidth, int shownHeight, int scale, int desktopWidth,
                         int desktopHeight) {
  if (pictureWidth <= 0 || shownHeight <= 0) return {pictureWidth, shownHeight};
  if (scale >= 1 && pictureWidth * scale <= desktopWidth && shownHeight * scale <= desktopHeight)
    return {pictureWidth * scale, shownHeight * scale};
  // Not even once: the largest window of the picture's shape that the desktop holds.
  ViewGeometry fit = Layout(pictureWidth, shownHeight, false, desktopWidth, desktopHeight);
  return {fit.width, fit.height};
}

PicturePoint WindowToPicture(const ViewGeometry& view, int windowX, int windowY) {
  if (view.width <= 0 || view.height <= 0) return {0, 0, false};
  int dx = windowX - view.left;
  int dy = windowY - view.top;
  bool inside = dx >= 0 && dy >= 0 && dx < view.width && dy < view.height;
  // The picture pixel drawn at a window pixel is the one its centre falls on, as the renderer
  // samples it: that matters where rows are stretched unevenly (350 rows shown as 480). Floor
  // division, so points left of or above the picture land on its edge, not one in.
  auto scaled = [](int d, int picture, int shown) {
    long long n = (2LL * d + 1) * picture, span = 2LL * shown;
    long long q = n >= 0 ? n / span : -((-n + span - 1) / span);
    return int(std::clamp<long long>(q, 0, picture - 1));
  };
  return {scaled(dx, view.pictureWidth, view.width), scaled(dy, view.pictureHeight, view.height),
          inside};
}

void PictureToWindow(const ViewGeometry& view, int x, int y, int& windowX, int& windowY) {
  if (view.pictureWidth <= 0 || view.pictureHeight <= 0) {
    windowX = windowY = 0;
    return;
  }
  windowX = view.left + int(((2LL * x + 1) * view.width) / (2LL * view.pictureWidth));
  windowY = view.top + int(((2LL * y + 1) * view.height) / (2LL * view.pictureHeight));
}

}  // namespace pc
