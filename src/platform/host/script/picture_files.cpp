/*
 * Writes a picture as PNG or binary PGM, either to a file through SaveFileSafely or straight to
 * standard output. GoesToStandardOutput picks the route by file identity as well as by name, and
 * both routes share WriteStream for the format.
 */
#include "platform/host/script/picture_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/monitor/png.h"
#include "support/file_failures.h"
#include "support/safe_file.h"

namespace pc {

namespace {

constexpr const char* STANDARD_OUTPUT = "-";

// The header gives the dimensions, so indices must hold width times height bytes; the size is not
// compared here.
bool WritePgmStream(std::FILE* file, const Picture& picture) {
  const size_t size = picture.indices.size();
  return std::fprintf(file, "P5\n%d %d\n255\n", picture.width, picture.height) > 0 &&
         std::fwrite(picture.indices.data(), 1, size, file) == size;
}

bool WriteStream(std::FILE* file, PictureFormat format, const Picture& picture) {
  return format == PictureFormat::Png ? WritePngStream(file, picture)
                                      : WritePgmStream(file, picture);
}

// An inode number is unique only within its device, so both must match.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool WritePictureFile(const std::string& path, PictureFormat format, const Picture& picture) {
  // Tested before a file is opened or any byte is sent.
  if (format == PictureFormat::Png && !PngPicture(picture)) return false;
  if (!GoesToStandardOutput(path)) {
    return SaveFileSafely(path.c_str(), [format, &picture](std::FILE* file) {
      return WriteStream(file, format, picture);
    });
  }
  // Straight on, where the stream stands: standard output is no file to replace, also when it
  // was sent into one (a file renamed over it would leave standard output on the old one).
  errno = 0;
  bool written = WriteStream(stdout, format, picture);
  // fflush stands first so that it runs even after a failed write; buffered bytes may fail only
  // here.
  written = std::fflush(stdout) == 0 && written && !std::ferror(stdout);
  if (!written) ReportFileFailure(FileAccess::Save, "standard output", errno);
  return written;
}

bool GoesToStandardOutput(const std::string& path) {
  if (path == STANDARD_OUTPUT) return true;
  struct stat target, output, null;
  // A path that does not exist yet cannot be the open output, so it is an ordinary file to create.
  if (stat(path.c_str(), &target) != 0 || fstat(STDOUT_FILENO, &output) != 0) return false;
  if (stat("/dev/null", &null) == 0 && SameFile(target, null)) return false;
  return SameFile(target, output);
}

}  // namespace pc
