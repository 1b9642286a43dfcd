// What the headless host adds to the program's keyboard status check: the bare BIOS call
// against the same call with the script runner advancing virtual time and carrying out a wait.
#include <benchmark/benchmark.h>

#include <sstream>

#include "platform/host/script/script_runner.h"
#include "support/keyboard_calls.h"

namespace {

pc::PcSettings Settings() { return {pc::VGA_BOARD, {}, {}}; }

using test_support::KeyWaiting;

void BM_StatusCheckBare(benchmark::State& state) {
  pc::Pc machine(Settings());
  pc::ActiveMachine active(machine.machine());
  for (auto _ : state) benchmark::DoNotOptimize(KeyWaiting());
}
BENCHMARK(BM_StatusCheckBare);

void BM_StatusCheckUnderScript(benchmark::State& state) {
  pc::Pc machine(Settings());
  pc::Script script;
  pc::ScriptError error;
  std::istringstream in("wait 1000000\n");
  pc::ParseScript(in, "bench.play", script, error);
  pc::ScriptRunner runner(machine, script);
  pc::ActiveMachine active(machine.machine());
  for (auto _ : state) benchmark::DoNotOptimize(KeyWaiting());
}
BENCHMARK(BM_StatusCheckUnderScript);

}  // namespace
