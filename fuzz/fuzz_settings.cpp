// libFuzzer target: the stored settings loader.

#include "app/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return app::fuzz::settingsFile(data, size); }
