// libFuzzer target: the bytes are a stream of keys, pointer moves, clicks,
// close requests and time passing (soak::ByteEvents), played through a fresh
// headless program with the run's invariants checked after every event.
// A broken invariant aborts, so the fuzzer keeps the input as a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "soak/run_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  soak::ByteEvents events(data, size);
  const soak::RunHarness::Source source = [&](bool) -> std::optional<soak::Event> {
    soak::Event event;
    if (!events.Next(event)) return std::nullopt;
    return event;
  };
  soak::RunHarness harness;
  const std::string broken = harness.Play(source);
  if (!broken.empty()) {
    std::fprintf(stderr, "broken invariant %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
