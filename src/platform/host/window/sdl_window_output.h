// Where the window host's pictures go. Two ways, one picture: through a renderer's textures,
// the whole window drawn again for every picture, which costs a graphics processor next to
// nothing; or into the window's own surface, where only the rows that changed are scaled (by
// the processor) and sent to the display. Without a graphics processor the renderer draws
// every pixel in software, and the surface is much the cheaper: so the choice follows the
// renderer, which SDL names "opengl" either way (and flags accelerated), by the name the GL
// driver gives itself.
#pragma once

#include <SDL.h>

#include <memory>
#include <string_view>

#include "platform/monitor/presenter.h"
#include "platform/host/common/view_geometry.h"
#include "platform/settings.h"

namespace pc {

class SdlWindowOutput {
 public:
  virtual ~SdlWindowOutput() = default;

  // Shows picture at view. changed: the picture's rows converted since the last show; whole:
  // the window lost its contents, or the picture is new, so every pixel is drawn.
  virtual void show(const Picture& picture, RowSpan changed, bool whole, const ViewGeometry& view) = 0;

  // Another client destroyed the window: no more requests on it, also not when destroyed.
  virtual void windowLost() = 0;
};

// The output for window by the setting: the surface for software, the renderer for
// accelerated, and for auto the renderer unless it draws on the processor. Where SDL gives
// the window no surface (on Wayland it has none of its own) the renderer serves; null when
// neither can be made.
std::unique_ptr<SdlWindowOutput> OpenWindowOutput(SDL_Window* window, RenderPath path);

// A GL renderer's name (GL_RENDERER) is that of a driver that rasterises on the processor:
// Mesa's llvmpipe, softpipe and swrast, OpenSWR, Microsoft's and Apple's software renderers.
bool SoftwareGlRenderer(std::string_view name);

}  // namespace pc
