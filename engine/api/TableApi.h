// Table formatting in the document API: table and cell properties bound to
// the model properties of a table style or of the document's defaults,
// and their borders. Every set goes straight to the model with history.
// Lengths are in the sub-document's unit; border thickness in points.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/api/ApiTypes.h"
#include "engine/tables/TableProperties.h"
#include "platform/Interface.h"
#include "platform/Types.h"

namespace zendrel {

class TdxBorderBase;
class TdxMarginUnitBase;
class TdxNativeSubDocument;
class TdxTableBorders;
class TdxTableCellBorders;
class TdxTableCellProperties;
class TdxTableProperties;

// One border: not nullable.
class IdxRichEditTableBorder : public virtual IInterface {
public:
  virtual TdxAlphaColor LineColor() = 0;
  virtual TdxRichEditTableBorderLineStyle LineStyle() = 0;
  virtual float LineThickness() = 0;
  virtual void SetLineColor(TdxAlphaColor AValue) = 0;
  virtual void SetLineStyle(TdxRichEditTableBorderLineStyle AValue) = 0;
  virtual void SetLineThickness(float AValue) = 0;
};
class IdxRichEditTableCellBorder : public virtual IdxRichEditTableBorder {};

class IdxRichEditTableBorders : public virtual IInterface {
public:
  virtual IntfPtr<IdxRichEditTableBorder> Bottom() = 0;
  virtual IntfPtr<IdxRichEditTableBorder> InsideHorizontalBorder() = 0;
  virtual IntfPtr<IdxRichEditTableBorder> InsideVerticalBorder() = 0;
  virtual IntfPtr<IdxRichEditTableBorder> Left() = 0;
  virtual IntfPtr<IdxRichEditTableBorder> Right() = 0;
  virtual IntfPtr<IdxRichEditTableBorder> Top() = 0;
};

class IdxRichEditTableCellBorders : public virtual IInterface {
public:
  virtual IntfPtr<IdxRichEditTableCellBorder> Bottom() = 0;
  virtual IntfPtr<IdxRichEditTableCellBorder> Left() = 0;
  virtual IntfPtr<IdxRichEditTableCellBorder> Right() = 0;
  virtual IntfPtr<IdxRichEditTableCellBorder> Top() = 0;
};

class IdxRichEditTablePropertiesBase : public virtual IInterface {
public:
  virtual std::optional<float> BottomPadding() = 0;
  virtual std::optional<float> LeftPadding() = 0;
  virtual std::optional<float> RightPadding() = 0;
  virtual std::optional<TdxRichEditTableRowAlignment> TableAlignment() = 0;
  virtual std::optional<TdxAlphaColor> TableBackgroundColor() = 0;
  virtual IntfPtr<IdxRichEditTableBorders> TableBorders() = 0;
  virtual std::optional<float> TableCellSpacing() = 0;
  virtual std::optional<TdxRichEditTableLayoutType> TableLayout() = 0;
  virtual std::optional<float> TopPadding() = 0;
  virtual void SetBottomPadding(std::optional<float> AValue) = 0;
  virtual void SetLeftPadding(std::optional<float> AValue) = 0;
  virtual void SetRightPadding(std::optional<float> AValue) = 0;
  virtual void SetTableAlignment(std::optional<TdxRichEditTableRowAlignment> AValue) = 0;
  virtual void SetTableBackgroundColor(std::optional<TdxAlphaColor> AValue) = 0;
  virtual void SetTableCellSpacing(std::optional<float> AValue) = 0;
  virtual void SetTableLayout(std::optional<TdxRichEditTableLayoutType> AValue) = 0;
  virtual void SetTopPadding(std::optional<float> AValue) = 0;
  virtual void Reset() = 0;
  virtual void Reset(TdxRichEditTablePropertiesMask AMask) = 0;
};

class IdxRichEditTableCellPropertiesBase : public virtual IInterface {
public:
  virtual std::optional<TdxAlphaColor> CellBackgroundColor() = 0;
  virtual std::optional<float> CellBottomPadding() = 0;
  virtual std::optional<float> CellLeftPadding() = 0;
  virtual std::optional<float> CellRightPadding() = 0;
  virtual std::optional<float> CellTopPadding() = 0;
  virtual std::optional<bool> NoWrap() = 0;
  virtual IntfPtr<IdxRichEditTableCellBorders> TableCellBorders() = 0;
  virtual std::optional<TdxRichEditTableCellVerticalAlignment> VerticalAlignment() = 0;
  virtual void SetCellBackgroundColor(std::optional<TdxAlphaColor> AValue) = 0;
  virtual void SetCellBottomPadding(std::optional<float> AValue) = 0;
  virtual void SetCellLeftPadding(std::optional<float> AValue) = 0;
  virtual void SetCellRightPadding(std::optional<float> AValue) = 0;
  virtual void SetCellTopPadding(std::optional<float> AValue) = 0;
  virtual void SetNoWrap(std::optional<bool> AValue) = 0;
  virtual void
  SetVerticalAlignment(std::optional<TdxRichEditTableCellVerticalAlignment> AValue) = 0;
  virtual void Reset() = 0;
  virtual void Reset(TdxRichEditTableCellPropertiesMask AMask) = 0;
};

// A model border, bound.
class TdxNativeStyleBorder : public InterfacedObject, public IdxRichEditTableCellBorder {
public:
  TdxNativeStyleBorder(TdxNativeSubDocument* ADocument, TdxBorderBase* ABorder);

