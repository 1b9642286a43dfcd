#include "platform/host/window/sdl_texture_output.h"

namespace pc {

SdlTextureOutput::~SdlTextureOutput() {
  // A window another client destroyed takes no more requests: its resources go with the
  // process and its connection.
  if (lost_) return;
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
}

// The whole window is drawn every time: a window that lost its contents needs nothing more.
void SdlTextureOutput::show(const Picture& picture, RowSpan changed, bool, const ViewGeometry& view) {
  bool fresh = false;
  if (picture.width != width_ || picture.height != height_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 picture.width, picture.height);
    width_ = picture.width;
    height_ = picture.height;
    fresh = true;
  }
  if (!texture_) return;
  // A new texture takes the whole picture; a kept one the rows converted since its last upload.
  const RowSpan rows = fresh ? RowSpan{0, picture.height} : changed;
  if (!rows.empty()) {
    const SDL_Rect rect{0, rows.first, picture.width, rows.end - rows.first};
    SDL_UpdateTexture(texture_, &rect, &picture.rgb[size_t(rows.first) * size_t(picture.width)],
                      picture.width * 4);
  }
  scaler_.draw(renderer_, texture_, view);
  SDL_RenderPresent(renderer_);
}

}  // namespace pc
