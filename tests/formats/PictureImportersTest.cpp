/*
 * Checks the picture importers: the manager that holds them, the choice of one by extension or
 * dialog filter, and the import of sample files into a model's image cache. The fixture pairs a
 * manager made directly with a helper bound to a model, and the tests pass that manager into each
 * helper call. An importer merely passes the bytes on, so the format asked for and the format
 * found can differ. Two tests also use TestFormatsScope, one for the hooks it installs and one to
 * have the scripted dialogs removed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/objects/ImageCache.h"
#include "engine/objects/OfficeImage.h"
#include "formats/ImportHelper.h"
#include "formats/PictureImporters.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/TestErrors.h"
#include "tests/formats/FormatsTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;
using P = TdxOfficeImageFormat;

// Built from this source file's own path, so the source tree must still be in place when the tests
// run. If the compiler was given a relative path, the working directory matters too.
const std::filesystem::path PictureSeeds =
    std::filesystem::path(__FILE__).parent_path() / "../../fuzz/pictures/seeds";

// A file that can't be opened gives an empty vector and no error, so callers have to check the
// size.
std::vector<uint8_t> SeedBytes(const char* AName) {
  std::ifstream file(PictureSeeds / AName, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class PictureImportersTest : public ::testing::Test {
protected:
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  // Made directly, so these tests need no registered document format.
  IntfPtr<TdxPictureFormatsManagerService> Manager{new TdxPictureFormatsManagerService};
  TdxRichEditImageImportHelper Helper{Model.get()};
};

TEST_F(PictureImportersTest, TheManagerHoldsTheSevenImportersInOrder) {
  const struct {
    P Format;
    const char16_t* Filter;
  } rows[] = {
      {P::Bmp, u"Windows Bitmap (*.bmp; *.dib)|*.bmp; *.dib"},
      {P::Jpeg, u"JPEG File Interchange Format (*.jpg; *.jpeg)|*.jpg; *.jpeg"},
      {P::Png, u"Portable Network Graphics (*.png)|*.png"},
      {P::Gif, u"Graphics Interchange Format (*.gif)|*.gif"},
      {P::Tiff, u"Tag Image File Format (*.tif; *.tiff)|*.tif; *.tiff"},
      {P::Emf, u"Microsoft Enhanced Metafile (*.emf)|*.emf"},
      {P::Wmf, u"Windows Metafile (*.wmf)|*.wmf"},
  };
  // A copy of the list, so it stays valid for lookups while importers are unregistered from the
  // manager below.
  const auto importers = Manager->GetImporters();
  // Fatal on a mismatch because the loop uses the same index for both lists.
  ASSERT_EQ(importers.size(), std::size(rows));
  for (size_t i = 0; i < importers.size(); ++i) {
    EXPECT_EQ(importers[i]->Format(), rows[i].Format) << i;
    EXPECT_EQ(importers[i]->Filter()->BuildText(), rows[i].Filter) << i;
    EXPECT_EQ(Manager->GetImporter(rows[i].Format), importers[i].Get());
  }
  // Icon is a known image format without an importer, so the lookup gives null and does not throw.
  EXPECT_EQ(Manager->GetImporter(P::Icon), nullptr);
  // Duplicates are judged by format: this is a new object, yet it is refused because a Png
  // importer is present.
  EXPECT_EQ(MessageOf<EListError>([&] { Manager->RegisterImporter(new TdxPNGPictureImporter); }),
            u"Duplicates not allowed");
  // Index 2 is the Png importer, by the order checked above.
  Manager->UnregisterImporter(importers[2].Get());
  EXPECT_EQ(Manager->GetImporter(P::Png), nullptr);
  Manager->UnregisterAllImporters();
  EXPECT_TRUE(Manager->GetImporters().empty());
}

TEST_F(PictureImportersTest, AModelWithTheFormatsHooksRegistersTheManager) {
  // Any document format's registration installs the hooks.
  TestFormatsScope formats;
  // The fixture's Model was made before this body ran, so a fresh one is needed to be built with
  // the hooks in place.
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  IdxPictureImportManagerService* manager = PictureImportManagerOf(*model);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetImporters().size(), 7u);
}

TEST_F(PictureImportersTest, EverySeedLoadsAndEveryBadFileIsRefused) {
  const struct {
    const char* File;
    P Expected; // None: refused
  } rows[] = {
      {"picture.bmp", P::Bmp},    {"picture.jpg", P::Jpeg},       {"picture.png", P::Png},
      {"picture.gif", P::Gif},    {"picture.tif", P::Tiff},       {"picture.emf", P::Emf},
      {"picture.wmf", P::Wmf},    {"cut.png", P::None},           {"cut.jpg", P::None},
      {"oversized.png", P::None}, {"not-a-picture.png", P::None},
  };
  for (const auto& row : rows) {
    MemoryStream stream(SeedBytes(row.File));
    // Stops the test when a seed is missing. Otherwise an empty stream would be refused and the
    // bad-file rows would pass for the wrong reason.
    ASSERT_GT(stream.Size(), 0) << row.File;
    // Taken before the import, so the check below can tell that a refused picture adds nothing to
    // the cache.
    const int32_t cached = Model->ImageCache()->Count();
    if (row.Expected == P::None) {
      EXPECT_EQ(MessageOf([&] { Helper.Import(stream, P::Png, u"x", Manager.Get()); }),
                u"File format is not supported")
          << row.File;
      EXPECT_EQ(Model->ImageCache()->Count(), cached) << row.File;
      continue;
    }
    // The importer only hands the bytes on: the cache decides the format.
    std::unique_ptr<TdxOfficeImageReference> image =
        Helper.Import(stream, P::Bmp, u"/pictures/x", Manager.Get());
    ASSERT_NE(image, nullptr) << row.File;
    // Bmp was requested for every row, so a result such as Png for "picture.png" can only come
    // from the content.
    EXPECT_EQ(image->RawFormat(), row.Expected) << row.File;
    EXPECT_GT(image->SizeInTwips().cx, 0) << row.File;
  }
  // A good picture is used here, so the two refusals below come from the undefined format and from
  // the null manager, not from the data.
  MemoryStream stream(SeedBytes("picture.png"));
  EXPECT_EQ(MessageOf([&] { Helper.Import(stream, P::None, u"", Manager.Get()); }),
            u"File format is not supported");
  EXPECT_EQ(MessageOf([&] { Helper.Import(stream, P::Png, u"", nullptr); }),
            u"File format is not supported");
}

TEST_F(PictureImportersTest, TheImporterIsChosenByExtensionWithoutFallback) {
  // Case is ignored, and second extensions such as "dib" and "tiff" count. Unlike documents,
  // pictures have no fallback: an unknown or missing extension gives no importer, which the loop
  // maps to None.
  const struct {
    const char16_t* Name;
    P Expected;
  } rows[] = {{u"a.PNG", P::Png},   {u"b.jpeg", P::Jpeg}, {u"c.dib", P::Bmp},
              {u"d.tiff", P::Tiff}, {u"e.txt", P::None},  {u"README", P::None}};
  for (const auto& row : rows) {
    IdxPictureImporter* importer = Helper.AutodetectImporter(row.Name, Manager.Get());
    EXPECT_EQ(importer ? importer->Format() : P::None, row.Expected) << ToUtf8(row.Name);
  }
  // With no extension there is no importer to choose, so the result is null and not an exception
  // about the path.
  EXPECT_EQ(Helper.ImportFromFileAutodetectFormat(u"/nowhere/README", Manager.Get()), nullptr);
}

TEST_F(PictureImportersTest, TheOpenDialogListsTheSevenFiltersAndMapsTheChosenOne) {
  TestFormatsScope formats; // removes the dialogs at the end
  IntfPtr<ScriptedDialogs> dialogs(new ScriptedDialogs);
  SetFileDialogService(dialogs.Get());
  String filter;
  int32_t choose = 0;
  dialogs->Open = [&](TdxFileDialog& ADialog) {
    filter = ADialog.Filter;
    // Checked inside the handler, before the index is overwritten, so it holds each time the
    // dialog opens: the collecting filter is preselected.
    EXPECT_EQ(ADialog.FilterIndex, 2);
    ADialog.FileName = u"/tmp/no-extension";
    ADialog.FilterIndex = choose;
    return true;
  };
  const struct {
    // Two entries come first and indexes count from 1, so an index less 3 is the importer's place
    // in the manager: 3 gives Bmp at 0, 5 gives Png at 2 and 9 gives Wmf at 6.
    int32_t FilterIndex;
    P Expected;
  } rows[] = {{3, P::Bmp}, {5, P::Png}, {9, P::Wmf}};
  for (const auto& row : rows) {
    choose = row.FilterIndex;
    auto source = Helper.InvokeImportDialog(nullptr, Manager.Get());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Importer()->Format(), row.Expected) << row.FilterIndex;
  }
  // The collecting filter joins the extensions of the seven importers in the manager's order,
  // followed by each importer's own filter. A new importer or extension therefore changes this
  // text in two places.
  EXPECT_EQ(filter, u"All Files (*.*)|*.*|All Files (*.bmp; *.dib; *.jpg; *.jpeg; *.png; *.gif; "
                    u"*.tif; *.tiff; *.emf; *.wmf)|*.bmp; *.dib; *.jpg; *.jpeg; *.png; *.gif; "
                    u"*.tif; *.tiff; *.emf; *.wmf|"
                    u"Windows Bitmap (*.bmp; *.dib)|*.bmp; *.dib|"
                    u"JPEG File Interchange Format (*.jpg; *.jpeg)|*.jpg; *.jpeg|"
                    u"Portable Network Graphics (*.png)|*.png|"
                    u"Graphics Interchange Format (*.gif)|*.gif|"
                    u"Tag Image File Format (*.tif; *.tiff)|*.tif; *.tiff|"
                    u"Microsoft Enhanced Metafile (*.emf)|*.emf|Windows Metafile (*.wmf)|*.wmf");
  // No extension and the collecting filter: no importer to read it.
  choose = 2;
  // The document helper falls back to plain text for the same choice. Here nothing can stand in,
  // so the call throws.
  EXPECT_EQ(MessageOf([&] { Helper.InvokeImportDialog(nullptr, Manager.Get()); }),
            u"File format is not supported");
  // Dismissing the dialog is not an error: it gives null, where a file chosen without a usable
  // importer throws.
  dialogs->Open = [](TdxFileDialog&) { return false; };
  EXPECT_EQ(Helper.InvokeImportDialog(nullptr, Manager.Get()), nullptr);
}

} // namespace
} // namespace zendrel
