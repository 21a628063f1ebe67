/*
 * Turns a laid-out box tree into indented text by visiting it. A DumpLayout function hands an
 * exporter to the root's ExportTo, each box calls back the method of its kind, and that method
 * writes a line and sends the exporter on to the children. The text, the indent and the current
 * piece table are shared state, so lines come out in the order of the calls and nested levels must
 * restore what they change.
 */
#include "engine/layout/LayoutDump.h"

#include <charconv>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/LayoutExporter.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/SimplePieceTable.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// One object serves one dump: both DumpLayout functions make it on the stack, run one walk and
// take the text. The tree is only read, apart from what the boxes' own ExportTo does.
class LayoutDumpExporter : public NonCountedObject, public IdxDocumentLayoutExporter {
public:
  explicit LayoutDumpExporter(TdxSimplePieceTable* APieceTable) : FPieceTable(APieceTable) {}

  // Moves the buffer out instead of copying it, so this must be the last call on the exporter.
  std::string TakeText() { return std::move(FText); }

  void ExportPage(TdxPage* APage) override {
    FText.append(FIndent, ' ');
    FText += "Page ";
    Append(APage->PageOrdinal());
    FText += ' ';
    AppendBounds(APage->Bounds());
    FText += '\n';
    // The order here is the order of the lines in the dump, so changing it changes every expected
    // text: header, areas, floating objects from background to foreground, paragraph frames,
    // footer.
    Nested([&] {
      if (APage->Header())
        APage->Header()->ExportTo(this);
      APage->Areas()->ExportTo(this);
      // A page may have no list for a layer. The null test sits in the loop condition, so such a
      // layer writes nothing and the next one still runs.
      for (TdxFloatingObjectBoxList* objects :
           {APage->InnerBackgroundFloatingObjects(), APage->InnerFloatingObjects(),
            APage->InnerForegroundFloatingObjects()})
        for (int32_t i = 0; objects && i < objects->Count(); ++i)
          objects->GetItem(i)->ExportTo(this);
      if (TdxParagraphFrameBoxList* frames = APage->InnerParagraphFrames())
        for (int32_t i = 0; i < frames->Count(); ++i)
          frames->GetItem(i)->ExportTo(this);
      if (APage->Footer())
        APage->Footer()->ExportTo(this);
    });
  }
  void ExportPageArea(TdxPageArea* AArea) override {
    Line("PageArea", AArea);
    // A header's or footer's boxes point into its own piece table.
    TdxSimplePieceTable* outer = FPieceTable;
    // A dump asked for without a piece table stays without box text inside areas too. If the
    // area's table is of another type the cast gives null and the outer table stays in use.
    if (FPieceTable)
      if (auto own = dynamic_cast<TdxSimplePieceTable*>(AArea->PieceTable()))
        FPieceTable = own;
    Nested([&] { AArea->Columns()->ExportTo(this); });
    // The floating objects, frames and footer that follow an area must see the caller's table
    // again, not that of the last area.
    FPieceTable = outer;
  }
  void ExportColumn(TdxColumn* AColumn) override {
    Line("Column", AColumn);
    Nested([&] { AColumn->Rows()->ExportTo(this); });
  }
  void ExportSimpleRow(TdxSimpleRow* ARow) override { Row("Row", ARow, nullptr); }
  // A full row differs from a simple one in the dump just by its numbering box, which may be null.
  // Both kinds are written as "Row".
  void ExportRow(TdxRow* ARow) override { Row("Row", ARow, ARow->NumberingListBox()); }

