// Document objects of the .doc reader, the fields importer, and inline
// picture descriptors with the images read from them.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/model/InputPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "formats/ImportInfos.h"
#include "formats/doc/DocAllocationBudget.h"
#include "formats/doc/DocBlips.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocObjects.h"
#include "formats/doc/DocPictureDescriptor.h"
#include "formats/doc/DocPropertyContainer.h"
#include "formats/doc/OfficeArtContent.h"
#include "platform/core/Construct.h"
#include "platform/core/ReaderLimits.h"
#include "tests/engine/objects/TestPictures.h"
#include "tests/formats/doc/DocImageCreator.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// The helpers make pictures in the model, write descriptors to bytes and read changed bytes back.
// Most tests below write a good descriptor, change a few fields at known offsets and look at what
// the reader makes of them.
class DocObjectsTest : public ::testing::Test {
protected:
  std::unique_ptr<TdxOfficeImageReference> Picture(int32_t AWidth, int32_t AHeight) {
    // JPEG states its resolution in whole dots per inch: 96 pixels are 1440 twips.
    MemoryStream stream(EncodedPicture(ImageEncoding::Jpeg, AWidth, AHeight, 96, 96));
    std::unique_ptr<TdxOfficeImage> image = TdxOfficeImage::CreateImage(stream);
    return Model->CreateImage(image);
  }
  // AScaleX and AScaleY are percentages. The cast is unchecked and relies on the insertion
  // returning an inline picture run.
  TdxInlinePictureRun* InlinePicture(TdxOfficeImageReference* AImage, int32_t AScaleX,
                                     int32_t AScaleY) {
    return static_cast<TdxInlinePictureRun*>(
        Model->MainPieceTable()->InsertInlinePicture(0, AImage, AScaleX, AScaleY, false));
  }
  Bytes WrittenDescriptor(TdxPictureDescriptor& ADescriptor) {
    return Written([&](BinaryWriter& AWriter) { ADescriptor.Write(AWriter); });
  }
  // The stream and the reader end with this call, so the descriptor must have read all it needs
  // from them by then. The image creator and the budget belong to the fixture and are shared by
  // all reads of one test.
  std::unique_ptr<TdxPictureDescriptor> ReadDescriptor(const Bytes& AData) {
    MemoryStream stream(AData);
    BinaryReader reader(stream);
    return TdxPictureDescriptor::FromStream(reader, 0, {&reader, &Creator, &Budget});
  }
  std::unique_ptr<TdxDocPropertyContainer> Container() {
    return Factory.CreatePropertyContainer({TdxChangeActionType::Character});
  }

  // Model is declared first because the factory and the creator are built from it; members are
  // destroyed in reverse order, so it also outlives them.
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocCommandFactory Factory{Model.get()};
  TestDocImageCreator Creator{*Model};
  TdxDocAllocationBudget Budget{ReaderLimits::DocInflatedBytes};
};

TEST_F(DocObjectsTest, TheFactoryMakesTheRegisteredKinds) {
  using T = TdxDocObjectType;
  // The position, 4, comes from the arguments, while the length, 3, is that of the text.
  auto run = TdxDocObjectFactory::CreateDocObject(T::TextRun, {4, u"abc"}, nullptr);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->DocObjectType(), T::TextRun);
  EXPECT_EQ(run->Length(), 3);
  EXPECT_EQ(run->Position(), 4);
  EXPECT_EQ(TdxDocObjectFactory::CreateDocObject(T::Paragraph, {}, nullptr)->Length(), 1);
  // For these kinds the factory returns null, so a caller has to test the result before using it.
  for (T kind : {T::UnsupportedObject, T::PictureFloatingObject, T::TextBoxFloatingObject,
                 T::ImageCollection, T::HyperlinkFieldData})
    EXPECT_EQ(TdxDocObjectFactory::CreateDocObject(kind, {}, nullptr), nullptr) << int(kind);
  auto image = TdxDocObjectFactory::CreateDocObject(T::InlineImage, {}, nullptr);
  EXPECT_EQ(static_cast<TdxDocImage&>(*image).Image(), nullptr);

  auto begin = TdxDocObjectFactory::CreateDocObject(T::ExpectedFieldBegin, {}, nullptr);
  EXPECT_EQ(begin->DocObjectType(), T::ExpectedFieldBegin);
  // An expected field begin reports its provisional type until SetActualType turns it into a real
  // field begin.
  static_cast<TdxExpectedDocObject&>(*begin).SetActualType();
  EXPECT_EQ(begin->DocObjectType(), T::FieldBegin);

  auto container = Container();
  // The separator learns that it belongs to an OLE object from the character properties of the
  // container it is created with.
  container->CharacterInfo->Ole2Object = true;
  auto separator = TdxDocObjectFactory::CreateDocObject(T::FieldSeparator, {}, container.get());
  EXPECT_TRUE(static_cast<TdxDocFieldSeparator&>(*separator).OleObject);
  // Hyperlink data is constructed directly, as the factory returns null for that kind.
  TdxDocHyperlinkFieldData data({}, nullptr, std::make_unique<TdxDocHyperlinkInfo>());
  EXPECT_NE(data.HyperlinkInfo(), nullptr);
}

