#include "shell/screen_setup.h"

#include "driver/arrow_cursor.h"
#include "data/program_palette.h"
#include "driver/graphics_state.h"
#include "graphics/graphics_system.h"
#include "driver/palette.h"
#include "driver/cursor.h"
#include "input/events.h"
#include "orbit/julia_preview.h"
#include "orbit/plane_view.h"
#include "shell/console.h"
#include "shell/entry.h"
#include "shell/frame.h"
#include "shell/quit.h"
#include "support/extended.h"

const ModePreference modePreferences[8] = {
    {1024, 768, 256}, {1024, 768, 16}, {800, 600, 256}, {800, 600, 16},
    {640, 480, 256},  {640, 480, 16},  {640, 350, 256}, {640, 350, 16},
};

namespace {

// The EGA 640x350 pixel is taller than wide: imaginary units per pixel over real units.
constexpr double EGA_ASPECT = 1.33;
// Asks IsModeAvailable and SetMode for the EGA entry of the mode table.
constexpr int16_t EGA_ENTRY = 1;

// The graphics errors still print in text mode (no mode was set), wait for a key so the user
// can read them, and leave through the normal exit.
[[noreturn]] void GraphicsError(const char* message) {
  ConsolePrintf("%s", message);
  ConsolePrintf("Press any key to continue...");
  WaitEvent(CurrentEvent, EVENT_KEY);
  QuitProgram();
}

}  // namespace

int16_t ChooseHighestMode() {
  for (const ModePreference& mode : modePreferences) {
    if (graphicsSystem.IsModeAvailable(mode.width, mode.height, mode.colors, 0)) {
      graphicsSystem.SetMode(mode.width, mode.height, mode.colors, 0);
      return 0;
    }
  }
  if (graphicsSystem.IsModeAvailable(640, 350, 16, EGA_ENTRY)) {
    graphicsSystem.SetMode(640, 350, 16, EGA_ENTRY);
    videoChoice = 0;
    planeView.aspect = EGA_ASPECT;
    return 0;
  }
  return -1;
}

void SetUpJuliaWindow() {
  // The products are formed in extended precision from the double constants and truncated,
  // so 350 x 0.7 gives 244, not 245.
  JuliaWindow.left = int16_t((Extended(graphicsState.screenWidth) * 0.05).TruncateToInt32());
  JuliaWindow.top = int16_t((Extended(graphicsState.screenHeight) * 0.7).TruncateToInt32());
  JuliaWindow.width = int16_t(graphicsState.screenWidth / 4);
  JuliaWindow.height = int16_t(graphicsState.screenHeight / 4);
  JuliaWindow.halfWidth = int16_t(JuliaWindow.width / 2);
  JuliaWindow.halfHeight = int16_t(JuliaWindow.height / 2);
}

void SetUpScreen() {
  // Its result is not needed: a missing adapter shows as no available mode below.
  graphicsSystem.DetectAdapter();

  if (videoChoice == 1) {
    if (!graphicsSystem.IsModeAvailable(640, 480, 16, 0)) GraphicsError("ERROR: VGA not supported.");
    graphicsSystem.SetMode(640, 480, 16, 0);
  } else if (videoChoice == 0) {
    if (!graphicsSystem.IsModeAvailable(640, 350, 16, EGA_ENTRY)) {
      GraphicsError("ERROR: EGA not supported.");
    }
    graphicsSystem.SetMode(640, 350, 16, EGA_ENTRY);
    planeView.aspect = EGA_ASPECT;
  } else if (ChooseHighestMode() == -1) {
    GraphicsError("ERROR: Graphics not available.");
  }

  // The EGA keeps its own palette: its registers cannot take the program's colours.
  if (videoChoice != 0) LoadPalette(&programPalette);

  PaletteColor white;
  white.SetRgb(255, 255, 255);
  white.flags = 0;
  SetPaletteEntry(white, graphicsState.colorCount == 256 ? 254 : 15);

  SetCursorShape(0, 0, arrowCursor);

  ChooseOutline(graphicsState.screenWidth, videoChoice);
  SetUpPlaneView(graphicsState.screenWidth, graphicsState.screenHeight, videoChoice == 0);
  SetUpJuliaWindow();

  DrawFrame();
}
