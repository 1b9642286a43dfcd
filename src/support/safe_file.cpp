#include "support/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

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
    if (length < 0 || std::size_t(length) >= target.size()) return false;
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

// The temporary file's contents, flushed to the disk; the stream is closed either way.
bool WriteAndFlush(std::FILE* file, const std::function<bool(std::FILE*)>& write) {
  bool written = write(file);
  written = std::fflush(file) == 0 && written && !std::ferror(file);
  written = fsync(fileno(file)) == 0 && written;
  return std::fclose(file) == 0 && written;
}

// After the rename the folder entry is what makes the new file the file: flush it too.
void FlushFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool SaveFileSafely(const char* path, const std::function<bool(std::FILE* file)>& write) {
  if (path == nullptr || path[0] == '\0') return false;
  // A pipe or a character device (/dev/null, /dev/stdout) takes the contents as they come:
  // there is no previous file to keep, and it must stay what it is. It is asked of the name as
  // given, since the links of /dev/stdout and /dev/fd/N lead to a pipe only through the kernel
  // ("pipe:[...]" is no name in any folder).
  struct stat given;
  if (stat(path, &given) == 0 && (S_ISFIFO(given.st_mode) || S_ISCHR(given.st_mode))) {
    std::FILE* stream = std::fopen(path, "wb");
    if (stream == nullptr) return false;
    bool written = write(stream);
    written = std::fflush(stream) == 0 && written && !std::ferror(stream);
    return std::fclose(stream) == 0 && written;
  }
  std::string target = path;
  if (!FollowLinks(target)) return false;

  struct stat existing;
  const bool replacing = stat(target.c_str(), &existing) == 0;
  // A folder or any other kind of file in the target's place is not ours to replace.
  if (replacing && !S_ISREG(existing.st_mode)) {
    errno = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  // The rename needs rights on the folder only; a file the user may not write stays as it is,
  // as it would for a save that opens the file itself.
  if (replacing && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;

  const std::string folder = FolderOf(target);
  std::string temporary =
      folder + "/." + BaseOf(target).substr(0, MAX_BASE_IN_TEMPORARY) + ".XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;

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
    int saved = errno;
    close(fd);
    unlink(temporary.c_str());
    errno = saved;
    return false;
  }
  if (!WriteAndFlush(file, write) || rename(temporary.c_str(), target.c_str()) != 0) {
    int saved = errno;
    unlink(temporary.c_str());
    errno = saved;
    return false;
  }
  FlushFolder(folder);
  return true;
}

bool SaveBytesSafely(const char* path, const void* bytes, std::size_t size) {
  return SaveFileSafely(path, [bytes, size](std::FILE* file) {
    return size == 0 || std::fwrite(bytes, 1, size, file) == size;
  });
}
