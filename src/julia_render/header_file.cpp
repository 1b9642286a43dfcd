/*
 * Loads a 128-byte header record and turns it into render parameters, refusing values no picture
 * can be drawn from. A file passes through open, read, length and signature before its values are
 * looked at; the value checks stand apart, so a header already in memory goes through the same
 * ones. Each failure leaves a phrase in error.
 */
#include "julia_render/header_file.h"

#include <sys/stat.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "support/file_failures.h"
#include "support/file_reading.h"

static_assert(std::endian::native == std::endian::little, "the header is read as it lies in memory");

namespace {

// The field at offset 58: the limit a picture is rendered with unless one is given.
constexpr int LIMIT_FIELD = 1;
// A wider pixel than 1:1000 or a taller one than 1000:1 makes no picture.
constexpr double ASPECT_RANGE = 1000.0;

// unique_ptr skips its deleter for a null pointer, so a failed open never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string Describe(const char* what, double value) {
  char text[96];
  std::snprintf(text, sizeof text, "%s is %g", what, value);
  return text;
}

}  // namespace

bool JuliaParametersOf(const JuliaHeader& header, JuliaParameters& p, std::string& error) {
  // Filled before the checks, so after a false return p holds the refused values.
  p = JuliaParameters{header.aspect, header.re, header.im, header.window[0], header.window[1],
                      header.window[2], header.window[3], header.settings[LIMIT_FIELD]};
  const double values[] = {p.aspect, p.cRe, p.cIm, p.reMin, p.reMax, p.imMin, p.imMax};
  for (double value : values)
    if (!std::isfinite(value)) {
      error = "holds a value that is not a finite number";
      return false;
    }
  if (!(p.aspect >= 1.0 / ASPECT_RANGE && p.aspect <= ASPECT_RANGE)) {
    error = Describe("has a pixel aspect outside 0.001 ... 1000: it", p.aspect);
    return false;
  }
  // Two finite edges can still lie too far apart: -1e308 to 1e308 has a width that overflows to
  // infinity, and the renderer builds its grid from that width.
  if (!(p.reMin < p.reMax) || !(p.imMin < p.imMax) || !std::isfinite(p.reMax - p.reMin)) {
    error = "has an empty or endless window of starting values";
    return false;
  }
  return true;
}

bool ReadJuliaHeaderFile(const std::string& path, JuliaParameters& parameters, std::string& error) {
  CatchFileFailures failures;
  std::unique_ptr<std::FILE, FileCloser> file(OpenFileForReading(path.c_str()));
  if (!file) {
    error = "cannot be read: " + (failures.caught() ? failures.caught()->reason : std::string("unknown error"));
    return false;
  }
  // One byte more than a header tells a longer file.
  unsigned char bytes[sizeof(JuliaHeader) + 1];
  const size_t got = std::fread(bytes, 1, sizeof bytes, file.get());
  if (std::ferror(file.get())) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  if (got != sizeof(JuliaHeader)) {
    struct stat info;
    const long long size = fstat(fileno(file.get()), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
    char text[96];
    // A short read gives the length itself, such as 57. A longer file stops at 129 here, so its
    // size comes from fstat, or stays 129 if fstat fails.
    std::snprintf(text, sizeof text, "is %lld bytes long; a Julia header is exactly 128",
                  got < sizeof(JuliaHeader) || size < 0 ? static_cast<long long>(got) : size);
    error = text;
    return false;
  }
  JuliaHeader header;
  // Copied rather than cast, as the byte array need not be aligned for the record's doubles.
  std::memcpy(&header, bytes, sizeof header);
  if (std::memcmp(header.signature, JULIA_HEADER_SIGNATURE, sizeof header.signature) != 0) {
    error = "does not end in the signature QUORVKIT: not a Julia header";
    return false;
  }
  return JuliaParametersOf(header, parameters, error);
}
