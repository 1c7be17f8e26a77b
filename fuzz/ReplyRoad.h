#pragma once
// The road every server reply takes before a screen shows it, as one function for the fuzzer and for
// the regression test that replays its corpus: bytes, parsed as a 200 JSON reply, turned into the
// reply dictionary, and mapped into every value model of the client.
#include <string_view>

namespace fuzz {

// Never throws and never crashes, whatever the bytes.
void feedReply(std::string_view bytes);

}  // namespace fuzz