TEST_F(DocObjectsTest, FieldCharactersBecomeFields) {
  TdxPieceTable* main = Model->MainPieceTable();
  TdxDocFieldsImporter::TFieldInfoStack stack;
  // The stack of open fields is kept outside the importer, which lets the test see at the end that
  // every begin was matched.
  TdxDocFieldsImporter fields(main, stack);
  TdxInputPosition position(main);
  auto plain = Container();
  auto locked = Container();
  // The lock is taken from the container passed with the field end, so only the end of the inner
  // field gets this one.
  locked->FieldProperties = 0x10;
  Model->BeginUpdate();
  // A field end with no begin: nothing.
  fields.ProcessFieldSeparator(position);
  // With an empty stack both calls must leave the piece table and the position as they were;
  // otherwise the fields built next would start in the wrong place.
  fields.ProcessFieldEnd(position, plain.get());
  EXPECT_EQ(main->Fields()->Count(), 0);
  EXPECT_EQ(position.LogPosition(), 0);
  // { REF { PAGE } }, the inner one locked.
  fields.ProcessFieldBegin(position);
  main->InsertTextCore(position, u"REF ", false);
  fields.ProcessFieldBegin(position);
  main->InsertTextCore(position, u"PAGE", false);
  fields.ProcessFieldSeparator(position);
  main->InsertTextCore(position, u"1", false);
  // This end closes the innermost open field, PAGE. The next separator and end then belong to REF.
  fields.ProcessFieldEnd(position, locked.get());
  fields.ProcessFieldSeparator(position);
  main->InsertTextCore(position, u"x", false);
  fields.ProcessFieldEnd(position, plain.get());
  Model->EndUpdate();
  ASSERT_EQ(main->Fields()->Count(), 2);
  // The inner field ends first and stands at index 0, before the outer field that contains it.
  TdxField* inner = main->Fields()->GetItem(0);
  TdxField* outer = main->Fields()->GetItem(1);
  EXPECT_EQ(inner->Parent(), outer);
  EXPECT_EQ(outer->Parent(), nullptr);
  EXPECT_TRUE(inner->Locked());
  EXPECT_FALSE(outer->Locked());
  EXPECT_TRUE(stack.empty());
}

