/*
 * Exercises the service that stores pictures and style sheets for a document and returns the URI
 * to write into it. By default the data goes into numbered files beside the page, and a registered
 * provider can embed pictures as data URIs instead. The tests run against a real temporary folder,
 * reading files back to compare bytes, and check that input that cannot be saved yields an empty
 * URI.
 */
#include "engine/uri/UriProviderService.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Exceptions.h"
#include "engine/objects/OfficeImage.h"
#include "engine/uri/UriProviders.h"
#include "engine/uri/UriStreamProviders.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "tests/engine/TestErrors.h"

namespace zendrel {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& AText) {
  return std::vector<uint8_t>(AText.begin(), AText.end());
}

// Puts the PNG signature before the given text, so each picture has recognizable but distinct
// bytes and a mix-up of files shows in the comparison.
TdxOfficeImage Png(const std::string& AContent) {
  return TdxOfficeImage(TdxOfficeImageFormat::Png, Bytes("\x89PNG\r\n\x1a\n" + AContent));
}

// Gives each test an empty folder of its own. The spaces in its name are needed by the check that
// file URIs are escaped.
class UriProviderTest : public ::testing::Test {
protected:
  void SetUp() override {
    FRoot = fs::temp_directory_path() / ("zendrel uri provider " + std::to_string(getpid()));
    // A process id can be reused, so a folder left by an aborted run may still exist.
    fs::remove_all(FRoot);
    fs::create_directories(FRoot);
  }
  void TearDown() override { fs::remove_all(FRoot); }

