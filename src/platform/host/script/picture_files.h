// The runner's pictures as files: a screenshot as PNG, a dump as binary PGM of the palette
// indices. "-" names standard output, as it does for most tools; a picture for standard
// output, by any name, is written on to the stream where it stands.
#pragma once

#include <string>

#include "platform/monitor/presenter.h"

namespace pc {

enum class PictureFormat { Png, Pgm };

// Writes the picture; false when it could not be written, the failure told to the thread's
// listener (support/file_failures.h).
bool WritePictureFile(const std::string& path, PictureFormat format, const Picture& picture);

// Whether a picture written to path lands on standard output: "-", or the very file standard
// output goes to (/dev/stdout, /dev/fd/1, or the file it was redirected into). /dev/null keeps
// nothing, so nothing written there can be spoilt.
bool GoesToStandardOutput(const std::string& path);

}  // namespace pc
