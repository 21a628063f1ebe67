#include "formats/rtf/RtfTableExporter.h"

#include <algorithm>
#include <climits>

#include "engine/base/Exceptions.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/UnitInfo.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"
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
#include "formats/rtf/RtfPropertiesExporter.h"

namespace zendrel {

namespace {

constexpr TdxAlphaColor EmptyColor = 0x00000000;
constexpr TdxAlphaColor TransparentColor = 0x00FFFFFF;

void CopyBorder(const TdxBorderBase& ABorder, TdxBorderInfo& info) {
  info.SetStyle(ABorder.Style());
  info.SetColor(ABorder.Color());
  info.SetWidth(ABorder.Width());
  info.SetOffset(ABorder.Offset());
  info.SetFrame(ABorder.Frame());
  info.SetShadow(ABorder.Shadow());
}

// The shading value in hundredths of a percent; 0 for the patterns that
// have none.
int32_t ShadingValue(TdxShadingPattern APattern) {
  using P = TdxShadingPattern;
  switch (APattern) {
  case P::Pct5:
    return 500;
  case P::Pct10:
    return 1000;
  case P::Pct12:
    return 1250;
  case P::Pct15:
    return 1500;
  case P::Pct20:
    return 2000;
  case P::Pct25:
    return 2500;
  case P::Pct30:
    return 3000;
  case P::Pct35:
    return 3500;
  case P::Pct37:
    return 3750;
  case P::Pct40:
    return 4000;
  case P::Pct45:
    return 4500;
  case P::Pct50:
    return 5000;
  case P::Pct55:
    return 5500;
  case P::Pct60:
    return 6000;
  case P::Pct62:
    return 6250;
  case P::Pct65:
    return 6500;
  case P::Pct70:
    return 7000;
  case P::Pct75:
    return 7500;
  case P::Pct80:
    return 8000;
  case P::Pct85:
    return 8500;
  case P::Pct87:
    return 8750;
  case P::Pct90:
    return 9000;
  case P::Pct95:
    return 9500;
  case P::Solid:
    return 10000;
  default:
    return 0;
  }
}

// One table of the body with its grid; nested tables get their own.
class TTableState {
public:
  TTableState(TdxRtfContentExporter* AExporter, TdxTable* ATable, int32_t ANestingLevel)
      : FExporter(AExporter), FTable(ATable), FNestingLevel(ANestingLevel),
        FModel(AExporter->DocumentModel()), FBuilder(*AExporter->RtfBuilder()),
        FHelper(*AExporter->RtfExportHelper()),
        FProperties(FModel, AExporter->RtfExportHelper(), AExporter->RtfBuilder()) {
    FTableStyleIndex = -1;
    if (FTable->StyleIndex() != 0) {
      auto& styles = FHelper.TableStylesCollectionIndex();
      if (const auto found = styles.find(FTable->TableStyle()->StyleName()); found != styles.end())
        FTableStyleIndex = found->second;
    }
  }

  void Export() {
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
      FGridCalculator =
          std::make_unique<TdxTableGridCalculator>(FWidthsCalculator.get(), INT_MAX, false, false);
      FGrid = FGridCalculator->CalculateTableGrid(
          FTable, FLayoutConverter.ToLayoutUnits(FModel->UnitConverter()->TwipsToModelUnits(7200)));
    }
    return *FGrid;
  }

