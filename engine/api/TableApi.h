// Table formatting in the document API: table and cell properties bound to
// the model properties of a table style or of the document's defaults,
// and their borders. Every set goes straight to the model with history.
// Lengths are in the sub-document's unit; border thickness in points.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/api/ApiObject.h"
#include "engine/api/ApiTypes.h"
#include "engine/tables/TableProperties.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBorderBase;
class TdxMarginUnitBase;
class TdxNativeSubDocument;
class TdxTableBorders;
class TdxTableCellBorders;
class TdxTableCellProperties;
class TdxTableProperties;
// The fixed underlying type makes this a complete type, so the two converters can take and return
// it by value here. It has to match the type given in the enum's definition, or the compiler
// rejects the pair.
enum class TdxVerticalAlignment : uint8_t;

// Cell alignments: the model's Both reads as Top.
TdxRichEditTableCellVerticalAlignment ApiVerticalAlignment(TdxVerticalAlignment AValue);
// The way back cannot restore Both: a cell whose model value is Both reads as Top, and that Top
// looks the same here as one that was Top from the start. Reading an alignment and writing it back
// is therefore not always neutral for the model.
TdxVerticalAlignment ModelVerticalAlignment(TdxRichEditTableCellVerticalAlignment AValue);

// One border: not nullable.
class IdxRichEditTableBorder : public virtual IInterface {
public:
  // Plain values, unlike the optional ones of the property interfaces: a border always answers
  // with a colour, a style and a thickness, so callers have no empty state to test for.
  virtual TdxAlphaColor LineColor() = 0;
  virtual TdxRichEditTableBorderLineStyle LineStyle() = 0;
  virtual float LineThickness() = 0;
  virtual void SetLineColor(TdxAlphaColor AValue) = 0;
  virtual void SetLineStyle(TdxRichEditTableBorderLineStyle AValue) = 0;
  virtual void SetLineThickness(float AValue) = 0;
};
// Adds no methods. It gives cell borders a type of their own, and since it derives from the table
// border, one implementation such as TdxNativeBorderBase can serve both kinds. Virtual inheritance
// leaves a single IInterface base in the object.
class IdxRichEditTableCellBorder : public virtual IdxRichEditTableBorder {};

// Beside the four outer sides a table has two inside lines, the borders between its rows and those
// between its columns; a cell's collection has no such pair.
class IdxRichEditTableBorders : public virtual IInterface {
public:
  virtual IntfPtr<IdxRichEditTableBorder> Bottom() = 0;
  virtual IntfPtr<IdxRichEditTableBorder> InsideHorizontalBorder() = 0;
  virtual IntfPtr<IdxRichEditTableBorder> InsideVerticalBorder() = 0;
  virtual IntfPtr<IdxRichEditTableBorder> Left() = 0;
  virtual IntfPtr<IdxRichEditTableBorder> Right() = 0;
  virtual IntfPtr<IdxRichEditTableBorder> Top() = 0;
};

// The sides are returned as cell borders, so this cannot share an interface with the table's
// borders although four of the names agree.
class IdxRichEditTableCellBorders : public virtual IInterface {
public:
  virtual IntfPtr<IdxRichEditTableCellBorder> Bottom() = 0;
  virtual IntfPtr<IdxRichEditTableCellBorder> Left() = 0;
  virtual IntfPtr<IdxRichEditTableCellBorder> Right() = 0;
  virtual IntfPtr<IdxRichEditTableCellBorder> Top() = 0;
};

// The values are optional because a style may leave a property unset, and an empty optional is how
// that state is read and written. The borders are the exception: they come as an object whose own
// values are not optional.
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
  // Clears just the properties named in AMask, while the overload without a mask takes the whole
  // set. A class that overrides one of the two hides the other from calls made through that class,
  // so the implementations declare both.
  virtual void Reset(TdxRichEditTablePropertiesMask AMask) = 0;
};

// Cell counterpart of the table interface, with the same use of empty optionals. NoWrap has three
// states this way, true, false and not set, so has_value must be tested before the flag itself is
// read.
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

