#include "engine/views/ViewPainter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/PackedRowBoxes.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/Row.h"
#include "engine/layoutapi/DocumentLayoutApi.h"
#include "engine/layoutapi/PagePainter.h"
#include "engine/model/CustomMark.h"
#include "engine/model/Selection.h"
#include "engine/painting/CustomMarkExporter.h"
#include "engine/painting/Painter.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/ScrollController.h"
#include "engine/views/SelectionLayout.h"
#include "engine/views/ViewGeometry.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "platform/drawing/Skin.h"
#include "tests/engine/painting/GoldenSupport.h"
#include "tests/engine/views/ViewTestSupport.h"

namespace zendrel::test {
namespace {

// Pixels of the picture unlike the view's colour.
int32_t InkedPixels(const Bitmap& AImage, TdxAlphaColor ABackColor) {
  int32_t result = 0;
  for (int32_t y = 0; y < AImage.Height(); ++y)
    for (int32_t x = 0; x < AImage.Width(); ++x)
      if (AImage.Pixel(x, y) != ABackColor)
        ++result;
  return result;
}

bool SamePixels(const Bitmap& A, const Bitmap& B) {
  for (int32_t y = 0; y < A.Height(); ++y)
    for (int32_t x = 0; x < A.Width(); ++x)
      if (A.Pixel(x, y) != B.Pixel(x, y))
        return false;
  return true;
}

class ViewPainterTest : public ::testing::Test, public ViewFixture {};

TEST_F(ViewPainterTest, TheMinimumReadableTextHeightShrinksWithTheZoom) {
  Add({u"Text"});
  Control().Paint();
  const int32_t atOne = Control().Painter()->MinReadableTextHeight();
  View()->SetZoomFactor(2);
  Control().Paint();
  // 6 pixels at 96 dpi are 19 document units, 10 at 200 %.
  EXPECT_EQ(atOne, 19);
  EXPECT_EQ(Control().Painter()->MinReadableTextHeight(), 10);
}

// A document measured and drawn with the installed fonts, in a control of
// its own: each starts a layout worker of its own that measures with them.
struct InstalledFontsDocument {
  InstalledFontsDocument() {
    RegisterLayoutBoxes();
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxPieceTable* main = Model->MainPieceTable();
    main->InsertText(0, u"The simple view shows the document as one strip as wide as the view.",
                     false);
    main->InsertParagraph(main->DocumentEndLogPosition(), false);
    main->InsertText(main->DocumentEndLogPosition(),
                     u"Rows wrap at the view's edge; zoom makes them shorter.", false);
    Control = std::make_unique<TestRichEditControl>(Model.get(), TSize{320, 200});
    Control->FormatAll();
    Control->DrainUIQueue();
  }
  std::unique_ptr<TdxDocumentModel> Model;
  std::unique_ptr<TestRichEditControl> Control;
};

// The control's last paint step (the test control paints no caret): when
// the caret shows, its position resolved to the character, its bounds
// clipped to the page, inverted over that page by the view painter.
void DrawCaret(TestRichEditControl& AControl, Bitmap& AImage, TdxCaret& ACaret) {
  TdxRichEditView* view = AControl.View();
  if (!ACaret.ShouldDrawCaret(view->DocumentModel()))
    return;
  TdxCaretPosition* position = ACaret.GetCaretPosition(view);
  if (!position->Update(TdxDocumentLayoutDetailsLevel::Character) || !position->PageViewInfo())
    return;
  const TRect bounds =
      IntersectRect(position->CalculateCaretBounds(), position->PageViewInfo()->Page()->Bounds());
  if (bounds.Width() < 1 || bounds.Height() < 1)
    return;
  ACaret.SetBounds(bounds);
  TdxGraphics graphics(&AImage);
  TdxGraphicsToLayoutUnitsModifier modifier(&graphics,
                                            view->DocumentModel()->LayoutUnitConverter());
  AControl.Painter()->DrawCaretAtPage(&graphics, &ACaret, position->PageViewInfo());
}

TEST_F(ViewPainterTest, ABeforePagePaintHandlerThatClearsThePainterHidesTheContent) {
  InstalledFontsDocument document;
  TestRichEditControl& control = *document.Control;
  const TdxAlphaColor back = control.View()->ActualBackColor();
  EXPECT_GT(InkedPixels(*control.Paint(), back), 0);
  int32_t raised = 0;
  const auto handler =
      control.BeforePagePaint().Add([&](void*, TdxRichEditBeforePagePaintEventArgs& AArgs) {
        ++raised;
        EXPECT_EQ(AArgs.PageIndex(), 0);
        // The painter's page comes after the event.
        EXPECT_EQ(AArgs.Page(), nullptr);
        AArgs.SetPainter(nullptr);
      });
  EXPECT_EQ(InkedPixels(*control.Paint(), back), 0);
  // The selection is not the page's content: it still shows.
  TdxRichEditView* view = control.View();
  document.Model->Selection()->SetInterval(4, 10);
  view->CaretPosition()->Invalidate();
  view->SelectionLayout()->Invalidate();
  EXPECT_GT(InkedPixels(*control.Paint(), back), 0);
  control.BeforePagePaint().Remove(handler);
  EXPECT_EQ(raised, 2);
}

// The view hands the painter the page's element tree: a painter without
// one draws nothing, so content on screen means it was walked. A painter a
// handler puts in draws the same pixels as the view's own.
TEST_F(ViewPainterTest, TheViewPaintsEachPageThroughItsPageElements) {
  InstalledFontsDocument document;
  TestRichEditControl& control = *document.Control;
  const TdxAlphaColor back = control.View()->ActualBackColor();
  std::unique_ptr<Bitmap> own = control.Paint();
  ASSERT_GT(InkedPixels(*own, back), 0);
  const auto handler =
      control.BeforePagePaint().Add([](void*, TdxRichEditBeforePagePaintEventArgs& AArgs) {
        AArgs.SetPainter(std::make_unique<TdxRichEditPagePainter>());
      });
  std::unique_ptr<Bitmap> replaced = control.Paint();
  control.BeforePagePaint().Remove(handler);
  EXPECT_TRUE(SamePixels(*own, *replaced));
  // Repaints walk the page the layout object keeps, until an edit.
  TdxRichEditDocumentLayout* layout = control.Inner()->DocumentLayout();
  ASSERT_NE(layout, nullptr);
  TdxRichEditDocumentLayout::TPagePtr page = layout->GetPage(0);
  ASSERT_NE(page, nullptr);
  control.Paint();
  EXPECT_EQ(layout->GetPage(0), page);
  EXPECT_FALSE(page->IsStale());
  document.Model->MainPieceTable()->InsertText(0, u"New ", false);
  control.FormatAll();
  control.DrainUIQueue();
  std::unique_ptr<Bitmap> edited = control.Paint();
  EXPECT_TRUE(page->IsStale());
  EXPECT_FALSE(SamePixels(*own, *edited));
}

// What a point of the view hits, down to the character: its positions and
// bounds at each level.
std::vector<std::string> HitsOnAGrid(TdxRichEditView* AView, TdxPieceTable* APieceTable) {
  std::vector<std::string> result;
  for (int32_t y = 5; y < 300; y += 23)
    for (int32_t x = 3; x < 400; x += 37) {
      TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(APieceTable);
      request.DetailsLevel = TdxDocumentLayoutDetailsLevel::Character;
      request.PhysicalPoint = TPoint{x, y};
      std::unique_ptr<TdxRichEditHitTestResultCore> hit = AView->HitTestCore(request, false);
      std::string line = std::to_string(x) + "," + std::to_string(y) + ":";
      if (hit && hit->IsValid(TdxDocumentLayoutDetailsLevel::Character)) {
        const TRect& box = hit->Box()->Bounds();
        const TRect& character = hit->Character()->Bounds();
        line += " row " + std::to_string(hit->Row()->Bounds().Top) + " box " +
                std::to_string(box.Left) + ".." + std::to_string(box.Right) + " char " +
                std::to_string(character.Left) + ".." + std::to_string(character.Right) + " at " +
                std::to_string(hit->Character()->GetFirstPosition(APieceTable).LogPosition());
      }
      result.push_back(line);
    }
  return result;
}

// A page whose row boxes were packed (as far pages are) and then read again
// paints the same pixels and hits the same boxes and characters.
TEST_F(ViewPainterTest, APageWithPackedRowsPaintsAndHitsAsBefore) {
  InstalledFontsDocument document;
  TdxPieceTable* main = document.Model->MainPieceTable();
  for (int32_t i = 0; i < 30; ++i) {
    main->InsertParagraph(main->DocumentEndLogPosition(), false);
    main->InsertText(main->DocumentEndLogPosition(),
                     u"Words of a row, and of another one after them in the narrow view.", false);
  }
  TestRichEditControl& control = *document.Control;
  control.FormatAll();
  control.DrainUIQueue();
  TdxRichEditView* view = control.View();
  std::unique_ptr<Bitmap> before = control.Paint();
  ASSERT_GT(InkedPixels(*before, view->ActualBackColor()), 0);
  const std::vector<std::string> hitsBefore = HitsOnAGrid(view, main);
  auto pack = [&] {
    TdxWorkThreadSuspension suspension(control.Formatter());
    TdxPage* page = view->DocumentLayout()->Pages()->First();
    PackPageRowBoxes(page, MaxInt);
    TdxRowCollection* rows = page->Areas()->First()->Columns()->First()->Rows();
    for (int32_t i = 0; i < rows->Count(); ++i)
      EXPECT_TRUE(rows->GetItem(i)->BoxesPacked()) << i;
  };
  pack();
  EXPECT_TRUE(SamePixels(*before, *control.Paint()));
  pack();
  EXPECT_EQ(HitsOnAGrid(view, main), hitsBefore);
  // Typing into a packed page lays it out as typing into any page.
  pack();
  main->InsertText(main->Paragraphs()->GetItem(1)->LogPosition(), u"New ", false);
  control.FormatAll();
  control.DrainUIQueue();
  std::unique_ptr<Bitmap> edited = control.Paint();
  EXPECT_FALSE(SamePixels(*before, *edited));
  const std::vector<std::string> hitsEdited = HitsOnAGrid(view, main);
  EXPECT_NE(hitsEdited, hitsBefore);
  pack();
  EXPECT_TRUE(SamePixels(*edited, *control.Paint()));
  EXPECT_EQ(HitsOnAGrid(view, main), hitsEdited);
}

// After each page the document painter's clip is the one in force before
// the page's content clip: the painter keeps its own copy of the clip, and
// what draws after the page (with the graphics' clip restored) would be
// cut to the page's content otherwise.
TEST_F(ViewPainterTest, APagesContentClipGoesWithThePage) {
  AddParagraphs(3, u"Some text");
  Control().Paint();
  class TRecordingPainter : public TdxRichEditViewPainter {
  public:
    using TdxRichEditViewPainter::TdxRichEditViewPainter;
    std::vector<std::pair<TdxRectF, TdxRectF>> Clips; // before the page, after it

  protected:
    void DrawEmptyPage(TdxGraphics*, TdxPageViewInfo*) override {}
    void ApplyPageContentClip(const TdxPageViewInfo* APageViewInfo, TdxPainter* APainter) override {
      FPainter = APainter;
      FBefore = Graphics()->ClipBounds();
      TdxRichEditViewPainter::ApplyPageContentClip(APageViewInfo, APainter);
    }
    void EndDrawPageContent() override {
      Clips.emplace_back(FBefore, FPainter->ClipBounds());
      TdxRichEditViewPainter::EndDrawPageContent();
    }

  private:
    TdxPainter* FPainter = nullptr;
    TdxRectF FBefore;
  };
  TRecordingPainter painter(View());
  auto image = Bitmap::Create(400, 300, 0xFFFFFFFF);
  TdxGraphics graphics(image.get());
  TdxGraphicsToLayoutUnitsModifier modifier(&graphics, Model->LayoutUnitConverter());
  // A clip wider than any page's content.
  graphics.SetClip(TdxRectF{-100000, -100000, 100000, 100000});
  painter.Draw(&graphics, nullptr);
  ASSERT_FALSE(painter.Clips.empty());
  for (const auto& [before, after] : painter.Clips) {
    EXPECT_FLOAT_EQ(after.Left, before.Left);
    EXPECT_FLOAT_EQ(after.Top, before.Top);
    EXPECT_FLOAT_EQ(after.Right, before.Right);
    EXPECT_FLOAT_EQ(after.Bottom, before.Bottom);
  }
}

// Inverted feedback: a second identical drawing restores every pixel, and
// a frame draws its four sides instead of refusing.
TEST_F(ViewPainterTest, ReversibleLinesAndFramesUndoThemselves) {
  Add({u"Some text under the lines"});
  std::unique_ptr<Bitmap> before = Control().Paint();
  std::unique_ptr<Bitmap> image = Control().Paint();
  TdxGraphics graphics(image.get());
  TdxGraphicsToLayoutUnitsModifier modifier(&graphics, Model->LayoutUnitConverter());
  TdxPageViewInfo* page = View()->PageViewInfos()->First();
  ASSERT_NE(page, nullptr);
  TdxRichEditViewPainter* painter = Control().Painter();
  const TRect frame{50, 20, 400, 120};
  using TDraw = std::function<void()>;
  const TDraw draws[] = {
      [&] { painter->DrawReversibleHorizontalLineAtPage(&graphics, 60, page); },
      [&] { painter->DrawReversibleVerticalLineAtPage(&graphics, 100, page); },
      [&] { painter->DrawReversibleFrameAtPage(&graphics, frame, page); },
  };
  for (const TDraw& draw : draws) {
    draw();
    EXPECT_FALSE(SamePixels(*image, *before));
    draw();
    EXPECT_TRUE(SamePixels(*image, *before));
  }
}

// A host's custom mark reaches the paint's list with its rectangle on the
// control's surface: at its character's x, as high as its row, scaled with
// the zoom and moved with the scrolling.
TEST_F(ViewPainterTest, ACustomMarkReachesThePaintsListWithItsScreenBounds) {
  AddParagraphs(60, u"Some text");
  TdxPieceTable* table = Model->MainPieceTable();
  // "Some |text" of the third paragraph.
  const int32_t logPosition = table->Paragraphs()->GetItem(3)->LogPosition() + 5;
  TdxDocumentModelPosition position =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(table, logPosition);
  int32_t userData = 7;
  table->CustomMarks()->Add(std::make_unique<TdxCustomMark>(&position, &userData));
  TestRichEditControl& control = Control();
  control.SetPadding(TRect{10, 20, 0, 0});
  control.FormatAll();
  control.DrainUIQueue();
  const TdxDocumentLayoutUnitConverter* converter = Model->LayoutUnitConverter();
  auto toPixels = [&](double AValue) {
    return converter->LayoutUnitsToPixelsF(static_cast<float>(AValue), 96);
  };

  // Where the mark is painted now, and where the layout says it is.
  struct TBounds {
    TRect Painted;
    TdxRectF Expected;
  };
  auto paint = [&]() -> TBounds {
    TdxCustomMarkExporter exporter;
    control.Paint(&exporter);
    TdxCustomMarkVisualInfoCollection* infos = exporter.CustomMarkVisualInfoCollection();
    EXPECT_EQ(infos->Count(), 1);
    if (infos->Count() != 1)
      return {};
    EXPECT_EQ(infos->First()->UserData(), &userData);
    TdxDocumentLayoutPosition layout(View()->DocumentLayout(), table, logPosition);
    EXPECT_TRUE(layout.Update(ViewPages(), TdxDocumentLayoutDetailsLevel::Character));
    const TdxPageViewInfo* page = View()->PageViewInfos()->First();
    const TRect& client = page->ClientBounds();
    const double scale = View()->ScaleFactor();
    const double x = client.Left + scale * layout.Character()->Bounds().Left;
    const double top = client.Top + scale * layout.Row()->Bounds().Top;
    const double bottom = client.Top + scale * layout.Row()->Bounds().Bottom;

    return {infos->First()->Bounds(), TdxRectF{10 + toPixels(x), 20 + toPixels(top),
                                               10 + toPixels(x), 20 + toPixels(bottom)}};
  };
  auto expectNear = [](const TBounds& ABounds, const char* AWhen) {
    EXPECT_NEAR(ABounds.Painted.Left, ABounds.Expected.Left, 1) << AWhen;
    EXPECT_NEAR(ABounds.Painted.Top, ABounds.Expected.Top, 1) << AWhen;
    EXPECT_EQ(ABounds.Painted.Width(), 0) << AWhen;
    EXPECT_NEAR(ABounds.Painted.Bottom, ABounds.Expected.Bottom, 1) << AWhen;
  };

  const TBounds atOne = paint();
  expectNear(atOne, "at 100 %");
  // The text starts inside the view and the row is a line high.
  EXPECT_GT(atOne.Painted.Left, 10);
  EXPECT_GT(atOne.Painted.Height(), 10);

  View()->SetZoomFactor(2);
  control.FormatAll();
  control.DrainUIQueue();
  const TBounds atTwo = paint();
  expectNear(atTwo, "at 200 %");
  EXPECT_NEAR(atTwo.Painted.Height(), 2 * atOne.Painted.Height(), 1);

  // A line down: the view moves a line of its own, whatever the zoom.
  View()->UpdateVerticalScrollBar();
  View()->VerticalScrollController()->ScrollBarAdapter()->EnsureSynchronized();
  ASSERT_TRUE(View()->VerticalScrollController()->IsScrollPossible());
  RecordingScrollbar& bar = control.VerticalBar();
  TdxScrollEventArgs step(TdxScrollEventType::SmallIncrement, bar.Value() + 1,
                          TdxScrollOrientation::VerticalScroll);
  bar.RaiseScroll(step);
  const TBounds scrolled = paint();
  expectNear(scrolled, "scrolled");
  const float line = toPixels(converter->DocumentsToLayoutUnits(50));
  EXPECT_NEAR(scrolled.Painted.Top, atTwo.Painted.Top - line, 1);
  EXPECT_EQ(scrolled.Painted.Left, atTwo.Painted.Left);
}

// The simple view's page at 100 % and 200 %: plain, then with a word of the
// first paragraph selected and the drag caret in the second (the caret does
// not show beside selected text; the drag caret always does).
TEST(SimpleViewGoldenTest, ASimpleViewPageLooksAsBefore) {
  InstalledFontsDocument document;
  TestRichEditControl& control = *document.Control;
  TdxRichEditView* view = control.View();
  TdxCaret caret;
  TdxDragCaret drag(view);
  drag.SetLogPosition(90);
  const auto golden = [](const char* AName) {
    return std::filesystem::path(__FILE__).parent_path() / "goldens" / AName;
  };
  for (const auto& [zoom, plain, marked] :
       {std::tuple{1.0f, "SimpleView100.png", "SimpleViewSelectionAndCaret100.png"},
        std::tuple{2.0f, "SimpleView200.png", "SimpleViewSelectionAndCaret200.png"}}) {
    view->SetZoomFactor(zoom);
    document.Model->Selection()->SetInterval(0, 0);
    view->CaretPosition()->Invalidate();
    view->SelectionLayout()->Invalidate();
    ExpectLikeGolden(*control.Paint(), golden(plain));

    document.Model->Selection()->SetInterval(4, 10);
    view->CaretPosition()->Invalidate();
    view->SelectionLayout()->Invalidate();
    std::unique_ptr<Bitmap> image = control.Paint();
    std::unique_ptr<Bitmap> selected = image->Clone();
    DrawCaret(control, *image, caret);
    EXPECT_TRUE(SamePixels(*image, *selected)) << "no caret beside selected text";
    DrawCaret(control, *image, drag);
    EXPECT_FALSE(SamePixels(*image, *selected));
    ExpectLikeGolden(*image, golden(marked));
  }
}

// A skin's background picture goes through one bitmap, at least 8 by 8
// pixels, kept while the area keeps its size; it is copied into the area,
// not stretched, and nothing outside the area is touched.
TEST(SkinBackgroundPainterTest, ThePictureGoesThroughABitmapKeptWhileTheAreaKeepsItsSize) {
  const std::shared_ptr<const TdxSkinInfo> skin = TdxSkinInfo::FromScheme(0xDFE9F5, 0x15428B);
  const TdxSkinElement& element = skin->Element(TdxSkinElementKind::PrintingPreviewBackground);
  ASSERT_TRUE(element.HasImage());
  TdxRichEditViewSkinBackgroundPainter painter(nullptr, skin);
  const Bitmap* small = painter.GetBackgroundBitmap(TRect{0, 0, 5, 3});
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->Width(), 8);
  EXPECT_EQ(small->Height(), 8);
  EXPECT_EQ(painter.GetBackgroundBitmap(TRect{10, 10, 15, 13}), small);
  const Bitmap* large = painter.GetBackgroundBitmap(TRect{0, 0, 40, 30});
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(large->Width(), 40);
  EXPECT_EQ(large->Height(), 30);

  std::unique_ptr<Bitmap> target = Bitmap::Create(60, 50, 0xFF000000);
  TdxGraphics graphics(target.get());
  painter.Draw(&graphics, TRect{10, 10, 50, 40});
  const auto near = [](uint32_t A, uint32_t B) {
    for (int shift = 0; shift <= 16; shift += 8)
      if (std::abs(int((A >> shift) & 0xFF) - int((B >> shift) & 0xFF)) > 8)
        return false;
    return true;
  };
  // From the element's colour at the top to its second colour at the bottom.
  EXPECT_TRUE(near(target->Pixel(30, 10), element.Color)) << std::hex << target->Pixel(30, 10);
  EXPECT_TRUE(near(target->Pixel(30, 39), element.GradientColor))
      << std::hex << target->Pixel(30, 39);
  EXPECT_EQ(target->Pixel(5, 5) & 0xFFFFFF, 0u);
  EXPECT_EQ(target->Pixel(55, 45) & 0xFFFFFF, 0u);
}

} // namespace
} // namespace zendrel::test
