// A video run's writeMasked of one value for pixel after pixel, in the state lines draw in:
// the line's loop, where the adapter's general path would cost several times the pixel.
//
// With planar addressing, write mode 2, one bank for reads and writes, some plane enabled,
// the function FUNCTION and every offset of the segment inside the window and the memory, a
// pixel needs only the handful of values of a Path, which the loop keeps in registers: its
// three safe points, the cell, the function and the store. In any other state, and whenever
// the attention word is set at one of the three, the pixel goes on through the run's own
// calls and the path is taken again afterwards. The last bit mask and latches reach the run
// when the pixels end.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/attention_word.h"

namespace pc {

template <unsigned FUNCTION, typename Attention = AttentionWord>
class MaskedPixels {
  static_assert(FUNCTION < 4, "the function select register has two bits");

 public:
  [[gnu::always_inline]] MaskedPixels(VideoRun& run, uint16_t segment, uint8_t value)
      : run_(run), segment_(segment), value_(value), path_(Take(run, segment, value)) {}
  [[gnu::always_inline]] ~MaskedPixels() { End(run_, path_.done, path_.mask, path_.latches); }
  MaskedPixels(const MaskedPixels&) = delete;
  MaskedPixels& operator=(const MaskedPixels&) = delete;

  // The bit mask output, the read and the write of one pixel.
  [[gnu::always_inline]] void put(uint16_t offset, uint8_t mask) {
    Path& p = path_;
    if (p.attention.due(BIT_MASK_OUTPUT)) [[unlikely]]
      return slow(BIT_MASK_OUTPUT, offset, mask, p.latches);
    if (p.attention.due(READ)) [[unlikely]]
      return slow(READ, offset, mask, p.latches);
    uint32_t* cell = p.cells + offset;
    const uint32_t old = *cell;
    if (p.attention.due(WRITE)) [[unlikely]]
      return slow(WRITE, offset, mask, old);
    // Where the mask lets it, the function's result replaces the latches.
    uint32_t change;
    if constexpr (FUNCTION == 0) change = (p.data ^ old) & p.planes;
    if constexpr (FUNCTION == 1) change = old & p.notData;
    if constexpr (FUNCTION == 2) change = p.data & ~old;
    if constexpr (FUNCTION == 3) change = p.data;
    *cell = old ^ (change & mask * 0x01010101u);
    p.stamps[offset >> ChangeMap::CHUNK_SHIFT] = p.stamp;
    p.latches = old;
    p.mask = mask;
    p.done = true;
  }

 private:
  // The call of the pixel that goes the run's way: the bit mask output, the read, the write.
  enum Stage : uint8_t { BIT_MASK_OUTPUT, READ, WRITE };

  struct Path {
    Attention attention;
    uint32_t* cells;   // the cell of offset 0 of the segment
    uint64_t* stamps;  // its chunk's stamp
    uint64_t stamp;
    uint32_t data;     // Expand(value) within the planes written, as write mode 2 makes it
    uint32_t notData;  // the planes written less data
    uint32_t planes;
    uint32_t latches;
    uint8_t mask;  // of the last pixel done
    bool done;     // a pixel was drawn since the path was taken
  };

  [[gnu::always_inline]] static Path Take(VideoRun& run, uint16_t segment, uint8_t value) {
    Path p{};
    const int64_t start = run.segmentStart(segment);
    const bool usable = run.direct_ && run.laneMask_ == 0 && run.cellShift_ == 0 && start >= 0 &&
                        run.graphics_.writeMode() == 2 && run.graphics_.function() == FUNCTION && run.writePlanes_ != 0;
    p.attention = Attention{AttentionWord::For(run.machine_.cpu().attentionWord(), usable)};
    if (usable) {
      p.cells = run.cells_ + start;
      p.stamps = run.stamps_ + (start >> ChangeMap::CHUNK_SHIFT);
    }
    p.stamp = run.stamp_;
    p.planes = run.writePlanes_;
    p.data = GraphicsController::Expand(value) & p.planes;
    p.notData = p.planes & ~p.data;
    p.latches = run.graphics_.latches();
    return p;
  }

  // What the pixels done since the path was taken leave: the bit mask, the latches, a write.
  [[gnu::always_inline]] static void End(VideoRun& run, bool done, uint8_t mask, uint32_t latches) {
    if (!done) return;
    run.setDataPath(GraphicsController::BIT_MASK, mask);
    run.graphics_.setLatches(latches);
    run.wrote_ = true;
  }

  // Slow hands the path's bit mask and latches to the run first of all, so that nothing is
  // left to hand back should the call end in an exception (the program's exit or abort):
  // the loop need not keep them where an unwinding could find them.
  [[gnu::always_inline]] void slow(Stage stage, uint16_t offset, uint8_t mask, uint32_t latches) {
    const bool done = path_.done;
    path_.done = false;
    Slow(run_, stage, segment_, offset, mask, value_, done, path_.mask, latches);
    path_ = Take(run_, segment_, value_);
  }
  // Out of line, and given what it needs as values, so that nothing of the run's general
  // path weighs on the loop.
  [[gnu::noinline]] static void Slow(VideoRun& run, Stage stage, uint16_t segment, uint16_t offset, uint8_t mask,
                                     uint8_t value, bool done, uint8_t lastMask, uint32_t latches) {
    if (stage == BIT_MASK_OUTPUT) {
      End(run, done, lastMask, latches);
      return run.writeMasked(segment, offset, mask, value);
    }
    // The pixel's bit mask output was made on the path, and at the write its read too.
    if (done) run.wrote_ = true;
    run.setDataPath(GraphicsController::BIT_MASK, mask);
    // The latches of the last read: the previous pixel's before this one's read, this one's
    // at its write.
    run.graphics_.setLatches(latches);
    if (stage == READ) return run.modifyByte(segment, offset, [value](uint8_t) { return value; });
    run.writeByte(segment, offset, value);
  }

  VideoRun& run_;
  const uint16_t segment_;
  const uint8_t value_;
  Path path_;
};

}  // namespace pc
