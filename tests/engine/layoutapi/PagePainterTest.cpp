// The page painter's walk over the element tree, seen through an exporter
// that records what reaches it.
#include "engine/layoutapi/PagePainter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/formatting/TextColors.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/DocumentLayoutExporter.h"
#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/model/DocumentModel.h"
#include "engine/painting/GraphicsDocumentLayoutExporter.h"
#include "engine/painting/Painter.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/layoutapi/LayoutApiTestSupport.h"

namespace zendrel::test {
namespace {

class TRecordingPageExporter : public TdxDocumentLayoutExporter {
public:
  using TdxDocumentLayoutExporter::TdxDocumentLayoutExporter;
  std::vector<std::string> Calls;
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
    return true;
  }
  void PopBoxRotation(bool) override { Calls.push_back("unrotate"); }
  // Its content's text is read in the object's own piece table.
  bool BeginExportCompositeObject(const TRect&, TdxSimplePieceTable* APieceTable, TdxRectF&,
                                  TdxRectF&, TdxSimplePieceTable*& AOldPieceTable) override {
    Calls.push_back("composite");
    if (!AcceptComposite)
      return false;
    AOldPieceTable = PieceTable();
    SetPieceTable(APieceTable);
    return true;
  }
  void EndExportCompositeObject(const TdxRectF&, TdxSimplePieceTable* AOldPieceTable) override {
    SetPieceTable(AOldPieceTable);
  }
  // Off unless a test follows every kind of box.
  bool AllBoxes = false;
  void ExportSpaceBox(TdxBox*) override { Record("space"); }
  void ExportTabSpaceBox(TdxTabSpaceBox*) override { Record("tab"); }
  void ExportLineBreakBox(TdxLineBreakBox*) override { Record("line break"); }
  void ExportParagraphMarkBox(TdxParagraphMarkBox*) override { Record("mark"); }
  void ExportSectionMarkBox(TdxSectionMarkBox*) override { Record("section"); }
  void ExportInlinePictureBox(TdxInlinePictureBox*) override { Record("picture"); }
  void ExportLayoutDependentTextBox(TdxLayoutDependentTextBox*) override { Record("page number"); }
  void ExportNumberingListBox(TdxNumberingListBox*) override { Record("number"); }

private:
  std::string Text(TdxBox* ABox) { return ToUtf8(GetBoxText(ABox)); }
  void Record(const char* ACall) {
    if (AllBoxes)
      Calls.push_back(ACall);
  }
};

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
  p.Exporter.SetMinReadableTextHeight(height + 1);
  EXPECT_EQ(p.Draw(), "text Under, text Strike");
  p.Exporter.SetMinReadableTextHeight(height);
  EXPECT_EQ(p.Draw(), "text Under, text Strike, underline, strikeout");
}

TEST(PagePainterTest, AHeaderWithAnEmptyClipDrawsNothing) {
  TPaintedPage p(Rtf("{\\header \\pard Head\\par}\\pard Body\\par"));
  EXPECT_EQ(p.Draw(), "text Head, text Body");
  p.Document.Page(0)->ModelPage()->Header()->SetBounds(TRect{});
  p.Exporter.Clip = TdxRectF{};
  EXPECT_EQ(p.Draw(), "text Body");
}

std::string PainterTextBoxShape() {
  return "{\\shp{\\*\\shpinst\\shpleft100\\shptop100\\shpright2100\\shpbottom1100\\shpwr3"
         "{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt \\pard Boxed\\par}}}";
}

TEST(PagePainterTest, ATextBoxWhoseContentIsRefusedStillDrawsItsShapeAndEndsItsRotation) {
  TPaintedPage p(Rtf("\\pard A" + PainterTextBoxShape() + "B\\par"));
  EXPECT_EQ(p.Draw(), "text A, text B, rotate, shape, composite, text Boxed, unrotate");
  p.Exporter.AcceptComposite = false;
  EXPECT_EQ(p.Draw(), "text A, text B, rotate, shape, composite, unrotate");
}

// Rows of every column of the page, table cells and text boxes included.
class TRowsOfPage : public TdxRichEditLayoutVisitor {
public:
  std::vector<TdxRichEditLayoutRow*> Rows;
  void VisitRow(TdxRichEditLayoutRow* ARow) override { Rows.push_back(ARow); }
};

