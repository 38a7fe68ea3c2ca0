#pragma once
// Entry points of the fuzz targets, shared with the test that replays their seed corpora. Each takes
// arbitrary bytes, must never crash, and aborts when a round-trip invariant breaks.

#include <cstddef>
#include <cstdint>

namespace app::fuzz {

/// The stored settings loader: damaged text is rejected; accepted text re-serializes to the same values.
int settingsFile(const uint8_t* data, size_t size);
/// The headless runner's input-file parser: accepted events are in time order with finite values.
int inputScript(const uint8_t* data, size_t size);
/// The learned policy reader: a rejection says why; an accepted policy written out and read again
/// decides the same.
int policyFile(const uint8_t* data, size_t size);

}  // namespace app::fuzz
