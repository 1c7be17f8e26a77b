// The libFuzzer entry: `make fuzz` builds it with clang and runs it over fuzz/corpus.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/ReplyRoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::feedReply(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
