// Draws the picture into the window the sharp-bilinear way: first a whole-number
// nearest-neighbour scale into a texture of its own (pixel edges stay sharp), then a smooth
// step to the exact size the picture is drawn at (so it fills any window and loses no row).
// When the drawn size is already a whole-number scale, the picture is drawn nearest-neighbour
// in one step.
#pragma once

#include <SDL.h>

#include "platform/host/common/view_geometry.h"

namespace pc {

class SdlSharpScaler {
 public:
  SdlSharpScaler() = default;
  ~SdlSharpScaler();
  SdlSharpScaler(const SdlSharpScaler&) = delete;
  SdlSharpScaler& operator=(const SdlSharpScaler&) = delete;

  // Clears the window to black and draws picture (view.pictureWidth x view.pictureHeight) at
  // view.
  void draw(SDL_Renderer* renderer, SDL_Texture* picture, const ViewGeometry& view);

 private:
  SDL_Texture* scaled_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace pc