TEST_F(DocObjectsTest, InlinePicturesWriteTheirScaleAndReadItBack) {
  std::unique_ptr<TdxOfficeImageReference> inch = Picture(96, 96);
  // 96 pixels at 96 dots per inch are one inch, 1440 twips; the scales and goal sizes below are
  // worked out from this.
  ASSERT_EQ(inch->SizeInTwips(), (TSize{1440, 1440}));
  TdxInlinePictureRun* run = InlinePicture(inch.get(), 200, 100);
  TdxPictureDescriptor descriptor(*run, 1025, 1);
  // The factors count tenths of a percent, so a scale of 200 becomes 2000. The width stays the
  // unscaled 1440, as the factor alone carries the scale.
  EXPECT_EQ(descriptor.HorizontalScaleFactor, 2000);
  EXPECT_EQ(descriptor.VerticalScaleFactor, 1000);
  EXPECT_EQ(descriptor.Width, 1440);
  const Bytes bytes = WrittenDescriptor(descriptor);
  // The first field holds the length of the whole descriptor, itself included. Tests that add or
  // drop bytes have to set it again.
  EXPECT_EQ(U32(bytes, 0), bytes.size());
  EXPECT_EQ(U16(bytes, 4), 68);
  EXPECT_EQ(U16(bytes, 6), 0x64);
  EXPECT_EQ(U16(bytes, 32), 2000);
  EXPECT_EQ(U32(bytes, 46), 0xFFFFFFFFu);
  // The shapes start right after the 68-byte header. A record has its type two bytes in, after the
  // 16 bits of version and instance.
  EXPECT_EQ(U16(bytes, 68 + 2), 0xF004) << "the inline shape container";
  auto read = ReadDescriptor(bytes);
  ASSERT_EQ(read->Images.Count(), 1);
  ASSERT_NE(read->Properties(), nullptr);
  // The index is the 1 given to the constructor above, read back from the shape's properties.
  EXPECT_EQ(read->Properties()->BlipIndex, 1);
  TdxDocImageCollection images({}, nullptr, *read);
  ASSERT_EQ(images.Images.Count(), 1);
  EXPECT_EQ(images.Images[0]->ScaleX, 200);
  EXPECT_EQ(images.Images[0]->ScaleY, 100);

  // Wider than 22 inches: the goal width stops there.
  std::unique_ptr<TdxOfficeImageReference> wide = Picture(2667, 2);
  // 2667 pixels of 15 twips each are 40005 twips, more than the 31680 of 22 inches.
  ASSERT_EQ(wide->SizeInTwips().cx, 40005);
  TdxPictureDescriptor wideDescriptor(*InlinePicture(wide.get(), 100, 100), 1026, 2);
  EXPECT_EQ(wideDescriptor.Width, 31680);
  // The factor makes up for the shortened goal: 40005 / 31680 * 1000 is 1262.78, cut to 1262.
  EXPECT_EQ(wideDescriptor.HorizontalScaleFactor, 1262);
}

TEST_F(DocObjectsTest, DescriptorsWithoutPictures) {
  std::unique_ptr<TdxOfficeImageReference> inch = Picture(96, 96);
  TdxPictureDescriptor descriptor(*InlinePicture(inch.get(), 100, 100), 1025, 1);
  const Bytes bytes = WrittenDescriptor(descriptor);
  Bytes header = bytes;
  // Offset 4 holds the header size, 68 in a written descriptor.
  Put16(header, 4, 60);
  EXPECT_EQ(ReadDescriptor(header)->Images.Count(), 0) << "cbHeader 60";
  Bytes zero = bytes;
  // The goal width and height are neighbouring 16-bit fields at 28 and 30, so one 32-bit write
  // clears both.
  Put32(zero, 28, 0);
  EXPECT_EQ(ReadDescriptor(zero)->Images.Count(), 0) << "goal size 0 by 0";
  // Three bytes are too few even for the length field, and the result is a descriptor without
  // images, not an exception.
  EXPECT_EQ(ReadDescriptor({1, 2, 3})->Images.Count(), 0) << "past the stream";

  // A picture name of five characters leaves lcb - 74 for the shapes.
  Bytes named(bytes.begin(), bytes.begin() + 68);
  // The name is a length byte and five characters, six bytes in all; with the 68 of the header
  // that makes the 74 taken off the length.
  const Bytes name = {5, 'a', 'b', 'c', 'd', 'e'};
  named.insert(named.end(), name.begin(), name.end());
  named.insert(named.end(), bytes.begin() + 68, bytes.end());
  // 0x66 in place of 0x64 goes with a name between the header and the shapes.
  Put16(named, 6, 0x66);
  Put32(named, 0, static_cast<uint32_t>(named.size()));
  auto read = ReadDescriptor(named);
  EXPECT_EQ(read->PictureName, u"abcde");
  EXPECT_EQ(read->Images.Count(), 1);

  // A PICT picture gives no image, which the collection leaves out.
  Bytes pict(bytes.begin(), bytes.begin() + 68);
  // A record's length leaves out its own 8-byte header, so 8 is added to get the whole shape
  // container.
  const int64_t shapes = U32(bytes, 68 + 4) + 8;
  // Only the container is copied. The picture record written after it is dropped, and the PICT
  // record takes its place.
  pict.insert(pict.end(), bytes.begin() + 68, bytes.begin() + 68 + shapes);
  Bytes record(8 + 16 + 34, 0);
  // The instance fills the upper twelve bits of the first word, hence the shift by four; the
  // version below it stays 0.
  Put16(record, 0, 0x542 << 4);
  Put16(record, 2, 0xF01C);
  Put32(record, 4, 16 + 34);
  record[8 + 16 + 33] = 0xFE;
  pict.insert(pict.end(), record.begin(), record.end());
  Put32(pict, 0, static_cast<uint32_t>(pict.size()));
  auto pictRead = ReadDescriptor(pict);
  // The descriptor keeps a null entry for the picture, so indexes into Images still match the
  // records. Code that reads Images has to allow for null.
  ASSERT_EQ(pictRead->Images.Count(), 1);
  EXPECT_EQ(pictRead->Images[0], nullptr);
  EXPECT_EQ(TdxDocImageCollection({}, nullptr, *pictRead).Images.Count(), 0);

  // A descriptor longer than its stream.
  Bytes longer = bytes;
  Put32(longer, 0, static_cast<uint32_t>(bytes.size() + 10));
  // A length that runs past the end of the stream throws, unlike the three-byte stream above.
  EXPECT_THROW(ReadDescriptor(longer), EdxRichEditArgumentException);
}

