// A failed file operation as the hosts tell it: "could not save NAME: REASON" or "could not
// read NAME: REASON", the name escaped as every message shows text from outside.
#pragma once

#include <string>

#include "support/file_failures.h"

namespace pc {

std::string FileFailureText(const FileFailure& failure);

// The line for standard error (and the window's title): "quorvane: " and the text.
std::string FileFailureLine(const FileFailure& failure);

}  // namespace pc
