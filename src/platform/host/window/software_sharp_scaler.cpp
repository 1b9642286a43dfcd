#include "platform/host/window/software_sharp_scaler.h"

#include <algorithm>
#include <cstring>

namespace pc {

namespace {

// a and b blended, b weighing weight/256, each channel rounded: red and blue side by side in
// one product, green in another.
inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  const uint32_t redBlue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight + 0x800080) >> 8;
  const uint32_t green = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight + 0x008000) >> 8;
  return (redBlue & 0xFF00FF) | (green & 0x00FF00);
}

}  // namespace

std::vector<SoftwareSharpScaler::Tap> SoftwareSharpScaler::Taps(int pictureSize, int prescale,
                                                                 int drawnSize, bool exact) {
  std::vector<Tap> taps(size_t(std::max(drawnSize, 0)));
  if (pictureSize <= 0) return taps;
  // The prescaled line has source pixels; drawn pixel d samples it at its centre,
  // (d + 1/2) * source / drawn, which lies between the source pixels whose centres surround it.
  const long long source = (long long)pictureSize * prescale, span = 2LL * drawnSize;
  for (int d = 0; d < drawnSize; ++d) {
    if (exact) {
      taps[size_t(d)] = {d / prescale, d / prescale, 0};
      continue;
    }
    const long long at = (2LL * d + 1) * source - drawnSize;  // in 1/span source pixels, less 1/2
    const long long whole = at >= 0 ? at / span : -((-at + span - 1) / span);
    const long long rest = at - whole * span;
    const int first = int(std::clamp<long long>(whole, 0, source - 1)) / prescale;
    const int second = int(std::clamp<long long>(whole + 1, 0, source - 1)) / prescale;
    const uint32_t weight = uint32_t((512 * rest + span) / (2 * span));
    taps[size_t(d)] = {first, second, first == second ? 0u : weight};
  }
  return taps;
}

void SoftwareSharpScaler::layout(const ViewGeometry& view) {
  view_ = view;
  const Prescale prescale = SharpPrescale(view);
  columns_ = Taps(view.pictureWidth, prescale.x, view.width, prescale.exact);
  rows_ = Taps(view.pictureHeight, prescale.y, view.height, prescale.exact);
  upper_.resize(columns_.size());
  lower_.resize(columns_.size());
}

RowSpan SoftwareSharpScaler::drawnRows(RowSpan rows) const {
  RowSpan drawn;
  if (rows.empty()) return drawn;
  auto shows = [&](int row) { return row >= rows.first && row < rows.end; };
  for (size_t y = 0; y < rows_.size(); ++y) {
    const Tap& tap = rows_[y];
    if (shows(tap.first) || (tap.weight != 0 && shows(tap.second))) drawn.add({int(y), int(y) + 1});
  }
  return drawn;
}

void SoftwareSharpScaler::scaleLine(const uint32_t* line, uint32_t* out) const {
  for (const Tap& tap : columns_) {
    *out++ = tap.weight == 0 ? line[tap.first] : Blend(line[tap.first], line[tap.second], tap.weight);
  }
}

void SoftwareSharpScaler::scaleRow(const uint32_t* picture, int y, uint32_t* out) const {
  if (y < 0 || size_t(y) >= rows_.size()) return;
  const Tap& tap = rows_[size_t(y)];
  const size_t pitch = size_t(view_.pictureWidth);
  if (tap.weight == 0) {
    scaleLine(picture + size_t(tap.first) * pitch, out);
    return;
  }
  // Across first, then down: the order in which filtering hardware rounds.
  scaleLine(picture + size_t(tap.first) * pitch, upper_.data());
  scaleLine(picture + size_t(tap.second) * pitch, lower_.data());
  for (size_t x = 0; x < columns_.size(); ++x) out[x] = Blend(upper_[x], lower_[x], tap.weight);
}

}  // namespace pc
