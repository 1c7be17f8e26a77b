#pragma once
// VERIFY(condition) checks what the code itself guarantees, never what came from outside: a cell
// dequeued under an identifier has the class registered for it, an index the code computed lies in
// its range. A failure is a programmer's error. Where assertions are on (the test build) it throws
// std::logic_error naming the condition and the place, so the test that met it fails there; in a
// release build it is logged and VERIFY answers false, and the caller takes its quiet way out.
//
//   auto cell = std::dynamic_pointer_cast<NewsCell>(table.dequeueReusableCell(NewsCell::kIdentifier, indexPath));
//   if (!VERIFY(cell)) return nullptr;
//
// Data from the server or the disk is not checked this way: it is handled leniently where it is read.

namespace base {

// Throws (assertions on) or logs the failed check and answers false.
bool verifyFailed(const char* condition, const char* file, int line);

}  // namespace base

#define VERIFY(condition) (static_cast<bool>(condition) ? true : ::base::verifyFailed(#condition, __FILE__, __LINE__))
