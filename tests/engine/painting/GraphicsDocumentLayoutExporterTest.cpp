/*
 * Checks in which order and with which state an export visits a page, mostly by comparing text
 * logs. Two set-ups build pages by hand on the shared page fixture: one walks them with a logging
 * subclass of the base exporter, the other runs the graphics exporter against a recording painter
 * and reads the painter's log. One test lays a table out with the document formatter instead. In
 * the graphics tests the painter has a clip before the exporter is made, and the exporter works
 * within it.
 */
#include "engine/painting/GraphicsDocumentLayoutExporter.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/formatting/BorderInfo.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/painting/RecordingPainter.h"
#include "engine/tables/Table.h"
#include "engine/tables/VerticalBorderPositions.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/layout/FormattingTestSupport.h"
#include "tests/engine/painting/PageExportTestSupport.h"

namespace zendrel {
namespace {

using test::PageExportFixture;

// The walk of the base exporter with the rows and objects it reaches.
class WalkLog : public TdxDocumentLayoutExporter {
public:
  using TdxDocumentLayoutExporter::TdxDocumentLayoutExporter;
  std::map<TdxSimplePieceTable*, std::string> Names;
  std::map<TdxBox*, std::string> Objects;
  std::string Log;
  TdxRectF Clip{0, 0, 800, 1100};

  TdxPainter* Painter() const override { return nullptr; }
  TdxRectF GetClipBounds() override { return Clip; }
  void SetClipBounds(const TdxRectF& AClip) override {
    // Each change of clip leaves a line, so a test can tell that none was made; assigning Clip
    // directly leaves none.
    Clip = AClip;
    Log += "clip\n";
  }
  // The name comes from the piece table the walk has current at this moment, not from the row, so
  // a wrong switch between header, footer and body shows in the log.
  void ExportRow(TdxRow*) override { Log += "row " + Names[PieceTable()] + "\n"; }
  void ExportFloatingObjectBox(TdxFloatingObjectBox* ABox) override {
    Log += "object " + Objects[ABox] + "\n";
  }
};

// A page with a header, a footer and a body, each with one row of text, and floating objects in
// the header and the body. Header and Footer are made by their initializers, before the
// constructor body fills them.
struct LayeredPage : PageExportFixture {
  TdxPieceTable* Header = AddHeader();
  TdxPieceTable* Footer = AddFooter();
  std::map<TdxBox*, std::string> Objects;

  LayeredPage() {
    Main()->InsertText(0, u"body", false);
    Header->InsertText(0, u"head", false);
    Footer->InsertText(0, u"foot", false);
    TdxFloatingObjectAnchorRun* behind = InsertAnchor(Header, 0);
    TdxFloatingObjectAnchorRun* front = InsertAnchor(Header, 1);
    TdxFloatingObjectAnchorRun* bodyFront = InsertAnchor(Main(), 0);
    Objects[AddObject(Header, behind, TRect{0, 0, 50, 50}, true)] = "header behind";
    Objects[AddObject(Header, front, TRect{0, 0, 50, 50}, false)] = "header front";
    Objects[AddObject(Main(), bodyFront, TRect{0, 200, 50, 250}, false)] = "body front";
    AddRow(AddHeaderArea(Header, TRect{0, 0, 800, 100}), Header, 0, 0, 0);
    AddRow(AddFooterArea(Footer, TRect{0, 1000, 800, 1100}), Footer, 0, 0, 1000);
    AddRow(AddMainArea(TRect{0, 100, 800, 1000}), Main(), 0, 0, 100);
  }

