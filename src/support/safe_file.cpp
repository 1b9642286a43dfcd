#include "support/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "support/file_failures.h"

namespace {

// As many hops as the kernel itself follows before it gives up with ELOOP.
constexpr int MAX_LINK_HOPS = 40;
// Room left in a folder entry for the temporary name's prefix and suffix.
constexpr std::size_t MAX_BASE_IN_TEMPORARY = 200;

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of symbolic links ends at (it need not exist yet), so that the link
// itself stays a link; false for a loop.
bool FollowLinks(std::string& path) {
  for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
    std::vector<char> target(std::size_t(status.st_size > 0 ? status.st_size : PATH_MAX) + 1);
    ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return false;
    if (std::size_t(length) >= target.size()) {
      errno = ENAMETOOLONG;
      return false;
    }
    std::string next(target.data(), std::size_t(length));
    path = next[0] == '/' ? next : FolderOf(path) + "/" + next;
  }
  errno = ELOOP;
  return false;
}

mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Why a save failed: the errno value of the step that met the failure, and a text of our own
// where the system would have taken the file but a save must not.
struct Failure {
  int error = 0;
  const char* reason = nullptr;
};

// The error a step left; a writer that gave up without one counts as an input/output error.
int LastError() { return errno != 0 ? errno : EIO; }

// Writes the contents into the stream, flushes them (to the disk too when sync) and closes
// the stream either way; the first error met, or 0.
int WriteAndClose(std::FILE* file, const std::function<bool(std::FILE*)>& write, bool sync) {
  errno = 0;
  int error = write(file) ? 0 : LastError();
  if ((std::fflush(file) != 0 || std::ferror(file)) && error == 0) error = LastError();
  if (sync && fsync(fileno(file)) != 0 && error == 0) error = errno;
  if (std::fclose(file) != 0 && error == 0) error = errno;
  return error;
}

// After the rename the folder entry is what makes the new file the file: flush it too.
void FlushFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// A pipe or a character device takes the contents as they come. The open does not wait: a
// named pipe that nobody reads would hold it, and the program with it, for ever. Once open,
// the writes wait for the reader as usual.
Failure SaveStraightThrough(const char* path, bool pipe,
                            const std::function<bool(std::FILE*)>& write) {
  int fd = open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (pipe && errno == ENXIO) return {ENXIO, "nothing reads from the pipe"};
    return {errno};
  }
  int flags = fcntl(fd, F_GETFL);
  std::FILE* stream = flags != -1 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0
                          ? fdopen(fd, "wb") : nullptr;
  if (stream == nullptr) {
    int error = errno;
    close(fd);
    return {error};
  }
  return {WriteAndClose(stream, write, false)};
}

Failure SaveThroughTemporary(std::string target, const std::function<bool(std::FILE*)>& write) {
  if (!FollowLinks(target)) return {errno};

  struct stat existing;
  const bool replacing = stat(target.c_str(), &existing) == 0;
  // A folder or any other kind of file in the target's place is not ours to replace.
  if (replacing && S_ISDIR(existing.st_mode)) return {EISDIR};
  if (replacing && !S_ISREG(existing.st_mode)) return {EINVAL, "not a plain file"};
  // The rename needs rights on the folder only; a file the user may not write stays as it is,
  // as it would for a save that opens the file itself.
  if (replacing && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return {errno};

  const std::string folder = FolderOf(target);
  std::string temporary =
      folder + "/." + BaseOf(target).substr(0, MAX_BASE_IN_TEMPORARY) + ".XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return {errno};

  // mkostemp makes the file 0600; the saved file gets the mode (and, where allowed, the
  // owner) of the file it replaces, or the usual mode of a new file.
  if (replacing) {
    if (fchown(fd, existing.st_uid, existing.st_gid) != 0) {
      // Only the owner's own files can be given to them again; keep ours.
    }
  }
  const mode_t mode = replacing ? (existing.st_mode & 07777) : NewFileMode();
  std::FILE* file = fchmod(fd, mode) == 0 ? fdopen(fd, "wb") : nullptr;
  if (file == nullptr) {
    int error = errno;
    close(fd);
    unlink(temporary.c_str());
    return {error};
  }
  int error = WriteAndClose(file, write, true);
  if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return {error};
  }
  FlushFolder(folder);
  return {};
}

Failure Save(const char* path, const std::function<bool(std::FILE*)>& write) {
  if (path == nullptr || path[0] == '\0') return {ENOENT};
  // A pipe or a character device (/dev/null, /dev/stdout) has no previous file to keep, and it
  // must stay what it is. It is asked of the name as given, since the links of /dev/stdout and
  // /dev/fd/N lead to a pipe only through the kernel ("pipe:[...]" is no name in any folder).
  struct stat given;
  if (stat(path, &given) == 0 && (S_ISFIFO(given.st_mode) || S_ISCHR(given.st_mode)))
    return SaveStraightThrough(path, S_ISFIFO(given.st_mode), write);
  return SaveThroughTemporary(path, write);
}

}  // namespace

bool SaveFileSafely(const char* path, const std::function<bool(std::FILE* file)>& write) {
  const Failure failure = Save(path, write);
  if (failure.error == 0) return true;
  if (failure.reason)
    ReportFileFailure(FileAccess::Save, path, failure.reason);
  else
    ReportFileFailure(FileAccess::Save, path, failure.error);
  errno = failure.error;
  return false;
}

bool SaveBytesSafely(const char* path, const void* bytes, std::size_t size) {
  return SaveFileSafely(path, [bytes, size](std::FILE* file) {
    return size == 0 || std::fwrite(bytes, 1, size, file) == size;
  });
}
