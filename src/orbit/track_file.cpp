/*
 * Turns the three display switches and the track list into text and back. Saving formats
 * everything into one buffer and hands it over in a single call. Loading parses into a scratch
 * copy and changes the shared globals only after the whole file was read.
 */
#include "orbit/track_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "orbit/track_file_reader.h"
#include "orbit/track_list.h"
#include "orbit/display_switches.h"
#include "support/file_reading.h"
#include "support/safe_file.h"

void (*redrawAfterLoadHook)() = nullptr;

namespace {

// Three setting lines and a full list of the longest vector lines fit.
constexpr std::size_t TRACK_FILE_MAX = 64 + TRACK_CAPACITY * sizeof "-32768,-32768,-32768,-32768\r\n";

const char* OnOff(int16_t flag) { return flag ? "ON" : "OFF"; }

}  // namespace

void SaveTrackFile(const char* fileName) {
  char text[TRACK_FILE_MAX];
  int length = std::snprintf(text, sizeof text, "GRID = %s\r\nCOLOR = %s\r\nINITIAL = %s\r\n",
                             OnOff(gridShown), OnOff(colorByIteration), OnOff(showInitial));
  for (int16_t i = 0; i < trackCount; ++i) {
    const TrackVector& v = trackVectors[i];
    length += std::snprintf(text + length, sizeof text - std::size_t(length), "%d,%d,%d,%d\r\n",
                            v.x1, v.y1, v.x2, v.y2);
  }
  SaveBytesSafely(fileName, text, std::size_t(length));
}

void LoadTrackFile(const char* fileName, int16_t redrawOnGrid) {
  std::FILE* file = OpenFileForReading(fileName);
  if (file == nullptr) return;
  static TrackFileContents contents;
  // A vector line that breaks off leaves the rest of its slot as it was, so the slots start from
  // the current list: "5,7" as the first line sets x1 and y1 and keeps the old x2 and y2.
  std::memcpy(contents.vectors, trackVectors, sizeof trackVectors);
  contents.gridShown = gridShown;
  contents.colorByIteration = colorByIteration;
  contents.showInitial = showInitial;
  contents.gridLineSeen = 0;
  errno = 0;
  const bool complete = ReadTrackLines(file, contents);
  // Must come before fclose, which can itself change errno.
  if (!complete) ReportReadFailure(fileName);
  std::fclose(file);
  if (!complete) return;

  std::memcpy(trackVectors, contents.vectors, sizeof trackVectors);
  trackCount = contents.count;
  gridShown = contents.gridShown;
  colorByIteration = contents.colorByIteration;
  showInitial = contents.showInitial;
  // Runs last, so that the redraw sees the new settings.
  if (redrawOnGrid && contents.gridLineSeen) redrawAfterLoadHook();
}