// What every border object of the API shares: the thickness in points
// (rounded to whole model units when set), the rest passed on.
class TdxNativeBorderBase : public InterfacedObject, public IdxRichEditTableCellBorder {
public:
  // The public calls are fixed here as a check followed by a Core call, and a derived class fills
  // in the Core part. FDocument is a plain pointer that does not keep the sub-document alive,
  // which is why CheckOwner has to come before any use of it.
  explicit TdxNativeBorderBase(TdxNativeSubDocument* ADocument) : FDocument(ADocument) {}

  // CheckOwner reports by raising, so the Core call behind it is not reached for a border whose
  // owner is gone. The other accessors follow the same order.
  TdxAlphaColor LineColor() override {
    CheckOwner();
    return GetLineColorCore();
  }
  TdxRichEditTableBorderLineStyle LineStyle() override {
    CheckOwner();
    return GetLineStyleCore();
  }
  // The width in points, whatever the document's unit.
  float LineThickness() override;
  void SetLineColor(TdxAlphaColor AValue) override {
    CheckOwner();
    SetLineColorCore(AValue);
  }
  void SetLineStyle(TdxRichEditTableBorderLineStyle AValue) override {
    CheckOwner();
    SetLineStyleCore(AValue);
  }
  // Rounded to whole model units; a negative width raises for "Width".
  void SetLineThickness(float AValue) override;

protected:
  // Raises when what the border belongs to is gone; before the document is
  // touched.
  virtual void CheckOwner() {}
  // The Core methods run after CheckOwner has passed, so an implementation may follow its model
  // pointers at once. A new caller has to make the same check first.
  virtual TdxAlphaColor GetLineColorCore() = 0;
  virtual TdxRichEditTableBorderLineStyle GetLineStyleCore() = 0;
  // In model units.
  virtual int32_t GetLineThicknessCore() = 0;
  virtual void SetLineColorCore(TdxAlphaColor AValue) = 0;
  virtual void SetLineStyleCore(TdxRichEditTableBorderLineStyle AValue) = 0;
  // Takes whole model units: SetLineThickness has turned the points into them and refused a
  // negative width by the time this runs.
  virtual void SetLineThicknessCore(int32_t AValue) = 0;

  TdxNativeSubDocument* FDocument;
};

// A model border, bound; AValidity tells whether its holder is still the
// document's.
class TdxNativeStyleBorder : public TdxNativeBorderBase {
public:
  // ABorder is borrowed from the model and not looked up again later, so it must stay at the same
  // address for as long as AValidity passes its check.
  TdxNativeStyleBorder(TdxNativeSubDocument* ADocument, TdxBorderBase* ABorder,
                       TdxNativeValidity AValidity = {})
      : TdxNativeBorderBase(ADocument), FBorder(ABorder), FValidity(std::move(AValidity)) {}

protected:
  // FBorder may point at freed memory once its holder is gone; Check raises before the pointer is
  // followed.
  void CheckOwner() override { FValidity.Check(); }
  TdxAlphaColor GetLineColorCore() override;
  TdxRichEditTableBorderLineStyle GetLineStyleCore() override;
  int32_t GetLineThicknessCore() override;
  void SetLineColorCore(TdxAlphaColor AValue) override;
  void SetLineStyleCore(TdxRichEditTableBorderLineStyle AValue) override;
  void SetLineThicknessCore(int32_t AValue) override;

private:
  TdxBorderBase* FBorder;
  TdxNativeValidity FValidity;
};

