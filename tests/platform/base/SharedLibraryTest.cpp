/*
 * Checks base::SharedLibrary against the system C library and against files that cannot load. A
 * successful open is cached, so opening the same name again returns the same pointer. bind sets a
 * function pointer typed by its declaration. A failed bind nulls the pointer and names the symbol.
 * A failed open gives nullptr and a reason naming the path.
 */
#include "platform/base/SharedLibrary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

TEST(SharedLibraryTest, OpensOnceAndBindsFunctionsByTheirDeclaredType) {
  std::string reason;
  const auto* library = base::SharedLibrary::open("libc.so.6", &reason);
  ASSERT_NE(library, nullptr) << reason;
  EXPECT_EQ(base::SharedLibrary::open("libc.so.6"), library);

  decltype(&::strlen) length = nullptr;
  ASSERT_TRUE(library->bind(length, "strlen"));
  EXPECT_EQ(length("lumora"), 6u);

  std::string missing;
  // Starts non-null so the test can see that a failed bind clears the pointer instead of leaving
  // it.
  decltype(&::strlen) absent = &::strlen;
  EXPECT_FALSE(library->bind(absent, "lumora_no_such_function", &missing));
  EXPECT_EQ(absent, nullptr);
  EXPECT_NE(missing.find("lumora_no_such_function"), std::string::npos) << missing;
}

TEST(SharedLibraryTest, AFileThatIsNoLibraryGivesTheReasonEveryTime) {
  const auto folder = std::filesystem::temp_directory_path() / ("lumora-shared-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto text = folder / "not-a-library.so";
  std::ofstream(text) << "plain text";
  for (const auto& file : {text.string(), (folder / "missing.so").string()}) {
    // Each file is opened twice, so the second failure must also fill in the reason.
    for (int attempt = 0; attempt < 2; ++attempt) {
      std::string reason;
      EXPECT_EQ(base::SharedLibrary::open(file, &reason), nullptr);
      EXPECT_NE(reason.find(file), std::string::npos) << reason;
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