  TdxAlphaColor LineColor() override;
  TdxRichEditTableBorderLineStyle LineStyle() override;
  // The width in points, whatever the document's unit.
  float LineThickness() override;
  void SetLineColor(TdxAlphaColor AValue) override;
  void SetLineStyle(TdxRichEditTableBorderLineStyle AValue) override;
  // Rounded to whole model units; a negative width raises for "Width".
  void SetLineThickness(float AValue) override;

private:
  TdxNativeSubDocument* FDocument;
  TdxBorderBase* FBorder;
};

class TdxNativeStyleTableBorders : public InterfacedObject, public IdxRichEditTableBorders {
public:
  TdxNativeStyleTableBorders(TdxNativeSubDocument* ADocument, TdxTableBorders* ABorders)
      : FDocument(ADocument), FBorders(ABorders) {}

  IntfPtr<IdxRichEditTableBorder> Bottom() override;
  IntfPtr<IdxRichEditTableBorder> InsideHorizontalBorder() override;
  IntfPtr<IdxRichEditTableBorder> InsideVerticalBorder() override;
  IntfPtr<IdxRichEditTableBorder> Left() override;
  IntfPtr<IdxRichEditTableBorder> Right() override;
  IntfPtr<IdxRichEditTableBorder> Top() override;

private:
  // Made on first read, then kept.
  IntfPtr<IdxRichEditTableBorder> Border(IntfPtr<IdxRichEditTableBorder>& ABorder,
                                         TdxBorderBase* AModelBorder);

  TdxNativeSubDocument* FDocument;
  TdxTableBorders* FBorders;
  IntfPtr<IdxRichEditTableBorder> FBottom;
  IntfPtr<IdxRichEditTableBorder> FInsideHorizontalBorder;
  IntfPtr<IdxRichEditTableBorder> FInsideVerticalBorder;
  IntfPtr<IdxRichEditTableBorder> FLeft;
  IntfPtr<IdxRichEditTableBorder> FRight;
  IntfPtr<IdxRichEditTableBorder> FTop;
};

class TdxNativeStyleTableCellBorders : public InterfacedObject, public IdxRichEditTableCellBorders {
public:
  TdxNativeStyleTableCellBorders(TdxNativeSubDocument* ADocument, TdxTableCellBorders* ABorders)
      : FDocument(ADocument), FBorders(ABorders) {}

  IntfPtr<IdxRichEditTableCellBorder> Bottom() override;
  IntfPtr<IdxRichEditTableCellBorder> Left() override;
  IntfPtr<IdxRichEditTableCellBorder> Right() override;
  IntfPtr<IdxRichEditTableCellBorder> Top() override;

private:
  IntfPtr<IdxRichEditTableCellBorder> Border(IntfPtr<IdxRichEditTableCellBorder>& ABorder,
                                             TdxBorderBase* AModelBorder);

