#include "orbit/track_file_reader.h"

#include <cstring>

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsScanSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// One "%d" of a formatted scan: blanks skipped, an optional sign, the digits. A number beyond
// the 16-bit range is held at its end (-32768 or 32767) rather than wrapped, so that a
// hand-edited coordinate too large for the list lands on the far side it was meant for; the
// line still counts as a vector. False when no digit follows.
bool ScanNumber(const char*& p, int16_t& field) {
  const char* q = p;
  while (IsScanSpace(*q)) ++q;
  bool negative = false;
  if (*q == '+' || *q == '-') negative = *q++ == '-';
  if (!IsDigit(*q)) return false;
  int32_t value = 0;
  for (; IsDigit(*q); ++q) {
    value = value * 10 + (*q - '0');
    if (value > 32768) value = 32768;
  }
  if (negative) value = -value;
  field = int16_t(value > 32767 ? 32767 : value);
  p = q;
  return true;
}

// "%d,%d,%d,%d": each comma must follow its number directly; reading stops at the first
// mismatch and the fields after it keep what they had.
void ScanVector(const char* line, TrackVector& v) {
  int16_t* fields[] = {&v.x1, &v.y1, &v.x2, &v.y2};
  const char* p = line;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (*p != ',') return;
      ++p;
    }
    if (!ScanNumber(p, *fields[i])) return;
  }
}

// The value of a setting line: "ON" anywhere in it before "OFF" (the key counts too, so
// CONTOUR = OFF reads as on); neither leaves the setting alone.
void ReadSetting(const char* line, int16_t& setting) {
  if (std::strstr(line, "ON") != nullptr) {
    setting = 1;
  } else if (std::strstr(line, "OFF") != nullptr) {
    setting = 0;
  }
}

// A text-mode read of one piece: CR LF comes as LF, at most size - 1 characters, ending
// after an LF. False at the end of the file with nothing read.
bool ReadPiece(std::FILE* file, char* buffer, int size) {
  int n = 0;
  while (n < size - 1) {
    int ch = std::fgetc(file);
    if (ch == EOF) break;
    if (ch == '\r') {
      int next = std::fgetc(file);
      if (next == '\n') {
        ch = '\n';
      } else if (next != EOF) {
        std::ungetc(next, file);
      }
    }
    buffer[n++] = char(ch);
    if (ch == '\n') break;
  }
  buffer[n] = '\0';
  return n > 0;
}

}  // namespace

void ReadTrackLine(char* line, TrackFileContents& contents) {
  for (char* p = line; *p != '\0'; ++p)
    if (*p >= 'a' && *p <= 'z') *p = char(*p - 'a' + 'A');
  const char first = line[0];
  if (IsDigit(first) || (first == '-' && IsDigit(line[1]))) {
    // The list holds TRACK_CAPACITY vectors; later vector lines are not stored.
    if (contents.count < TRACK_CAPACITY) {
      ScanVector(line, contents.vectors[contents.count]);
      ++contents.count;
    }
  } else if (first == 'C') {
    ReadSetting(line, contents.colorByIteration);
  } else if (first == 'G') {
    ReadSetting(line, contents.gridShown);
    contents.gridLineSeen = 1;
  } else if (first == 'I') {
    ReadSetting(line, contents.showInitial);
  }
}

bool ReadTrackLines(std::FILE* file, TrackFileContents& contents) {
  contents.count = 0;
  char line[TRACK_LINE_BUFFER];
  while (ReadPiece(file, line, TRACK_LINE_BUFFER)) ReadTrackLine(line, contents);
  return !std::ferror(file);
}
