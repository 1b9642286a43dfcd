// Which parts of the displayed picture may have changed since a picture of it was made: a
// stamp per chunk of video memory, set by every write with one store, and one stamp for the
// registers the picture depends on (palette, DAC, geometry, display start, mode), which change
// every row at once. A presenter remembers the stamp it saw and converts again only the rows
// whose memory, or whose registers, carry a later one. Stamps rather than flags: several
// pictures of one adapter (the window's, a screenshot's, a test's) each keep their own view
// and none clears what another still has to see.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace pc {

class VideoRun;

class ChangeMap {
 public:
  // 16 cells (64 bytes) a chunk: the 80-cell rows of the 640-pixel planar modes and of the
  // 320-pixel packed mode are five chunks exactly, so one pixel marks at most its own row
  // and a neighbour.
  static constexpr unsigned CHUNK_SHIFT = 4;

  explicit ChangeMap(uint32_t cells) : stamps_(cells >> CHUNK_SHIFT, 0), chunkMask_((cells >> CHUNK_SHIFT) - 1) {}

  // cell: a cell address already reduced to the memory's size.
  void markCell(uint32_t cell) { stamps_[cell >> CHUNK_SHIFT] = now_; }
  void markAll() { allStamp_ = now_; }

  // Identifies this map among all others, so a picture made of another adapter is never
  // taken for one of this.
  uint64_t id() const { return id_; }

  // Ends an observation: what was written so far carries at most the stamp returned; what is
  // written from now on carries a later one. Observing is not a change of the adapter, hence
  // const.
  uint64_t observe() const { return now_++; }

  bool allChangedAfter(uint64_t seen) const { return allStamp_ > seen; }
  // Whether any of count cells from first (wrapping at the memory's end) changed after seen.
  bool cellsChangedAfter(uint64_t seen, uint32_t first, uint32_t count) const {
    if (count == 0) return false;
    const uint32_t firstChunk = first >> CHUNK_SHIFT;
    const uint32_t chunks = ((first + count - 1) >> CHUNK_SHIFT) - firstChunk + 1;
    if (chunks > chunkMask_) return anyAfter(seen, 0, chunkMask_ + 1);
    return anyAfter(seen, firstChunk & chunkMask_, chunks);
  }

 private:
  friend class VideoRun;

  bool anyAfter(uint64_t seen, uint32_t chunk, uint32_t chunks) const {
    const uint64_t* stamps = stamps_.data();
    uint32_t i = 0;
    if (chunk + chunks <= chunkMask_ + 1) {
      // Four at a time without a branch each: presenting a frame sweeps all its chunks.
      for (; i + 4 <= chunks; i += 4) {
        const uint64_t* at = stamps + chunk + i;
        if ((at[0] > seen) | (at[1] > seen) | (at[2] > seen) | (at[3] > seen)) return true;
      }
    }
    for (; i < chunks; ++i)
      if (stamps[(chunk + i) & chunkMask_] > seen) return true;
    return false;
  }

  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }

  std::vector<uint64_t> stamps_;
  uint32_t chunkMask_;
  // Stamp 1 for everything at power-on: every first picture converts every row.
  mutable uint64_t now_ = 1;
  uint64_t allStamp_ = 1;
  uint64_t id_ = NextId();
};

}  // namespace pc
