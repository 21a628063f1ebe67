// Shapes and text boxes through the document API: wrapping, offsets and
// sizes in model units, text boxes with their own text, floating pictures,
// and shapes whose anchor is gone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/api/Positions.h"
#include "engine/api/Shapes.h"
#include "engine/base/Exceptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/units/UnitConverter.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/api/ApiTestSupport.h"

namespace zendrel::test {
namespace {

// Runs a served document through its shape interfaces and checks the result from two sides: what
// the interface reads back, and what the model's floating object stores. Most tests start from the
// same six letters, put a text box into them and change it through the returned shape. The helpers
// tie the two sides together, one inserting through the API and one reaching the native object
// behind an interface. Later tests hold on to shapes, fills and text boxes while the text around
// the anchors is edited or deleted.
struct TShapeDocument : TApiDocument {
  // The letters take positions 0 to 5 and the paragraph mark position 6, which the positions in
  // the tests count on.
  TShapeDocument() : TApiDocument(R"({\rtf1\ansi abcdef\par})") {}
  // An inserted box takes up one position of the main text, so whatever stood at APos or after it
  // moves up by one.
  IntfPtr<IdxRichEditShape> TextBoxAt(int32_t APos) {
    return Document()->InsertTextBox(Document()->CreatePosition(APos));
  }
  // Goes past the API to the stored values. The result is a plain pointer, so callers use it
  // within one expression and keep none.
  TdxFloatingObjectProperties* ModelProperties(const IntfPtr<IdxRichEditShape>& AShape) {
    return NativeObjectOf<TdxNativeShape>(AShape)->Properties();
  }
};

TEST(ShapesApiTest, TextWrappingMapsBehindTextAndInline) {
  TShapeDocument doc;
  IntfPtr<IdxRichEditShape> shape = doc.TextBoxAt(2);
  shape->SetTextWrapping(TdxRichEditTextWrappingType::BehindText);
  EXPECT_EQ(shape->TextWrapping(), TdxRichEditTextWrappingType::BehindText);
  // Leaving BehindText has to clear the model's behind-document flag as well as set the wrap type,
  // or the shape would still be drawn under the text.
  shape->SetTextWrapping(TdxRichEditTextWrappingType::Square);
  EXPECT_EQ(shape->TextWrapping(), TdxRichEditTextWrappingType::Square);
  EXPECT_FALSE(doc.ModelProperties(shape)->IsBehindDoc());
  // Inline is written straight into the model. With the behind-document flag already off, the API
  // reports it as InFrontOfText.
  doc.ModelProperties(shape)->SetTextWrapType(TdxDrawingObjectTextWrapType::Inline);
  EXPECT_EQ(shape->TextWrapping(), TdxRichEditTextWrappingType::InFrontOfText);
}

TEST(ShapesApiTest, PlacementAndRotationGoToTheFloatingObject) {
  TShapeDocument doc;
  IntfPtr<IdxRichEditShape> shape = doc.TextBoxAt(2);
  shape->SetHorizontalAlignment(TdxRichEditShapeHorizontalAlignment::Left);
  shape->SetRelativeHorizontalPosition(TdxRichEditShapeRelativeHorizontalPosition::Character);
  shape->SetRelativeVerticalPosition(TdxRichEditShapeRelativeVerticalPosition::Line);
  shape->SetRotationAngle(30.0f);
  EXPECT_EQ(doc.ModelProperties(shape)->HorizontalPositionAlignment(),
            TdxRichEditShapeHorizontalAlignment::Left);
  EXPECT_EQ(shape->HorizontalAlignment(), TdxRichEditShapeHorizontalAlignment::Left);
  EXPECT_EQ(shape->RelativeHorizontalPosition(),
            TdxRichEditShapeRelativeHorizontalPosition::Character);
  EXPECT_EQ(doc.ModelProperties(shape)->VerticalPositionType(),
            TdxRichEditShapeRelativeVerticalPosition::Line);
  EXPECT_EQ(shape->RelativeVerticalPosition(), TdxRichEditShapeRelativeVerticalPosition::Line);
  EXPECT_FLOAT_EQ(shape->RotationAngle(), 30.0f);
  // NaN is refused before anything is stored, so the 30 degrees set above must still be there
  // afterwards.
  EXPECT_THROW(shape->SetRotationAngle(NAN), EdxRichEditException);
  EXPECT_FLOAT_EQ(shape->RotationAngle(), 30.0f);
}

TEST(ShapesApiTest, OffsetsSizesAndLinesStoreWholeModelUnits) {
  TShapeDocument doc;
  IntfPtr<IdxRichEditShape> shape = doc.TextBoxAt(2);
  // Zero is not kept as zero: each coordinate of the offset ends as one model unit, and so does a
  // zero width below.
  shape->SetOffset({0.0f, 0.0f});
  EXPECT_EQ(doc.ModelProperties(shape)->Offset(), (TPoint{1, 1}));
  shape->SetSize({0.0f, 5.0f});
  EXPECT_EQ(doc.ModelProperties(shape)->ActualSize().cx, 1);
  shape->Line()->SetThickness(1.5f);
  const int32_t width = NativeObjectOf<TdxNativeShape>(shape)->Shape()->OutlineWidth();
  // The outline width is an int, so the test converts without rounding and then rounds by itself.
  // nearbyint sends ties to the even number in the default rounding mode, so 2.5 gives 2 where
  // round would give 3.
  const float expected = doc.Model()->UnitConverter()->PointsToModelUnitsF(1.5f);
  EXPECT_EQ(width, static_cast<int32_t>(std::nearbyint(expected)));
  // The thickness is read back from the stored whole units, so it need not be exactly the 1.5
  // points that were set.
  EXPECT_FLOAT_EQ(shape->Line()->Thickness(),
                  doc.Model()->UnitConverter()->ModelUnitsToPointsF(static_cast<float>(width)));
  EXPECT_THROW(shape->SetSize({NAN, 1.0f}), EdxRichEditException);
}

TEST(ShapesApiTest, ATextBoxIsThreeByTwoInchesAndTakesTextButNoShapes) {
  TShapeDocument doc;
  // Sizes are given in the document's unit, so it is set before the size is read as 3 by 2.
  doc.Document()->SetUnit(TdxRichEditDocumentUnit::Inch);
  IntfPtr<IdxRichEditShape> shape = doc.TextBoxAt(2);
  EXPECT_FLOAT_EQ(shape->Size().cx, 3.0f);
  EXPECT_FLOAT_EQ(shape->Size().cy, 2.0f);
  EXPECT_EQ(shape->PictureUri(), u"");
  // On a text box the picture URI is ignored without an error, and reading it gives an empty
  // string.
  shape->SetPictureUri(u"file:///x.png");
  EXPECT_EQ(shape->PictureUri(), u"");
  EXPECT_FALSE(shape->Picture());
  IntfPtr<IdxRichEditTextBox> textBox = shape->TextBox();
  ASSERT_TRUE(textBox);
  IntfPtr<IdxRichEditSubDocument> text = textBox->Document();
  EXPECT_EQ(text->GetSubDocumentType(), TdxRichEditSubDocumentType::TextBox);
  // The position comes from the text box's own sub-document, which counts from 0 separately from
  // the main text.
  text->InsertText(text->CreatePosition(0), u"inside");
  EXPECT_EQ(text->GetText(text->Range()), u"inside");
  EXPECT_EQ(doc.Document()->Text().find(u"inside"), String::npos);
  // Both ways in, the sub-document's own method and its shape collection, must refuse a nested
  // shape with the same message.
  ExpectApiError([&] { text->InsertTextBox(text->CreatePosition(0)); },
                 "Shape can't be inserted into TextBox.Document.");
  ExpectApiError([&] { text->Shapes()->InsertTextBox(text->CreatePosition(0)); },
                 "Shape can't be inserted into TextBox.Document.");
  textBox->SetHeightRule(TdxRichEditTextBoxSizeRule::Exact);
  EXPECT_EQ(textBox->HeightRule(), TdxRichEditTextBoxSizeRule::Exact);
  // A position of the main text is refused by the text box's text.
  EXPECT_THROW(text->InsertText(doc.Document()->CreatePosition(0), u"x"),
               EdxDocumentRangeException);
}

TEST(ShapesApiTest, NamesMatchWithTheirCaseAndTheCollectionFollowsTheRuns) {
  TShapeDocument doc;
  doc.TextBoxAt(1)->SetName(u"picture 1");
  IntfPtr<IdxRichEditShapeCollection> shapes = doc.Document()->Shapes();
  // A name that differs only in case gives an empty pointer and raises nothing.
  EXPECT_FALSE(shapes->GetItem(u"Picture 1"));
  ASSERT_TRUE(shapes->GetItem(u"picture 1"));
  EXPECT_EQ(shapes->Count(), 1);
  // The collection was fetched before this insertion, yet its count goes from 1 to 2, because it
  // follows the document and is no snapshot.
  doc.TextBoxAt(4);
  EXPECT_EQ(shapes->Count(), 2);
  // With two shapes the valid indexes are 0 and 1. Index 2 gives an empty pointer, not an error.
  EXPECT_FALSE(shapes->GetItem(2));
  // Start 3 and length 3 cover positions 3 to 5, which takes in the box at 4 and leaves out the
  // one at 1.
  EXPECT_EQ(doc.Document()->GetShapes(doc.Document()->CreateRange(3, 3))->Count(), 1);
  TApiDocument other;
  EXPECT_THROW(doc.Document()->GetShapes(other.Document()->Range()), EdxDocumentRangeException);
  EXPECT_THROW(doc.Document()->InsertTextBox(other.Document()->CreatePosition(0)),
               EdxDocumentRangeException);
}

TEST(ShapesApiTest, InsertPictureAnchorsAFloatingPictureOfItsSize) {
  TShapeDocument doc;
  // Width and height differ on purpose: a swap of the two would fail the comparison of cx with cy
  // below.
  std::unique_ptr<Bitmap> bitmap = Bitmap::Create(20, 10, 0xFF00FF00);
  IntfPtr<IdxRichEditShape> shape =
      doc.Document()->InsertPicture(doc.Document()->CreatePosition(3), *bitmap);
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->Range()->Start()->LogPosition(), 3);
  ASSERT_TRUE(shape->Picture());
  // A shape holds either a picture or a text box, so one made from a bitmap has no text box to
  // give.
  EXPECT_FALSE(shape->TextBox());
  EXPECT_EQ(shape->Size(), shape->OriginalSize());
  EXPECT_GT(shape->Size().cx, shape->Size().cy);
  // The floating picture is also counted among the document's images.
  EXPECT_EQ(doc.Document()->Images()->Count(), 1);
  TApiDocument other;
  EXPECT_THROW(doc.Document()->InsertPicture(other.Document()->CreatePosition(0), *bitmap),
               EdxDocumentRangeException);
}

TEST(ShapesApiTest, AShapeWhoseAnchorIsGoneRaises) {
  TShapeDocument doc;
  IntfPtr<IdxRichEditShape> shape = doc.TextBoxAt(2);
  // The fill and the text box are taken while the anchor still exists, since asking the shape for
  // its text box raises afterwards. Each must notice the loss by itself.
  IntfPtr<IdxRichEditShapeFill> fill = shape->Fill();
  IntfPtr<IdxRichEditTextBox> textBox = shape->TextBox();
  // Removes positions 1 to 3, and with them the anchor at 2.
  doc.Document()->Delete(doc.Document()->CreateRange(1, 3));
  ExpectApiError([&] { shape->ZOrder(); }, "Error: using deleted shape");
  ExpectApiError([&] { fill->Color(); }, "Error: using deleted shape");
  ExpectApiError([&] { textBox->MarginTop(); }, "Error: using deleted shape");
  ExpectApiError([&] { shape->TextBox(); }, "Error: using deleted shape");
  EXPECT_EQ(doc.Document()->Shapes()->Count(), 0);
}

// Guards the shapes the collection hands out, which start from the anchor
// run it found: each must stay over its own anchor as the text before it
// changes, and raise once that anchor is gone.
TEST(ShapesApiTest, ShapesFromTheCollectionFollowTheirOwnAnchors) {
  TShapeDocument doc;
  // The boxes go in from left to right, so a later insertion does not move an earlier anchor and
  // they stay at 1, 4 and 7.
  doc.TextBoxAt(1)->SetName(u"first");
  doc.TextBoxAt(4)->SetName(u"second");
  doc.TextBoxAt(7)->SetName(u"third");
  IntfPtr<IdxRichEditShapeCollection> shapes = doc.Document()->Shapes();
  ASSERT_EQ(shapes->Count(), 3);
  // Taken before the edits below, so each shape has to find its anchor again after runs are added
  // and split.
  IntfPtr<IdxRichEditShape> first = shapes->GetItem(0);
  IntfPtr<IdxRichEditShape> second = shapes->GetItem(1);
  IntfPtr<IdxRichEditShape> third = shapes->GetItem(2);
  EXPECT_EQ(second->Range()->Start()->LogPosition(), 4);
  EXPECT_EQ(second->Range()->Length(), 1);
  EXPECT_EQ(shapes->GetItem(u"third")->Name(), u"third");
  // Text typed before them all, another shape before the first, and the
  // run between the first two split by a character typed into it.
  doc.Document()->InsertText(doc.Document()->CreatePosition(0), u"xyz");
  doc.TextBoxAt(2)->SetName(u"new");
  doc.Document()->InsertText(doc.Document()->CreatePosition(7), u"w");
  EXPECT_EQ(first->Name(), u"first");
  EXPECT_EQ(second->Name(), u"second");
  EXPECT_EQ(third->Name(), u"third");
  // The second anchor goes from 4 to 7 with the three letters, to 8 with the new box at 2, and to
  // 9 with the letter typed at 7. The first one, at 5 by then, is not moved by that letter.
  EXPECT_EQ(second->Range()->Start()->LogPosition(), 9);
  EXPECT_EQ(shapes->GetItem(0)->Name(), u"new");
  // The range is one position long, so only this anchor goes and the shapes on both sides of it
  // keep working.
  doc.Document()->Delete(second->Range());
  ExpectApiError([&] { second->ZOrder(); }, "Error: using deleted shape");
  EXPECT_EQ(first->Name(), u"first");
  EXPECT_EQ(third->Name(), u"third");
}

} // namespace
} // namespace zendrel::test
