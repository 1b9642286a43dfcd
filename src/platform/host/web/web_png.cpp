// Pictures as PNG files in the page: the browser's own encoder makes the stream, which is
// saved like every finished file.
#include <cstdlib>

#include "platform/host/png.h"
#include "platform/host/web/web_page.h"
#include "support/safe_file.h"

namespace pc {

bool WritePng(const std::string& path, const Picture& picture) {
  int size = 0;
  uint8_t* bytes = quorvane_encode_png(picture.rgb.data(), picture.width, picture.height, &size);
  if (!bytes) return false;
  bool written = SaveBytesSafely(path.c_str(), bytes, size_t(size));
  std::free(bytes);
  return written;
}

// Nothing in the page reads pictures back.
bool ReadPng(const std::string&, Picture&) { return false; }

}  // namespace pc
