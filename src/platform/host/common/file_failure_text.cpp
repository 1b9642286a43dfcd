/*
 * Words a failed file access for people; any access but Save reads as a failed read, and the line
 * form only adds a prefix.
 */
#include "platform/host/common/file_failure_text.h"

#include "support/printable.h"

namespace pc {

std::string FileFailureText(const FileFailure& failure) {
  return std::string(failure.access == FileAccess::Save ? "could not save " : "could not read ") +
         Printable(failure.name) + ": " + failure.reason;
}

std::string FileFailureLine(const FileFailure& failure) {
  return "quorvane: " + FileFailureText(failure);
}

}  // namespace pc