// A first paint makes no box element, yet draws what the elements would:
// every kind of box, anchors left out, in cells, in a text box and in the
// header, the same calls in the same order as a paint over made elements;
// so does each row's export of its boxes to an exporter.
TEST(PagePainterTest, AFirstPaintDrawsTheBoxesItsElementsWouldWithoutMakingThem) {
  std::string hex;
  for (uint8_t byte : Bitmap::Create(8, 4, 0xFF336699)->Encode(ImageEncoding::Png)) {
    hex += "0123456789abcdef"[byte >> 4];
    hex += "0123456789abcdef"[byte & 15];
  }
  const std::string picture = "{\\pict\\pngblip " + hex + "}";
  TPaintedPage p(Rtf("{\\header \\pard Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}"
                     "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0"
                     "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid1}}"
                     "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                     "\\pard\\ls1 Item\\tab one\\line two " +
                     picture + "\\par\\trowd\\cellx3000\\pard\\intbl In cell\\cell\\row\\pard A" +
                     PainterTextBoxShape() + "B\\par"));
  p.Exporter.AllBoxes = true;
  TRowsOfPage rows;
  rows.Visit(p.Document.Page(0));
  ASSERT_GE(rows.Rows.size(), 5u);
  const std::string first = p.Draw();
  // A row's boxes of the main text (the exporter reads its text) handed
  // straight to an exporter, before and after its elements are made.
  auto eachRow = [&] {
    std::vector<std::vector<std::string>> calls;
    for (TdxRichEditLayoutRow* row : rows.Rows) {
      if (row->ContainerPieceTable() != p.Document.Main())
        continue;
      p.Exporter.Calls.clear();
      row->ExportBoxesTo(&p.Exporter);
      calls.push_back(p.Exporter.Calls);
    }
    return calls;
  };
  const std::vector<std::vector<std::string>> rowsFirst = eachRow();
  for (TdxRichEditLayoutRow* row : rows.Rows)
    EXPECT_FALSE(row->BoxesMade());
  for (const char* kind :
       {"number", "tab", "line break", "picture", "page number", "mark", "text In", "text Boxed"})
    EXPECT_NE(first.find(kind), std::string::npos) << kind << " in " << first;
  for (TdxRichEditLayoutRow* row : rows.Rows)
    row->Boxes();
  EXPECT_EQ(p.Draw(), first);
  EXPECT_EQ(eachRow(), rowsFirst);
}

// Page 1 drawn into a picture at 96 dpi: by the exporter's own walk of the
// engine page, or through the painter over the elements given; the worker
// held, as the view holds it while it paints.
std::unique_ptr<Bitmap> PaintFirstPage(LaidOutDocument& ADocument,
                                       TdxRichEditLayoutPage* AElements) {
  const TdxWorkThreadSuspension held(ADocument.Server->BackgroundFormatter());
  TdxPage* page = ADocument.Page(0)->ModelPage();
  TdxDocumentModel* model = ADocument.Model.get();
  auto* measurer = dynamic_cast<TdxGdiBoxMeasurer*>(
      ADocument.Server->ModelDocumentLayout()->MeasurerProvider()->Measurer());
  const TdxDocumentLayoutUnitConverter* converter = model->LayoutUnitConverter();
  const TRect& bounds = page->Bounds();
  std::unique_ptr<Bitmap> image = Bitmap::CreateOpaque(
      int32_t(converter->LayoutUnitsToPixelsF(float(bounds.Width()), 96)),
      int32_t(converter->LayoutUnitsToPixelsF(float(bounds.Height()), 96)), 0xFFFFFF);
  TdxGraphics graphics(image.get());
  TdxGraphicsToLayoutUnitsModifier modifier(&graphics, converter);
  TdxRichEditGdiPainter painter(&graphics, measurer);
  painter.SetClipBounds(
      TdxRectF{float(bounds.Left), float(bounds.Top), float(bounds.Right), float(bounds.Bottom)});
  TdxGraphicsDocumentLayoutExporter exporter(
      model, &painter, std::make_unique<TdxWinFormsGraphicsDocumentLayoutExporterAdapter>(), bounds,
      TdxTextColors::Default());
  if (!AElements) {
    exporter.ExportPage(page);
  } else {
    TdxRichEditPagePainter pagePainter;
    pagePainter.SetExporter(&exporter);
    pagePainter.SetModelPage(page);
    pagePainter.SetPage(AElements);
    pagePainter.Draw();
  }
  return image;
}

