// The attachments of a news item ("News/NewsAffix", every news item has the same two) and the files
// they point to. The files are made in code: a short GB 18030 text (as older office tools save it)
// and a larger binary document that is served in ranges, so downloads can be paused and resumed
// against it.
#include <optional>
#include <string>

#include "demo/DemoInformation.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/Value.h"
#include "platform/net/UrlEncoding.h"

namespace testing_support {

namespace {

constexpr size_t kDocumentBytes = 256 * 1024;

std::string gbText() { return "\xBB\xE1\xD2\xE9\xBC\xCD\xD2\xAA\xA3\xBA\xB1\xBE\xD6\xDC\xD1\xA7\xCF\xB0\xB0\xB2\xC5\xC5\xA1\xA3\x0A"; }

std::string documentBytes() {
  std::string bytes(kDocumentBytes, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
  return bytes;
}

// The file's bytes and the name it is offered under, by the last path component.
std::optional<std::pair<std::string, std::string>> attachment(const std::string& name) {
  if (name == "notes.txt") return std::make_pair(gbText(), std::string("会议纪要.txt"));
  if (name == "plan.pdf") return std::make_pair(documentBytes(), std::string("学习计划.pdf"));
  return std::nullopt;
}

}  // namespace

base::Value demo::attachmentList(const std::string& serverURL) {
  const std::string base = serverURL + "/attachments/";
  // Each file comes with the picture of its kind, served by the file server.
  const std::string icons = serverURL + "/files/";
  base::Value data = base::Value::array();
  data.push_back({{"name", "会议纪要.txt"}, {"icon", icons + "file-txt.png"}, {"url", base + "notes.txt"}, {"size", "25B"}});
  data.push_back({{"name", "学习计划.pdf"}, {"icon", icons + "file-pdf.png"}, {"url", base + "plan.pdf"}, {"size", "256KB"}});
  return data;
}

void installInformationFilesRoutes(TestServer& server, DemoState& state, DemoInformation& information) {
  server.on(demo::api("News/NewsAffix"), [&server, &state, &information](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    const DemoInformation::Article* article = information.article(demo::field(r, "nid"));
    if (!article || article->activity) return demo::notFound();
    return demo::envelope(200, "", {{"data", demo::attachmentList(server.url())}});
  });
  server.onPrefix("/attachments/", [](const RecordedRequest& r) {
    const std::string name = r.path.substr(r.path.find_last_of('/') + 1);
    auto file = attachment(name);
    if (!file) return Reply::text("not found", "text/plain", 404);
    auto& [bytes, offered] = *file;
    const std::string contentType = name.ends_with(".txt") ? "text/plain" : "application/pdf";
    // The server answers a ranged request with the part asked for itself: a 206 with Content-Range
    // (a 416 past the end).
    Reply reply = Reply::text(std::move(bytes), contentType);
    reply.headers.emplace_back("Accept-Ranges", "bytes");
    reply.headers.emplace_back("Content-Disposition", "attachment; filename*=UTF-8''" + net::percentEncode(offered));
    return reply;
  });
}

}  // namespace testing_support