  TdxNativeSubDocument* FDocument;
  TdxTableCellBorders* FBorders;
  IntfPtr<IdxRichEditTableCellBorder> FBottom;
  IntfPtr<IdxRichEditTableCellBorder> FLeft;
  IntfPtr<IdxRichEditTableCellBorder> FRight;
  IntfPtr<IdxRichEditTableCellBorder> FTop;
};

// The table properties of a table style (or conditional style), bound.
class TdxNativeStyleTableProperties : public InterfacedObject,
                                      public IdxRichEditTablePropertiesBase {
public:
  TdxNativeStyleTableProperties(TdxNativeSubDocument* ADocument, TdxTableProperties* AProperties);

  std::optional<float> BottomPadding() override;
  std::optional<float> LeftPadding() override;
  std::optional<float> RightPadding() override;
  std::optional<TdxRichEditTableRowAlignment> TableAlignment() override;
  std::optional<TdxAlphaColor> TableBackgroundColor() override;
  IntfPtr<IdxRichEditTableBorders> TableBorders() override;
  std::optional<float> TableCellSpacing() override;
  std::optional<TdxRichEditTableLayoutType> TableLayout() override;
  std::optional<float> TopPadding() override;
  void SetBottomPadding(std::optional<float> AValue) override;
  void SetLeftPadding(std::optional<float> AValue) override;
  void SetRightPadding(std::optional<float> AValue) override;
  void SetTableAlignment(std::optional<TdxRichEditTableRowAlignment> AValue) override;
  void SetTableBackgroundColor(std::optional<TdxAlphaColor> AValue) override;
  void SetTableCellSpacing(std::optional<float> AValue) override;
  void SetTableLayout(std::optional<TdxRichEditTableLayoutType> AValue) override;
  void SetTopPadding(std::optional<float> AValue) override;
  void Reset() override;
  void Reset(TdxRichEditTablePropertiesMask AMask) override;

private:
  std::optional<float> Margin(TdxMarginUnitBase* AMargin, bool AUsed) const;
  void SetMargin(TdxMarginUnitBase* AMargin, std::optional<float> AValue,
                 TdxRichEditUsedTableFormattingOption AOption, StringView AName);
  void ResetOption(TdxRichEditUsedTableFormattingOption AOption);

  TdxNativeSubDocument* FDocument;
  TdxTableProperties* FProperties;
  IntfPtr<IdxRichEditTableBorders> FTableBorders;
};

// The document's default table properties: they cannot be reset.
class TdxNativeDefaultTableProperties : public TdxNativeStyleTableProperties {
public:
  using TdxNativeStyleTableProperties::TdxNativeStyleTableProperties;
  void Reset() override;
  void Reset(TdxRichEditTablePropertiesMask AMask) override;
};

// The cell properties of a table style (or conditional style), bound.
class TdxNativeStyleTableCellProperties : public InterfacedObject,
                                          public IdxRichEditTableCellPropertiesBase {
public:
  TdxNativeStyleTableCellProperties(TdxNativeSubDocument* ADocument,
                                    TdxTableCellProperties* AProperties);

  std::optional<TdxAlphaColor> CellBackgroundColor() override;
  std::optional<float> CellBottomPadding() override;
  std::optional<float> CellLeftPadding() override;
  std::optional<float> CellRightPadding() override;
  std::optional<float> CellTopPadding() override;
  std::optional<bool> NoWrap() override;
  IntfPtr<IdxRichEditTableCellBorders> TableCellBorders() override;
  std::optional<TdxRichEditTableCellVerticalAlignment> VerticalAlignment() override;
  void SetCellBackgroundColor(std::optional<TdxAlphaColor> AValue) override;
  void SetCellBottomPadding(std::optional<float> AValue) override;
  void SetCellLeftPadding(std::optional<float> AValue) override;
  void SetCellRightPadding(std::optional<float> AValue) override;
  void SetCellTopPadding(std::optional<float> AValue) override;
  void SetNoWrap(std::optional<bool> AValue) override;
  void SetVerticalAlignment(std::optional<TdxRichEditTableCellVerticalAlignment> AValue) override;
  void Reset() override;
  void Reset(TdxRichEditTableCellPropertiesMask AMask) override;

private:
  std::optional<float> Margin(TdxMarginUnitBase* AMargin, bool AUsed) const;
  void SetMargin(TdxMarginUnitBase* AMargin, std::optional<float> AValue,
                 TdxRichEditUsedTableCellFormattingOption AOption, StringView AName);
  void ResetOption(TdxRichEditUsedTableCellFormattingOption AOption);

  TdxNativeSubDocument* FDocument;
  TdxTableCellProperties* FProperties;
  IntfPtr<IdxRichEditTableCellBorders> FTableCellBorders;
};

} // namespace zendrel
