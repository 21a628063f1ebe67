/*
 * Checks how a URI in a document is turned into a stream by a chain of providers for data URIs,
 * local files and web addresses. The service asks the most recently registered provider first and
 * moves on when one declines or throws. Web downloads run through a fake fetcher, apart from one
 * test with a loopback server, and are asked on worker threads because the provider refuses to
 * download on the UI thread. A null stream is the common answer for whatever is refused, missing,
 * cancelled or too large.
 */
#include "engine/uri/UriStreamService.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/uri/UriStreamProviders.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "platform/io/WebDownload.h"
#include "platform/text/Base64.h"
#include "tests/support/LoopbackHttpServer.h"

namespace zendrel {
namespace {

namespace fs = std::filesystem;

// Begins with the PNG signature so that the web provider accepts it as a picture.
const std::string PngBytes = "\x89PNG\r\n\x1a\n-png-";

// Returns the marker for a null stream, which keeps a refusal distinct from a stream without
// bytes. A provider must hand over its stream at the start, hence the position check.
std::string Read(const std::unique_ptr<Stream>& AStream) {
  if (!AStream)
    return "<nil>";
  EXPECT_EQ(AStream->Position(), 0);
  std::string result(static_cast<size_t>(AStream->Size()), '\0');
  AStream->ReadBuffer(result.data(), AStream->Size());
  return result;
}

// Answers one URI with fixed bytes and counts every question.
class FakeProvider : public InterfacedObject, public IdxUriStreamProvider {
public:
  FakeProvider(String AUri, std::string ABytes, bool AAsync = true, bool ARaises = false)
      : FUri(std::move(AUri)), FBytes(std::move(ABytes)), FAsync(AAsync), FRaises(ARaises) {}

  std::unique_ptr<Stream> GetStream(const String& AUri, int32_t) override {
    // Counted before the throw and the URI test, so failing and declining calls are counted as
    // well.
    ++Calls;
    if (FRaises)
      throw std::runtime_error("broken provider");
    if (AUri != FUri)
      return nullptr;
    return std::make_unique<MemoryStream>(std::vector<uint8_t>(FBytes.begin(), FBytes.end()));
  }
  bool IsAsyncLoadingSupported(const String&) override { return FAsync; }