  std::string Walk(const TdxRectF& AClip) {
    WalkLog walk(Model());
    walk.Names = {{Main(), "body"}, {Header, "header"}, {Footer, "footer"}};
    walk.Objects = Objects;
    walk.Clip = AClip;
    walk.ExportPage(Page);
    // The walk switches piece tables for the header and the footer and must end on the main one,
    // whatever the clip left out.
    EXPECT_EQ(walk.PieceTable(), Main());
    return walk.Log;
  }
};

TEST(DocumentLayoutExporterTest, EachPartDrawsItsObjectsBehindItsTextAndItsObjectsInFront) {
  LayeredPage page;
  std::string log = page.Walk(TdxRectF{0, 0, 800, 1100});
  // Clip lines are cut out wherever they stand, five characters each, since only the order of rows
  // and objects counts here. The condition assigns the position before anything reads it.
  for (size_t at; (at = log.find("clip\n")) != std::string::npos;)
    log.erase(at, 5);
  EXPECT_EQ(log, "object header behind\n"
                 "row header\n"
                 "object header front\n"
                 "row footer\n"
                 "row body\n"
                 "object body front\n");
}

// A header above the clip changes neither the clip nor the piece table.
TEST(DocumentLayoutExporterTest, AHeaderClippedToNothingIsSkipped) {
  LayeredPage page;
  // The clip starts at 300, below the header area's end at 100, so the header row is left out; the
  // body area reaches down to 1000 and stays.
  const std::string log = page.Walk(TdxRectF{0, 300, 800, 1100});
  EXPECT_EQ(log.find("row header"), std::string::npos) << log;
  // Searching backwards from 0 tests the start of the log only. Clip lines are still in it here,
  // so the match also shows that no clip was set before or between the header's two objects, which
  // are logged even though the clip misses them.
  EXPECT_EQ(log.rfind("object header behind\nobject header front\n", 0), 0u) << log;
  EXPECT_NE(log.find("row body"), std::string::npos) << log;
}

// The base exporter gives a cell's clip back through its own clip restore,
// measures a box by the box's bounds and draws nothing for a frame's
// picture.
TEST(DocumentLayoutExporterTest, ACellsClipIsGivenBackAndAFramesPictureDrawsNothing) {
  LayeredPage page;
  WalkLog walk(page.Model());
  walk.RestoreCellClipBounds(TdxRectF{10, 20, 30, 40});
  EXPECT_EQ(walk.Clip, (TdxRectF{10, 20, 30, 40}));
  TdxRow* row = page.Page->Areas()->First()->Columns()->First()->Rows()->First();
  TdxBox* box = row->Boxes()->First();
  box->SetBounds(TRect{5, 6, 7, 8});
  EXPECT_EQ(walk.GetBoxBounds(box), (TRect{5, 6, 7, 8}));
  RefPtr<TdxParagraphFrameBox> frame(new TdxParagraphFrameBox(page.Main(), 0));
  walk.ExportParagraphFramePicture(frame.Get(), nullptr);
  EXPECT_EQ(walk.Log, "clip\n");
}

TEST(DocumentLayoutExporterTest, BackgroundLayersAnswerTheNewestFillThatTouches) {
  LayeredPage page;
  WalkLog walk(page.Model());
  walk.SetBackColor(0xFF0000FF, TRect{0, 0, 100, 100});
  walk.SetBackColor(0xFF00FF00, TRect{50, 50, 150, 150});
  // A new layer does not hide the older fills: the lookups at 10 and 60 still find the two colours
  // set before it.
  walk.PushBackgroundLayer();
  walk.SetBackColor(0xFFFF0000, TRect{500, 500, 600, 600});
  struct TCase {
    TRect Bounds;
    TdxAlphaColor Expected;
  };
  // At 60 both early fills touch and the later, green one wins; at 150 only the green one's corner
  // is met; at 300 nothing is, which answers 0.
  for (const TCase& c :
       {TCase{TRect{10, 10, 20, 20}, 0xFF0000FF}, TCase{TRect{60, 60, 70, 70}, 0xFF00FF00},
        TCase{TRect{150, 150, 160, 160}, 0xFF00FF00}, // touching counts
        TCase{TRect{550, 550, 560, 560}, 0xFFFF0000}, TCase{TRect{300, 300, 310, 310}, 0}})
    EXPECT_EQ(walk.GetBackColor(c.Bounds), c.Expected) << c.Bounds.Left;
  // A cell colour with alpha 0 counts as none, so the fill under the bounds answers; an opaque one
  // wins over that fill.
  walk.SetCurrentCellBackColor(0x00FFFFFF);
  EXPECT_EQ(walk.GetActualBackColor(TRect{10, 10, 20, 20}), 0xFF0000FFu);
  walk.SetCurrentCellBackColor(0xFF123456);
  EXPECT_EQ(walk.GetActualBackColor(TRect{10, 10, 20, 20}), 0xFF123456u);
}

// ---- The graphics exporter ------------------------------------------------------------

// Raises on drawing the text it is told to.
class RaisingPainter : public TdxRecordingPainter {
public:
  using TdxRecordingPainter::DrawString;
  String RaiseOn;
  void DrawString(const String& AText, TdxFontInfo* AFont, const TRect& ARect,
                  const TdxGPStringFormat& AFormat) override {
    if (AText == RaiseOn)
      throw EAbort(u"raised");
    TdxRecordingPainter::DrawString(AText, AFont, ARect, AFormat);
  }
};

// Couples a page with a recording painter and the exporter that draws to it. The exporter keeps
// the painter's address, so Painter is declared first and outlives it: members are destroyed in
// reverse order.
struct GraphicsPage : PageExportFixture {
  RaisingPainter Painter;
  std::unique_ptr<TdxGraphicsDocumentLayoutExporter> Exporter;