// The six sides of a table, each made on its first read and kept.
class TdxNativeTableBordersBase : public InterfacedObject, public IdxRichEditTableBorders {
public:
  IntfPtr<IdxRichEditTableBorder> Bottom() override;
  IntfPtr<IdxRichEditTableBorder> InsideHorizontalBorder() override;
  IntfPtr<IdxRichEditTableBorder> InsideVerticalBorder() override;
  IntfPtr<IdxRichEditTableBorder> Left() override;
  IntfPtr<IdxRichEditTableBorder> Right() override;
  IntfPtr<IdxRichEditTableBorder> Top() override;

protected:
  // The derived class supplies the object for one side. The result is cached in the fields below,
  // so it must not freeze anything that can change between two reads; a border has to look such
  // things up itself at each call.
  virtual IntfPtr<IdxRichEditTableBorder> CreateBottom() = 0;
  virtual IntfPtr<IdxRichEditTableBorder> CreateInsideHorizontalBorder() = 0;
  virtual IntfPtr<IdxRichEditTableBorder> CreateInsideVerticalBorder() = 0;
  virtual IntfPtr<IdxRichEditTableBorder> CreateLeft() = 0;
  virtual IntfPtr<IdxRichEditTableBorder> CreateRight() = 0;
  virtual IntfPtr<IdxRichEditTableBorder> CreateTop() = 0;

private:
  // Empty until the first read of that side, then a counted reference held as long as this
  // collection lives. A border handed out may outlive the collection, since the caller holds a
  // reference too.
  IntfPtr<IdxRichEditTableBorder> FBottom;
  IntfPtr<IdxRichEditTableBorder> FInsideHorizontalBorder;
  IntfPtr<IdxRichEditTableBorder> FInsideVerticalBorder;
  IntfPtr<IdxRichEditTableBorder> FLeft;
  IntfPtr<IdxRichEditTableBorder> FRight;
  IntfPtr<IdxRichEditTableBorder> FTop;
};

// The four sides of a cell, each made on its first read and kept.
class TdxNativeTableCellBordersBase : public InterfacedObject, public IdxRichEditTableCellBorders {
public:
  IntfPtr<IdxRichEditTableCellBorder> Bottom() override;
  IntfPtr<IdxRichEditTableCellBorder> Left() override;
  IntfPtr<IdxRichEditTableCellBorder> Right() override;
  IntfPtr<IdxRichEditTableCellBorder> Top() override;

protected:
  virtual IntfPtr<IdxRichEditTableCellBorder> CreateBottom() = 0;
  virtual IntfPtr<IdxRichEditTableCellBorder> CreateLeft() = 0;
  virtual IntfPtr<IdxRichEditTableCellBorder> CreateRight() = 0;
  virtual IntfPtr<IdxRichEditTableCellBorder> CreateTop() = 0;

private:
  IntfPtr<IdxRichEditTableCellBorder> FBottom;
  IntfPtr<IdxRichEditTableCellBorder> FLeft;
  IntfPtr<IdxRichEditTableCellBorder> FRight;
  IntfPtr<IdxRichEditTableCellBorder> FTop;
};

// Borders of a table style or of the document's defaults. Each side is bound to one model border,
// with no separate side in effect to consult as there is for a real table.
class TdxNativeStyleTableBorders : public TdxNativeTableBordersBase {
public:
  // ABorders is borrowed, not owned. The collection needs a validity of its own, because it can be
  // asked for a side it has not made yet long after the style went away.
  TdxNativeStyleTableBorders(TdxNativeSubDocument* ADocument, TdxTableBorders* ABorders,
                             TdxNativeValidity AValidity = {})
      : FDocument(ADocument), FBorders(ABorders), FValidity(std::move(AValidity)) {}

protected:
  IntfPtr<IdxRichEditTableBorder> CreateBottom() override;
  IntfPtr<IdxRichEditTableBorder> CreateInsideHorizontalBorder() override;
  IntfPtr<IdxRichEditTableBorder> CreateInsideVerticalBorder() override;
  IntfPtr<IdxRichEditTableBorder> CreateLeft() override;
  IntfPtr<IdxRichEditTableBorder> CreateRight() override;
  IntfPtr<IdxRichEditTableBorder> CreateTop() override;

private:
  IntfPtr<IdxRichEditTableBorder> Create(TdxBorderBase* AModelBorder);

  // The check comes before the pointer is given out, so a side asked for after the style is freed
  // raises instead of reading through a stale FBorders.
  TdxTableBorders* Borders() const {
    FValidity.Check();
    return FBorders;
  }

  TdxNativeSubDocument* FDocument;
  TdxTableBorders* FBorders;
  TdxNativeValidity FValidity;
};