  int Calls = 0;

private:
  String FUri;
  std::string FBytes;
  bool FAsync;
  bool FRaises;
};

TEST(UriStreamServiceTest, AsksTheLatestProviderFirstAndSkipsFailingOnes) {
  IntfPtr<TdxUriStreamService> service(new TdxUriStreamService());
  // A new service already holds the local and the web provider. They stay behind anything
  // registered later.
  ASSERT_EQ(service->Providers().size(), 2u);
  EXPECT_TRUE(Supports<TdxLocalUriStreamProvider>(service->Providers()[0].Get()));
  EXPECT_TRUE(Supports<TdxWebUriStreamProvider>(service->Providers()[1].Get()));

  IntfPtr<FakeProvider> early(new FakeProvider(u"x:1", "early"));
  IntfPtr<FakeProvider> late(new FakeProvider(u"x:1", "late"));
  // Registered after the other two, so it is asked first, and its exception must not keep the
  // service from asking the next one.
  IntfPtr<FakeProvider> broken(new FakeProvider(u"x:1", "", true, true));
  service->RegisterProvider(early.Get());
  service->RegisterProvider(late.Get());
  service->RegisterProvider(broken.Get());
  // Registering null must leave the lookups below working.
  service->RegisterProvider(nullptr);
  EXPECT_EQ(Read(service->GetStream(u"x:1", 0)), "late");
  EXPECT_EQ(broken->Calls, 1);
  // The later provider had the answer, so the search stopped before reaching this one.
  EXPECT_EQ(early->Calls, 0);

  // Both fakes answer the same URI, so removing the later one uncovers the earlier one.
  service->UnregisterProvider(late.Get());
  EXPECT_EQ(Read(service->GetStream(u"x:1", 0)), "early");
  EXPECT_EQ(Read(service->GetStream(u"x:2", 0)), "<nil>");

  // A blank URI and a cancelled request ask nobody.
  const int calls = early->Calls;
  EXPECT_EQ(Read(service->GetStream(u" \t", 0)), "<nil>");
  EXPECT_EQ(Read(service->AsyncGetStream(u"x:1", 0, [] { return true; })), "<nil>");
  EXPECT_EQ(early->Calls, calls);
}

// A single provider without async support makes the whole service answer false, as any of them may
// be the one asked.
TEST(UriStreamServiceTest, AsyncLoadingNeedsEveryProvider) {
  IntfPtr<TdxUriStreamService> service(new TdxUriStreamService());
  EXPECT_TRUE(service->IsAsyncLoadingSupported(u"http://a.test/p.png"));
  IntfPtr<FakeProvider> sync(new FakeProvider(u"", "", false));
  service->RegisterProvider(sync.Get());
  EXPECT_FALSE(service->IsAsyncLoadingSupported(u"http://a.test/p.png"));
  for (const auto& provider : service->Providers())
    service->UnregisterProvider(provider.Get());
  // With no provider left, none objects, so the answer is true again.
  EXPECT_TRUE(service->IsAsyncLoadingSupported(u"http://a.test/p.png"));
}

TEST(DataStringUriStreamProviderTest, DecodesBase64Pictures) {
  const String png = Base64Encode(std::vector<uint8_t>(PngBytes.begin(), PngBytes.end()));
  // The 13 picture bytes encode with two padding signs, and both are replaced by %3D. The search
  // can resume at the same index because the replacement contains no equals sign.
  String escaped = png;
  for (size_t i = escaped.find(u'='); i != String::npos; i = escaped.find(u'=', i))
    escaped.replace(i, 1, u"%3D");
  // The accepted forms allow blanks and line breaks after the scheme, escaped padding, and a media
  // type of image without a subtype. application/octet-stream passes too, but application/json
  // does not, nor does a header that lacks the word base64. The scheme must be in lower case.
  const std::pair<String, std::string> cases[] = {
      {u"data:image/png;base64," + png, PngBytes},
      {u"data:image/x-icon;base64," + png, "<nil>"}, // "-" is no word character
      {u" data : image / png ; base64 ,\r\n" + png.substr(0, 8) + u"\r\n" + png.substr(8),
       "<nil>"}, // the text must start with "data:" before any blank
      {u"data: image / png ; base64 ,\r\n" + png.substr(0, 8) + u"\r\n" + png.substr(8), PngBytes},
      {u"data:image;base64," + png, PngBytes},
      {u"data:image/png;base64," + escaped, PngBytes},
      {u"DATA:image/png;base64," + png, "<nil>"},
      {u"data:image/png;charset," + png, "<nil>"},
      {u"data:image/png;base64,@@@", "<nil>"},
      {u"data:application/octet-stream;base64,Zm9v", "foo"},
      {u"data:application/json;base64,Zm9v", "<nil>"},
      {u"data:text/plain,foo", "<nil>"},
      {u"http://a.test/p.png", "<nil>"},
  };
  IntfPtr<TdxDataStringUriStreamProvider> provider(new TdxDataStringUriStreamProvider());
  for (const auto& [uri, expected] : cases)
    EXPECT_EQ(Read(provider->GetStream(uri, 0)), expected) << ToUtf8(uri);
}

// Lays out a document folder with one readable picture and two traps: a file over the size limit
// and a named pipe.
class LocalUriStreamProviderTest : public ::testing::Test {
protected:
  void SetUp() override {
    FRoot = fs::temp_directory_path() / ("zendrel-local-uri-" + std::to_string(getpid()));
    fs::remove_all(FRoot);
    fs::create_directories(FRoot / "doc" / "pics");
    // The blank in the name tests both spellings: literal in a plain path and %20 in a file URI.
    Write("doc/pics/a b.png", "doc picture");
    Write("doc/big.png", "");
    // One byte over the limit. Resizing sets the length without having to write that much data.
    fs::resize_file(FRoot / "doc/big.png", ReaderLimits::UriStreamBytes + 1);
    // Opening a pipe for reading waits for a writer, and none ever comes. A failed ASSERT in SetUp
    // also skips the test body.
    ASSERT_EQ(mkfifo((FRoot / "doc/pipe.png").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(FRoot); }

  void Write(const std::string& AName, const std::string& AContent) {
    std::ofstream(FRoot / AName, std::ios::binary) << AContent;
  }
  String Path(const std::string& AName) { return FromUtf8((FRoot / AName).string()); }

  fs::path FRoot;
};

TEST_F(LocalUriStreamProviderTest, ReadsRegularFilesAndResolvesAgainstTheDocumentFolder) {
  IntfPtr<TdxUriStreamService> service(new TdxUriStreamService());
  // The folder of this file name becomes the base for relative paths.
  service->SetDocumentFileName(Path("doc/letter.rtf"));
  // The path starts with a slash, so the URI has three in a row and an empty host. The row that
  // names a host is refused.
  const String fileUri = u"file://" + Path("doc/pics/a%20b.png");
  // A query after a file URI, a folder and a missing file each give no stream, and the call
  // returns normally.
  const std::pair<String, std::string> cases[] = {
      {Path("doc/pics/a b.png"), "doc picture"},
      {u"pics/a b.png", "doc picture"},
      {u"./pics/../pics/a b.png", "doc picture"},
      {fileUri, "doc picture"},
      {fileUri + u"?x=1", "<nil>"},
      {u"file://elsewhere" + Path("doc/pics/a%20b.png"), "<nil>"},
      // Asked on the UI thread, the web provider downloads nothing either.
      {u"http://a.test/pics/a%20b.png", "<nil>"},
      {u"pics", "<nil>"},
      {u"pipe.png", "<nil>"}, // a pipe would block the reader
      {u"big.png", "<nil>"},
      {u"missing.png", "<nil>"},
  };
  for (const auto& [uri, expected] : cases)
    EXPECT_EQ(Read(service->GetStream(uri, 0)), expected) << ToUtf8(uri);

  // Without a document file a relative path names nothing, whatever the
  // working folder holds.
  service->SetDocumentFileName(u"");
  // Moves into the folder where the relative path does exist, so a lookup against the working
  // folder would find the picture. The working folder belongs to the whole process and is restored
  // before the check.
  const fs::path previous = fs::current_path();
  fs::current_path(FRoot / "doc");
  std::string relative = Read(service->GetStream(u"pics/a b.png", 0));
  fs::current_path(previous);
  EXPECT_EQ(relative, "<nil>");
}

// Records the one download asked for and answers with fixed bytes.
struct FakeFetch {
  WebDownloadStatus Status = WebDownloadStatus::Success;
  std::string Bytes = PngBytes;
  int Calls = 0;
  WebDownloadRequest Request;

  // The function keeps a pointer to this object, so the object must outlive the provider using it.
  // In return, tests can change Bytes and Status between calls.
  TdxWebFetcher Fetcher() {
    return [this](const WebDownloadRequest& ARequest, std::vector<uint8_t>& AData) {
      ++Calls;
      Request = ARequest;
      // Delivers the bytes even when Status reports a failure, so a provider that ignored the
      // status would return a picture.
      AData.assign(Bytes.begin(), Bytes.end());
      return Status;
    };
  }
};

// The provider's answer, asked on a worker thread as picture loading does.
std::string GetOnWorker(IdxUriStreamProvider2* AProvider, const String& AUri, int32_t ATimeout,
                        const CancelStatus& ACancel = nullptr) {
  std::string result;
  // Joining at once keeps the captured references valid and makes the result visible to the
  // calling thread. Code under test still sees a thread other than the main one.
  std::thread([&] { result = Read(AProvider->AsyncGetStream(AUri, ATimeout, ACancel)); }).join();
  return result;
}

TEST(WebUriStreamProviderTest, DownloadsPicturesOnWorkersWithinLimits) {
  FakeFetch fetch;
  IntfPtr<TdxWebUriStreamProvider> provider(new TdxWebUriStreamProvider(fetch.Fetcher()));

  // A timeout of 0 selects the default of 30000 ms checked below, while the later call with 1500
  // passes its value on. The scheme is put in lower case and the blank is escaped before the
  // fetch.
  EXPECT_EQ(GetOnWorker(provider.Get(), u"HTTP://a.test/my pic.png", 0), PngBytes);
  EXPECT_EQ(fetch.Request.Url, u"http://a.test/my%20pic.png");
  EXPECT_EQ(fetch.Request.TimeoutMs, 30000);
  EXPECT_EQ(fetch.Request.MaxBytes, ReaderLimits::UriStreamBytes);
  EXPECT_EQ(fetch.Request.UserAgent, u"Zendrel");
  EXPECT_EQ(GetOnWorker(provider.Get(), u"ftp://a.test/p.png", 1500), PngBytes);
  EXPECT_EQ(fetch.Request.TimeoutMs, 1500);

  // On the UI thread nothing downloads: the picture keeps its placeholder.
  fetch.Calls = 0;
  EXPECT_EQ(Read(provider->GetStream(u"https://a.test/p.png", 0)), "<nil>");
  for (const char16_t* uri :
       {u"file:///p.png", u"mailto:a@a.test", u"gopher://a.test/p.png", u"p.png"})
    EXPECT_EQ(GetOnWorker(provider.Get(), uri, 0), "<nil>");
  EXPECT_EQ(GetOnWorker(provider.Get(), u"https://a.test/p.png", 0, [] { return true; }), "<nil>");
  // Each of these requests was turned down before the fetcher was called, not after a download.
  EXPECT_EQ(fetch.Calls, 0);

  bool cancelled = false;
  // The cancel comes while the download runs.
  IntfPtr<TdxWebUriStreamProvider> cancelling(new TdxWebUriStreamProvider(
      [&](const WebDownloadRequest& ARequest, std::vector<uint8_t>& AData) {
        // The request carries the caller's cancel function, not a copy of its answer, so the
        // change made on the next line is seen at once.
        EXPECT_FALSE(IsCancelled(ARequest.Cancel));
        cancelled = true;
        EXPECT_TRUE(IsCancelled(ARequest.Cancel));
        AData.assign(PngBytes.begin(), PngBytes.end());
        return WebDownloadStatus::Success;
      }));
  // The fetch reports success with picture bytes, yet the result is dropped, so cancellation has
  // to be checked again after the download.
  EXPECT_EQ(GetOnWorker(cancelling.Get(), u"https://a.test/p.png", 0, [&] { return cancelled; }),
            "<nil>");

  // The status is Success here, so the refusal comes from the content, which is not a picture.
  fetch.Bytes = "<html>not a picture</html>";
  EXPECT_EQ(GetOnWorker(provider.Get(), u"https://a.test/p.png", 0), "<nil>");
  // Valid bytes again, which leaves the status as the only reason for the next refusal.
  fetch.Bytes = PngBytes;
  fetch.Status = WebDownloadStatus::TooLarge;
  EXPECT_EQ(GetOnWorker(provider.Get(), u"https://a.test/p.png", 0), "<nil>");
}

// The same text is fetched twice on a worker. As a style sheet it comes back unchanged, as a
// picture it is refused, so the content check applies to pictures alone.
TEST(WebUriStreamProviderTest, StyleSheetsDownloadAsTheyComeOnWorkersOnly) {
  FakeFetch fetch;
  fetch.Bytes = "p { color: red }";
  IntfPtr<TdxWebUriStreamProvider> provider(new TdxWebUriStreamProvider(fetch.Fetcher()));
  std::string sheet, picture;
  std::thread([&] {
    sheet = Read(provider->GetStyleSheetStream(u"https://a.test/s.css", 0));
    picture = Read(provider->GetStream(u"https://a.test/s.css", 0));
  }).join();
  EXPECT_EQ(sheet, fetch.Bytes);
  EXPECT_EQ(picture, "<nil>");
  fetch.Calls = 0;
  // Called on the main thread, where style sheets are held back like pictures and the fetcher is
  // not reached.
  EXPECT_EQ(Read(provider->GetStyleSheetStream(u"https://a.test/s.css", 0)), "<nil>");
  EXPECT_EQ(fetch.Calls, 0);
}

// Runs the default service with its real fetcher against a local server. A redirect from the web
// to a file URI must yield nothing, or a remote address could pull local files into the document.
TEST(WebUriStreamProviderTest, ServiceDownloadsThroughTheLoopbackServer) {
  test::LoopbackHttpServer server([](const std::string& APath) -> test::LoopbackAnswer {
    if (APath == "/p.png")
      return {test::LoopbackHttpServer::Ok(PngBytes)};
    if (APath == "/to-file")
      return {test::LoopbackHttpServer::Redirect("file:///etc/hostname")};
    return {test::LoopbackHttpServer::NotFound()};
  });
  IntfPtr<TdxUriStreamService> service(new TdxUriStreamService());
  std::string picture, redirected;
  // Both requests run on a worker, since the web provider would refuse them here, and a timeout of
  // 5000 ms bounds each one.
  std::thread([&] {
    picture = Read(service->GetStream(FromUtf8(server.Url("/p.png")), 5000));
    redirected = Read(service->GetStream(FromUtf8(server.Url("/to-file")), 5000));
  }).join();
  EXPECT_EQ(picture, PngBytes);
  EXPECT_EQ(redirected, "<nil>");
}

} // namespace
} // namespace zendrel