  GraphicsPage() { Painter.SetClipBounds(TdxRectF{0, 0, 800, 1100}); }
  // Makes a fresh exporter for the page, replacing an earlier one, and empties the log so that it
  // starts with what the test does next. Settings made on an earlier exporter are gone after this
  // call.
  TdxGraphicsDocumentLayoutExporter* Make() {
    Exporter = std::make_unique<TdxGraphicsDocumentLayoutExporter>(
        Model(), &Painter, std::make_unique<TdxWinFormsGraphicsDocumentLayoutExporterAdapter>(),
        TRect{0, 0, 800, 1100}, TdxTextColors::Default());
    Painter.ClearLog();
    return Exporter.get();
  }
  // Returns the log lines that begin with the prefix, in their order and each with its newline, or
  // an empty string when there are none. A test can so compare one kind of call and disregard the
  // rest.
  std::string Lines(const std::string& APrefix) const {
    std::string result;
    size_t start = 0;
    const std::string& log = Painter.Log();
    while (start < log.size()) {
      const size_t end = log.find('\n', start);
      const std::string line = log.substr(start, end - start);
      if (line.rfind(APrefix, 0) == 0)
        result += line + "\n";
      start = end + 1;
    }
    return result;
  }
};

// Whether each tab leader kind sits at mid height, and the line kind it
// stands for.
TEST(GraphicsDocumentLayoutExporterTest, EachTabLeaderKindSaysWhereItSitsAndWhichLineItIs) {
  using L = TdxRichEditTabLeaderType;
  using U = TdxRichEditUnderlineType;
  const struct {
    L Leader;
    bool Middle;
    U Line;
  } cases[] = {{L::None, false, U::Dotted},      {L::Dots, false, U::Dotted},
               {L::MiddleDots, true, U::Dotted}, {L::Hyphens, true, U::Dashed},
               {L::Underline, false, U::Single}, {L::ThickLine, false, U::Single},
               {L::EqualSign, true, U::Double}};
  GraphicsPage page;
  TdxGraphicsDocumentLayoutExporter* exporter = page.Make();
  RefPtr<TdxTabSpaceBox> box(new TdxTabSpaceBox());
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Leader));
    box->SetTabInfo(TdxTabInfo(0, c.Leader));
    EXPECT_EQ(exporter->IsMiddleTabLeader(box.Get()), c.Middle);
    EXPECT_EQ(exporter->GetTabLeaderUnderlineType(box.Get()), c.Line);
  }
}

