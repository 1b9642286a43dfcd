// Opening a finished file for reading, for a reader that takes a file whole: only a plain file
// is one. A folder opens for reading on this system but reads as nothing, and a pipe or a
// device is no file that was saved; a named pipe would also hold the open until someone writes
// to it, and the program with it.
#pragma once

#include <cstdio>

// The file open for reading in binary, or null when it cannot be opened or is no plain file.
// The open never waits. A failure is told, with the name and its reason, to the thread's
// listener (support/file_failures.h).
std::FILE* OpenFileForReading(const char* path);

// A read of path that failed before the end of the file, told to the thread's listener with
// the error the read left in errno.
void ReportReadFailure(const char* path);
