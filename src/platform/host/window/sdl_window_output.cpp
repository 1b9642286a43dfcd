/*
 * Picks how pictures reach a window by trying outputs in order of preference until one opens. The
 * automatic path makes a renderer first, since only a live one can tell whether it draws on the
 * processor, and gives it up for the window surface if it does. The texture output returned takes
 * over the renderer.
 */
#include "platform/host/window/sdl_window_output.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/host/window/sdl_surface_output.h"
#include "platform/host/window/sdl_texture_output.h"

namespace pc {

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER

// Whether renderer draws on the processor: SDL's own software renderer, or a GL renderer on a
// driver that rasterises in software. Asked of the renderer's GL context, current since its
// creation.
bool DrawsOnProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  // The prefix test also accepts names such as opengles2. Other backends, and GL without a current
  // context, count as not drawing on the processor.
  if (std::string_view(info.name).rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
  return name && SoftwareGlRenderer(reinterpret_cast<const char*>(name));
}

}  // namespace

bool SoftwareGlRenderer(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  // A match anywhere in the lowered name is enough, so "llvmpipe (LLVM ...)" is found by its first
  // word.
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr (", "mesa x11",
                                    "gdi generic", "apple software renderer"})
    if (lower.find(software) != std::string::npos) return true;
  return false;
}

std::unique_ptr<SdlWindowOutput> OpenWindowOutput(SDL_Window* window, RenderPath path) {
  if (path == RenderPath::Software)
    if (std::unique_ptr<SdlWindowOutput> surface = SdlSurfaceOutput::Open(window)) return surface;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (path == RenderPath::Auto && (!renderer || DrawsOnProcessor(renderer))) {
    // The probed renderer is released before the surface is tried. If no surface opens, a renderer
    // is made again, even one that draws on the processor.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (std::unique_ptr<SdlWindowOutput> surface = SdlSurfaceOutput::Open(window)) return surface;
    renderer = SDL_CreateRenderer(window, -1, 0);
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return nullptr;
  return std::make_unique<SdlTextureOutput>(renderer);
}

}  // namespace pc
