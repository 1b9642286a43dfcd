// The Julia header file: a fixed 128-byte record that hands the Julia set of the current
// point to a renderer (quorvane-julia). The program writes it and never reads it back.
#pragma once

#include "orbit/julia_header_record.h"

// The one record, its constants set at load; each save overwrites the first three fields.
extern JuliaHeader juliaHeader;

// F10: prompts for a name and saves the header for JuliaPoint() as the name with ".img"
// appended. An empty name, or a file that cannot be written, does nothing; a failed save keeps
// the file it would have replaced.
void SaveJuliaHeader();
