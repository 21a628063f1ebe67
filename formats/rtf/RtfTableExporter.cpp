#include "formats/rtf/RtfTableExporter.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/UnitInfo.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableGrid.h"
#include "engine/tables/TableGridCalculator.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "engine/tables/TableWidthsCalculator.h"
#include "engine/units/UnitConverter.h"
#include "formats/rtf/RtfBuilder.h"
#include "formats/rtf/RtfContentExporter.h"
#include "formats/rtf/RtfExportHelper.h"
#include "formats/rtf/RtfTablePropertiesExporter.h"
#include "formats/rtf/RtfTableReader.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

void CopyBorder(const TdxBorderBase& ABorder, TdxBorderInfo& AInfo) {
  AInfo.SetStyle(ABorder.Style());
  AInfo.SetColor(ABorder.Color());
  AInfo.SetWidth(ABorder.Width());
  AInfo.SetOffset(ABorder.Offset());
  AInfo.SetFrame(ABorder.Frame());
  AInfo.SetShadow(ABorder.Shadow());
}

// One table of the body with its grid; nested tables get their own. The
// tables of one nesting share the content widths of their cells: each grid
// measures every table nested in its table.
class TTableState {
public:
  TTableState(TdxRtfContentExporter* AExporter, TdxTable* ATable, int32_t ANestingLevel,
              TdxCellContentWidthsCache& AContentWidths)
      : FExporter(AExporter), FTable(ATable), FNestingLevel(ANestingLevel),
        FContentWidths(AContentWidths), FModel(AExporter->DocumentModel()),
        FBuilder(*AExporter->RtfBuilder()), FHelper(*AExporter->RtfExportHelper()),
        FProperties(FModel, AExporter->RtfExportHelper(), AExporter->RtfBuilder(), false) {
    FTableStyleIndex = -1;
    if (FTable->StyleIndex() != 0) {
      auto& styles = FHelper.TableStylesCollectionIndex();
      if (const auto found = styles.find(FTable->TableStyle()->StyleName()); found != styles.end())
        FTableStyleIndex = found->second;
    }
  }

  void Export() {
    // The outermost table's grid measures the whole nesting at once, before
    // the tables nested in it write their rows (the innermost first) and
    // find their cells measured.
    if (FNestingLevel == 1)
      Grid();
    const auto& rows = FTable->Rows();
    for (int32_t i = 0; i < rows.Count(); ++i)
      ExportRow(rows[i], i);
  }

private:
  int32_t Twips(int32_t AModelUnits) const {
    return FModel->UnitConverter()->ModelUnitsToTwips(AModelUnits);
  }
  int32_t LayoutToTwips(int32_t ALayoutUnits) const {
    return Twips(FLayoutConverter.ToModelUnits(ALayoutUnits));
  }

  // The grid is computed in model units: the screen's layout units would
  // round every edge to a pixel, and each save would move cell edges.
  const TdxTableGrid& Grid() {
    if (!FGrid) {
      FWidthsCalculator = std::make_unique<TdxRtfTableWidthsCalculator>(&FLayoutConverter);
      FWidthsCalculator->SetContentWidthsCache(&FContentWidths);
      FGridCalculator =
          std::make_unique<TdxTableGridCalculator>(FWidthsCalculator.get(), INT_MAX, false, false);
      FGrid = FGridCalculator->CalculateTableGrid(
          FTable, FLayoutConverter.ToLayoutUnits(FModel->UnitConverter()->TwipsToModelUnits(7200)));
    }
    return *FGrid;
  }

  // The edge after the first AColumn grid columns, in twips from the grid's
  // start; a column the grid lacks, or narrower than 1, counts as width 1.
  // The reader moves every edge to its grid step: an edge that would land
  // on the step of the edge before it goes one step further, so each grid
  // column reads back as a column and spans and grid-before counts stay.
  int32_t EdgeTwips(int32_t AColumn) {
    if (AColumn < 0)
      throw EdxRichEditException(u"An internal error occurred");
    const TdxTableGrid& grid = Grid();
    if (FEdges.empty()) {
      FEdges.push_back(0);
      FLayoutEdges.push_back(0);
    }
    while (static_cast<int32_t>(FEdges.size()) <= AColumn) {
      const auto i = static_cast<int32_t>(FEdges.size()) - 1;
      const int32_t width = i < grid.Columns().Count() ? grid.GetColumn(i)->Width() : 1;
      FLayoutEdges.push_back(FLayoutEdges.back() + std::max(width, 1));
      const int32_t edge = LayoutToTwips(static_cast<int32_t>(
          std::min<int64_t>(FLayoutEdges.back(), std::numeric_limits<int32_t>::max())));
      const int32_t previous = SnapToRtfTableGrid(FEdges.back());
      // At the largest edge an int holds there is no step further: the
      // edge stays there.
      const int32_t next = ClampToInt32(int64_t{previous} + RtfTableGridStep);
      FEdges.push_back(SnapToRtfTableGrid(edge) > previous ? edge : next);
    }
    return FEdges[static_cast<size_t>(AColumn)];
  }

