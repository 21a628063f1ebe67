// The page painter's walk over the element tree, seen through an exporter
// that records what reaches it.
#include "engine/api/layout/PagePainter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/DocumentLayoutExporter.h"
#include "engine/model/DocumentModel.h"
#include "platform/StringUtils.h"
#include "tests/engine/api/layout/LayoutApiTestSupport.h"

namespace zendrel::test {
namespace {

// Collects the export calls as short words in the order they arrive, so a test can check a whole
// paint as one string.
class TRecordingPageExporter : public TdxDocumentLayoutExporter {
public:
  using TdxDocumentLayoutExporter::TdxDocumentLayoutExporter;
  std::vector<std::string> Calls;
  // Both clip overrides work on this one field, so a clip the painter sets is what it reads back,
  // and a test can change it from outside.
  TdxRectF Clip{0, 0, 10000, 10000};
  bool AcceptComposite = true;

  TdxPainter* Painter() const override { return nullptr; }
  TdxRectF GetClipBounds() override { return Clip; }
  void SetClipBounds(const TdxRectF& AValue) override { Clip = AValue; }
  void ExportTextBox(TdxTextBox* ABox) override { Calls.push_back("text " + Text(ABox)); }
  void ExportUnderlineBox(TdxSimpleRow*, TdxUnderlineBox*) override {
    Calls.push_back("underline");
  }
  void ExportStrikeoutBox(TdxSimpleRow*, TdxUnderlineBox*) override {
    Calls.push_back("strikeout");
  }
  void ExportFloatingObjectShape(TdxFloatingObjectBox*, TdxShape*) override {
    Calls.push_back("shape");
  }
  bool PushBoxRotation(TdxBox*) override {
    Calls.push_back("rotate");
    // Claims the rotation took effect for whatever box is passed, so a paint of a rotated box
    // should also show the closing "unrotate".
    return true;
  }
  void PopBoxRotation(bool) override { Calls.push_back("unrotate"); }
  // Its content's text is read in the object's own piece table.
  bool BeginExportCompositeObject(const TRect&, TdxSimplePieceTable* APieceTable, TdxRectF&,
                                  TdxRectF&, TdxSimplePieceTable*& AOldPieceTable) override {
    // Logged before the refusal check, so a refused object still leaves "composite" in the list.
    Calls.push_back("composite");
    if (!AcceptComposite)
      return false;
    // The current table is saved before the switch because EndExportCompositeObject puts it back.
    // A refusal returns earlier and changes neither.
    AOldPieceTable = PieceTable();
    SetPieceTable(APieceTable);
    return true;
  }
  void EndExportCompositeObject(const TdxRectF&, TdxSimplePieceTable* AOldPieceTable) override {
    SetPieceTable(AOldPieceTable);
  }

private:
  std::string Text(TdxBox* ABox) { return ToUtf8(GetBoxText(ABox)); }
};

// Member order matters: the exporter is built from the document's model, and destruction in
// reverse drops the painter before the exporter and page it points to.
struct TPaintedPage {
  LaidOutDocument Document;
  TRecordingPageExporter Exporter{Document.Model.get()};
  TdxRichEditPagePainter Painter;

  explicit TPaintedPage(const std::string& ARtf) : Document(ARtf) {
    Painter.SetExporter(&Exporter);
    Painter.SetPage(Document.Page(0));
    Painter.SetModelPage(Document.Page(0)->ModelPage());
  }
  std::string Draw() {
    // Emptied first so one test can draw several times with different settings and compare each
    // paint alone.
    Exporter.Calls.clear();
    Painter.Draw();
    std::string result;
    for (const std::string& call : Exporter.Calls)
      result += (result.empty() ? "" : ", ") + call;
    return result;
  }
};

TEST(PagePainterTest, UnderlinesAndStrikeoutsOfRowsBelowTheReadableHeightAreLeftOut) {
  TPaintedPage p(Rtf("\\pard {\\ul Under} {\\strike Strike}\\par"));
  const int32_t height = p.Document.Page(0)
                             ->PageAreas()
                             ->GetItem(0)
                             ->Columns()
                             ->GetItem(0)
                             ->Rows()
                             ->GetItem(0)
                             ->CalculateBounds()
                             .Height();
  // One above the row's height makes the row count as unreadable, while an equal height is still
  // readable. With a row 300 high, 301 drops the two lines and 300 keeps them; the text is drawn
  // both times.
  p.Exporter.SetMinReadableTextHeight(height + 1);
  EXPECT_EQ(p.Draw(), "text Under, text Strike");
  p.Exporter.SetMinReadableTextHeight(height);
  EXPECT_EQ(p.Draw(), "text Under, text Strike, underline, strikeout");
}

TEST(PagePainterTest, AHeaderWithAnEmptyClipDrawsNothing) {
  TPaintedPage p(Rtf("{\\header \\pard Head\\par}\\pard Body\\par"));
  EXPECT_EQ(p.Draw(), "text Head, text Body");
  // The header's bounds are emptied together with the exporter's clip. The body still appears, so
  // the empty clip holds back the header's text alone.
  p.Document.Page(0)->ModelPage()->Header()->SetBounds(TRect{});
  p.Exporter.Clip = TdxRectF{};
  EXPECT_EQ(p.Draw(), "text Body");
}

std::string PainterTextBoxShape() {
  // The shape runs from 100 to 2100 across and 100 to 1100 down, which is 2000 by 1000 twips.
  return "{\\shp{\\*\\shpinst\\shpleft100\\shptop100\\shpright2100\\shpbottom1100\\shpwr3"
         "{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt \\pard Boxed\\par}}}";
}

TEST(PagePainterTest, ATextBoxWhoseContentIsRefusedStillDrawsItsShapeAndEndsItsRotation) {
  // The shape sits between A and B in the source, yet both text runs are expected before it.
  TPaintedPage p(Rtf("\\pard A" + PainterTextBoxShape() + "B\\par"));
  EXPECT_EQ(p.Draw(), "text A, text B, rotate, shape, composite, text Boxed, unrotate");
  // Refusal may drop "text Boxed" and nothing else; a missing "unrotate" would leave the rotation
  // on for whatever is drawn next.
  p.Exporter.AcceptComposite = false;
  EXPECT_EQ(p.Draw(), "text A, text B, rotate, shape, composite, unrotate");
}

// The painter walks elements only: the engine page alone draws nothing.
TEST(PagePainterTest, WithoutAPageElementNothingIsDrawn) {
  TPaintedPage p(Rtf("\\pard Body\\par"));
  p.Painter.SetPage(nullptr);
  EXPECT_EQ(p.Draw(), "");
  // A painter that was given neither page nor exporter yields null for both.
  TdxRichEditBeforePagePaintEventArgs args(std::make_unique<TdxRichEditPagePainter>(), 0);
  EXPECT_EQ(args.Page(), nullptr);
  EXPECT_EQ(args.Canvas(), nullptr);
}

} // namespace
} // namespace zendrel::test
