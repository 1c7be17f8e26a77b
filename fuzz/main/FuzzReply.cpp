// The libFuzzer entry of one area's fuzzer: `make fuzz` builds one per area (fuzz_reply_<area>, the
// area given as LUMORA_FUZZ_AREA) with clang and runs it over that area's corpus.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/ReplyRoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::feedReply(fuzz::Area::LUMORA_FUZZ_AREA, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
