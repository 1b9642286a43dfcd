/*
 * Draws a picture in up to two passes, and keeps the intermediate texture between calls so that
 * only a change of scaled size makes a new one. When that texture cannot be made or targeted, the
 * picture itself is stretched smoothly in one pass.
 */
#include "platform/host/window/sdl_sharp_scaler.h"

namespace pc {

SdlSharpScaler::~SdlSharpScaler() {
  if (scaled_) SDL_DestroyTexture(scaled_);
}

void SdlSharpScaler::draw(SDL_Renderer* renderer, SDL_Texture* picture, const ViewGeometry& view) {
  Prescale prescale = SharpPrescale(view);
  SDL_Texture* smooth = picture;
  if (!prescale.exact && (prescale.x > 1 || prescale.y > 1) && SDL_RenderTargetSupported(renderer)) {
    int width = view.pictureWidth * prescale.x, height = view.pictureHeight * prescale.y;
    // A 320 x 200 picture with a prescale of 3 by 2 needs a 960 x 400 texture. A failed creation
    // leaves null here, so the next draw tries again.
    if (!scaled_ || width != width_ || height != height_) {
      if (scaled_) SDL_DestroyTexture(scaled_);
      scaled_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                  width, height);
      width_ = width;
      height_ = height;
    }
    // The whole-number step, before the window is cleared: a target switch may not keep what
    // was drawn into the window.
    if (scaled_ && SDL_SetRenderTarget(renderer, scaled_) == 0) {
      SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
      SDL_RenderCopy(renderer, picture, nullptr, nullptr);
      SDL_SetRenderTarget(renderer, nullptr);
      smooth = scaled_;
    }
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_SetTextureScaleMode(smooth, prescale.exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_Rect target{view.left, view.top, view.width, view.height};
  SDL_RenderCopy(renderer, smooth, nullptr, &target);
}

}  // namespace pc