// A cell's clip lies inside the one before it; giving it back restores
// that one on the painter.
TEST(GraphicsDocumentLayoutExporterTest, ACellsClipNarrowsThePaintersAndIsGivenBack) {
  GraphicsPage page;
  TdxGraphicsDocumentLayoutExporter* exporter = page.Make();
  const TdxRectF column{0, 100, 800, 1000};
  page.Painter.SetClipBounds(column);
  // The cell reaches past the column at the top and on the right: of 50 to 200 and 700 to 900 only
  // 100 to 200 and 700 to 800 remain.
  exporter->ApplyCellClipBounds(TdxRectF{700, 50, 900, 200});
  EXPECT_EQ(page.Painter.RectangularClipBounds(), (TdxRectF{700, 100, 800, 200}));
  // The caller hands back the clip it had before; it is set as it is, not intersected with the
  // narrower one, or the column would stay cut.
  exporter->RestoreCellClipBounds(column);
  EXPECT_EQ(page.Painter.RectangularClipBounds(), column);
}

TEST(GraphicsDocumentLayoutExporterTest, TextOfAPieceTableNotEditedIsFadedUnlessTurnedOff) {
  // A new exporter fades it.
  for (const std::optional<bool> setting :
       {std::optional<bool>(), std::optional<bool>(true), std::optional<bool>(false)}) {
    const bool fade = setting.value_or(true);
    GraphicsPage page;
    TdxPieceTable* header = page.AddHeader();
    header->InsertText(0, u"head", false);
    page.Main()->InsertText(0, u"body", false);
    page.AddRow(page.AddHeaderArea(header, TRect{0, 0, 800, 100}), header, 0, 0, 0);
    page.AddRow(page.AddMainArea(TRect{0, 100, 800, 1000}), page.Main(), 0, 0, 100);
    if (setting)
      page.Make()->SetDrawInactivePieceTableWithDifferentColor(*setting);
    else
      page.Make();
    EXPECT_EQ(page.Exporter->DrawInactivePieceTableWithDifferentColor(), fade);
    page.Exporter->ExportPage(page.Page);
    // Black at alpha 128 over white: 255 * (1 - 128/255) = 127.
    const std::string headerColor = fade ? "FF7F7F7F" : "FF000000";
    // Only the header's colour depends on the setting; the body stays black in each round. Both
    // texts are 92 wide, four characters of 23, and 46 high.
    EXPECT_EQ(page.Lines("DrawString"), "DrawString \"head\" " + headerColor +
                                            " 0,0,92,46\n"
                                            "DrawString \"body\" FF000000 0,100,92,146\n")
        << fade;
  }
}

TEST(GraphicsDocumentLayoutExporterTest, AnUprightTextBoxDrawsAfterItsRotatedShape) {
  for (const bool upright : {true, false}) {
    GraphicsPage page;
    page.Main()->InsertText(0, u"body", false);
    TdxFloatingObjectBox* box = page.AddTextBox(0, u"xy", TRect{100, 300, 300, 400});
    TdxFloatingObjectAnchorRun* run = box->GetFloatingObjectRun();
    page.Model()->BeginUpdate();
    run->Shape()->SetRotation(page.Model()->UnitConverter()->DegreeToModelUnits(30));
    run->Shape()->SetFillColor(0xFF00FF00);
    static_cast<TdxTextBoxFloatingObjectContent*>(run->Content())
        ->TextBoxProperties()
        ->SetUpright(upright);
    page.Model()->EndUpdate();
    page.Make()->ExportPage(page.Page);
    const std::string log = page.Painter.Log();
    const size_t pop = log.find("PopTransform");
    const size_t text = log.find("DrawString \"xy\"");
    // The rotation turns about the middle of the box: 100 to 300 and 300 to 400 give 200,350. The
    // shape is filled while it is in force.
    ASSERT_NE(log.find("PushRotation 200,350 30\nPushSmoothingMode high\nFillRectangle FF00FF00"),
              std::string::npos)
        << log;
    ASSERT_NE(text, std::string::npos) << log;
    // Text found after PopTransform was drawn unrotated. With no pop in the log the position is
    // the largest value, and the upright case fails.
    EXPECT_EQ(text > pop, upright) << log;
  }
}

