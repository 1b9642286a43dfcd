#include "orbit/julia_header.h"

#include <bit>

#include "orbit/file_prompt.h"
#include "orbit/julia_preview.h"
#include "orbit/plane_view.h"
#include "support/safe_file.h"

static_assert(std::endian::native == std::endian::little,
              "the header is written as it lies in memory");

JuliaHeader juliaHeader = {
    1.0, 0.0, 0.0,
    {-2.0, 2.0, -1.5, 1.5},
    {1001, 1000, 0, 2, 0, 1000},
    {},
    {'Q', 'U', 'O', 'R', 'V', 'K', 'I', 'T'},
};

void SaveJuliaHeader() {
  const char* name = PromptFileName(PROMPT_SAVE_IMG);
  if (name[0] == '\0') return;
  char fileName[FILE_NAME_BUFFER];
  WithExtension(name, ".img", fileName);

  // The same computation, with the same rounding, as the C the preview shows.
  const OrbitPoint point = JuliaPoint();
  const Complex value = ScreenToPlane(point.x, point.y);
  juliaHeader.aspect = planeView.aspect;
  juliaHeader.re = value.re;
  juliaHeader.im = value.im;
  // Nothing on the screen tells a failed save from a good one.
  SaveBytesSafely(fileName, &juliaHeader, sizeof juliaHeader);
}