TEST_F(DocObjectsTest, InlinePicturesAreShownAtTheirCroppedGoalUnrounded) {
  std::unique_ptr<TdxOfficeImageReference> inch = Picture(96, 96);
  TdxPictureDescriptor written(*InlinePicture(inch.get(), 100, 100), 1025, 1);
  const Bytes bytes = WrittenDescriptor(written);
  struct TCase {
    const char* Name;
    int16_t Goal;
    uint16_t Factor;
    int16_t Crops[4]; // left, top, right, bottom
    float Scale;
  };
  // The picture's own size is 1440 twips, and the scale is the goal less the crops, times the
  // factor, over that size. In the second case 2880 - 720 - 720 leaves 1440, so 100 %. In the
  // third the crops add up to 2000, more than the goal, and are ignored. Factors 333 and 15 must
  // keep their fraction.
  const TCase cases[] = {{"a third", 1440, 333, {0, 0, 0, 0}, 33.3f},
                         {"half cropped away", 2880, 1000, {720, 720, 720, 720}, 100},
                         {"crops that leave nothing", 1440, 1000, {1000, 1000, 1000, 1000}, 100},
                         {"shown at 1.5 %", 1440, 15, {0, 0, 0, 0}, 1.5f}};
  for (const TCase& c : cases) {
    Bytes changed = bytes;
    for (size_t offset : {28, 30})
      Put16(changed, offset, static_cast<uint16_t>(c.Goal));
    for (size_t offset : {32, 34})
      Put16(changed, offset, c.Factor);
    for (size_t i = 0; i < 4; ++i)
      Put16(changed, 36 + 2 * i, static_cast<uint16_t>(c.Crops[i]));
    // The descriptor is a temporary that ends with this statement, so the image must have taken
    // what it needs from it by then.
    TdxDocImage image({}, nullptr, *ReadDescriptor(changed), 0);
    EXPECT_FLOAT_EQ(image.ScaleX, c.Scale) << c.Name;
    EXPECT_FLOAT_EQ(image.ScaleY, c.Scale) << c.Name;
  }
}

