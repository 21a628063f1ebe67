/*
 * Runs real downloads against a small HTTP server on the loopback interface and checks the status
 * of each. The server's handler picks an answer by path: a body, a redirect, a stalled transfer or
 * an error. Each row of the table then sets the limits of one request and names the status
 * expected, with the body compared only on success.
 */
#include "platform/io/WebDownload.h"

#include <gtest/gtest.h>

#include "platform/core/StringUtils.h"
#include "tests/support/LoopbackHttpServer.h"

namespace zendrel {
namespace {

using test::LoopbackAnswer;
using test::LoopbackHttpServer;

struct DownloadCase {
  const char* Name;
  std::string Path; // on the loopback server, or a whole URL when it has a scheme
  int32_t TimeoutMs;
  int64_t MaxBytes;
  bool CancelWhenStalling;
  WebDownloadStatus Expected;
  std::string Body;
};

TEST(WebDownloadTest, ServesOnlyAllowedSchemesWithinLimits) {
  const std::string body = "0123456789";
  // The redirect needs the server's own URL, which exists only once the server is built. The
  // handler therefore reads this pointer when called, and it must be set before the first request.
  LoopbackHttpServer* self = nullptr;
  LoopbackHttpServer server([&](const std::string& APath) -> LoopbackAnswer {
    if (APath == "/body")
      return {LoopbackHttpServer::Ok(body)};
    if (APath == "/unsized")
      return {LoopbackHttpServer::Ok(body, false)};
    if (APath == "/to-body")
      return {LoopbackHttpServer::Redirect(self->Url("/body"))};
    if (APath == "/to-file")
      return {LoopbackHttpServer::Redirect("file:///etc/hostname")};
    // Four of the 100 announced bytes are sent, so the transfer has begun but cannot complete.
    if (APath == "/stall")
      return {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123", true};
    return {LoopbackHttpServer::NotFound()};
  });
  self = &server;
  ASSERT_GT(server.Port(), 0);

  // The body is ten bytes long: a cap of 10 lets it through, and a cap of 9 is one too few.
  const DownloadCase cases[] = {
      {"plain", "/body", 5000, 1000, false, WebDownloadStatus::Success, body},
      {"redirect followed", "/to-body", 5000, 1000, false, WebDownloadStatus::Success, body},
      {"redirect to a file refused", "/to-file", 5000, 1000, false, WebDownloadStatus::Failed, ""},
      {"file scheme refused", "file:///etc/hostname", 5000, 1000, false, WebDownloadStatus::Failed,
       ""},
      {"other scheme refused", "gopher://127.0.0.1/", 5000, 1000, false, WebDownloadStatus::Failed,
       ""},
      {"http error", "/missing", 5000, 1000, false, WebDownloadStatus::Failed, ""},
      {"exactly the cap", "/body", 5000, 10, false, WebDownloadStatus::Success, body},
      {"announced size over the cap", "/body", 5000, 9, false, WebDownloadStatus::TooLarge, ""},
      {"unannounced size over the cap", "/unsized", 5000, 9, false, WebDownloadStatus::TooLarge,
       ""},
      {"time-out", "/stall", 300, 1000, false, WebDownloadStatus::TimedOut, ""},
      // The time-out is long: only the cancel can end this transfer soon.
      {"cancel mid-transfer", "/stall", 60000, 1000, true, WebDownloadStatus::Cancelled, ""},
  };
  for (const DownloadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    WebDownloadRequest request;
    // A path with a leading slash gets the server's address, anything else is used whole. Reading
    // the first character needs a path that is not empty.
    request.Url = FromUtf8(c.Path[0] == '/' ? server.Url(c.Path) : c.Path);
    request.UserAgent = u"Zendrel";
    request.TimeoutMs = c.TimeoutMs;
    request.MaxBytes = c.MaxBytes;
    if (c.CancelWhenStalling)
      request.Cancel = [&] { return server.Stalling(); };
    // The buffer starts with a stray byte, so a success also shows that old content is replaced,
    // not added to.
    std::vector<uint8_t> data{'x'};
    EXPECT_EQ(DownloadUrl(request, data), c.Expected);
    if (c.Expected == WebDownloadStatus::Success) {
      EXPECT_EQ(std::string(data.begin(), data.end()), c.Body);
    }
  }
}

} // namespace
} // namespace zendrel
