// The window host's pictures into the window's own surface: only the window rows that show a
// changed picture row are scaled again (software_sharp_scaler) and only they are sent to the
// display (on X11 one shared-memory image a rectangle), so a moving arrow or a line growing
// costs a few rows, not the window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/window/sdl_window_output.h"
#include "platform/host/window/software_sharp_scaler.h"

namespace pc {

class SdlSurfaceOutput final : public SdlWindowOutput {
 public:
  // Null when SDL has no surface of the window's own to give (the renderer then serves).
  static std::unique_ptr<SdlSurfaceOutput> Open(SDL_Window* window);

  void show(const Picture& picture, RowSpan changed, bool whole, const ViewGeometry& view) override;
  // The surface is the window's: nothing is made or freed here.
  void windowLost() override {}

 private:
  explicit SdlSurfaceOutput(SDL_Window* window) : window_(window) {}
  // Scales drawn rows (of the view) into surface; whole: the rest of it black.
  void draw(SDL_Surface* surface, const Picture& picture, RowSpan rows, bool whole);

  SDL_Window* window_;
  SoftwareSharpScaler scaler_;
  // What the last picture was drawn on: a surface made anew (the window was resized) is drawn
  // whole.
  SDL_Surface* surface_ = nullptr;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  std::vector<uint32_t> row_;  // a drawn row, for a surface not in the picture's own format
};

}  // namespace pc
