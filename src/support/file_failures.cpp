/*
 * Keeps one current listener per thread; HearFileFailures objects stack by saving the previous
 * one, so they must end in reverse order, on the thread that made them.
 */
#include "support/file_failures.h"

#include <cerrno>
#include <cstring>

namespace {

thread_local FileFailureListener* listener = nullptr;

}  // namespace

HearFileFailures::HearFileFailures(FileFailureListener* next) : previous_(listener) {
  listener = next;
}

HearFileFailures::~HearFileFailures() { listener = previous_; }

void ReportFileFailure(FileAccess access, const char* name, int error) {
  ReportFileFailure(access, name, std::strerror(error != 0 ? error : EIO));
}

// reason must not be null: it becomes a std::string.
void ReportFileFailure(FileAccess access, const char* name, const char* reason) {
  if (listener) listener->fileFailed({access, name ? name : "", reason});
}
