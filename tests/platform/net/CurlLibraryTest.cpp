/*
 * Tests the libcurl binding that is loaded at run time. Compile-time checks confirm that each
 * option and info accepts only the argument type libcurl's variadic reader expects. One test
 * checks that loading yields a single shared function table, or a reason that names a file that
 * cannot serve. A death test checks that the environment variable picks the file for a fresh
 * process, and that requests then fail naming that file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpEngine.h"
#include "platform/net/UrlReference.h"
#include "tests/support/OtherLibrary.h"
#include "platform/testing/Wait.h"

using net::CurlInfoOut;
using net::CurlLibrary;
using net::CurlOptionValue;

// What each kind of option and info takes, and the values that would reach libcurl's variadic
// reader as something else than it reads.
static_assert(CurlOptionValue<CURLOPT_NOSIGNAL, long>);
static_assert(!CurlOptionValue<CURLOPT_NOSIGNAL, int>, "read as a long: half of it is whatever was beside");
static_assert(!CurlOptionValue<CURLOPT_NOSIGNAL, size_t>);
static_assert(!CurlOptionValue<CURLOPT_NOSIGNAL, const char*>);
static_assert(CurlOptionValue<CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t>);
static_assert(!CurlOptionValue<CURLOPT_POSTFIELDSIZE_LARGE, int>);
static_assert(!CurlOptionValue<CURLOPT_POSTFIELDSIZE_LARGE, size_t>, "a body's size() needs its cast");
static_assert(CurlOptionValue<CURLOPT_URL, const char*>);
static_assert(CurlOptionValue<CURLOPT_ERRORBUFFER, char*>);
static_assert(!CurlOptionValue<CURLOPT_URL, long>);
// Data options take object pointers. A function pointer is refused in that slot, and a void* is
// refused where a callback is read.
static_assert(CurlOptionValue<CURLOPT_WRITEDATA, int*>);
static_assert(!CurlOptionValue<CURLOPT_WRITEDATA, curl_write_callback>);
static_assert(CurlOptionValue<CURLOPT_HTTPHEADER, curl_slist*>);
static_assert(!CurlOptionValue<CURLOPT_HTTPHEADER, const char*>, "a header line is no list");
static_assert(CurlOptionValue<CURLOPT_MIMEPOST, curl_mime*>);
static_assert(!CurlOptionValue<CURLOPT_MIMEPOST, curl_slist*>);
static_assert(CurlOptionValue<CURLOPT_WRITEFUNCTION, curl_write_callback>);
static_assert(CurlOptionValue<CURLOPT_XFERINFOFUNCTION, curl_xferinfo_callback>);
static_assert(!CurlOptionValue<CURLOPT_XFERINFOFUNCTION, curl_write_callback>, "called with other arguments");
static_assert(!CurlOptionValue<CURLOPT_WRITEFUNCTION, void*>);

// Info checks name the type libcurl writes into. TOTAL_TIME takes a double and the _T size takes a
// curl_off_t, and the two are not interchangeable.
static_assert(CurlInfoOut<CURLINFO_RESPONSE_CODE, long>);
static_assert(!CurlInfoOut<CURLINFO_RESPONSE_CODE, int>, "libcurl writes a long into it");
static_assert(CurlInfoOut<CURLINFO_EFFECTIVE_URL, char*>);
static_assert(!CurlInfoOut<CURLINFO_EFFECTIVE_URL, long>);
static_assert(CurlInfoOut<CURLINFO_PRIVATE, int*>);
static_assert(!CurlInfoOut<CURLINFO_PRIVATE, long>);
static_assert(CurlInfoOut<CURLINFO_SIZE_DOWNLOAD_T, curl_off_t>);
static_assert(!CurlInfoOut<CURLINFO_SIZE_DOWNLOAD_T, double>);
static_assert(CurlInfoOut<CURLINFO_TOTAL_TIME, double>);

// A file that cannot serve as libcurl gives the loader's reason, naming the file, every time it is
// asked; libcurl itself gives every function.
TEST(CurlLibrary, LoadsEveryFunctionOrSaysWhyTheFileCannotServe) {
  std::string reason;
  const CurlLibrary* curl = CurlLibrary::load(&reason);
  ASSERT_TRUE(curl) << reason;
  // Calling load() without a reason pointer returns the same pointer, so the table is built once
  // and shared.
  EXPECT_EQ(CurlLibrary::load(), curl) << "one table for the process";
  CURLU* u = curl->url();
  ASSERT_TRUE(u);
  EXPECT_EQ(curl->url_set(u, CURLUPART_URL, "HTTP://example.com/a/../b", 0), CURLUE_OK);
  char* text = nullptr;
  ASSERT_EQ(curl->url_get(u, CURLUPART_URL, &text, 0), CURLUE_OK);
  EXPECT_STREQ(text, "http://example.com/b");
  // The string is libcurl's allocation, so it goes back through libcurl's own free before the
  // handle is cleaned up.
  curl->free(text);
  curl->url_cleanup(u);

  // The file exists but holds text, so opening succeeds and mapping it as a shared library fails.
  const auto notALibrary = base::Device::tmp() / "text.so";
  ASSERT_TRUE(base::FileSystem::writeAtomically(notALibrary, "not a shared library"));
  struct Case {
    const char* name;
    std::string file;
    std::string because;  // in the reason, after the file's name
  };
  // The cases fail at three stages: the file is absent, the file is not a library, or the file
  // lacks curl_global_init. An empty expectation only requires the reason to be at least as long
  // as the file name.
  const Case cases[] = {
      {"missing", (base::Device::tmp() / "absent.so").string(), "No such file"},
      {"not a library", notALibrary.string(), ""},
      {"not libcurl", testing_support::someOtherLibrary(), ": no curl_global_init"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Asking twice shows that a failed load gives the full reason again, not an empty one.
    for (int ask = 0; ask < 2; ++ask) {
      reason.clear();
      EXPECT_FALSE(CurlLibrary::load(c.file, &reason));
      EXPECT_NE(reason.find(c.file), std::string::npos) << reason;
      // The search starts at the name's length, so the cause cannot be matched inside the file
      // name when the name comes first.
      EXPECT_NE(reason.find(c.because, c.file.size()), std::string::npos) << reason;
    }
  }
}

// The variable names the file the whole process loads, read once when first needed: a process
// started with it naming a missing file resolves no link and fails its requests saying why. Its own
// process, as the choice holds for the life of one.
TEST(CurlLibraryDeathTest, TheVariableNamesTheFileTheProcessLoads) {
  // The threadsafe style re-executes the binary for the child, so it starts with no library loaded
  // yet and reads the variable fresh.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports each finding on stderr and leaves through _Exit, which skips destructors and
  // exit handlers. The pattern then requires all three lines in order, with the request's error
  // naming the missing file.
  EXPECT_EXIT(
      {
        const std::string missing = (base::Device::tmp() / "absent-libcurl.so.4").string();
        ::setenv(CurlLibrary::kFileVariable, missing.c_str(), 1);
        std::fprintf(stderr, "file: %s\n", CurlLibrary::defaultFile() == missing ? "the variable's" : "another");
        std::fprintf(stderr, "link: %s\n", net::resolveURL("https://example.com/a/", "b") ? "resolved" : "none");
        std::optional<net::HttpResult> out;
        net::HttpRequest request;
        request.url = "http://127.0.0.1:9/";
        net::HttpEngine::shared().start(request, [&](const auto&, net::HttpResult& result) { out = std::move(result); });
        testing_support::waitUntil([&] { return out.has_value(); });
        const std::string description = out && out->error ? out->error->localizedDescription() : "no error";
        const bool named = description.find(missing) != std::string::npos;
        std::fprintf(stderr, "request: %s%s\n", description.c_str(), named ? " [names the file]" : "");
        std::fflush(stderr);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0),
      "file: the variable's\nlink: none\nrequest: The network library could not be loaded: .*\\[names the file\\]");
}
