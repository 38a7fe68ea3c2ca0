// libFuzzer target: the headless runner's input-file parser.

#include "app/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return app::fuzz::inputScript(data, size); }
