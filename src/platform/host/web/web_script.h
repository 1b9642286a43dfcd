// Play scripts on the page: a script runs in virtual time exactly as quorvane-play runs it,
// with the page's picture brought up to date and a turn to the page every 16 ms. keep: the end
// of the script types no closing Alt-Q, so the last picture stays while the program waits.
#pragma once

#include <string>

#include "platform/pc/pc.h"

namespace pc {

int PlayOnPage(const std::string& scriptPath, bool keep, ProgramMain main, int argc,
               char** argv);

}  // namespace pc
