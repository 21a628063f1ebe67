#include "engine/layout/LayoutDump.h"

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/LayoutExporter.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/SimplePieceTable.h"
#include "platform/StringUtils.h"

namespace zendrel {

namespace {

class LayoutDumpExporter : public NonCountedObject, public IdxDocumentLayoutExporter {
public:
  explicit LayoutDumpExporter(TdxSimplePieceTable* APieceTable) : FPieceTable(APieceTable) {}

  const std::string& Text() const { return FText; }

  void ExportPage(TdxPage* APage) override {
    Line("Page " + std::to_string(APage->PageOrdinal()), APage);
    Nested([&] {
      if (APage->Header())
        APage->Header()->ExportTo(this);
      APage->Areas()->ExportTo(this);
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
    if (FPieceTable)
      if (auto own = dynamic_cast<TdxSimplePieceTable*>(AArea->PieceTable()))
        FPieceTable = own;
    Nested([&] { AArea->Columns()->ExportTo(this); });
    FPieceTable = outer;
  }
  void ExportColumn(TdxColumn* AColumn) override {
    Line("Column", AColumn);
    Nested([&] { AColumn->Rows()->ExportTo(this); });
  }
  void ExportSimpleRow(TdxSimpleRow* ARow) override { Row("Row", ARow, nullptr); }
  void ExportRow(TdxRow* ARow) override { Row("Row", ARow, ARow->NumberingListBox()); }

  void ExportTextBox(TdxTextBox* ABox) override { Box("Text", ABox, true); }
  void ExportSpecialTextBox(TdxSpecialTextBox* ABox) override { Box("SpecialText", ABox, true); }
  void ExportHyphenBox(TdxHyphenBox* ABox) override { Box("Hyphen", ABox, true); }
  void ExportInlinePictureBox(TdxInlinePictureBox* ABox) override {
    Box("InlinePicture", ABox, false);
  }
  void ExportSpaceBox(TdxBox* ABox) override {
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
    Line("NumberingList", ABox, " \"" + ToUtf8(ABox->NumberingListText()) + "\"");
  }
  void ExportPageBreakBox(TdxPageBreakBox* ABox) override { Box("PageBreak", ABox, false); }
  void ExportColumnBreakBox(TdxColumnBreakBox* ABox) override { Box("ColumnBreak", ABox, false); }
  void ExportSectionMarkBox(TdxSectionMarkBox* ABox) override { Box("SectionMark", ABox, false); }
  void ExportLineNumberBox(TdxLineNumberBox* ABox) override {
    Line("LineNumber", ABox, " \"" + ToUtf8(ABox->GetText(FPieceTable)) + "\"");
  }
  void ExportFloatingObjectBox(TdxFloatingObjectBox* ABox) override {
    Box("FloatingObject", ABox, false);
  }
  void ExportParagraphFrameBox(TdxParagraphFrameBox* ABox) override {
    Line("ParagraphFrame", ABox, " paragraph " + std::to_string(ABox->ParagraphIndex()));
    // The frame's own text, laid out where the frame stands.
    if (TdxDocumentLayout* text = ABox->DocumentLayout())
      Nested([&] {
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
  static std::string Bounds(const TRect& ABounds) {
    return "[" + std::to_string(ABounds.Left) + "," + std::to_string(ABounds.Top) + "," +
           std::to_string(ABounds.Right) + "," + std::to_string(ABounds.Bottom) + "]";
  }
  static std::string Position(const TdxFormatterPosition& APos) {
    return std::to_string(APos.RunIndex) + ":" + std::to_string(APos.Offset);
  }
  void Line(const std::string& AKind, const TdxBoxBase* ABox, const std::string& ATail = {}) {
    FText += std::string(FIndent, ' ') + AKind + " " + Bounds(ABox->Bounds()) + ATail + "\n";
  }
  void Box(const std::string& AKind, TdxBox* ABox, bool AWithText) {
    std::string tail = " " + Position(ABox->StartPos()) + ".." + Position(ABox->EndPos());
    if (AWithText && FPieceTable)
      tail += " \"" + ToUtf8(ABox->GetText(FPieceTable)) + "\"";
    Line(AKind, ABox, tail);
  }
  void Decoration(const std::string& AKind, const TdxUnderlineBox* ABox) {
    FText += std::string(FIndent, ' ') + AKind + " " + Bounds(ABox->UnderlineBounds()) + " boxes " +
             std::to_string(ABox->StartAnchorIndex()) + ".." +
             std::to_string(ABox->EndAnchorIndex()) + "\n";
  }
  void Row(const std::string& AKind, TdxSimpleRow* ARow, TdxNumberingListBox* ANumber) {
    Line(AKind, ARow, " baseline " + std::to_string(ARow->BaseLineOffset()));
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
    FIndent += 2;
    AInner();
    FIndent -= 2;
  }

  TdxSimplePieceTable* FPieceTable;
  std::string FText;
  size_t FIndent = 0;
};

} // namespace

std::string DumpLayout(TdxBox* ABox, TdxSimplePieceTable* APieceTable) {
  LayoutDumpExporter exporter(APieceTable);
  ABox->ExportTo(&exporter);
  return exporter.Text();
}

std::string DumpLayout(TdxDocumentLayout& ALayout, TdxSimplePieceTable* APieceTable) {
  LayoutDumpExporter exporter(APieceTable);
  ALayout.Pages()->ExportTo(&exporter);
  return exporter.Text();
}

} // namespace zendrel
