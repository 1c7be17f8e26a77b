// Encoding, names from outside, and the URL cache's refusal to answer paths outside its folders.
#include <gtest/gtest.h>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/net/HttpTypes.h"
#include "platform/net/SafeFileName.h"
#include "platform/net/UrlCache.h"
#include "platform/net/UrlEncoding.h"

// Only A–Z, a–z, 0–9 and - . _ ~ pass unchanged; every other byte of the UTF-8 form becomes %XX,
// '%' itself included as %25. With true, percentDecode turns '+' into a space and leaves the
// invalid escape "%zz" as it is.
TEST(UrlEncoding, PercentEncodesAllButUnreservedCharacters) {
  EXPECT_EQ(net::percentEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(net::percentEncode("a b&c=d/e?f#g+h%"), "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%25");
  EXPECT_EQ(net::percentEncode("中"), "%E4%B8%AD");
  EXPECT_EQ(net::percentDecode("a%20b+c%zz", true), "a b c%zz");
}

// Keys keep insertion order (z before a), and true is written as 1. Arrays repeat key%5B%5D= for
// each element, objects give key%5Bsub%5D=, and null leaves the bare key. A top-level array yields
// an empty string.
TEST(UrlEncoding, QueryStringKeepsOrderAndNestsContainers) {
  const base::Value params = {{"z", "1"}, {"a", true}, {"list", {1, "x y"}}, {"obj", {{"k", 2.5}}}, {"none", nullptr}};
  EXPECT_EQ(net::queryString(params), "z=1&a=1&list%5B%5D=1&list%5B%5D=x%20y&obj%5Bk%5D=2.5&none");
  EXPECT_EQ(net::queryString(base::Value::array({1})), "");
}

// escapeURL encodes spaces and non-ASCII characters but keeps delimiters and valid escapes such as
// %41. A '%' without two hex digits after it becomes %25. hostOfURL drops the user part and the
// port and lowercases the host.
TEST(UrlEncoding, EscapesWhatMayNotStandInAnAddressOnly) {
  EXPECT_EQ(net::escapeURL("http://h/a b/中.mp4?x=1&y=%41#f"), "http://h/a%20b/%E4%B8%AD.mp4?x=1&y=%41#f");
  EXPECT_EQ(net::escapeURL("http://h/100%"), "http://h/100%25");
  EXPECT_TRUE(net::isValidHttpURL("https://h.test:8080/a?b=c"));
  for (const char* bad : {"http://h/a b", "ftp://h/x", "http://", "file:///etc/passwd", "http://h/%zz", "javascript:x"})
    EXPECT_FALSE(net::isValidHttpURL(bad)) << bad;
  EXPECT_EQ(net::hostOfURL("http://User@Example.test:80/x"), "example.test");
}

// Only the part after the last '/' or '\' is kept, with control characters removed. An empty
// result, ".", "..", or a trailing separator gives nullopt, and the result is capped at 255 bytes.
TEST(SafeFileName, KeepsOnlyAPlainBaseName) {
  struct Case {
    const char* in;
    std::optional<std::string> out;
  };
  const std::vector<Case> cases = {
      {"clip.mp4", "clip.mp4"},     {"../../etc/passwd", "passwd"}, {"a\\b\\c.txt", "c.txt"},
      {"dir/", std::nullopt},       {"..", std::nullopt},           {".", std::nullopt},
      {"", std::nullopt},           {"a\nb\x01.txt", "ab.txt"},     {"报告.doc", "报告.doc"},
  };
  for (const auto& c : cases) EXPECT_EQ(net::safeBaseName(c.in), c.out) << c.in;
  const std::string longName(300, 'a');
  EXPECT_EQ(net::safeBaseName(longName)->size(), 255u);
  std::string longChinese;
  // 100 characters of 3 bytes each make 300 bytes. The cap to 255 keeps exactly 85 whole
  // characters.
  for (int i = 0; i < 100; ++i) longChinese += "中";  // 3 bytes each
  EXPECT_EQ(net::safeBaseName(longChinese)->size(), 255u);
}

// filename* wins over filename, and an unquoted value ends at ';'. Without the header, the last
// path segment of the address is used, percent-decoded and without its query. An empty segment
// gives "unknown".
TEST(HttpResponse, SuggestedFilenameComesFromTheDispositionElseTheAddress) {
  auto named = [](std::string disposition, std::string url) {
    net::HttpResponse r;
    r.url = std::move(url);
    if (!disposition.empty()) r.headers.emplace_back("content-disposition", std::move(disposition));
    return r.suggestedFilename();
  };
  EXPECT_EQ(named("attachment; filename=\"a b.pdf\"", "http://h/x"), "a b.pdf");
  EXPECT_EQ(named("attachment; filename=plain.txt; size=3", "http://h/x"), "plain.txt");
  EXPECT_EQ(named("attachment; filename=\"fallback.doc\"; filename*=UTF-8''%E4%B8%AD.doc", "http://h/x"), "中.doc");
  EXPECT_EQ(named("", "http://h/v/%E8%A7%86.mp4?token=1"), "视.mp4");
  EXPECT_EQ(named("", "http://h/"), "unknown");
  EXPECT_EQ(named("", "http://h"), "unknown");
}

// Entries persist to URLCache.json and are read back by a new instance. An entry whose file leads
// out of its folder through ".." is refused, and so is one naming /etc as its own folder, so the
// folder given alone does not make an entry answerable. Stored headers are matched without regard
// to case.
TEST(UrlCache, RemembersAFileAcrossInstancesButOnlyInsideItsFolder) {
  const auto store = base::Device::caches() / "URLCache.json";
  const auto folder = base::Device::documents() / "shortVideo";
  net::HttpResponse response;
  response.url = "http://h/v.mp4";
  response.statusCode = 200;
  response.headers = {{"content-type", "video/mp4"}};
  {
    net::UrlCache cache(store);
    cache.store("http://h/v.mp4", {folder / "v.mp4", folder, response});
    cache.store("http://h/escape", {folder / ".." / ".." / "secret", folder, response});
    cache.store("http://h/outside", {"/etc/passwd", "/etc", response});
  }
  net::UrlCache reloaded(store);
  const auto entry = reloaded.lookup("http://h/v.mp4");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->file, folder / "v.mp4");
  EXPECT_EQ(entry->response.header("Content-Type"), "video/mp4");
  EXPECT_FALSE(reloaded.lookup("http://h/escape"));
  EXPECT_FALSE(reloaded.lookup("http://h/outside"));
  EXPECT_FALSE(reloaded.lookup("http://h/never"));
  reloaded.remove("http://h/v.mp4");
  // Removal is persisted too: a fresh instance on the same store no longer finds the entry.
  EXPECT_FALSE(net::UrlCache(store).lookup("http://h/v.mp4"));
}

// A symlink to /etc inside the folder is followed when checking, so a path through it counts as
// outside. The folder itself does not count as inside itself.
TEST(UrlCache, ALinkInsideTheFolderCannotLeadOutOfIt) {
  const auto folder = base::Device::documents() / "dl";
  base::FileSystem::createDirectories(folder);
  std::filesystem::create_directory_symlink("/etc", folder / "link");
  EXPECT_FALSE(net::isInsideFolder(folder / "link" / "passwd", folder));
  EXPECT_TRUE(net::isInsideFolder(folder / "sub" / "x", folder));
  EXPECT_FALSE(net::isInsideFolder(folder, folder));
}
