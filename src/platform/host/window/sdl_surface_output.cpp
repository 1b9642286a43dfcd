#include "platform/host/window/sdl_surface_output.h"

namespace pc {

std::unique_ptr<SdlSurfaceOutput> SdlSurfaceOutput::Open(SDL_Window* window) {
  // SDL's own choice would be a surface kept in a texture of a renderer, drawn and presented
  // whole at every update: the cost this output is here to avoid. The window's own (on X11
  // shared memory put to the window) takes rectangles.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window)) return nullptr;
  return std::unique_ptr<SdlSurfaceOutput>(new SdlSurfaceOutput(window));
}

void SdlSurfaceOutput::show(const Picture& picture, RowSpan changed, bool whole, const ViewGeometry& view) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  // The view is laid out for the window's size, which the surface has; one that does not fit
  // waits for the resize that is on its way.
  if (view.left < 0 || view.top < 0 || view.left + view.width > surface->w ||
      view.top + view.height > surface->h)
    return;
  if (surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_ ||
      !(view == scaler_.view())) {
    surface_ = surface;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    scaler_.layout(view);
    whole = true;
  }
  const RowSpan rows = whole ? RowSpan{0, view.height} : scaler_.drawnRows(changed);
  if (rows.empty()) return;
  if (SDL_LockSurface(surface) != 0) return;
  draw(surface, picture, rows, whole);
  SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    const SDL_Rect rect{view.left, view.top + rows.first, view.width, rows.end - rows.first};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
}

void SdlSurfaceOutput::draw(SDL_Surface* surface, const Picture& picture, RowSpan rows, bool whole) {
  const ViewGeometry& view = scaler_.view();
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  // The picture's pixels are SDL's RGB888; a surface in that format takes the drawn rows
  // directly, any other (one with alpha too, which must come out opaque) through SDL.
  const uint32_t format = surface->format->format;
  const bool direct = format == SDL_PIXELFORMAT_RGB888;
  row_.resize(size_t(view.width));
  for (int y = rows.first; y < rows.end; ++y) {
    uint8_t* line = static_cast<uint8_t*>(surface->pixels) + size_t(view.top + y) * size_t(surface->pitch);
    uint8_t* at = line + size_t(view.left) * surface->format->BytesPerPixel;
    if (direct) {
      scaler_.scaleRow(picture.rgb.data(), y, reinterpret_cast<uint32_t*>(at));
    } else {
      scaler_.scaleRow(picture.rgb.data(), y, row_.data());
      SDL_ConvertPixels(view.width, 1, SDL_PIXELFORMAT_RGB888, row_.data(), view.width * 4, format, at,
                        surface->pitch);
    }
  }
}

}  // namespace pc
