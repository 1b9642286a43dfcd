// A video run's byte accesses for pixel after pixel of the 256-colour family, in the state its
// lines draw in: the line's loop, where the adapter's general path would cost several times
// the pixel.
//
// With chain-4 addressing and all four planes enabled (pixel n of the window is byte n of the
// memory past the bank), write mode 0 with replace, no rotation, no set/reset and the full bit
// mask, read mode 0, one bank for reads and writes, and every offset of the segment inside the
// window and the memory, a CPU byte reaches its pixel as it is and a read answers the pixel.
// A pixel then needs only the handful of values of a Path, which the loop keeps in registers:
// its safe points, the byte, the stamp of its chunk. In any other state, and whenever the
// attention word is set at a safe point, the pixel goes on through the run's own calls and the
// path is taken again afterwards. The latches of the last read and the written flag reach the
// run when the pixels end, and before any plain call; while the pixels last, the run is
// reached through them alone.
//
// PackedPixels<void>: each pixel is write(offset, value), one safe point, as
// VideoRun::writeByte. PackedPixels<Change>: each is modify(offset), a read of the byte and a
// write of change(what was read), two safe points, as VideoRun::modifyByte. So the only write
// after the last read is to that read's own byte, and the latches follow from its cell in
// memory and the byte the read answered: kept by the path, or, where the change has
// undo(written) giving back what it read (an exclusive or), worked out at the end.
//
// Attention (attention_word.h's AttentionWord) tests the word at stage 0, a pixel's first call,
// and stage 1, the write after its read; a test puts its own in between.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/attention_word.h"

namespace pc {

template <typename Change, typename Attention = AttentionWord>
class PackedPixels {
  static_assert(std::endian::native == std::endian::little, "pixel n of a cell is byte n of its word");
  static constexpr bool READS = !std::is_void_v<Change>;
  using Held = std::conditional_t<READS, Change, uint8_t>;

 public:
  [[gnu::always_inline]] PackedPixels(VideoRun& run, uint16_t segment)
    requires(!READS)
      : run_(run), segment_(segment), change_{}, path_(Take(run, segment)) {}
  [[gnu::always_inline]] PackedPixels(VideoRun& run, uint16_t segment, Held change)
    requires READS
      : run_(run), segment_(segment), change_(change), path_(Take(run, segment)) {}
  [[gnu::always_inline]] ~PackedPixels() { End(run_, path_, change_); }
  PackedPixels(const PackedPixels&) = delete;
  PackedPixels& operator=(const PackedPixels&) = delete;

  [[gnu::always_inline]] void write(uint16_t offset, uint8_t value)
    requires(!READS)
  {
    Path& p = path_;
    if (p.attention.due(0)) [[unlikely]] {
      handOver();
      SlowWrite(run_, segment_, offset, value);
      return retake();
    }
    uint8_t* byte = p.bytes + offset;
    *byte = value;
    p.stamps[uint32_t(offset) >> BYTE_CHUNK_SHIFT] = p.stamp;
    p.last = byte;
  }

  [[gnu::always_inline]] void modify(uint16_t offset)
    requires READS
  {
    Path& p = path_;
    if (p.attention.due(0)) [[unlikely]] {
      handOver();
      SlowModify(run_, segment_, offset, change_);
      return retake();
    }
    uint8_t* byte = p.bytes + offset;
    const uint8_t old = *byte;
    if (p.attention.due(1)) [[unlikely]] {
      // The read was made here: its cell goes to the latches before the write goes the run's
      // way.
      const uint32_t cell = CellOf(byte);
      handOver();
      SlowWriteAfterRead(run_, segment_, offset, change_(old), cell);
      return retake();
    }
    *byte = change_(old);
    p.stamps[uint32_t(offset) >> BYTE_CHUNK_SHIFT] = p.stamp;
    p.last = byte;
    if constexpr (!UNDOES) p.old = old;
  }

  // Runs code that makes plain machine calls (a bank select), as VideoRun::plainly, with the
  // path's state handed to the run first and the path taken again after it.
  template <typename Code>
  [[gnu::always_inline]] void plainly(Code code) {
    handOver();
    SlowPlainly(run_, code);
    retake();
  }

 private:
  static constexpr bool UNDOES = requires(const Held& change, uint8_t written) { change.undo(written); };
  // Four pixels a cell.
  static constexpr unsigned BYTE_CHUNK_SHIFT = ChangeMap::CHUNK_SHIFT + 2;