  void ExportRow(TdxTableRow* ARow, int32_t AIndex) {
    const auto& cells = ARow->Cells();
    for (int32_t i = 0; i < cells.Count(); ++i)
      ExportCell(cells[i], ARow, AIndex);
    if (FNestingLevel == 1) {
      WriteRowDefinition(ARow, AIndex);
      FBuilder.WriteCommand(u"\\row");
    } else {
      FBuilder.OpenGroup();
      FBuilder.WriteCommand(u"\\*\\nesttableprops");
      WriteRowDefinition(ARow, AIndex);
      FBuilder.WriteCommand(u"\\nestrow");
      FBuilder.CloseGroup();
    }
  }

  void WriteCellEnd() {
    if (FNestingLevel == 1) {
      FBuilder.WriteCommand(u"\\cell");
      return;
    }
    FBuilder.WriteCommand(u"\\nestcell");
    FBuilder.OpenGroup();
    FBuilder.WriteCommand(u"\\nonesttables");
    FBuilder.WriteCommand(u"\\par");
    FBuilder.CloseGroup();
  }

  void ExportCell(TdxTableCell* ACell, TdxTableRow* ARow, int32_t ARowIndex) {
    TdxPieceTable* pieceTable = FTable->PieceTable();
    for (int32_t p = ACell->StartParagraphIndex(); p <= ACell->EndParagraphIndex(); ++p) {
      if (TdxTable* nested = FExporter->GetNestedTable(ACell, p)) {
        TTableState(FExporter, nested, FNestingLevel + 1, FContentWidths).Export();
        p = nested->LastRow()->LastCell()->EndParagraphIndex();
        if (FNestingLevel == 1)
          WriteRowDefinition(ARow, ARowIndex);
        continue;
      }
      auto paragraph = static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItem(p));
      if (FNestingLevel == 1 && p == ACell->StartParagraphIndex() && ACell->IsFirstCellInRow())
        WriteRowDefinition(ARow, ARowIndex);
      FExporter->ExportParagraphCore(paragraph, FNestingLevel,
                                     ACell->CellConditionalFormattingMasks(), FTableStyleIndex);
      if (p == ACell->EndParagraphIndex())
        WriteCellEnd();
      else
        FBuilder.WriteCommand(u"\\par");
    }
  }

  // A row of the outermost table defines itself before its first cell and
  // again after its last (and after each table nested in it), each time
  // alike: the later times write again the control words the first wrote
  // instead of working out every cell's actual borders and margins anew.
  void WriteRowDefinition(TdxTableRow* ARow, int32_t AIndex) {
    if (ARow == FDefinedRow) {
      FBuilder.WriteCommandsAgain(FDefinition, FDefinitionRowLength);
      return;
    }
    const TdxChunkedStringBuilder& content = FBuilder.RtfContent();
    const int32_t start = content.Length();
    const int32_t rowLength = FBuilder.RowLength();
    WriteRowDefinitionCore(ARow, AIndex);
    FDefinedRow = ARow;
    FDefinition = content.ToString(start, content.Length() - start);
    FDefinitionRowLength = FBuilder.RowLength() - rowLength;
  }

  void WriteRowDefinitionCore(TdxTableRow* ARow, int32_t AIndex) {
    FBuilder.WriteCommand(u"\\trowd");
    FBuilder.WriteCommand(u"\\irow", AIndex);
    const bool firstRowLook = FTable->TableLook().Contains(TdxRichEditTableLookType::ApplyFirstRow);
    FBuilder.WriteCommand(u"\\irowband", firstRowLook ? AIndex - 1 : AIndex);
    if (ARow == FTable->LastRow())
      FBuilder.WriteCommand(u"\\lastrow");
    if (FTableStyleIndex != -1)
      FBuilder.WriteCommand(u"\\ts", FTableStyleIndex);
    const auto modelTwips = [this](const TdxWidthUnit* AUnit) {
      return AUnit->Type() == TdxWidthUnitType::ModelUnits ? Twips(AUnit->Value()) : 0;
    };
    // Summed in 64 bits: two margins near the largest twips a file may
    // state overflow an int, though their half never does.
    const auto halfSpace = static_cast<int32_t>(
        (int64_t{modelTwips(FTable->LeftMargin())} + modelTwips(FTable->RightMargin())) / 2);
    if (halfSpace > 0)
      FBuilder.WriteCommand(u"\\trgaph", halfSpace);
    FProperties.WriteRowAlignment(ARow->TableRowAlignment());
    TdxBorderInfo borders[6];
    const TdxBorderBase* sides[6] = {FTable->GetActualTopBorder(),
                                     FTable->GetActualLeftBorder(),
                                     FTable->GetActualBottomBorder(),
                                     FTable->GetActualRightBorder(),
                                     FTable->GetActualInsideHorizontalBorder(),
                                     FTable->GetActualInsideVerticalBorder()};
    for (int i = 0; i < 6; ++i)
      CopyBorder(*sides[i], borders[i]);
    FProperties.WriteTableBorders(borders[0], borders[1], borders[2], borders[3], borders[4],
                                  borders[5]);
    FProperties.WriteTableFloatingPosition(*FTable->TableProperties()->FloatingPosition()->Info());
    WriteRowLeft(ARow);
    FProperties.WriteRowHeight(ARow->Height()->Type(), ARow->Height()->Value());
    FProperties.WriteRowHeader(ARow->Header());
    FProperties.WriteRowCantSplit(ARow->CantSplit());
    FProperties.WriteTableWidth(RtfWidthOf(*FTable->PreferredWidth()));
    FProperties.WriteWidthBefore(RtfWidthOf(*ARow->WidthBefore()));
    FProperties.WriteWidthAfter(RtfWidthOf(*ARow->WidthAfter()));
    FProperties.WriteTableLayout(FTable->TableLayout());
    FProperties.WriteRowCellSpacing(RtfWidthOf(*ARow->CellSpacing()));
    // A row may give its cells other default margins than the table's.
    FProperties.WriteTableCellMargins(RtfWidthOf(*ARow->GetLeftCellMarginConsiderExceptions()),
                                      RtfWidthOf(*ARow->GetRightCellMarginConsiderExceptions()),
                                      RtfWidthOf(*ARow->GetBottomCellMarginConsiderExceptions()),
                                      RtfWidthOf(*ARow->GetTopCellMarginConsiderExceptions()));
    FProperties.WriteTableLook(FTable->TableLook());
    FProperties.WriteTableIndent(RtfWidthOf(*FTable->TableIndent()));
    const TdxTableStyle* style = FTable->StyleIndex() != 0 ? FTable->TableStyle() : nullptr;
    const TdxTableProperties& own = *FTable->TableProperties();
    FProperties.WriteBandSizes(own.TableStyleRowBandSize(), own.TableStyleColBandSize(),
                               style && style->HasRowBandingStyleProperties(),
                               style && style->HasColumnBandingStyleProperties());

    // Cell edges are measured from the grid's start, as the row's left edge
    // is: a row with columns before it starts its cells after them.
    int32_t column = ARow->GridBefore();
    const auto& cells = ARow->Cells();
    for (int32_t i = 0; i < cells.Count(); ++i) {
      column += std::max(cells[i]->ColumnSpan(), 1);
      WriteCellDefinition(cells[i], EdgeTwips(column));
    }
  }

  void WriteRowLeft(TdxTableRow* ARow) {
    if (FRowLeftOffset == INT_MIN) {
      TdxTableCell* first = ARow->FirstCell();
      const int32_t border = first ? Twips(first->GetActualLeftCellBorder()->Width()) / 2 : 0;
      const TdxWidthUnit* margin = first ? first->GetActualLeftMargin() : nullptr;
      const int32_t marginTwips =
          margin && margin->Type() == TdxWidthUnitType::ModelUnits ? Twips(margin->Value()) : 0;
      FRowLeftOffset = std::max(border, marginTwips);
    }
    // In 64 bits: an indent and a margin near the largest twips a file may
    // state pass an int; the edge written is the nearest one an int holds.
    int64_t left = EdgeTwips(ARow->GridBefore());
    const TdxWidthUnit* indent = FTable->TableIndent();
    if (indent->Type() == TdxWidthUnitType::ModelUnits)
      left += Twips(indent->Value());
    FBuilder.WriteCommand(u"\\trleft", ClampToInt32(left - FRowLeftOffset));
  }

  // The cell's actual border; a side the cell itself sets to nil is written
  // as no border, so that a style or table border does not show through.
  static const TdxBorderInfo& CellBorder(const TdxBorderBase& AActual, bool AOwn,
                                         TdxBorderInfo& AInfo) {
    if (AOwn && AActual.Style() == TdxBorderLineStyle::Nil)
      return TdxBorderInfo::Empty();
    CopyBorder(AActual, AInfo);
    return AInfo;
  }

  void WriteCellDefinition(TdxTableCell* ACell, int32_t ARight) {
    FProperties.WriteCellVerticalMerging(ACell->VerticalMerging());
    FProperties.WriteCellVerticalAlignment(ACell->VerticalAlignment());
    FProperties.WriteCellBackgroundColor(ACell->BackgroundColor(), FTable->BackgroundColor());
    FProperties.WriteCellForegroundColor(ACell->ForegroundColor());
    FProperties.WriteCellShading(ACell->Shading());
    const TdxTableCellBorders& own = *ACell->Properties()->Borders();
    TdxBorderInfo top, left, right, bottom;
    FProperties.WriteCellBasicBorders(
        CellBorder(*ACell->GetActualTopCellBorder(), own.UseTopBorder(), top),
        CellBorder(*ACell->GetActualLeftCellBorder(), own.UseLeftBorder(), left),
        CellBorder(*ACell->GetActualRightCellBorder(), own.UseRightBorder(), right),
        CellBorder(*ACell->GetActualBottomCellBorder(), own.UseBottomBorder(), bottom));
    FProperties.WriteCellTextDirection(ACell->TextDirection());
    FProperties.WriteCellFitText(ACell->FitText());
    FProperties.WriteCellNoWrap(ACell->NoWrap());
    FProperties.WriteCellHideCellMark(ACell->HideCellMark());
    FProperties.WriteCellPreferredWidth(RtfWidthOf(*ACell->PreferredWidth()));
    FProperties.WriteCellMargins(
        RtfWidthOf(*ACell->GetActualTopMargin()), RtfWidthOf(*ACell->GetActualLeftMargin()),
        RtfWidthOf(*ACell->GetActualRightMargin()), RtfWidthOf(*ACell->GetActualBottomMargin()));
    FBuilder.WriteCommand(u"\\cellx", ARight);
  }

  TdxRtfContentExporter* FExporter;
  TdxTable* FTable;
  int32_t FNestingLevel;
  TdxCellContentWidthsCache& FContentWidths;
  TdxDocumentModel* FModel;
  TdxRtfBuilder& FBuilder;
  TdxRtfExportHelper& FHelper;
  TdxRtfTablePropertiesExporter FProperties;
  int32_t FTableStyleIndex;
  int32_t FRowLeftOffset = INT_MIN;
  TdxDocumentModelTwipsToLayoutTwipsConverter FLayoutConverter;
  std::unique_ptr<TdxRtfTableWidthsCalculator> FWidthsCalculator;
  std::unique_ptr<TdxTableGridCalculator> FGridCalculator;
  TdxTableGrid* FGrid = nullptr;
  // The grid's edges so far: in layout units as summed, in twips as written.
  std::vector<int64_t> FLayoutEdges;
  std::vector<int32_t> FEdges;
  // The last row defined, with the control words its definition wrote and
  // what they added to the builder's row length.
  TdxTableRow* FDefinedRow = nullptr;
  String FDefinition;
  int32_t FDefinitionRowLength = 0;
};

} // namespace

int32_t TdxRtfTableExporter::Export(TdxTable* ATable) {
  TdxTable* root = ATable;
  while (root->ParentCell())
    root = root->ParentCell()->Table();
  TdxCellContentWidthsCache contentWidths;
  TTableState(FExporter, root, 1, contentWidths).Export();
  return root->LastRow()->LastCell()->EndParagraphIndex();
}

} // namespace zendrel
