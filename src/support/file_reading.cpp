/*
 * Opens first and checks the type on the descriptor, so the file checked is the file read.
 */
#include "support/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/file_failures.h"

std::FILE* OpenFileForReading(const char* path) {
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    ReportFileFailure(FileAccess::Read, path, errno);
    return nullptr;
  }
  struct stat status;
  std::FILE* file = nullptr;
  // For anything but a regular file that fstat can describe, file stays null without an error, and
  // the block below refuses it.
  if (fstat(fd, &status) != 0 || (S_ISREG(status.st_mode) && (file = fdopen(fd, "rb")) == nullptr)) {
    // Saved first, because close may change errno.
    const int error = errno;
    close(fd);
    ReportFileFailure(FileAccess::Read, path, error);
    return nullptr;
  }
  if (file == nullptr) {
    close(fd);
    if (S_ISDIR(status.st_mode))
      ReportFileFailure(FileAccess::Read, path, EISDIR);
    else
      ReportFileFailure(FileAccess::Read, path, "not a plain file");
  }
  return file;
}

void ReportReadFailure(const char* path) { ReportFileFailure(FileAccess::Read, path, errno); }
