// Inline pictures of whole .doc files, wherever their bits are kept: a
// metafile right after its picture descriptor, a store entry whose picture
// lies in the delay stream, and a shape that names a picture of the
// drawing group's store.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/MetafileHelper.h"
#include "engine/objects/OfficeImage.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocImporter.h"
#include "tests/engine/objects/TestPictures.h"
#include "tests/formats/doc/DocFileBuilder.h"
#include "tests/support/ReadDocument.h"

namespace zendrel::test {
namespace {

using TPictureFib = TdxFileInformationBlock;

Bytes ArtConcat(std::initializer_list<Bytes> AParts) {
  Bytes result;
  for (const Bytes& part : AParts)
    result.insert(result.end(), part.begin(), part.end());
  return result;
}

Bytes ArtRecord(uint16_t AVersion, uint16_t AInstance, uint16_t AType, const Bytes& ABody) {
  Bytes result(8);
  Put16(result, 0, static_cast<uint16_t>(AVersion | AInstance << 4));
  Put16(result, 2, AType);
  Put32(result, 4, static_cast<uint32_t>(ABody.size()));
  result.insert(result.end(), ABody.begin(), ABody.end());
  return result;
}

// A PNG record: identifier, tag, picture.
Bytes PngBlipRecord(const Bytes& APng) {
  Bytes body(17, 0);
  body[16] = 0xFF;
  body.insert(body.end(), APng.begin(), APng.end());
  return ArtRecord(0, 0x6E0, 0xF01E, body);
}

// A store entry of a PNG whose picture lies at AOffset of the delay
// stream.
Bytes DelayedStoreEntry(uint32_t AOffset, uint32_t ASize) {
  Bytes body(36, 0);
  body[0] = body[1] = 6;
  Put32(body, 20, ASize);
  Put32(body, 24, 1); // cRef
  Put32(body, 28, AOffset);
  return ArtRecord(2, 6, 0xF007, body);
}

// A picture frame shape whose picture is entry ABlipIndex of a store.
Bytes PictureFrameShape(int32_t ABlipIndex, uint32_t AIdentifier = 1025) {
  Bytes shape(8, 0);
  Put32(shape, 0, AIdentifier);
  Put32(shape, 4, 0xA00);
  Bytes properties(6, 0);
  Put16(properties, 0, 0x4104);
  Put32(properties, 2, static_cast<uint32_t>(ABlipIndex));
  return ArtRecord(
      15, 0, 0xF004,
      ArtConcat({ArtRecord(2, 75, 0xF00A, shape), ArtRecord(3, 1, 0xF00B, properties)}));
}

// A picture descriptor: data format (or mapping mode) with its extent, the
// goal size in twips at 100 %, and what follows the 68-byte header.
Bytes PictureDescriptorBytes(int16_t AFormat, TSize AExtent, TSize AGoal, const Bytes& AContent) {
  Bytes result(68, 0);
  Put32(result, 0, static_cast<uint32_t>(68 + AContent.size()));
  Put16(result, 4, 68);
  Put16(result, 6, static_cast<uint16_t>(AFormat));
  Put16(result, 8, static_cast<uint16_t>(AExtent.cx));
  Put16(result, 10, static_cast<uint16_t>(AExtent.cy));
  Put16(result, 28, static_cast<uint16_t>(AGoal.cx));
  Put16(result, 30, static_cast<uint16_t>(AGoal.cy));
  Put16(result, 32, 1000);
  Put16(result, 34, 1000);
  result.insert(result.end(), AContent.begin(), AContent.end());
  return result;
}

using TPictureAtDelay = std::function<Bytes(uint32_t)>;

// The file of the builder ABuilderAt makes knowing where ADelayed starts,
// which follows the "WordDocument" stream's own bytes.
Bytes FileWithDelayStream(const std::function<DocFileBuilder(uint32_t)>& ABuilderAt,
                          const Bytes& ADelayed) {
  // Where the delay stream starts does not change what comes before it.
  const auto at = static_cast<uint32_t>(ABuilderAt(0).BuildStreams().Main.size());
  const DocFileBuilder builder = ABuilderAt(at);
  DocFileBuilder::TStreams streams = builder.BuildStreams();
  streams.Main.insert(streams.Main.end(), ADelayed.begin(), ADelayed.end());
  std::vector<std::pair<String, Bytes>> named{{u"WordDocument", streams.Main},
                                              {u"1Table", streams.Table}};
  if (builder.Data)
    named.push_back({u"Data", *builder.Data});
  return CompoundFile(named);
}

// "a", a picture character whose descriptor is at 0 of the "Data" stream,
// "b"; ADelayed is the delay stream, and the descriptor and the drawing
// group of the table stream are made knowing where it starts.
Bytes InlinePictureFile(const TPictureAtDelay& ADescriptor, const Bytes& ADelayed = {},
                        const TPictureAtDelay& ADrawingGroup = nullptr) {
  return FileWithDelayStream(
      [&](uint32_t ADelayedAt) {
        DocFileBuilder builder(u"a\x01"
                               u"b\r");
        builder.Run(1, 2, {0x55, 0x08, 0x01, 0x03, 0x6A, 0x00, 0x00, 0x00, 0x00});
        builder.Data = ADescriptor(ADelayedAt);
        if (ADrawingGroup)
          builder.Table(&TPictureFib::FDrawingObjectTableOffset,
                        &TPictureFib::FDrawingObjectTableSize, ADrawingGroup(ADelayedAt));
        return builder;
      },
      ADelayed);
}

// The pictures of the main text.
std::vector<TdxInlinePictureRun*> InlinePictures(const TReadDocument& ADocument) {
  std::vector<TdxInlinePictureRun*> result;
  for (int32_t i = 0; i < ADocument.Main().Runs()->Count(); ++i)
    if (auto* picture = dynamic_cast<TdxInlinePictureRun*>(ADocument.Run(i)))
      result.push_back(picture);
  return result;
}

TReadDocument ReadPictureFile(const Bytes& AFile) {
  MemoryStream stream(AFile);
  return ReadDocumentWith<TdxDocImporter, TdxDocDocumentImporterOptions>(
      stream, [](TdxDocumentModel&, TdxDocDocumentImporterOptions&) {});
}

TEST(DocPicturesTest, AMetafileDescriptorHoldsItsBitsAfterItsHeader) {
  // Mapping mode MM_ANISOTROPIC with an extent of 2 × 1 inches; records
  // that would measure the picture far larger.
  const Bytes wmf = HandmadeWmf(MM_ANISOTROPIC, {20000, 10000});
  const TReadDocument doc = ReadPictureFile(InlinePictureFile([&](uint32_t) {
    return PictureDescriptorBytes(MM_ANISOTROPIC, {5080, 2540}, {2880, 1440}, wmf);
  }));
  ASSERT_EQ(doc.Error, u"");
  const std::vector<TdxInlinePictureRun*> pictures = InlinePictures(doc);
  ASSERT_EQ(pictures.size(), 1u);
  TdxOfficeImageReference& image = *pictures[0]->Image();
  EXPECT_EQ(image.RawFormat(), TdxOfficeImageFormat::Wmf);
  EXPECT_EQ(image.ImageBytes(), wmf);
  EXPECT_EQ(image.SizeInTwips(), (TSize{2880, 1440}));
  EXPECT_FLOAT_EQ(pictures[0]->ScaleX(), 100);
  EXPECT_FLOAT_EQ(pictures[0]->ScaleY(), 100);
}

TEST(DocPicturesTest, PicturesInTheDelayStreamAreFound) {
  const Bytes png = EncodedPicture(ImageEncoding::Png, 6, 4);
  const Bytes blip = PngBlipRecord(png);
  const auto size = static_cast<uint32_t>(blip.size());
  struct TCase {
    const char* Name;
    TPictureAtDelay Descriptor;
    TPictureAtDelay DrawingGroup;
  };
  const TCase cases[] = {
      {"the descriptor's own entry",
       [&](uint32_t AAt) {
         return PictureDescriptorBytes(
             0x64, {}, {90, 60}, ArtConcat({PictureFrameShape(1), DelayedStoreEntry(AAt, size)}));
       },
       nullptr},
      // No entry of its own: its shape's picture index counts from 1 in
      // the drawing group's store.
      {"the drawing group's entry",
       [&](uint32_t) {
         return PictureDescriptorBytes(0x64, {}, {90, 60}, PictureFrameShape(2));
       },
       [&](uint32_t AAt) {
         const Bytes store =
             ArtConcat({DelayedStoreEntry(0xFFFFFFFF, 0), DelayedStoreEntry(AAt, size)});
         return ArtRecord(15, 0, 0xF000, ArtRecord(15, 2, 0xF001, store));
       }}};
  for (const TCase& c : cases) {
    const TReadDocument doc =
        ReadPictureFile(InlinePictureFile(c.Descriptor, blip, c.DrawingGroup));
    ASSERT_EQ(doc.Error, u"") << c.Name;
    const std::vector<TdxInlinePictureRun*> pictures = InlinePictures(doc);
    ASSERT_EQ(pictures.size(), 1u) << c.Name;
    EXPECT_EQ(pictures[0]->Image()->ImageBytes(), png) << c.Name;
  }
}

TEST(DocPicturesTest, AShapeFieldInAHeaderFindsItsShapeFromTheStoryStart) {
  // Main text "a"; the odd header holds a SHAPE field whose result is the
  // shape's anchor (header position 9) and its picture character.
  const String header = u"\x13 SHAPE \x14\x08\x01\x15\r\r";
  const Bytes png = EncodedPicture(ImageEncoding::Png, 6, 4);
  const Bytes blip = PngBlipRecord(png);
  const Bytes special{0x55, 0x08, 0x01};
  const Bytes picture = ArtConcat({special, {0x03, 0x6A, 0x00, 0x00, 0x00, 0x00}});
  Bytes address(26, 0);
  Put32(address, 0, 2049);
  Put32(address, 12, 1440);
  Put32(address, 16, 960);
  Put16(address, 20, 0x0060); // no wrapping
  auto builderWith = [&](uint32_t ADelayedAt) {
    DocFileBuilder builder(u"a\r" + header);
    builder.Fib.FMainDocumentLength = 2;
    builder.Fib.FHeadersFootersLength = static_cast<int32_t>(header.size());
    builder.Run(2, 3, special).Run(10, 12, special).Run(12, 13, picture).Run(13, 14, special);
    builder.Table(&TPictureFib::FHeadersFootersPositionsOffset,
                  &TPictureFib::FHeadersFootersPositionsSize,
                  Plc({0, 0, 0, 0, 0, 0, 0, 0, 13, 13, 13, 13, 13, 14}));
    builder.Table(&TPictureFib::FHeadersFootersFieldTableOffset,
                  &TPictureFib::FHeadersFootersFieldTableSize,
                  Plc({0, 8, 11, 14}, {0x13, 0x5F, 0x14, 0xFF, 0x15, 0x80}));
    builder.Table(&TPictureFib::FHeadersFootersFileShapeTableOffset,
                  &TPictureFib::FHeadersFootersFileShapeTableSize, Plc({9, 14}, address));
    Bytes group(8, 0);
    Put32(group, 0, 2048);
    Put32(group, 4, 5);
    const Bytes shapes =
        ArtRecord(15, 0, 0xF003,
                  ArtConcat({ArtRecord(15, 0, 0xF004, ArtRecord(2, 0, 0xF00A, group)),
                             PictureFrameShape(1, 2049)}));
    Bytes drawing{1}; // the headers' drawing
    const Bytes container = ArtRecord(15, 0, 0xF002, shapes);
    drawing.insert(drawing.end(), container.begin(), container.end());
    const auto size = static_cast<uint32_t>(blip.size());
    builder.Table(
        &TPictureFib::FDrawingObjectTableOffset, &TPictureFib::FDrawingObjectTableSize,
        ArtConcat({ArtRecord(15, 0, 0xF000,
                             ArtRecord(15, 1, 0xF001, DelayedStoreEntry(ADelayedAt, size))),
                   drawing}));
    // The descriptor has a size and no picture of its own; its shape
    // names the field's picture again, which is shown once.
    builder.Data = PictureDescriptorBytes(0x64, {}, {90, 60}, PictureFrameShape(1));
    return builder;
  };
  const TReadDocument doc = ReadPictureFile(FileWithDelayStream(builderWith, blip));
  ASSERT_EQ(doc.Error, u"");
  auto* odd =
      doc.Model->Sections()->GetItem(0)->Headers()->GetObjectCore(TdxRichEditHeaderFooterType::Odd);
  ASSERT_NE(odd, nullptr);
  auto& story = static_cast<TdxPieceTable&>(*odd->PieceTable());
  std::vector<TdxInlinePictureRun*> found;
  for (int32_t i = 0; i < story.Runs()->Count(); ++i)
    if (auto* run = dynamic_cast<TdxInlinePictureRun*>(story.Runs()->GetItem(i)))
      found.push_back(run);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->Image()->ImageBytes(), png);
}

TEST(DocPicturesTest, AGroupShowsEachPictureWhereItLiesInTheGroup) {
  // The anchor of a group 2 × 1 inches at (1, 1) inches; the group's
  // coordinates run to 1000 × 1000. Its picture takes their upper right
  // quarter; a group inside it takes the lower left quarter, in
  // coordinates of its own to 100 × 100, and its picture their upper right
  // quarter.
  const Bytes png = EncodedPicture(ImageEncoding::Png, 6, 4);
  const Bytes blip = PngBlipRecord(png);
  Bytes entry = DelayedStoreEntry(0, static_cast<uint32_t>(blip.size()));
  Put32(entry, 4, static_cast<uint32_t>(36 + blip.size()));
  entry.insert(entry.end(), blip.begin(), blip.end());
  Bytes address(26, 0);
  for (const auto& [offset, value] : {std::pair{0, 1026}, std::pair{4, 1440}, std::pair{8, 1440},
                                      std::pair{12, 4320}, std::pair{16, 2880}})
    Put32(address, offset, static_cast<uint32_t>(value));
  Put16(address, 20, 0x0062); // from the page, no wrapping
  auto rect = [](TRect ARect) {
    Bytes result(16, 0);
    Put32(result, 0, static_cast<uint32_t>(ARect.Left));
    Put32(result, 4, static_cast<uint32_t>(ARect.Top));
    Put32(result, 8, static_cast<uint32_t>(ARect.Right));
    Put32(result, 12, static_cast<uint32_t>(ARect.Bottom));
    return result;
  };
  // A group's own shape: its coordinates, and where it lies in the group
  // around it.
  auto groupShape = [&](uint32_t AIdentifier, uint32_t AFlags, TRect ABounds,
                        std::optional<TRect> AInParent = std::nullopt) {
    Bytes shape(8, 0);
    Put32(shape, 0, AIdentifier);
    Put32(shape, 4, AFlags);
    Bytes body =
        ArtConcat({ArtRecord(1, 0, 0xF009, rect(ABounds)), ArtRecord(2, 0, 0xF00A, shape)});
    if (AInParent) {
      const Bytes anchor = ArtRecord(0, 0, 0xF00F, rect(*AInParent));
      body.insert(body.end(), anchor.begin(), anchor.end());
    }
    return ArtRecord(15, 0, 0xF004, body);
  };
  auto picture = [&](uint32_t AIdentifier, TRect AInParent) {
    Bytes result = PictureFrameShape(1, AIdentifier);
    const Bytes anchor = ArtRecord(0, 0, 0xF00F, rect(AInParent));
    result.insert(result.end(), anchor.begin(), anchor.end());
    Put32(result, 4, static_cast<uint32_t>(result.size() - 8));
    return result;
  };
  const Bytes nested =
      ArtRecord(15, 0, 0xF003,
                ArtConcat({groupShape(1028, 0x203, {0, 0, 100, 100}, TRect{0, 500, 500, 1000}),
                           picture(1029, {50, 0, 100, 50})}));
  const Bytes group = ArtRecord(15, 0, 0xF003,
                                ArtConcat({groupShape(1026, 0x203, {0, 0, 1000, 1000}),
                                           picture(1027, {500, 0, 1000, 500}), nested}));
  const Bytes shapes =
      ArtRecord(15, 0, 0xF003, ArtConcat({groupShape(1024, 5, {0, 0, 0, 0}), group}));
  Bytes drawing{0};
  const Bytes container = ArtRecord(15, 0, 0xF002, shapes);
  drawing.insert(drawing.end(), container.begin(), container.end());

  DocFileBuilder builder(u"a\x08"
                         u"b\r");
  builder.Run(1, 2, {0x55, 0x08, 0x01});
  builder.Table(&TPictureFib::FMainDocumentFileShapeTableOffset,
                &TPictureFib::FMainDocumentFileShapeTableSize, Plc({1, 4}, address));
  builder.Table(&TPictureFib::FDrawingObjectTableOffset, &TPictureFib::FDrawingObjectTableSize,
                ArtConcat({ArtRecord(15, 0, 0xF000, ArtRecord(15, 1, 0xF001, entry)), drawing}));
  const TReadDocument doc = ReadPictureFile(builder.Build());
  ASSERT_EQ(doc.Error, u"");
  std::vector<std::pair<TPoint, TSize>> found;
  for (int32_t i = 0; i < doc.Main().Runs()->Count(); ++i)
    if (auto* run = dynamic_cast<TdxFloatingObjectAnchorRun*>(doc.Run(i)))
      found.push_back({run->FloatingObjectProperties()->Offset(),
                       run->FloatingObjectProperties()->ActualSize()});
  TdxDocumentModelUnitConverter& units = *doc.Model->UnitConverter();
  auto place = [&](int32_t AX, int32_t AY, int32_t AWidth, int32_t AHeight) {
    return std::pair{TPoint{units.TwipsToModelUnits(AX), units.TwipsToModelUnits(AY)},
                     TSize{units.TwipsToModelUnits(AWidth), units.TwipsToModelUnits(AHeight)}};
  };
  EXPECT_EQ(found, (std::vector{place(2880, 1440, 1440, 720), place(2160, 2160, 720, 360)}));
}

} // namespace
} // namespace zendrel::test