  String Root(const std::string& AName) const { return FromUtf8((FRoot / AName).string()); }
  // A file that cannot be opened reads as an empty string, so comparing with expected bytes also
  // proves that the file exists.
  std::string Content(const std::string& AName) const {
    std::ifstream file(FRoot / AName, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  fs::path FRoot;
};

TEST_F(UriProviderTest, PicturesGetNumberedFilesThatOverwriteNothing) {
  IntfPtr<TdxUriProviderService> service(new TdxUriProviderService());
  TdxOfficeImage first = Png("1"), second = Png("2"), third = Png("3"), fourth = Png("4");
  TdxOfficeImage jpeg(TdxOfficeImageFormat::Jpeg, Bytes("\xFF\xD8\xFF-jpeg"));
  TdxOfficeImage unknown(TdxOfficeImageFormat::None, Bytes("raw"));

  fs::create_directories(FRoot / "taken");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // service looks for free names.
  std::ofstream(FRoot / "taken/image0.png", std::ios::binary) << "someone else's";
  // The rows depend on their order, because each adds to the files the next one finds: the third
  // PNG in one folder becomes image2.png although a JPEG was saved in between. A picture of
  // unknown format gets the extension img.
  const struct {
    std::string Folder;
    TdxOfficeImage* Image;
    std::string Name;
  } cases[] = {
      {"files", &first, "image0.png"},
      {"files", &second, "image1.png"},
      {"files", &jpeg, "image0.jpg"},
      // Each format its own series, which skips the names already taken.
      {"files", &third, "image2.png"},
      {"files", &unknown, "image0.img"},
      {"taken", &fourth, "image1.png"},
  };
  // The page path only supplies the target folder, and the relative URI is put in front of the
  // file name. The folder named files does not exist yet, so the service has to create it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Folder + "/" + c.Name);
    EXPECT_EQ(service->CreateImageUri(Root(c.Folder + "/page.htm"), c.Image, u"page_files/"),
              u"page_files/" + FromUtf8(c.Name));
    EXPECT_EQ(Bytes(Content(c.Folder + "/" + c.Name)), c.Image->ImageBytes());
  }
  EXPECT_EQ(Content("taken/image0.png"), "someone else's");

  // Without a relative URI the answer is an escaped file URI.
  const String fileUri = service->CreateImageUri(Root("files/page.htm"), &fourth, u"");
  EXPECT_TRUE(StartsWith(fileUri, u"file:///")) << ToUtf8(fileUri);
  // The PNG series in this folder has reached image2.png, so the next name is image3.png, and the
  // spaces in the folder name appear as %20.
  EXPECT_TRUE(
      EndsWith(fileUri, u"zendrel%20uri%20provider%20" + IntToStr(getpid()) + u"/files/image3.png"))
      << ToUtf8(fileUri);
}

// Each call lacks something needed for a file: a picture, a folder, picture bytes, an encoder or
// style text. The answer is an empty string, not an exception.
TEST_F(UriProviderTest, WhatCannotBeWrittenGivesNoUri) {
  IntfPtr<TdxUriProviderService> service(new TdxUriProviderService());
  TdxOfficeImage png = Png("1");
  TdxOfficeImage empty;
  TdxOfficeImage bitmap(TdxOfficeImageFormat::MemoryBmp, Bytes("BM..."));
  EXPECT_EQ(service->CreateImageUri(Root("out/a.htm"), nullptr, u""), u"");
  EXPECT_EQ(service->CreateImageUri(u"a.htm", &png, u""), u""); // no folder to write to
  EXPECT_EQ(service->CreateImageUri(Root("out/a.htm"), &empty, u""), u"");
  // A bitmap is written as PNG, and the engine encodes no pictures.
  EXPECT_EQ(service->CreateImageUri(Root("out/a.htm"), &bitmap, u""), u"");
  // A failed save must not leave an empty or partial file behind under either extension.
  EXPECT_FALSE(fs::exists(FRoot / "out/image0.png"));
  EXPECT_FALSE(fs::exists(FRoot / "out/image0.img"));
  EXPECT_EQ(service->CreateCssUri(Root("out/a.htm"), u"", u""), u"");
}

// The file starts with a charset rule and holds UTF-8, so the non-ASCII font names survive. Saving
// the same text twice gives two files; equal sheets are not merged.
TEST_F(UriProviderTest, StyleSheetsKeepNamesOutsideAscii) {
  IntfPtr<TdxUriProviderService> service(new TdxUriProviderService());
  const String style = u"p { font-family: 'Schrift Ü', '宋体'; }";
  EXPECT_EQ(service->CreateCssUri(Root("css/a.htm"), style, u"a_files/"), u"a_files/style0.css");
  EXPECT_EQ(service->CreateCssUri(Root("css/a.htm"), style, u"a_files/"), u"a_files/style1.css");
  EXPECT_EQ(Content("css/style0.css"), "@charset \"utf-8\";\n" + ToUtf8(style));
}

TEST_F(UriProviderTest, EmbeddedPicturesAreDataUrisTheReaderReadsBack) {
  IntfPtr<TdxUriProviderService> service(new TdxUriProviderService());
  IntfPtr<TdxDataStringUriProvider> embedding(new TdxDataStringUriProvider());
  // From here the embedding provider answers for pictures ahead of the built-in one that writes
  // files.
  service->RegisterProvider(embedding.Get());
  TdxOfficeImage png = Png("embedded");
  const String uri = service->CreateImageUri(Root("a.htm"), &png, u"");
  EXPECT_TRUE(StartsWith(uri, u"data:image/png;base64,"));
  IntfPtr<TdxDataStringUriStreamProvider> reader(new TdxDataStringUriStreamProvider());
  std::unique_ptr<Stream> stream = reader->GetStream(uri, 0);
  ASSERT_TRUE(stream);
  // The cast relies on the reader returning a MemoryStream, whose bytes must equal those of the
  // original picture.
  EXPECT_EQ(static_cast<MemoryStream*>(stream.get())->Data(), png.ImageBytes());
  // Style sheets still go to files.
  EXPECT_EQ(service->CreateCssUri(Root("a.htm"), u"p {}", u"x/"), u"x/style0.css");

  // With the provider gone, pictures go to files again. The number is 0 because the embedded
  // picture used no file name.
  service->UnregisterProvider(embedding.Get());
  EXPECT_EQ(service->CreateImageUri(Root("a.htm"), &png, u"x/"), u"x/image0.png");
}

// Names a file outside the target folder, which no relative URI can reach.
class StrayNameProvider : public TdxFileBasedUriProvider {
protected:
  // The extension arrives without its dot, which is why the name ends in one.
  String GetUniqueFileName(const String&, const String&, const String& AExtension) override {
    return FromUtf8((fs::temp_directory_path() / "elsewhere.").string()) + AExtension;
  }
  // Reports success without writing anything, so the call goes on to build the relative URI, the
  // step under test.
  bool SaveImageToFile(TdxOfficeImage*, const String&) override { return true; }
};

TEST_F(UriProviderTest, RelativeUriOfAFileOutsideTheFolderRaises) {
  IntfPtr<StrayNameProvider> provider(new StrayNameProvider());
  TdxOfficeImage png = Png("1");
  EXPECT_EQ(MessageOf([&] { provider->CreateImageUri(Root("a.htm"), &png, u"a_files/"); }),
            u"'a_files/' is not a valid value for 'invalid relativeUri'");
}

} // namespace
} // namespace zendrel