// A text box whose outline takes no room beside its content: a hairline or
// a width too thin for the layout units draws one device pixel wide (the
// thinner one once vanished); no outline colour or width draws none.
TEST(GraphicsDocumentLayoutExporterTest, AnOutlineTooThinForRoomDrawsAsAHairline) {
  // Colour and Width say whether the property is set at all, which is not the same as setting a
  // width of 0: the first case sets 0 and draws, the last sets no width and draws nothing.
  const struct {
    bool Colour;
    bool Width;
    int32_t ModelWidth;
    bool Drawn;
  } cases[] = {{true, true, 0, true},
               {true, true, 1, true},
               {false, true, 1, false},
               {true, false, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Colour) + std::to_string(c.Width) + std::to_string(c.ModelWidth));
    GraphicsPage page;
    page.Main()->InsertText(0, u"body", false);
    TdxFloatingObjectBox* box = page.AddTextBox(0, u"xy", TRect{100, 300, 300, 400});
    // Equal bounds mean that there is no room between the shape's edge and its content, which is
    // the case under test. The outline is set only afterwards.
    ASSERT_EQ(box->Bounds(), box->ContentBounds());
    TdxShape* shape = box->GetFloatingObjectRun()->Shape();
    page.Model()->BeginUpdate();
    if (c.Colour)
      shape->SetOutlineColor(0xFF000000);
    if (c.Width)
      shape->SetOutlineWidth(c.ModelWidth);
    page.Model()->EndUpdate();
    page.Make()->ExportPage(page.Page);
    EXPECT_EQ(page.Lines("DrawRectangle").empty(), !c.Drawn) << page.Painter.Log();
    if (c.Drawn)
      EXPECT_NE(page.Lines("DrawRectangle").find("pen(FF000000 0"), std::string::npos)
          << page.Lines("DrawRectangle");
  }
}

// Whatever raises inside a drawing call, the exporter and the painter are
// left as they were before the page.
TEST(GraphicsDocumentLayoutExporterTest, ARaisingPainterCallLeavesTheStateAsItWas) {
  // The two texts raise at different places: one inside the content of a rotated text box, the
  // other inside the header, while the header's piece table is current.
  for (const String& raiseOn : {String(u"xy"), String(u"head")}) {
    GraphicsPage page;
    TdxPieceTable* header = page.AddHeader();
    header->InsertText(0, u"head", false);
    page.Main()->InsertText(0, u"body", false);
    TdxFloatingObjectBox* box = page.AddTextBox(0, u"xy", TRect{100, 300, 300, 400});
    page.Model()->BeginUpdate();
    box->GetFloatingObjectRun()->Shape()->SetRotation(
        page.Model()->UnitConverter()->DegreeToModelUnits(45));
    page.Model()->EndUpdate();
    page.AddRow(page.AddHeaderArea(header, TRect{0, 0, 800, 100}), header, 0, 0, 0);
    page.AddRow(page.AddMainArea(TRect{0, 100, 800, 1000}), page.Main(), 0, 0, 100);
    TdxGraphicsDocumentLayoutExporter* exporter = page.Make();
    page.Painter.RaiseOn = raiseOn;
    EXPECT_THROW(exporter->ExportPage(page.Page), EAbort);
    EXPECT_EQ(page.Painter.RectangularClipBounds(), (TdxRectF{0, 0, 800, 1100}));
    EXPECT_FALSE(page.Painter.HasTransform());
    EXPECT_EQ(exporter->PieceTable(), page.Main());
    EXPECT_EQ(exporter->CurrentRow(), nullptr);
    // One layer is the count an exporter starts with; a higher one would let fills of the page
    // left halfway answer later colour lookups.
    EXPECT_EQ(exporter->BackgroundLayerCount(), 1);
  }
}

