// libFuzzer target: the learned policy reader.

#include "app/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return app::fuzz::policyFile(data, size); }