int32_t PixelsUnlike(const Bitmap& A, const Bitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height())
    return -1;
  int32_t result = 0;
  for (int32_t y = 0; y < A.Height(); ++y)
    for (int32_t x = 0; x < A.Width(); ++x)
      result += A.Pixel(x, y) != B.Pixel(x, y) ? 1 : 0;
  return result;
}

// The painter draws the pixels the exporter's walk of the page draws: words
// of several colours and fonts in one row (the painter hands a row's words
// to the toolkit in runs, as the exporter does), lines under and through
// them, highlights, tables with shaded cells, a list, a header and a text
// box; over the elements of a first paint and over made ones. Every case
// has a highlight, which inks the page whatever fonts draw the words.
TEST(PagePainterTest, APagePaintedThroughThePainterHasThePixelsOfTheExportersOwnWalk) {
  const std::string colours = "{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue200;"
                              "\\red255\\green255\\blue0;}\\paperw5000\\paperh4000\\margl300"
                              "\\margr300\\margt300\\margb300";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"colours", "\\pard {\\highlight3 Plain} {\\cf1 red words} and {\\cf2 blue ones} "
                  "{\\b bold} {\\i italic} {\\fs40 large} end of the row and more words "
                  "that wrap onto the next row\\par"},
      {"lines", "\\pard {\\ul under} {\\strike through} {\\highlight3\\ul both}\\tab "
                "{\\cf1\\uldb double}\\line next\\par"},
      {"table", "\\trowd\\clcbpat3\\cellx1500\\cellx3000\\pard\\intbl {\\cf1 Red} cell"
                "\\cell\\pard\\intbl {\\highlight3 Lit}\\cell\\row\\pard After\\par"},
      {"list and header",
       "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0"
       "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid1}}"
       "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
       "{\\header \\pard {\\highlight3 Head}\\par}\\pard\\ls1 {\\cf2 Item} one\\par"
       "\\pard\\ls1 Item two\\par"},
      {"text box", "\\pard {\\highlight3 A}" + PainterTextBoxShape() + "{\\cf1 B}\\par"},
  };
  for (const auto& [name, body] : cases) {
    SCOPED_TRACE(name);
    LaidOutDocument document(Rtf(colours + body));
    const std::unique_ptr<Bitmap> direct = PaintFirstPage(document, nullptr);
    ASSERT_TRUE(direct);
    int32_t inked = 0;
    for (int32_t y = 0; y < direct->Height(); ++y)
      for (int32_t x = 0; x < direct->Width(); ++x)
        inked += direct->Pixel(x, y) != direct->Pixel(0, 0) ? 1 : 0;
    EXPECT_GT(inked, 0);
    TdxRichEditLayoutPage* page = document.Page(0);
    EXPECT_EQ(PixelsUnlike(*direct, *PaintFirstPage(document, page)), 0);
    TRowsOfPage rows;
    rows.Visit(page);
    for (TdxRichEditLayoutRow* row : rows.Rows)
      row->Boxes();
    EXPECT_EQ(PixelsUnlike(*direct, *PaintFirstPage(document, page)), 0);
  }
}

// The painter walks elements only: the engine page alone draws nothing.
TEST(PagePainterTest, WithoutAPageElementNothingIsDrawn) {
  TPaintedPage p(Rtf("\\pard Body\\par"));
  p.Painter.SetPage(nullptr);
  EXPECT_EQ(p.Draw(), "");
  TdxRichEditBeforePagePaintEventArgs args(std::make_unique<TdxRichEditPagePainter>(), 0);
  EXPECT_EQ(args.Page(), nullptr);
  EXPECT_EQ(args.Canvas(), nullptr);
}

} // namespace
} // namespace zendrel::test