// Cell version of the class above. It stands apart because both the model type and the border
// interface differ, while the lifetime rules are the same.
class TdxNativeStyleTableCellBorders : public TdxNativeTableCellBordersBase {
public:
  TdxNativeStyleTableCellBorders(TdxNativeSubDocument* ADocument, TdxTableCellBorders* ABorders,
                                 TdxNativeValidity AValidity = {})
      : FDocument(ADocument), FBorders(ABorders), FValidity(std::move(AValidity)) {}

protected:
  IntfPtr<IdxRichEditTableCellBorder> CreateBottom() override;
  IntfPtr<IdxRichEditTableCellBorder> CreateLeft() override;
  IntfPtr<IdxRichEditTableCellBorder> CreateRight() override;
  IntfPtr<IdxRichEditTableCellBorder> CreateTop() override;

private:
  IntfPtr<IdxRichEditTableCellBorder> Create(TdxBorderBase* AModelBorder);

  TdxTableCellBorders* Borders() const {
    FValidity.Check();
    return FBorders;
  }

  TdxNativeSubDocument* FDocument;
  TdxTableCellBorders* FBorders;
  TdxNativeValidity FValidity;
};

// The table properties of a table style (or conditional style), bound;
// every use checks AValidity first (a load frees the style).
class TdxNativeStyleTableProperties : public InterfacedObject,
                                      public IdxRichEditTablePropertiesBase {
public:
  // Both pointers are borrowed. AProperties may belong to a style, a conditional style or the
  // document's defaults; the class for the defaults inherits this constructor unchanged.
  TdxNativeStyleTableProperties(TdxNativeSubDocument* ADocument, TdxTableProperties* AProperties,
                                TdxNativeValidity AValidity = {});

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
  // AUsed says whether the style sets this margin itself. The margin unit exists in either case,
  // so the flag, not the unit's number, has to decide between a value and an empty optional.
  std::optional<float> Margin(TdxMarginUnitBase* AMargin, bool AUsed) const;
  // AValue may be empty. AOption names the use flag that goes with the margin, so the caller must
  // pass a margin and an option of the same side, or one side's flag would be changed for
  // another's value.
  void SetMargin(TdxMarginUnitBase* AMargin, std::optional<float> AValue,
                 TdxRichEditUsedTableFormattingOption AOption, StringView AName);
  void ResetOption(TdxRichEditUsedTableFormattingOption AOption);
  // Checked at each call and not once in the constructor, because the style can be freed between
  // two calls on the same object.
  TdxTableProperties* Properties() const {
    FValidity.Check();
    return FProperties;
  }

  TdxNativeSubDocument* FDocument;
  TdxTableProperties* FProperties;
  TdxNativeValidity FValidity;
  // Holds the border collection together with the sides it has made, so they stay alive at least
  // as long as this object does.
  IntfPtr<IdxRichEditTableBorders> FTableBorders;
};

// The document's default table properties: they cannot be reset.
class TdxNativeDefaultTableProperties : public TdxNativeStyleTableProperties {
public:
  using TdxNativeStyleTableProperties::TdxNativeStyleTableProperties;
  // Both overloads are overridden on purpose of the same rule. Overriding one alone would leave
  // the inherited version of the other reachable through the interface, and a call there would
  // reset the defaults after all.
  void Reset() override;
  void Reset(TdxRichEditTablePropertiesMask AMask) override;
};

// The cell properties of a table style (or conditional style), bound and
// checked as the table properties are.
class TdxNativeStyleTableCellProperties : public InterfacedObject,
                                          public IdxRichEditTableCellPropertiesBase {
public:
  TdxNativeStyleTableCellProperties(TdxNativeSubDocument* ADocument,
                                    TdxTableCellProperties* AProperties,
                                    TdxNativeValidity AValidity = {});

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
  // Twin of the table version. The two cannot share one signature, because the option enums of
  // tables and cells are different types.
  void SetMargin(TdxMarginUnitBase* AMargin, std::optional<float> AValue,
                 TdxRichEditUsedTableCellFormattingOption AOption, StringView AName);
  void ResetOption(TdxRichEditUsedTableCellFormattingOption AOption);
  TdxTableCellProperties* Properties() const {
    FValidity.Check();
    return FProperties;
  }

  TdxNativeSubDocument* FDocument;
  TdxTableCellProperties* FProperties;
  TdxNativeValidity FValidity;
  // Kept like the table's border collection: one counted object, empty until it is made.
  IntfPtr<IdxRichEditTableCellBorders> FTableCellBorders;
};

} // namespace zendrel
