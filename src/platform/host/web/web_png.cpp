// Pictures as PNG files in the page: the browser's own encoder makes the stream, which is
// written like every picture file.
#include <cstdlib>

#include "platform/monitor/png.h"
#include "platform/host/web/web_page.h"
#include "support/safe_file.h"

namespace pc {

bool PngPicture(const Picture& picture) {
  return picture.width > 0 && picture.height > 0 &&
         picture.rgb.size() == size_t(picture.width) * size_t(picture.height);
}

bool WritePngStream(std::FILE* file, const Picture& picture) {
  int size = 0;
  uint8_t* bytes = quorvane_encode_png(picture.rgb.data(), picture.width, picture.height, &size);
  if (!bytes) return false;
  bool written = std::fwrite(bytes, 1, size_t(size), file) == size_t(size);
  std::free(bytes);
  return written;
}

bool WritePng(const std::string& path, const Picture& picture) {
  if (!PngPicture(picture)) return false;
  return SaveFileSafely(path.c_str(),
                        [&picture](std::FILE* file) { return WritePngStream(file, picture); });
}

// Nothing in the page reads pictures back.
bool ReadPng(const std::string&, Picture&) { return false; }

}  // namespace pc
