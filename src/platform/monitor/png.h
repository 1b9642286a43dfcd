// Pictures as PNG files, through libpng.
#pragma once

#include <cstdio>
#include <string>

#include "platform/monitor/presenter.h"

namespace pc {

// The picture has a size and its RGB pixels, as a PNG needs.
bool PngPicture(const Picture& picture);

// Writes the picture's RGB pixels as an 8-bit RGB PNG; false when the file cannot be written.
bool WritePng(const std::string& path, const Picture& picture);

// The PNG stream of the picture into an open file; false when libpng gave up.
bool WritePngStream(std::FILE* file, const Picture& picture);

// Reads an 8-bit RGB or RGBA PNG into picture.rgb (indices left empty); false on any error.
bool ReadPng(const std::string& path, Picture& picture);

}  // namespace pc
