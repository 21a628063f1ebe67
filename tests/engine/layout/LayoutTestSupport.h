// Shared pieces of the layout tests: a model with text to point boxes at, an
// exporter that records which operation each box asked for, and boxes made
// at given positions and bounds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/layout/Box.h"
#include "engine/layout/LayoutExporter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "platform/core/Construct.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {

// Records the name of every exporter operation called, in order.
class RecordingExporter : public NonCountedObject, public IdxDocumentLayoutExporter {
public:
  std::vector<std::string> Calls;

#define ZENDREL_RECORD(Name, Param)                                                                \
  void Name(Param) override {                                                                      \
    Calls.push_back(#Name);                                                                        \
  }
  ZENDREL_RECORD(ExportSimpleRow, TdxSimpleRow*)
  ZENDREL_RECORD(ExportTextBox, TdxTextBox*)
  ZENDREL_RECORD(ExportSpecialTextBox, TdxSpecialTextBox*)
  ZENDREL_RECORD(ExportHyphenBox, TdxHyphenBox*)
  ZENDREL_RECORD(ExportInlinePictureBox, TdxInlinePictureBox*)
  ZENDREL_RECORD(ExportSpaceBox, TdxBox*)
  ZENDREL_RECORD(ExportLineBreakBox, TdxLineBreakBox*)
  ZENDREL_RECORD(ExportParagraphMarkBox, TdxParagraphMarkBox*)
  ZENDREL_RECORD(ExportErrorBox, TdxErrorBox*)
  ZENDREL_RECORD(ExportSeparatorBox, TdxSeparatorBox*)
  ZENDREL_RECORD(ExportPage, TdxPage*)
  ZENDREL_RECORD(ExportPageArea, TdxPageArea*)
  ZENDREL_RECORD(ExportColumn, TdxColumn*)
  ZENDREL_RECORD(ExportRow, TdxRow*)
  ZENDREL_RECORD(ExportLayoutDependentTextBox, TdxLayoutDependentTextBox*)
  ZENDREL_RECORD(ExportTabSpaceBox, TdxTabSpaceBox*)
  ZENDREL_RECORD(ExportNumberingListBox, TdxNumberingListBox*)
  ZENDREL_RECORD(ExportPageBreakBox, TdxPageBreakBox*)
  ZENDREL_RECORD(ExportColumnBreakBox, TdxColumnBreakBox*)
  ZENDREL_RECORD(ExportSectionMarkBox, TdxSectionMarkBox*)
  ZENDREL_RECORD(ExportLineNumberBox, TdxLineNumberBox*)
  ZENDREL_RECORD(ExportBookmarkStartBox, TdxBookmarkStartBox*)
  ZENDREL_RECORD(ExportBookmarkEndBox, TdxBookmarkEndBox*)
  ZENDREL_RECORD(ExportTableCell, TdxTableCellViewInfo*)
  ZENDREL_RECORD(ExportTableRow, TdxTableRowViewInfoBase*)
  ZENDREL_RECORD(ExportCustomMarkBox, TdxCustomMarkBox*)
  ZENDREL_RECORD(ExportFloatingObjectBox, TdxFloatingObjectBox*)
  ZENDREL_RECORD(ExportParagraphFrameBox, TdxParagraphFrameBox*)
#undef ZENDREL_RECORD
  void ExportUnderlineBox(TdxSimpleRow*, TdxUnderlineBox*) override {
    Calls.push_back("ExportUnderlineBox");
  }
  void ExportStrikeoutBox(TdxSimpleRow*, TdxUnderlineBox*) override {
    Calls.push_back("ExportStrikeoutBox");
  }
  void ExportTableBorder(TdxTableBorderViewInfoBase*, const TRect&) override {
    Calls.push_back("ExportTableBorder");
  }
  void ExportTableBorderCorner(TdxCornerViewInfoBase*, int32_t, int32_t) override {
    Calls.push_back("ExportTableBorderCorner");
  }
  bool IsAnchorVisible(TdxTableCellVerticalAnchor*) override {
    return true;
  }
  bool IsTableRowVisible(TdxTableRowViewInfoBase*) override {
    return true;
  }
};

// A full model whose main piece table holds the paragraphs the test adds
// after the first, empty one.
struct LayoutTestModel {
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* PieceTable() const { return Model->MainPieceTable(); }
  TdxSimpleParagraph* AddParagraph(std::initializer_list<const char16_t*> ATexts) {
    return AppendTestParagraph(*PieceTable(), ATexts);
  }
};

// A new box of class T over the characters AFirst..ALast of run ARunIndex,
// spanning ALeft..ARight horizontally and 0..10 vertically.
template <class T>
RefPtr<T> MakeBox(int32_t ARunIndex, int32_t AFirst, int32_t ALast, int32_t ALeft = 0,
                  int32_t ARight = 0) {
  RefPtr<T> box(new T());
  box->SetStartPos(TdxFormatterPosition::Create(ARunIndex, AFirst, 0));
  box->SetEndPos(TdxFormatterPosition::Create(ARunIndex, ALast, 0));
  box->SetBounds(TRect{ALeft, 0, ARight, 10});
  return box;
}

} // namespace zendrel::test