// Properties of the inline shape added to a written descriptor: the shape
// container follows the 68-byte header, its property table among its
// children.
Bytes WithShapeProperties(Bytes ADescriptor,
                          const std::vector<std::pair<uint16_t, uint32_t>>& AAdded) {
  // A table entry takes six bytes: a 16-bit identifier and a 32-bit value.
  Bytes added;
  for (const auto& [identifier, value] : AAdded) {
    const size_t at = added.size();
    added.resize(at + 6);
    Put16(added, at, identifier);
    Put32(added, at + 2, value);
  }
  // The first child starts behind the container's own 8-byte header.
  size_t record = 68 + 8;
  const size_t containerEnd = 68 + 8 + U32(ADescriptor, 68 + 4);
  // The walk goes from child to child by length until it meets the property table, 0xF00B. The end
  // check keeps it inside the container if there is none.
  while (record < containerEnd && U16(ADescriptor, record + 2) != 0xF00B)
    record += 8 + U32(ADescriptor, record + 4);
  EXPECT_LT(record, containerEnd) << "a property table";
  // After the table's entries, before the complex data behind them.
  const auto count = static_cast<uint16_t>(U16(ADescriptor, record) >> 4);
  // The record's instance is its number of entries, so the entries end six bytes times that count
  // after the header.
  const size_t entriesEnd = record + 8 + 6 * size_t{count};
  // The fields changed below all lie before this point, so their offsets still hold after the
  // insertion.
  ADescriptor.insert(ADescriptor.begin() + static_cast<int64_t>(entriesEnd), added.begin(),
                     added.end());
  Put16(ADescriptor, record,
        static_cast<uint16_t>((U16(ADescriptor, record) & 0xF) | (count + AAdded.size()) << 4));
  const auto grow = static_cast<uint32_t>(added.size());
  // The table lies inside the container, so both lengths grow, as does the descriptor's below.
  // Four added properties make 24 bytes.
  for (size_t length : {record + 4, size_t{68 + 4}})
    Put32(ADescriptor, length, U32(ADescriptor, length) + grow);
  Put32(ADescriptor, 0, U32(ADescriptor, 0) + grow);
  return ADescriptor;
}

// A crop the descriptor leaves out may be in its shape's properties, as
// parts of the picture: the picture is shown at the goal less those parts.
// The descriptor's own crops come first.
TEST_F(DocObjectsTest, AnInlineShapesCropsCutItsGoal) {
  std::unique_ptr<TdxOfficeImageReference> inch = Picture(96, 96);
  TdxPictureDescriptor written(*InlinePicture(inch.get(), 100, 100), 1025, 1);
  Bytes bytes = WrittenDescriptor(written);
  for (size_t offset : {28, 30})
    Put16(bytes, offset, 1440);
  // A quarter from the left and from the top, half from the bottom.
  const Bytes cropped = WithShapeProperties(
      bytes, {{0x0100, 0x4000}, {0x0101, 0x8000}, {0x0102, 0x4000}, {0x0103, 0}});
  // The parts are in 65536ths: 0x4000 is a quarter, 0x8000 a half. Across, 1 - 1/4 leaves 75 %;
  // down, 1 - 1/4 - 1/2 leaves 25 %. An own left crop of 720 out of 1440 leaves 50 % across, and
  // the height is back at 100 %: one crop in the descriptor sets aside all those of the shape, not
  // only the one on its side.
  const struct {
    const char* Name;
    int16_t OwnCropLeft;
    float ScaleX;
    float ScaleY;
  } cases[] = {{"the shape's crops", 0, 75, 25}, {"the descriptor's crop", 720, 50, 100}};
  for (const auto& c : cases) {
    Bytes changed = cropped;
    Put16(changed, 36, static_cast<uint16_t>(c.OwnCropLeft));
    std::unique_ptr<TdxPictureDescriptor> read = ReadDescriptor(changed);
    ASSERT_EQ(read->Images.Count(), 1) << c.Name;
    TdxDocImage image({}, nullptr, *read, 0);
    EXPECT_FLOAT_EQ(image.ScaleX, c.ScaleX) << c.Name;
    EXPECT_FLOAT_EQ(image.ScaleY, c.ScaleY) << c.Name;
  }
}

TEST_F(DocObjectsTest, AnEmptyPictureIsShownAtFullSize) {
  TdxPictureDescriptor descriptor;
  descriptor.Width = 1440;
  descriptor.Height = 1440;
  descriptor.HorizontalScaleFactor = 1000;
  descriptor.VerticalScaleFactor = 1000;
  std::unique_ptr<TdxOfficeImage> empty = std::make_unique<TdxOfficeImage>();
  descriptor.Images.Add(Model->CreateImage(empty));
  // The header list gets an entry at the same index as the image, null because there is no
  // metafile.
  descriptor.MetafileHeaders.Add(nullptr);
  ASSERT_EQ(descriptor.Images[0]->SizeInPixels(), (TSize{0, 0}));
  TdxDocImage image({}, nullptr, descriptor, 0);
  // An image of 0 by 0 gives nothing to divide the goal by, so the scale must fall back to 100.
  EXPECT_EQ(image.ScaleX, 100);
  EXPECT_EQ(image.ScaleY, 100);
}

} // namespace
} // namespace zendrel::test
