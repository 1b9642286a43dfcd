// The window host's sharp-bilinear scaling done by the processor, one drawn row at a time, so
// that only the rows a changed picture row shows in are scaled again. The two steps are those
// a renderer takes (sdl_sharp_scaler): each picture pixel made a whole number of pixels wide
// and high, then a bilinear step to the exact size with the edges clamped. Its weights are
// multiples of 1/256 and every blend is rounded, as graphics hardware filters 8-bit colours:
// the same pixels at whole-number scales, within 1 per colour channel elsewhere.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/monitor/presenter.h"
#include "platform/host/common/view_geometry.h"

namespace pc {

class SoftwareSharpScaler {
 public:
  // Scales pictures of view.pictureWidth x view.pictureHeight to view.width x view.height.
  void layout(const ViewGeometry& view);
  const ViewGeometry& view() const { return view_; }

  // The drawn rows (0: the top row of the drawn picture, not of the window) that show any of
  // the picture's rows; empty when rows is.
  RowSpan drawnRows(RowSpan rows) const;

  // Drawn row y (0 <= y < view.height) of picture (0x00RRGGBB, view.pictureWidth pixels a
  // row) into out, view.width pixels.
  void scaleRow(const uint32_t* picture, int y, uint32_t* out) const;

 private:
  // A drawn pixel along one axis: the two picture pixels it blends and the second's weight in
  // 256ths (0 when both are the same pixel).
  struct Tap {
    int first, second;
    uint32_t weight;
  };
  static std::vector<Tap> Taps(int pictureSize, int prescale, int drawnSize, bool exact);
  void scaleLine(const uint32_t* line, uint32_t* out) const;

  ViewGeometry view_;
  std::vector<Tap> columns_, rows_;
  mutable std::vector<uint32_t> upper_, lower_;  // a row's two picture lines, scaled across
};

}  // namespace pc
