// Floating pictures and text boxes of the .doc reader: what the shape
// address and the property tables give the floating-object formatting and
// the shape.
#include <gtest/gtest.h>

#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/objects/OfficeImage.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocBlips.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocFloatingObjects.h"
#include "formats/doc/DocPropertyContainer.h"
#include "formats/doc/DocShapeAddresses.h"
#include "formats/doc/OfficeArtProperties.h"
#include "platform/core/Construct.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// Checks how the reader's picture and text box objects turn shape properties and shape addresses
// into model values. Create builds an object with formatting of its own, a test passes it one
// property table or address, and the result is read from the object's fields or from its
// Formatting. Outline, fill, rotation, name and text margins are read from the object itself;
// place, size, wrapping, distances and order come from the formatting. Expected lengths go through
// the same model converter as the code under test.
class DocFloatingObjectsTest : public ::testing::Test {
protected:
  // The apply methods put their results into the formatting, so it is attached before the object
  // is handed out. Extra arguments go on to the constructor: a shape identifier for a text box, a
  // blip for a picture.
  template <class TObject, class... TArgs>
  std::unique_ptr<TObject> Create(TArgs&&... AArgs) {
    auto result = std::make_unique<TObject>(TdxDocObjectInfo{}, Container.get(),
                                            std::forward<TArgs>(AArgs)...);
    TdxFloatingObjectInfo info;
    result->SetFormatting(std::make_unique<TdxFloatingObjectFormatting>(
        Model->MainPart(), Model.get(), &info, TdxFloatingObjectOptions()));
    return result;
  }
  int32_t Emu(int32_t AValue) { return Model->UnitConverter()->EmuToModelUnits(AValue); }

  // The order of these members matters: Factory is built from Model, and Container is made by
  // Factory.
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocCommandFactory Factory{Model.get()};
  std::unique_ptr<TdxDocPropertyContainer> Container =
      Factory.CreatePropertyContainer({TdxChangeActionType::Character});
  TdxBlipPng Blip;
};

TEST_F(DocFloatingObjectsTest, PropertiesGiveOutlinesFillsAndWrapDistances) {
  auto box = Create<TdxDocTextBoxFloatingObject>(2049);
  auto picture = Create<TdxDocPictureFloatingObject>(Blip);
  const TdxOfficeArtProperties nothing;
  box->SetOfficeArtProperties(nothing);
  picture->SetOfficeArtProperties(nothing);
  // With no properties given, a text box still gets an opaque black outline of 9525 EMU, which is
  // 0.75 point, while a picture gets none.
  EXPECT_EQ(box->LineWidth, Emu(9525));
  EXPECT_EQ(box->LineColor, 0xFF000000u);
  EXPECT_EQ(picture->LineWidth, 0);
  EXPECT_EQ(picture->LineColor, 0u);
  const TdxFloatingObjectFormatting& formatting = *picture->Formatting();
  // Side distances default to 114300 EMU, an eighth of an inch; top and bottom default to 0.
  EXPECT_EQ(formatting.LeftDistance(), Emu(114300));
  EXPECT_EQ(formatting.RightDistance(), Emu(114300));
  EXPECT_EQ(formatting.TopDistance(), 0);
  EXPECT_EQ(formatting.BottomDistance(), 0);

  TdxOfficeArtProperties unfilled;
  unfilled.UseFilled = true;
  unfilled.Filled = false;
  unfilled.FillColor = 0xFFFF0000;
  // Line is off but a width is given. The width is still taken over, as checked below, whereas a
  // fill that is off leaves the colour at 0.
  unfilled.UseLine = true;
  unfilled.Line = false;
  unfilled.LineWidth = 12700;
  unfilled.ZOrder = 3;
  // The fraction is cut, not rounded: 30.7 degrees become 30, where rounding would give 31.
  unfilled.Rotation = 30.7;
  unfilled.UseWrapTopDistance = true;
  unfilled.WrapTopDistance = 254000;
  unfilled.Name = u"Frame";
  auto shape = Create<TdxDocPictureFloatingObject>(Blip);
  shape->SetOfficeArtProperties(unfilled);
  EXPECT_EQ(shape->FillColor, 0u) << "filled and off";
  EXPECT_EQ(shape->LineWidth, Emu(12700));
  EXPECT_EQ(shape->Formatting()->ZOrder(), 3);
  EXPECT_EQ(shape->Rotation, Model->UnitConverter()->DegreeToModelUnits(30));
  EXPECT_EQ(shape->Formatting()->TopDistance(), Emu(254000));
  EXPECT_EQ(shape->Name, u"Frame");
  // Only this flag changes and the object is new, so the fill colour below can come from nothing
  // but the flag.
  unfilled.Filled = true;
  auto filled = Create<TdxDocPictureFloatingObject>(Blip);
  filled->SetOfficeArtProperties(unfilled);
  EXPECT_EQ(filled->FillColor, 0xFFFF0000u);

  // Text-box margins go to the model's text-box properties.
  TdxOfficeArtProperties margins;
  margins.UseTextLeft = true;
  margins.TextLeft = 91440;
  margins.UseFitShapeToText = true;
  margins.FitShapeToText = true;
  // The same box receives a second table. Only the left margin is given, so UseTextLeft becomes
  // true with 91440 EMU, a tenth of an inch, and UseTextTop stays false.
  box->SetOfficeArtProperties(margins);
  EXPECT_TRUE(box->UseTextLeft);
  EXPECT_EQ(box->TextLeft, Emu(91440));
  EXPECT_FALSE(box->UseTextTop);
  EXPECT_TRUE(box->FitShapeToText);
}