  struct Path {
    Attention attention;
    uint8_t* bytes;    // the byte of offset 0 of the segment
    uint64_t* stamps;  // its chunk's stamp
    uint64_t stamp;
    uint8_t* last;  // the byte of the last pixel done since the path was taken, or null
    uint8_t old;    // what the read of that pixel answered, unless the change undoes
  };

  // The cell of a byte of the path's, whose bytes start at a cell.
  [[gnu::always_inline]] static uint32_t CellOf(const uint8_t* byte) {
    uint32_t cell;
    std::memcpy(&cell, byte - (reinterpret_cast<uintptr_t>(byte) & 3), sizeof cell);
    return cell;
  }

  [[gnu::always_inline]] static bool Usable(const VideoRun& run, int64_t start) {
    const GraphicsController& g = run.graphics_;
    const bool chain4 = run.laneMask_ == 3 && run.cellShift_ == 2 && run.lanePlanes_ == 0xFF &&
                        run.writePlanes_ == ~0u && run.readPlane_ == 0;
    // Write mode 0, read mode 0; no rotation, replace; no set/reset; every bit.
    const bool plainBytes = (g[GraphicsController::MODE] & 0x0B) == 0 && g[GraphicsController::DATA_ROTATE] == 0 &&
                            g[GraphicsController::ENABLE_SET_RESET] == 0 && g[GraphicsController::BIT_MASK] == 0xFF;
    return run.direct_ && chain4 && plainBytes && start >= 0;
  }

  [[gnu::always_inline]] static Path Take(VideoRun& run, uint16_t segment) {
    Path p{};
    const int64_t start = run.segmentStart(segment);
    const bool usable = Usable(run, start);
    // A state the path does not cover points it at a word that is always set.
    p.attention = Attention{AttentionWord::For(run.machine_.cpu().attentionWord(), usable)};
    if (usable) {
      p.bytes = reinterpret_cast<uint8_t*>(run.cells_) + start;
      p.stamps = run.stamps_ + (start >> BYTE_CHUNK_SHIFT);
    }
    p.stamp = run.stamp_;
    return p;
  }

  // What the pixels done since the path was taken leave: the latches of the last read (its
  // cell, which only its own write has changed since), a write.
  [[gnu::always_inline]] static void End(VideoRun& run, const Path& p, const Held& change) {
    if (p.last == nullptr) return;
    if constexpr (READS) {
      const unsigned shift = (reinterpret_cast<uintptr_t>(p.last) & 3) * 8;
      const uint32_t cell = CellOf(p.last);
      uint8_t old;
      if constexpr (UNDOES) {
        old = change.undo(uint8_t(cell >> shift));
      } else {
        old = p.old;
      }
      run.graphics_.setLatches((cell & ~(0xFFu << shift)) | uint32_t(old) << shift);
    }
    run.wrote_ = true;
  }

  // The path's state reaches the run before the rest of the pixel goes the run's way, so that
  // nothing is left to hand back should it end in an exception (the program's exit or abort):
  // the loop need not keep its state where an unwinding could find it.
  [[gnu::always_inline]] void handOver() {
    End(run_, path_, change_);
    path_.last = nullptr;
  }
  [[gnu::always_inline]] void retake() { path_ = Take(run_, segment_); }

  // The rest of a pixel the run's way: out of line, and given what it needs as values, so
  // that nothing of the run's general path weighs on the loop.
  [[gnu::noinline]] static void SlowWrite(VideoRun& run, uint16_t segment, uint16_t offset, uint8_t value) {
    run.writeByte(segment, offset, value);
  }
  [[gnu::noinline]] static void SlowModify(VideoRun& run, uint16_t segment, uint16_t offset, Held change) {
    run.modifyByte(segment, offset, change);
  }
  [[gnu::noinline]] static void SlowWriteAfterRead(VideoRun& run, uint16_t segment, uint16_t offset, uint8_t value,
                                                   uint32_t cell) {
    run.graphics_.setLatches(cell);
    run.writeByte(segment, offset, value);
  }
  template <typename Code>
  [[gnu::noinline]] static void SlowPlainly(VideoRun& run, Code code) {
    run.plainly(code);
  }

  VideoRun& run_;
  const uint16_t segment_;
  const Held change_;
  Path path_;
};

}  // namespace pc
