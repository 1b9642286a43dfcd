// The window host's pictures through a renderer: the picture's changed rows are uploaded to a
// texture of its size, and the whole window is drawn from it (sdl_sharp_scaler) and presented.
#pragma once

#include <SDL.h>

#include "platform/host/window/sdl_sharp_scaler.h"
#include "platform/host/window/sdl_window_output.h"

namespace pc {

class SdlTextureOutput final : public SdlWindowOutput {
 public:
  // renderer draws into the window; the output owns it.
  explicit SdlTextureOutput(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlTextureOutput() override;
  SdlTextureOutput(const SdlTextureOutput&) = delete;
  SdlTextureOutput& operator=(const SdlTextureOutput&) = delete;

  void show(const Picture& picture, RowSpan changed, bool whole, const ViewGeometry& view) override;
  void windowLost() override { lost_ = true; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  SdlSharpScaler scaler_;
  bool lost_ = false;
};

}  // namespace pc