// The rows a graphics exporter is handed, by their tops.
class RowLog : public TdxGraphicsDocumentLayoutExporter {
public:
  using TdxGraphicsDocumentLayoutExporter::TdxGraphicsDocumentLayoutExporter;
  std::vector<int32_t> Tops;
  void ExportRow(TdxRow* ARow) override {
    Tops.push_back(ARow->Bounds().Top);
    TdxGraphicsDocumentLayoutExporter::ExportRow(ARow);
  }
};

// A view paints the part of a page it shows: the rows outside it are not
// handed to the row export at all, and only the rows inside draw text.
TEST(GraphicsDocumentLayoutExporterTest, RowsOutsideTheVisiblePartAreNotExported) {
  // Edges that touch count as visible: row 100 ends at 146, so a part starting at 146 shows it and
  // one starting at 147 does not, and row 500 belongs to a part ending at 500. An empty rectangle
  // limits nothing.
  struct TCase {
    TRect Visible;
    bool HidePartiallyVisibleRow;
    std::vector<int32_t> Tops;
  };
  // Rows 46 high every 100 from 100 to 1000; the page ends at 1040.
  const TCase cases[] = {
      {TRect{}, false, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
      {TRect{0, 300, 800, 500}, false, {300, 400, 500}},
      {TRect{0, 146, 800, 199}, false, {100}},
      {TRect{0, 147, 800, 199}, false, {}},
      {TRect{0, 950, 800, 1100}, false, {1000}},
      {TRect{0, 950, 800, 1100}, true, {}},
  };
  for (const TCase& c : cases) {
    GraphicsPage page;
    page.Main()->InsertText(0, u"body", false);
    // The column reaches to 1100, past the page's end at 1040, so the row at 1000 to 1046 is cut
    // by the page; the exporter drops it only when told to hide such rows.
    TdxColumn* column = page.AddMainArea(TRect{0, 100, 800, 1100});
    for (int32_t top = 100; top <= 1000; top += 100)
      page.AddRow(column, page.Main(), 0, 0, top);
    RowLog exporter(page.Model(), &page.Painter,
                    std::make_unique<TdxWinFormsGraphicsDocumentLayoutExporterAdapter>(),
                    TRect{0, 0, 800, 1040}, c.HidePartiallyVisibleRow, TdxTextColors::Default());
    exporter.SetVisibleBounds(c.Visible);
    page.Painter.ClearLog();
    exporter.ExportPage(page.Page);
    EXPECT_EQ(exporter.Tops, c.Tops) << c.Visible.Top << " " << c.Visible.Bottom;
    std::string drawn;
    for (int32_t top : c.Tops)
      drawn += "DrawString \"body\" FF000000 0," + std::to_string(top) + ",92," +
               std::to_string(top + 46) + "\n";
    EXPECT_EQ(page.Lines("DrawString"), drawn) << c.Visible.Top << " " << c.Visible.Bottom;
  }
}

// A paragraph with a background and borders: the fill lies under its
// borders, which are drawn as table borders, each side once.
TEST(GraphicsDocumentLayoutExporterTest, ABorderedParagraphFillsThenDrawsItsFourBorders) {
  GraphicsPage page;
  page.Main()->InsertText(0, u"framed", false);
  auto paragraph = static_cast<TdxSimpleParagraph*>(page.Main()->Paragraphs()->GetItem(0));
  TdxBorderInfo border;
  border.SetStyle(TdxBorderLineStyle::Single);
  border.SetWidth(20);
  border.SetColor(0xFF0000FF);
  page.Model()->BeginUpdate();
  paragraph->SetBackColor(0xFFFFE0E0);
  paragraph->SetLeftBorder(border);
  paragraph->SetRightBorder(border);
  paragraph->SetTopBorder(border);
  paragraph->SetBottomBorder(border);
  page.Model()->EndUpdate();
  // The frame box is built by hand and added to the page, so no layout runs; its bounds and
  // content bounds are the same, and the fill covers exactly them.
  RefPtr<TdxBox> frame(new TdxParagraphFrameBox(paragraph));
  frame->SetBounds(TRect{100, 100, 300, 200});
  static_cast<TdxParagraphFrameBox*>(frame.Get())->SetContentBounds(TRect{100, 100, 300, 200});
  page.Page->ParagraphFrames()->Add(frame.Get());
  page.Make()->ExportPage(page.Page);
  const std::string log = page.Painter.Log();
  const size_t fill = log.find("FillRectangle FFFFE0E0 100,100,300,200");
  ASSERT_NE(fill, std::string::npos) << log;
  int32_t sides = 0;
  for (size_t at = log.find("FF0000FF", fill); at != std::string::npos;
       at = log.find("FF0000FF", at + 1))
    ++sides;
  EXPECT_GE(sides, 4) << log;
  // The first border colour in the whole log is also the first one after the fill, so no border
  // was drawn under it.
  EXPECT_EQ(log.find("FF0000FF"), log.find("FF0000FF", fill)) << log;
}

// A laid-out one-cell table on a page the view paints black: automatic
// text in a cell without a colour of its own contrasts with what lies
// under the cell, text in a coloured cell with the cell's colour.
TEST(GraphicsDocumentLayoutExporterTest, CellTextContrastsWithItsCellOrWhatLiesUnderIt) {
  struct Case {
    const char* Name;
    TdxAlphaColor Cell;
    const char* Text;
  };
  for (const Case& c : {Case{"empty", 0, "FFFFFFFF"}, Case{"transparent", 0x00FFFFFF, "FFFFFFFF"},
                        Case{"white", 0xFFFFFFFF, "FF000000"}}) {
    SCOPED_TRACE(c.Name);
    test::FormattingModel model;
    model.PlainFirstParagraph();
    TdxPieceTable* main = model.PieceTable();
    model.Add({u"after"});
    TdxTable* table = main->InsertTable(main->Paragraphs()->GetItem(1)->LogPosition(), 1, 1, 1440);
    TdxTableCell* cell = table->FirstRow()->FirstCell();
    main->InsertText(main->Paragraphs()->GetItem(cell->StartParagraphIndex())->LogPosition(),
                     u"cell", false);
    for (int32_t i = 0; i < main->Paragraphs()->Count(); ++i) {
      auto* paragraph = static_cast<TdxParagraph*>(main->Paragraphs()->GetItem(i));
      paragraph->SetSpacingAfter(0);
      paragraph->SetSpacingBefore(0);
    }
    // The table brought paragraphs of its own, so the section's last index is set again to take in
    // all of them.
    model.Model->Sections()->GetItem(0)->SetLastParagraphIndex(main->Paragraphs()->Count() - 1);
    cell->SetBackgroundColor(c.Cell);
    std::unique_ptr<test::TestFormattingController> controller = model.NewController();
    auto formatter = Construct<TdxDocumentFormatter>(controller.get());
    ASSERT_TRUE(test::FormatToEnd(*formatter));
    TdxParagraphFinalFormatter(model.Layout.get()).FormatPages(model.Layout->Pages());
    TdxPage* page = model.Layout->Pages()->GetItem(0);
    TdxRecordingPainter painter;
    const TRect& bounds = page->Bounds();
    painter.SetClipBounds(
        TdxRectF{float(bounds.Left), float(bounds.Top), float(bounds.Right), float(bounds.Bottom)});
    TdxGraphicsDocumentLayoutExporter exporter(
        model.Model.get(), &painter,
        std::make_unique<TdxWinFormsGraphicsDocumentLayoutExporterAdapter>(), page->Bounds(),
        TdxTextColors::Default());
    // Stands for the view's black page: it tells the exporter what lies under the cell, and the
    // first two cells, being transparent, leave it showing.
    exporter.SetBackColor(0xFF000000, page->Bounds());
    exporter.ExportPage(page);
    const std::string& log = painter.Log();
    const size_t text = log.find("DrawString \"cell\" ");
    ASSERT_NE(text, std::string::npos) << log;
    // The searched text with its trailing space is 18 characters long, so the eight hex digits of
    // the colour start there.
    EXPECT_EQ(log.substr(text + 18, 8), c.Text) << log;
  }
}

// A framed paragraph laid out in its own layout around a table: its
// borders make one box over the rows before the table and one over the
// rows after it, each reaching the frame's edge at the outer end.
TEST(GraphicsDocumentLayoutExporterTest, AFrameAroundATableGetsABorderBoxOnEachSide) {
  GraphicsPage page;
  page.Main()->InsertText(0, u"framed", false);
  TdxTable* table = page.Main()->InsertTable(0, 1, 1, 1440);
  auto paragraph = static_cast<TdxSimpleParagraph*>(
      page.Main()->Paragraphs()->GetItem(table->LastRow()->LastCell()->EndParagraphIndex() + 1));
  TdxBorderInfo border;
  border.SetStyle(TdxBorderLineStyle::Single);
  border.SetWidth(20);
  border.SetColor(0xFF0000FF);
  page.Model()->BeginUpdate();
  paragraph->SetDefaultFrameProperties();
  paragraph->SetLeftBorder(border);
  paragraph->SetRightBorder(border);
  paragraph->SetTopBorder(border);
  paragraph->SetBottomBorder(border);
  page.Model()->EndUpdate();
  // The frame's own layout: two rows, a row of the table, two rows.
  auto layout = std::make_unique<TdxDocumentLayout>(page.Model(), nullptr);
  RefPtr<TdxBox> framePage(new TdxPage());
  framePage->SetBounds(TRect{100, 100, 300, 280});
  layout->Pages()->Add(framePage.Get());
  // AddMainArea adds to the fixture's current page, so the frame's page takes its place for that
  // one call and the real page is put back at once.
  TdxPage* saved = page.Page;
  page.Page = static_cast<TdxPage*>(framePage.Get());
  TdxColumn* column = page.AddMainArea(TRect{100, 100, 300, 280});
  page.Page = saved;
  RefPtr<TdxTableViewInfo> part(
      new TdxTableViewInfo(table, column, column, nullptr, 0, nullptr, false));
  column->Tables()->Add(part.Get());
  // The rows stack without gaps: 100 and 130 are 30 high, the table's row takes 160 to 220, then
  // 220 and 250 end at 280. That leaves 100 to 160 and 220 to 280 for the two boxes.
  for (const int32_t top : {100, 130, 160, 220, 250}) {
    RefPtr<TdxBox> row(top == 160 ? static_cast<TdxBox*>(new TdxTableCellRow(nullptr))
                                  : static_cast<TdxBox*>(new TdxRow()));
    row->SetBounds(TRect{100, top, 300, top + (top == 160 ? 60 : 30)});
    static_cast<TdxRow*>(row.Get())->SetParagraph(paragraph);
    column->Rows()->Add(static_cast<TdxRow*>(row.Get()));
  }
  RefPtr<TdxBox> frame(new TdxParagraphFrameBox(paragraph));
  auto* frameBox = static_cast<TdxParagraphFrameBox*>(frame.Get());
  frameBox->SetBounds(TRect{100, 100, 300, 280});
  frameBox->SetActualSizeBounds(TRect{100, 100, 300, 280});
  frameBox->SetDocumentLayout(std::move(layout));
  page.Make()->ExportParagraphFrameShape(frameBox, nullptr);
  // The left and right sides of each box, and none across the table.
  const std::string sides =
      page.Lines("FillRectangle FF0000FF 100,") + page.Lines("FillRectangle FF0000FF 300,");
  // Each side is a strip 4 wide starting at its edge, so the right ones run from 300 to 304,
  // outside the frame's bounds.
  for (const char* side :
       {"100,100,104,160", "100,220,104,280", "300,100,304,160", "300,220,304,280"})
    EXPECT_NE(sides.find(side), std::string::npos) << side << "\n" << sides;
  // A strip from 100 to 280 would be one box running across the table.
  EXPECT_EQ(sides.find("100,100,104,280"), std::string::npos) << sides;
}

} // namespace
} // namespace zendrel
