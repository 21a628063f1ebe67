// What the borders and shading dialog edits, without its widgets: the six
// lines of a cell selection (unknown where the cells disagree), the preset
// they match, and the shading; OK writes every known line through the
// table border commands and the shading to the cells or the table, in one
// model update.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/control/dialogs/DialogForm.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxRichEditControl;
class TdxBorderInfo;
class TdxDocumentModel;
class TdxSelectedCellsCollection;

// The preset the lines match, or the one a button applies.
enum class TdxSetMode : uint8_t { None, Box, All, Grid, Custom };

// The six lines, in the order the dialog writes them.
enum class TdxTableCellBorderLine : uint8_t { Up, Down, HorizontalIn, Left, Right, VerticalIn };
constexpr int TableCellBorderLineCount = 6;

class TdxBorderShadingFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxBorderShadingFormControllerParameters(IdxRichEditControl* AControl,
                                           TdxDocumentModel* ADocumentModel,
                                           TdxSelectedCellsCollection* ASelectedCells)
      : TdxFormControllerParameters(AControl), FDocumentModel(ADocumentModel),
        FSelectedCells(ASelectedCells) {}
  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  TdxSelectedCellsCollection* SelectedCells() const { return FSelectedCells; }

private:
  TdxDocumentModel* FDocumentModel;
  TdxSelectedCellsCollection* FSelectedCells;
};

class TdxBorderShadingFormController : public TdxFormController {
public:
  explicit TdxBorderShadingFormController(TdxBorderShadingFormControllerParameters* AParameters);
  ~TdxBorderShadingFormController() override;

  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  TdxSetMode SetModeButton() const { return FSetModeButton; }
  int32_t GridWidth() const { return FGridWidth; }
  // Nil: the cells disagree, and OK leaves that side alone.
  const TdxBorderInfo* BorderLine(TdxTableCellBorderLine ALine) const;
  void SetBorderLine(TdxTableCellBorderLine ALine, const TdxBorderInfo* AValue);
  bool BorderLineHorizontalInVisible() const { return FBorderLineHorizontalInVisible; }
  bool BorderLineVerticalInVisible() const { return FBorderLineVerticalInVisible; }
  // Nothing: the cells' shading differs, and OK leaves it alone.
  std::optional<TdxAlphaColor> FillColor;

  // The fill colour, or the empty colour.
  TdxAlphaColor GetActiveColor() const { return FillColor.value_or(TdxAlphaColor(0)); }
  // The first visible line of top, right, bottom, left, inside vertical,
  // inside horizontal; else the repository's current border.
  const TdxBorderInfo* GetInitialBorder() const;

  void ApplyChanges() override;

private:
  void InitializeBorderLines();
  TdxSetMode CalculateSetMode() const;
  void ApplyBorderLine(TdxTableCellBorderLine ALine);
  void ApplyShading();

  TdxSelectedCellsCollection* FSelectedCells;
  TdxDocumentModel* FDocumentModel;
  IdxRichEditControl* FRichEditControl;
  int32_t FGridWidth = 0;
  TdxSetMode FSetModeButton = TdxSetMode::Custom;
  std::unique_ptr<TdxBorderInfo> FBorderLines[TableCellBorderLineCount];
  bool FBorderLineHorizontalInVisible = false;
  bool FBorderLineVerticalInVisible = false;
};

} // namespace zendrel