  // The width of ASpan grid columns from AColumn on, in layout units. A span
  // below 1 counts as 1, and a column the grid lacks as width 1.
  int32_t GetCellWidth(int32_t AColumn, int32_t ASpan) {
    if (AColumn < 0)
      throw EdxRichEditException(u"An internal error occurred");
    const TdxTableGrid& grid = Grid();
    int32_t result = 0;
    for (int32_t i = AColumn; i < AColumn + std::max(ASpan, 1); ++i) {
      const int32_t width = i < grid.Columns().Count() ? grid.GetColumn(i)->Width() : 1;
      result += std::max(width, 1);
    }
    return result;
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
      auto paragraph = static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItem(p));
      TdxTableCell* cell = paragraph->GetCell();
      if (cell != ACell) {
        // A table nested in this cell: climb to the one directly inside it.
        TdxTable* nested = cell->Table();
        while (nested->ParentCell() && nested->ParentCell() != ACell)
          nested = nested->ParentCell()->Table();
        TTableState(FExporter, nested, FNestingLevel + 1).Export();
        p = nested->LastRow()->LastCell()->EndParagraphIndex();
        if (FNestingLevel == 1)
          WriteRowDefinition(ARow, ARowIndex);
        continue;
      }
      if (FNestingLevel == 1 && p == ACell->StartParagraphIndex() && ACell->IsFirstCellInRow())
        WriteRowDefinition(ARow, ARowIndex);
      FExporter->ExportParagraphCore(paragraph, FNestingLevel);
      if (p == ACell->EndParagraphIndex())
        WriteCellEnd();
      else
        FBuilder.WriteCommand(u"\\par");
    }
  }

  void WriteBorder(StringView AKeyword, const TdxBorderBase& ABorder, bool AOnlyWhenSet) {
    TdxBorderInfo info;
    CopyBorder(ABorder, info);
    if (AOnlyWhenSet && info.Style() == TdxBorderLineStyle::Nil && info.Width() == 0)
      return;
    FBuilder.WriteCommand(AKeyword);
    FProperties.WriteBorderProperties(info);
  }

  void WriteRowDefinition(TdxTableRow* ARow, int32_t AIndex) {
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
    const int32_t halfSpace =
        (modelTwips(FTable->LeftMargin()) + modelTwips(FTable->RightMargin())) / 2;
    if (halfSpace > 0)
      FBuilder.WriteCommand(u"\\trgaph", halfSpace);
    if (ARow->TableRowAlignment() == TdxRichEditTableRowAlignment::Center)
      FBuilder.WriteCommand(u"\\trqc");
    else if (ARow->TableRowAlignment() == TdxRichEditTableRowAlignment::Right)
      FBuilder.WriteCommand(u"\\trqr");
    WriteBorder(u"\\trbrdrt", *FTable->GetActualTopBorder(), true);
    WriteBorder(u"\\trbrdrl", *FTable->GetActualLeftBorder(), true);
    WriteBorder(u"\\trbrdrb", *FTable->GetActualBottomBorder(), true);
    WriteBorder(u"\\trbrdrr", *FTable->GetActualRightBorder(), true);
    WriteBorder(u"\\trbrdrh", *FTable->GetActualInsideHorizontalBorder(), true);
    WriteBorder(u"\\trbrdrv", *FTable->GetActualInsideVerticalBorder(), true);
    WriteRowLeft(ARow);
    const TdxRowHeight* height = ARow->Height();
    if (height->Type() == TdxHeightUnitType::Minimum)
      FBuilder.WriteCommand(u"\\trrh", Twips(height->Value()));
    else if (height->Type() == TdxHeightUnitType::Exact)
      FBuilder.WriteCommand(u"\\trrh", -Twips(height->Value()));
    if (ARow->Header())
      FBuilder.WriteCommand(u"\\trhdr");
    if (ARow->CantSplit())
      FBuilder.WriteCommand(u"\\trkeep");
    const auto widthUnit = [this](const TdxWidthUnit* AUnit, StringView AType, StringView AValue,
                                  bool AForce) {
      FProperties.WriteWidthUnit(AUnit->Type(), AUnit->Value(), AType, AValue, AForce);
    };
    widthUnit(FTable->PreferredWidth(), u"\\trftsWidth", u"\\trwWidth", false);
    widthUnit(ARow->WidthBefore(), u"\\trftsWidthB", u"\\trwWidthB", false);
    widthUnit(ARow->WidthAfter(), u"\\trftsWidthA", u"\\trwWidthA", false);
    if (FTable->TableLayout() == TdxRichEditTableLayoutType::Autofit)
      FBuilder.WriteCommand(u"\\trautofit", 1);
    const TdxCellSpacing* spacing = ARow->CellSpacing();
    for (const auto& [type, value] : {std::pair{u"\\trspdfl", u"\\trspdl"},
                                      {u"\\trspdfb", u"\\trspdb"},
                                      {u"\\trspdfr", u"\\trspdr"},
                                      {u"\\trspdft", u"\\trspdt"}})
      FProperties.WriteWidthUnitInTwips(spacing->Type(), spacing->Value(), type, value);
    const struct {
      const TdxWidthUnit* Margin;
      const char16_t* Type;
      const char16_t* Value;
    } margins[] = {{FTable->LeftMargin(), u"\\trpaddfl", u"\\trpaddl"},
                   {FTable->BottomMargin(), u"\\trpaddfb", u"\\trpaddb"},
                   {FTable->RightMargin(), u"\\trpaddfr", u"\\trpaddr"},
                   {FTable->TopMargin(), u"\\trpaddft", u"\\trpaddt"}};
    for (const auto& m : margins)
      if (TdxRtfPropertiesExporter::ShouldExportWidthUnit(m.Margin->Type(), m.Margin->Value()))
        FProperties.WriteWidthUnitInTwips(m.Margin->Type(), m.Margin->Value(), m.Type, m.Value);
    const TdxRichEditTableLookTypes look = FTable->TableLook();
    using K = TdxRichEditTableLookType;
    for (const auto& [kind, keyword] : {std::pair{K::ApplyFirstColumn, u"\\tbllkhdrcols"},
                                        {K::ApplyFirstRow, u"\\tbllkhdrrows"},
                                        {K::ApplyLastColumn, u"\\tbllklastcol"},
                                        {K::ApplyLastRow, u"\\tbllklastrow"},
                                        {K::DoNotApplyColumnBanding, u"\\tbllknocolband"},
                                        {K::DoNotApplyRowBanding, u"\\tbllknorowband"}})
      if (look.Contains(kind))
        FBuilder.WriteCommand(keyword);
    widthUnit(FTable->TableIndent(), u"\\tblindtype", u"\\tblind", true);

    int32_t x = 0;
    int32_t column = ARow->GridBefore();
    const auto& cells = ARow->Cells();
    for (int32_t i = 0; i < cells.Count(); ++i) {
      const int32_t span = std::max(cells[i]->ColumnSpan(), 1);
      x += GetCellWidth(column, span);
      WriteCellDefinition(cells[i], LayoutToTwips(x));
      column += span;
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
    int32_t left = ARow->GridBefore() > 0 ? LayoutToTwips(GetCellWidth(0, ARow->GridBefore())) : 0;
    const TdxWidthUnit* indent = FTable->TableIndent();
    if (indent->Type() == TdxWidthUnitType::ModelUnits)
      left += Twips(indent->Value());
    FBuilder.WriteCommand(u"\\trleft", left - FRowLeftOffset);
  }

  void WriteCellDefinition(TdxTableCell* ACell, int32_t ARight) {
    if (ACell->VerticalMerging() == TdxMergingState::Restart)
      FBuilder.WriteCommand(u"\\clvmgf");
    else if (ACell->VerticalMerging() == TdxMergingState::Continue)
      FBuilder.WriteCommand(u"\\clvmrg");
    // RTF knows no justified vertical alignment; it is written as top.
    switch (ACell->VerticalAlignment()) {
    case TdxVerticalAlignment::Center:
      FBuilder.WriteCommand(u"\\clvertalc");
      break;
    case TdxVerticalAlignment::Bottom:
      FBuilder.WriteCommand(u"\\clvertalb");
      break;
    default:
      FBuilder.WriteCommand(u"\\clvertalt");
    }
    TdxAlphaColor back = ACell->BackgroundColor();
    if (back == EmptyColor || back == TransparentColor)
      back = FTable->BackgroundColor();
    if (back != EmptyColor && back != TransparentColor)
      FBuilder.WriteCommand(u"\\clcbpat", FHelper.GetColorIndex(FHelper.BlendColor(back)));
    const TdxAlphaColor fore = ACell->ForegroundColor();
    if (fore != EmptyColor && fore != TransparentColor)
      FBuilder.WriteCommand(u"\\clcfpat", FHelper.GetColorIndex(FHelper.BlendColor(fore)));
    if (const int32_t shading = ShadingValue(ACell->Shading()); shading != 0)
      FBuilder.WriteCommand(u"\\clshdng", shading);
    WriteBorder(u"\\clbrdrt", *ACell->GetActualTopCellBorder(), false);
    WriteBorder(u"\\clbrdrl", *ACell->GetActualLeftCellBorder(), false);
    WriteBorder(u"\\clbrdrb", *ACell->GetActualBottomCellBorder(), false);
    WriteBorder(u"\\clbrdrr", *ACell->GetActualRightCellBorder(), false);
    static constexpr const char16_t* Directions[] = {u"\\cltxlrtb",  u"\\cltxtbrl",  u"\\cltxbtlr",
                                                     u"\\cltxlrtbv", u"\\cltxtbrlv", nullptr};
    const auto direction = static_cast<size_t>(ACell->TextDirection());
    if (direction < std::size(Directions) && Directions[direction])
      FBuilder.WriteCommand(Directions[direction]);
    if (ACell->FitText())
      FBuilder.WriteCommand(u"\\clFitText");
    if (ACell->NoWrap())
      FBuilder.WriteCommand(u"\\clNoWrap");
    if (ACell->HideCellMark())
      FBuilder.WriteCommand(u"\\clhidemark");
    const TdxWidthUnit* width = ACell->PreferredWidth();
    FProperties.WriteWidthUnit(width->Type(), width->Value(), u"\\clftsWidth", u"\\clwWidth",
                               false);
    // Top goes under the l keywords and left under the t keywords, as
    // readers expect of cell padding.
    const struct {
      const TdxWidthUnit* Margin;
      const char16_t* Type;
      const char16_t* Value;
    } margins[] = {{ACell->GetActualBottomMargin(), u"\\clpadfb", u"\\clpadb"},
                   {ACell->GetActualTopMargin(), u"\\clpadfl", u"\\clpadl"},
                   {ACell->GetActualRightMargin(), u"\\clpadfr", u"\\clpadr"},
                   {ACell->GetActualLeftMargin(), u"\\clpadft", u"\\clpadt"}};
    for (const auto& m : margins)
      if (TdxRtfPropertiesExporter::ShouldExportWidthUnit(m.Margin->Type(), m.Margin->Value()))
        FProperties.WriteWidthUnitInTwips(m.Margin->Type(), m.Margin->Value(), m.Type, m.Value);
    FBuilder.WriteCommand(u"\\cellx", ARight);
  }

  TdxRtfContentExporter* FExporter;
  TdxTable* FTable;
  int32_t FNestingLevel;
  TdxDocumentModel* FModel;
  TdxRtfBuilder& FBuilder;
  TdxRtfExportHelper& FHelper;
  TdxRtfPropertiesExporter FProperties;
  int32_t FTableStyleIndex;
  int32_t FRowLeftOffset = INT_MIN;
  TdxDocumentModelTwipsToLayoutTwipsConverter FLayoutConverter;
  std::unique_ptr<TdxRtfTableWidthsCalculator> FWidthsCalculator;
  std::unique_ptr<TdxTableGridCalculator> FGridCalculator;
  TdxTableGrid* FGrid = nullptr;
};

} // namespace

int32_t TdxRtfTableExporter::Export(TdxTable* ATable) {
  TdxTable* root = ATable;
  while (root->ParentCell())
    root = root->ParentCell()->Table();
  TTableState(FExporter, root, 1).Export();
  return root->LastRow()->LastCell()->EndParagraphIndex();
}

} // namespace zendrel