TEST_F(DocFloatingObjectsTest, AddressesPlaceAndSizeTheObject) {
  TdxFileShapeAddress address;
  // A left edge far outside any page. The offset is held at 0, yet the width still comes from the
  // raw edges: 1440 + 2000000000 = 2000001440 twips, which fits a 32-bit integer.
  address.Left = -2000000000;
  address.Top = 720;
  address.Right = 1440;
  address.Bottom = 2160;
  address.AnchorLock = true;
  address.VerticalPositionType = TdxRichEditShapeRelativeVerticalPosition::Paragraph;
  address.TextWrapType = static_cast<uint8_t>(TdxDrawingObjectTextWrapType::Square);
  address.UseIsBehindDoc = true;
  address.IsBehindDoc = true;
  auto picture = Create<TdxDocPictureFloatingObject>(Blip);
  picture->ApplyFileShapeAddress(address);
  const TdxFloatingObjectFormatting& formatting = *picture->Formatting();
  TdxDocumentModelUnitConverter& converter = *Model->UnitConverter();
  EXPECT_EQ(formatting.Offset().X, 0);
  EXPECT_EQ(formatting.Offset().Y, converter.TwipsToModelUnits(720));
  EXPECT_EQ(formatting.ActualSize().cx, converter.TwipsToModelUnits(2000001440))
      << "the width stays";
  // Height is bottom minus top, 2160 - 720 = 1440 twips; the top edge is within range and is kept
  // as the offset.
  EXPECT_EQ(formatting.ActualSize().cy, converter.TwipsToModelUnits(1440));
  EXPECT_TRUE(formatting.Locked());
  EXPECT_TRUE(formatting.IsBehindDoc());
  EXPECT_EQ(formatting.TextWrapType(), TdxDrawingObjectTextWrapType::Square);
  EXPECT_EQ(formatting.VerticalPositionType(), TdxRichEditShapeRelativeVerticalPosition::Paragraph);

  // An ordinary left edge gives the plain difference, 1540 - 100 = 1440 twips. The other fields
  // keep their values from above.
  address.Left = 100;
  address.Right = 1540;
  auto within = Create<TdxDocPictureFloatingObject>(Blip);
  within->ApplyFileShapeAddress(address);
  EXPECT_EQ(within->Formatting()->ActualSize().cx, converter.TwipsToModelUnits(1440));
}

TEST_F(DocFloatingObjectsTest, TertiaryPropertiesGiveRelativeSizesAndPositions) {
  TdxOfficeArtTertiaryProperties tertiary;
  tertiary.UseRelativeWidth = true;
  tertiary.SizeRelH = TdxOfficeArtRelativeFrom::Page;
  // Percentages are scaled by 100 on the way in: 500 becomes a relative width of 50000, and
  // PctHorizPos 250 below becomes an offset of 25000.
  tertiary.PctHoriz = 500;
  tertiary.UsePosH = true;
  // Alignment code 2 gives Center, and the relative code 1 on the next line gives Page.
  tertiary.PosH = 2;
  tertiary.PosRelH = 1;
  tertiary.PctHorizPos = 250;
  tertiary.UsePosV = true;
  // Not a known alignment code, so it falls back to None instead of failing.
  tertiary.PosV = 9;
  tertiary.PosRelV = 2;
  // The marker for a missing percentage must not be scaled like a number; the vertical percent
  // offset stays 0.
  tertiary.PctVertPos = TdxOfficeArtPropertiesBase::NoPercentPosition;
  auto picture = Create<TdxDocPictureFloatingObject>(Blip);
  picture->SetOfficeArtTertiaryProperties(tertiary);
  const TdxFloatingObjectFormatting& formatting = *picture->Formatting();
  EXPECT_EQ(formatting.RelativeWidth().FWidth, 50000);
  EXPECT_EQ(formatting.RelativeWidth().FFrom, TdxDrawingObjectRelativeFromHorizontal::Page);
  EXPECT_EQ(formatting.HorizontalPositionAlignment(), TdxRichEditShapeHorizontalAlignment::Center);
  EXPECT_EQ(formatting.HorizontalPositionType(), TdxRichEditShapeRelativeHorizontalPosition::Page);
  EXPECT_EQ(formatting.PercentOffset(), (TPoint{25000, 0}));
  EXPECT_EQ(formatting.VerticalPositionAlignment(), TdxRichEditShapeVerticalAlignment::None);
  EXPECT_EQ(formatting.VerticalPositionType(), TdxRichEditShapeRelativeVerticalPosition::Paragraph)
      << "code 2, the text";
  EXPECT_TRUE(formatting.LayoutInTableCell()) << "unset: in the cell";
  // The flag is now set while the value beside it keeps its initial state, so that value counts
  // and the object leaves the cell.
  tertiary.UseLayoutInCell = true;
  auto outside = Create<TdxDocPictureFloatingObject>(Blip);
  outside->SetOfficeArtTertiaryProperties(tertiary);
  EXPECT_FALSE(outside->Formatting()->LayoutInTableCell());
}

} // namespace
} // namespace zendrel::test
