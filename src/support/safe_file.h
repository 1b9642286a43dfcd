// Saving a finished file so that a failed save never costs the file it replaces: the contents
// go to a temporary file in the target's folder, which is flushed to the disk and then renamed
// over the target. A full disk, a missing right or a folder in the way leaves the previous
// file byte for byte and no partial file behind.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>

// Writes the contents of the file through `write`, which returns false when it could not
// write everything. True when the file is complete at `path`. A replaced file keeps its
// permission bits; a new one gets 0666 under the umask. A target that is a symbolic link
// replaces the file it points to and keeps the link. A pipe or a character device is written
// straight through; a folder or any other kind of file in the way, or a file the user may not
// write, fails the save; so does a named pipe that nobody reads, at once. A failure is told,
// with the name and its reason, to the thread's listener (support/file_failures.h) and left in
// errno.
bool SaveFileSafely(const char* path, const std::function<bool(std::FILE* file)>& write);

// SaveFileSafely for contents held in memory.
bool SaveBytesSafely(const char* path, const void* bytes, std::size_t size);
