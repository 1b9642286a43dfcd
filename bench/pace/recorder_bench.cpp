// What recording costs the window host per input event: a pointer move seen at a status check
// (written as a gap and a `move` line) and a key (a gap and a `key` line), each line written
// to its file with one write.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/host/script/recorder.h"

namespace {

std::string ScratchPath() {
  char path[] = "/tmp/quorvane-recorder-bench-XXXXXX";
  int fd = ::mkstemp(path);
  ::close(fd);
  ::unlink(path);
  return path;
}

void BM_RecordMoveAndKey(benchmark::State& state) {
  std::string path = ScratchPath();
  std::string error;
  char name[] = "quorvane";
  char* argv[] = {name, nullptr};
  auto recorder = pc::SessionRecorder::Create(path, pc::PcSettings{}, 1, argv, error);
  if (!recorder) {
    state.SkipWithError(error.c_str());
    return;
  }
  uint32_t ticks = 0;
  int x = 0;
  for (auto _ : state) {
    recorder->statusCheck(true, false);
    recorder->pointer(x, 100, ticks);
    recorder->checkDone();
    recorder->statusCheck(false, true);
    ++ticks;
    recorder->key(0x1E61, ticks);
    recorder->checkDone();
    x = (x + 1) % 640;
  }
  // Two input events an iteration.
  state.SetItemsProcessed(state.iterations() * 2);
  recorder.reset();
  ::unlink(path.c_str());
}
BENCHMARK(BM_RecordMoveAndKey);

}  // namespace