  void ExportTextBox(TdxTextBox* ABox) override { Box("Text", ABox, true); }
  void ExportSpecialTextBox(TdxSpecialTextBox* ABox) override { Box("SpecialText", ABox, true); }
  void ExportHyphenBox(TdxHyphenBox* ABox) override { Box("Hyphen", ABox, true); }
  void ExportInlinePictureBox(TdxInlinePictureBox* ABox) override {
    Box("InlinePicture", ABox, false);
  }
  void ExportSpaceBox(TdxBox* ABox) override {
    // Both space box kinds arrive through this one call, so the cast is what tells them apart.
    Box(dynamic_cast<TdxSingleSpaceBox*>(ABox) ? "SingleSpace" : "Spaces", ABox, false);
  }
  void ExportLineBreakBox(TdxLineBreakBox* ABox) override { Box("LineBreak", ABox, false); }
  void ExportParagraphMarkBox(TdxParagraphMarkBox* ABox) override {
    Box("ParagraphMark", ABox, false);
  }
  void ExportSeparatorBox(TdxSeparatorBox* ABox) override { Box("Separator", ABox, false); }
  void ExportLayoutDependentTextBox(TdxLayoutDependentTextBox* ABox) override {
    Box("LayoutDependentText", ABox, true);
  }
  void ExportTabSpaceBox(TdxTabSpaceBox* ABox) override { Box("TabSpace", ABox, false); }
  void ExportNumberingListBox(TdxNumberingListBox* ABox) override {
    // A number covers no text of the model: only its own text.
    BeginLine("NumberingList", ABox->Bounds());
    AppendQuoted(ABox->NumberingListText());
    FText += '\n';
  }
  void ExportPageBreakBox(TdxPageBreakBox* ABox) override { Box("PageBreak", ABox, false); }
  void ExportColumnBreakBox(TdxColumnBreakBox* ABox) override { Box("ColumnBreak", ABox, false); }
  void ExportSectionMarkBox(TdxSectionMarkBox* ABox) override { Box("SectionMark", ABox, false); }
  void ExportLineNumberBox(TdxLineNumberBox* ABox) override {
    BeginLine("LineNumber", ABox->Bounds());
    AppendQuoted(ABox->GetText(FPieceTable));
    FText += '\n';
  }
  void ExportFloatingObjectBox(TdxFloatingObjectBox* ABox) override {
    Box("FloatingObject", ABox, false);
  }
  void ExportParagraphFrameBox(TdxParagraphFrameBox* ABox) override {
    BeginLine("ParagraphFrame", ABox->Bounds());
    FText += " paragraph ";
    Append(ABox->ParagraphIndex());
    FText += '\n';
    // The frame's own text, laid out where the frame stands.
    if (TdxDocumentLayout* text = ABox->DocumentLayout())
      Nested([&] {
        // Goes straight to the areas of the inner pages, bypassing ExportPage. The frame's content
        // therefore gets no Page line, header or footer of its own, and PageArea lines stand
        // directly under the frame.
        for (int32_t i = 0; i < text->Pages()->Count(); ++i)
          text->Pages()->GetItem(i)->Areas()->ExportTo(this);
      });
  }
  void ExportUnderlineBox(TdxSimpleRow*, TdxUnderlineBox* ABox) override {
    Decoration("Underline", ABox);
  }
  void ExportStrikeoutBox(TdxSimpleRow*, TdxUnderlineBox* ABox) override {
    Decoration("Strikeout", ABox);
  }
  void ExportErrorBox(TdxErrorBox* ABox) override { Decoration("Error", ABox); }
  // Bookmarks, table parts and custom marks add no lines. The overrides must exist because the
  // interface declares them pure.
  void ExportBookmarkStartBox(TdxBookmarkStartBox*) override {}
  void ExportBookmarkEndBox(TdxBookmarkEndBox*) override {}
  void ExportTableBorder(TdxTableBorderViewInfoBase*, const TRect&) override {}
  void ExportTableBorderCorner(TdxCornerViewInfoBase*, int32_t, int32_t) override {}
  void ExportTableCell(TdxTableCellViewInfo*) override {}
  void ExportTableRow(TdxTableRowViewInfoBase*) override {}
  void ExportCustomMarkBox(TdxCustomMarkBox*) override {}
  bool IsAnchorVisible(TdxTableCellVerticalAnchor*) override { return true; }
  bool IsTableRowVisible(TdxTableRowViewInfoBase*) override { return true; }

private:
  // Each line is appended piece by piece: a dump runs once per step of the
  // layout's random-edit tests, and temporary strings per box were most of
  // its cost.
  void Append(int64_t AValue) {
    // The longest int64_t, the lowest negative one, takes 20 characters, so 24 is enough and the
    // conversion cannot run out of room. to_chars writes no terminating zero, hence the length
    // taken from the end pointer.
    char digits[24];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), AValue).ptr;
    FText.append(digits, static_cast<size_t>(end - digits));
  }
  // Writes edges, not sizes: a box at 10,20 that is 30 wide and 20 high gives [10,20,40,40].
  void AppendBounds(const TRect& ABounds) {
    FText += '[';
    Append(ABounds.Left);
    FText += ',';
    Append(ABounds.Top);
    FText += ',';
    Append(ABounds.Right);
    FText += ',';
    Append(ABounds.Bottom);
    FText += ']';
  }
  void AppendPosition(const TdxFormatterPosition& APos) {
    Append(APos.RunIndex);
    FText += ':';
    Append(APos.Offset);
  }
  // The indent, the kind and the bounds; the caller appends the rest and
  // the line feed.
  void BeginLine(std::string_view AKind, const TRect& ABounds) {
    FText.append(FIndent, ' ');
    FText += AKind;
    FText += ' ';
    AppendBounds(ABounds);
  }
  void AppendQuoted(StringView AText) {
    FText += " \"";
    FText += ToUtf8(AText);
    FText += '"';
  }
  void Line(std::string_view AKind, const TdxBoxBase* ABox) {
    BeginLine(AKind, ABox->Bounds());
    FText += '\n';
  }
  // Positions are written as run:offset pairs, start and end. The text is left out when the kind
  // has none to show or when the dump has no piece table.
  void Box(std::string_view AKind, TdxBox* ABox, bool AWithText) {
    BeginLine(AKind, ABox->Bounds());
    FText += ' ';
    AppendPosition(ABox->StartPos());
    FText += "..";
    AppendPosition(ABox->EndPos());
    if (AWithText && FPieceTable)
      AppendQuoted(ABox->GetText(FPieceTable));
    FText += '\n';
  }
  // Uses the line's own bounds, UnderlineBounds, and names the boxes it spans by their indexes, so
  // a span from box 2 to box 5 ends in "boxes 2..5".
  void Decoration(std::string_view AKind, const TdxUnderlineBox* ABox) {
    BeginLine(AKind, ABox->UnderlineBounds());
    FText += " boxes ";
    Append(ABox->StartAnchorIndex());
    FText += "..";
    Append(ABox->EndAnchorIndex());
    FText += '\n';
  }
  // The base line is written as an offset from the row's top, not as a coordinate: a top of 20
  // with "baseline 16" puts the line at 36.
  void Row(std::string_view AKind, TdxSimpleRow* ARow, TdxNumberingListBox* ANumber) {
    BeginLine(AKind, ARow->Bounds());
    FText += " baseline ";
    Append(ARow->BaseLineOffset());
    FText += '\n';
    // The number comes first, then the boxes, then the decorations, whose collections may be null.
    // Decorations are called directly with the row instead of through ExportTo.
    Nested([&] {
      if (ANumber)
        ANumber->ExportTo(this);
      ARow->Boxes()->ExportTo(this);
      if (TdxUnderlineBoxCollection* underlines = ARow->InnerUnderlines())
        for (TdxUnderlineBox* box : *underlines)
          ExportUnderlineBox(ARow, box);
      if (TdxUnderlineBoxCollection* strikeouts = ARow->InnerStrikeouts())
        for (TdxUnderlineBox* box : *strikeouts)
          ExportStrikeoutBox(ARow, box);
    });
  }
  template <class F>
  void Nested(const F& AInner) {
    // The callable runs at once, before this returns, so callers may capture locals by reference.
    // Levels nest freely because each call takes back exactly the two spaces it added.
    FIndent += 2;
    AInner();
    FIndent -= 2;
  }

  // Not owned. It changes during the walk: ExportPageArea swaps it for the time of an area.
  TdxSimplePieceTable* FPieceTable;
  std::string FText;
  size_t FIndent = 0;
};

} // namespace

std::string DumpLayout(TdxBox* ABox, TdxSimplePieceTable* APieceTable) {
  LayoutDumpExporter exporter(APieceTable);
  ABox->ExportTo(&exporter);
  return exporter.TakeText();
}

// Starts at the page list, so the dump has one Page line at the left margin for each exported page
// and no line for the layout itself.
std::string DumpLayout(TdxDocumentLayout& ALayout, TdxSimplePieceTable* APieceTable) {
  LayoutDumpExporter exporter(APieceTable);
  ALayout.Pages()->ExportTo(&exporter);
  return exporter.TakeText();
}

} // namespace zendrel
