/*
 * Builds self-contained values of table, row and cell formatting and merges them group by group, a
 * group being one option mask with the values it covers. The combined classes copy the model's
 * formatting objects into value objects of their own; the merged classes keep such a value beside
 * its options. Both Merge overloads end in MergeCore: model properties are first turned into a
 * temporary combined value, while another merged holder passes its value and options directly.
 * MergeCore hands MergeGroup the mask, the source options and a lambda that copies the group, so a
 * group's values change only when MergeGroup runs that lambda.
 */
#include "engine/tables/MergedTableProperties.h"

namespace zendrel {

namespace {

// A fresh owned value, or a copy of ASource's.
template <class T>
std::unique_ptr<T> MakeValue(const T* ASource = nullptr) {
  auto result = std::make_unique<T>();
  // A null source is allowed and leaves the default-constructed value, so the constructors can use
  // this helper with or without something to copy.
  if (ASource)
    result->CopyFrom(ASource);
  return result;
}

// Copies into the existing target object instead of replacing it, so references and pointers to
// the target stay valid. Both sides must have the same static type, because T is deduced from
// both.
template <class T>
void CopyValue(T& ATarget, const T& ASource) {
  ATarget.CopyFrom(&ASource);
}

// The six sides tables and cells share, each a group of its own; AMerge is
// the merged holder's MergeGroup bound to the source options.
template <class O, class B, class M>
void MergeCommonBorders(M&& AMerge, B& ABorders, const B& AOther) {
  // O can't be deduced from the arguments, so callers name it explicitly; it selects the table's
  // or the cell's mask constants. In each call the mask and the copied side must match, or the
  // options would describe a different border from the one that was copied.
  AMerge(O::MaskUseBottomBorder,
         [&] { CopyValue(ABorders.BottomBorder(), AOther.BottomBorder()); });
  AMerge(O::MaskUseTopBorder, [&] { CopyValue(ABorders.TopBorder(), AOther.TopBorder()); });
  AMerge(O::MaskUseLeftBorder, [&] { CopyValue(ABorders.LeftBorder(), AOther.LeftBorder()); });
  AMerge(O::MaskUseRightBorder, [&] { CopyValue(ABorders.RightBorder(), AOther.RightBorder()); });
  AMerge(O::MaskUseInsideHorizontalBorder,
         [&] { CopyValue(ABorders.InsideHorizontalBorder(), AOther.InsideHorizontalBorder()); });
  AMerge(O::MaskUseInsideVerticalBorder,
         [&] { CopyValue(ABorders.InsideVerticalBorder(), AOther.InsideVerticalBorder()); });
}

// Serves tables and cells alike, since both option classes name their four margin masks the same
// way. Each margin is a group of its own, so a source can supply, say, only the left one.
template <class O, class M>
void MergeCellMargins(M&& AMerge, TdxCombinedCellMarginsInfo& AMargins,
                      const TdxCombinedCellMarginsInfo& AOther) {
  AMerge(O::MaskUseLeftMargin, [&] { CopyValue(AMargins.Left(), AOther.Left()); });
  AMerge(O::MaskUseRightMargin, [&] { CopyValue(AMargins.Right(), AOther.Right()); });
  AMerge(O::MaskUseTopMargin, [&] { CopyValue(AMargins.Top(), AOther.Top()); });
  AMerge(O::MaskUseBottomMargin, [&] { CopyValue(AMargins.Bottom(), AOther.Bottom()); });
}

} // namespace

// ---- Combined borders ----------------------------------------------------------

TdxCombinedTableBordersInfo::TdxCombinedTableBordersInfo()
    : FBottomBorder(MakeValue<TdxBorderInfo>()), FInsideVerticalBorder(MakeValue<TdxBorderInfo>()),
      FInsideHorizontalBorder(MakeValue<TdxBorderInfo>()), FTopBorder(MakeValue<TdxBorderInfo>()),
      FLeftBorder(MakeValue<TdxBorderInfo>()), FRightBorder(MakeValue<TdxBorderInfo>()) {}

// Each side gets a new object filled from the model border's Info(), so the combined value can be
// merged into without touching the model. The border accessors are dereferenced unchecked and must
// not return null, whereas a null Info() would give a default border.
TdxCombinedTableBordersInfo::TdxCombinedTableBordersInfo(const TdxBordersBase& ABorders)
    : FBottomBorder(MakeValue(ABorders.BottomBorder()->Info())),
      FInsideVerticalBorder(MakeValue(ABorders.InsideVerticalBorder()->Info())),
      FInsideHorizontalBorder(MakeValue(ABorders.InsideHorizontalBorder()->Info())),
      FTopBorder(MakeValue(ABorders.TopBorder()->Info())),
      FLeftBorder(MakeValue(ABorders.LeftBorder()->Info())),
      FRightBorder(MakeValue(ABorders.RightBorder()->Info())) {}

TdxCombinedTableBordersInfo::~TdxCombinedTableBordersInfo() = default;

// Returns an instance with default borders, not a copy; the contents have to come from a CopyFrom
// call afterwards.
std::unique_ptr<TdxCloneable> TdxCombinedTableBordersInfo::CreateInstance() const {
  return std::make_unique<TdxCombinedTableBordersInfo>();
}

void TdxCombinedTableBordersInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxCombinedTableBordersInfo*>(ASource);
  // The cast gives null both for a null source and for one of an unrelated type; in either case
  // this object stays as it was. A cell borders source passes, because it derives from this class,
  // and then supplies its six common sides.
  if (!source)
    return;
  CopyValue(*FBottomBorder, *source->FBottomBorder);
  CopyValue(*FInsideVerticalBorder, *source->FInsideVerticalBorder);
  CopyValue(*FInsideHorizontalBorder, *source->FInsideHorizontalBorder);
  CopyValue(*FTopBorder, *source->FTopBorder);
  CopyValue(*FLeftBorder, *source->FLeftBorder);
  CopyValue(*FRightBorder, *source->FRightBorder);
}

// The base class's default constructor runs first and creates the six common sides; only the two
// diagonals are added here.
TdxCombinedCellBordersInfo::TdxCombinedCellBordersInfo()
    : FTopLeftDiagonalBorder(MakeValue<TdxBorderInfo>()),
      FTopRightDiagonalBorder(MakeValue<TdxBorderInfo>()) {}

TdxCombinedCellBordersInfo::TdxCombinedCellBordersInfo(const TdxTableCellBorders& ABorders)
    : TdxCombinedTableBordersInfo(ABorders),
      FTopLeftDiagonalBorder(MakeValue(ABorders.TopLeftDiagonalBorder()->Info())),
      FTopRightDiagonalBorder(MakeValue(ABorders.TopRightDiagonalBorder()->Info())) {}

TdxCombinedCellBordersInfo::~TdxCombinedCellBordersInfo() = default;

// Has to be overridden: the inherited version would create an object with no diagonals, and
// copying a cell's borders into that would lose them.
std::unique_ptr<TdxCloneable> TdxCombinedCellBordersInfo::CreateInstance() const {
  return std::make_unique<TdxCombinedCellBordersInfo>();
}

// The base call copies the six common sides and does its own type check. This makes a partial copy
// possible: from a plain table borders source the six sides are taken, then the second cast fails
// and both diagonals keep their old values.
void TdxCombinedCellBordersInfo::CopyFrom(const TdxCloneable* ASource) {
  TdxCombinedTableBordersInfo::CopyFrom(ASource);
  auto source = dynamic_cast<const TdxCombinedCellBordersInfo*>(ASource);
  if (!source)
    return;
  CopyValue(*FTopLeftDiagonalBorder, *source->FTopLeftDiagonalBorder);
  CopyValue(*FTopRightDiagonalBorder, *source->FTopRightDiagonalBorder);
}

// ---- Combined table, row and cell values ---------------------------------------

TdxCombinedTablePropertiesInfo::TdxCombinedTablePropertiesInfo()
    : FIndent(MakeValue<TdxWidthUnitInfo>()),
      FFloatingPosition(MakeValue<TdxTableFloatingPositionInfo>()),
      FPreferredWidth(MakeValue<TdxWidthUnitInfo>()),
      FBorders(MakeValue<TdxCombinedTableBordersInfo>()),
      FCellMargins(MakeValue<TdxCombinedCellMarginsInfo>()),
      FCellSpacing(MakeValue<TdxWidthUnitInfo>()),
      FGeneralSettings(MakeValue<TdxTableGeneralSettingsInfo>()) {}

// Takes a snapshot of every value, whether or not the properties' options mark it as used. The
// options are not stored here; the merged holder receives them separately and needs them to tell
// the groups apart.
TdxCombinedTablePropertiesInfo::TdxCombinedTablePropertiesInfo(
    const TdxTableProperties& ATableProperties)
    : FIndent(MakeValue(ATableProperties.TableIndent()->Info())),
      FFloatingPosition(MakeValue(ATableProperties.FloatingPosition()->Info())),
      FPreferredWidth(MakeValue(ATableProperties.PreferredWidth()->Info())),
      FBorders(std::make_unique<TdxCombinedTableBordersInfo>(*ATableProperties.Borders())),
      FCellMargins(std::make_unique<TdxCombinedCellMarginsInfo>(ATableProperties.CellMargins())),
      FCellSpacing(MakeValue(ATableProperties.CellSpacing()->Info())),
      FGeneralSettings(MakeValue(ATableProperties.GeneralSettings()->Info())) {}

TdxCombinedTablePropertiesInfo::~TdxCombinedTablePropertiesInfo() = default;

std::unique_ptr<TdxCloneable> TdxCombinedTablePropertiesInfo::CreateInstance() const {
  return std::make_unique<TdxCombinedTablePropertiesInfo>();
}

// Copies all groups regardless of options, unlike MergeCore, which goes through the masks. A null
// source or one of another type changes nothing.
void TdxCombinedTablePropertiesInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxCombinedTablePropertiesInfo*>(ASource);
  if (!source)
    return;
  CopyValue(*FIndent, *source->FIndent);
  CopyValue(*FFloatingPosition, *source->FFloatingPosition);
  CopyValue(*FPreferredWidth, *source->FPreferredWidth);
  // Borders and margins are combined values themselves, so this runs their own CopyFrom and fills
  // the nested objects in place.
  CopyValue(*FBorders, *source->FBorders);
  CopyValue(*FCellMargins, *source->FCellMargins);
  CopyValue(*FCellSpacing, *source->FCellSpacing);
  CopyValue(*FGeneralSettings, *source->FGeneralSettings);
}

TdxCombinedTableRowPropertiesInfo::TdxCombinedTableRowPropertiesInfo()
    : FWidthAfter(MakeValue<TdxWidthUnitInfo>()), FWidthBefore(MakeValue<TdxWidthUnitInfo>()),
      FCellSpacing(MakeValue<TdxWidthUnitInfo>()),
      FGeneralSettings(MakeValue<TdxTableRowGeneralSettingsInfo>()),
      FHeight(MakeValue<TdxHeightUnitInfo>()) {}

// Like the table's snapshot, but a row has no borders or margins, so every part is a single value
// taken from Info().
TdxCombinedTableRowPropertiesInfo::TdxCombinedTableRowPropertiesInfo(
    const TdxTableRowProperties& ARowProperties)
    : FWidthAfter(MakeValue(ARowProperties.WidthAfter()->Info())),
      FWidthBefore(MakeValue(ARowProperties.WidthBefore()->Info())),
      FCellSpacing(MakeValue(ARowProperties.CellSpacing()->Info())),
      FGeneralSettings(MakeValue(ARowProperties.GeneralSettings()->Info())),
      FHeight(MakeValue(ARowProperties.Height()->Info())) {}

TdxCombinedTableRowPropertiesInfo::~TdxCombinedTableRowPropertiesInfo() = default;

std::unique_ptr<TdxCloneable> TdxCombinedTableRowPropertiesInfo::CreateInstance() const {
  return std::make_unique<TdxCombinedTableRowPropertiesInfo>();
}

// Replaces all five parts in place, or none of them when the source is null or not a row value.
void TdxCombinedTableRowPropertiesInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxCombinedTableRowPropertiesInfo*>(ASource);
  if (!source)
    return;
  CopyValue(*FWidthAfter, *source->FWidthAfter);
  CopyValue(*FWidthBefore, *source->FWidthBefore);
  CopyValue(*FCellSpacing, *source->FCellSpacing);
  CopyValue(*FGeneralSettings, *source->FGeneralSettings);
  CopyValue(*FHeight, *source->FHeight);
}

TdxCombinedCellPropertiesInfo::TdxCombinedCellPropertiesInfo()
    : FPreferredWidth(MakeValue<TdxWidthUnitInfo>()),
      FCellMargins(MakeValue<TdxCombinedCellMarginsInfo>()),
      FBorders(MakeValue<TdxCombinedCellBordersInfo>()),
      FGeneralSettings(MakeValue<TdxTableCellGeneralSettingsInfo>()) {}

// The borders are built as the cell kind, so the two diagonals are captured along with the six
// common sides.
TdxCombinedCellPropertiesInfo::TdxCombinedCellPropertiesInfo(
    const TdxTableCellProperties& ACellProperties)
    : FPreferredWidth(MakeValue(ACellProperties.PreferredWidth()->Info())),
      FCellMargins(std::make_unique<TdxCombinedCellMarginsInfo>(ACellProperties.CellMargins())),
      FBorders(std::make_unique<TdxCombinedCellBordersInfo>(*ACellProperties.Borders())),
      FGeneralSettings(MakeValue(ACellProperties.GeneralSettings()->Info())) {}

TdxCombinedCellPropertiesInfo::~TdxCombinedCellPropertiesInfo() = default;

std::unique_ptr<TdxCloneable> TdxCombinedCellPropertiesInfo::CreateInstance() const {
  return std::make_unique<TdxCombinedCellPropertiesInfo>();
}

void TdxCombinedCellPropertiesInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxCombinedCellPropertiesInfo*>(ASource);
  if (!source)
    return;
  CopyValue(*FPreferredWidth, *source->FPreferredWidth);
  CopyValue(*FCellMargins, *source->FCellMargins);
  // Both sides are cell borders here, so the diagonals are copied too and the partial copy from
  // plain table borders can't occur.
  CopyValue(*FBorders, *source->FBorders);
  CopyValue(*FGeneralSettings, *source->FGeneralSettings);
}

// ---- TdxMergedTableProperties --------------------------------------------------

TdxMergedTableProperties::TdxMergedTableProperties(const TdxTableProperties& AInitialProperties)
    : TdxMergedCloneableOptionsProperties(TdxCombinedTablePropertiesInfo(AInitialProperties),
                                          *AInitialProperties.Info()) {}

// On a merged holder Info() is the combined value and Options() the flags, whereas on the model's
// properties Info() is the flags. Keep this in mind when changing either constructor or the Merge
// overloads.
TdxMergedTableProperties::TdxMergedTableProperties(
    const TdxMergedTableProperties& AInitialProperties)
    : TdxMergedCloneableOptionsProperties(*AInitialProperties.Info(),
                                          *AInitialProperties.Options()) {}

// The combined value is a temporary that lives only until MergeCore returns, so nothing in the
// merge may keep a reference to it.
void TdxMergedTableProperties::Merge(const TdxTableProperties& AProperties) {
  MergeCore(TdxCombinedTablePropertiesInfo(AProperties), *AProperties.Info());
}

// The other holder already has a combined value, so no snapshot is built; its own value and
// options are read directly.
void TdxMergedTableProperties::Merge(const TdxMergedTableProperties& AProperties) {
  MergeCore(*AProperties.Info(), *AProperties.Options());
}

void TdxMergedTableProperties::MergeCore(const TdxCombinedTablePropertiesInfo& AInfo,
                                         const TdxTablePropertiesOptions& AOptions) {
  using O = TdxTablePropertiesOptions;
  // A reference to the holder's own value: the copies below change it in place.
  TdxCombinedTablePropertiesInfo& info = *Info();
  // Binds the source options, so the shared border and margin helpers need to pass only a mask and
  // a copy. The parameter is generic because every lambda handed to it has a type of its own.
  auto merge = [&](int32_t AMask, auto&& ACopy) { MergeGroup(AMask, AOptions, ACopy); };
  MergeCommonBorders<O>(merge, info.Borders(), AInfo.Borders());
  MergeCellMargins<O>(merge, info.CellMargins(), AInfo.CellMargins());
  MergeGroup(O::MaskUseCellSpacing, AOptions,
             [&] { CopyValue(info.CellSpacing(), AInfo.CellSpacing()); });
  MergeGroup(O::MaskUseFloatingPosition, AOptions,
             [&] { CopyValue(info.FloatingPosition(), AInfo.FloatingPosition()); });
  TdxTableGeneralSettingsInfo& settings = info.GeneralSettings();
// Expands once per field in the list. An entry with NAME X and FLAG UseX becomes a MergeGroup call
// with O::MaskUseX whose lambda runs settings.SetX(AInfo.GeneralSettings().X()). Entries whose
// RESOLVE is false are skipped, so the holder keeps the value it was constructed with. The
// parameters are positional and must follow the order used in the list.
#define ZENDREL_TABLE_SETTING(TYPE, NAME, PROPERTY, FLAG, CHECK, MERGE, RESOLVE)                   \
  if (RESOLVE)                                                                                     \
    MergeGroup(O::Mask##FLAG, AOptions,                                                            \
               [&] { settings.Set##NAME(AInfo.GeneralSettings().NAME()); });
#include "engine/tables/TableFormattingFields.def"
  MergeGroup(O::MaskUseTableIndent, AOptions, [&] { CopyValue(info.Indent(), AInfo.Indent()); });
  MergeGroup(O::MaskUsePreferredWidth, AOptions,
             [&] { CopyValue(info.PreferredWidth(), AInfo.PreferredWidth()); });
}

// ---- TdxMergedTableRowProperties -----------------------------------------------

TdxMergedTableRowProperties::TdxMergedTableRowProperties(
    const TdxTableRowProperties& AInitialProperties)
    : TdxMergedCloneableOptionsProperties(TdxCombinedTableRowPropertiesInfo(AInitialProperties),
                                          *AInitialProperties.Info()) {}

TdxMergedTableRowProperties::TdxMergedTableRowProperties(
    const TdxMergedTableRowProperties& AInitialProperties)
    : TdxMergedCloneableOptionsProperties(*AInitialProperties.Info(),
                                          *AInitialProperties.Options()) {}

void TdxMergedTableRowProperties::Merge(const TdxTableRowProperties& AProperties) {
  MergeCore(TdxCombinedTableRowPropertiesInfo(AProperties), *AProperties.Info());
}

void TdxMergedTableRowProperties::Merge(const TdxMergedTableRowProperties& AProperties) {
  MergeCore(*AProperties.Info(), *AProperties.Options());
}

// Each width, the height and the cell spacing is one group, copied whole, so a value never gets
// separated from its unit.
void TdxMergedTableRowProperties::MergeCore(const TdxCombinedTableRowPropertiesInfo& AInfo,
                                            const TdxTableRowPropertiesOptions& AOptions) {
  using O = TdxTableRowPropertiesOptions;
  TdxCombinedTableRowPropertiesInfo& info = *Info();
  MergeGroup(O::MaskUseCellSpacing, AOptions,
             [&] { CopyValue(info.CellSpacing(), AInfo.CellSpacing()); });
  MergeGroup(O::MaskUseHeight, AOptions, [&] { CopyValue(info.Height(), AInfo.Height()); });
  MergeGroup(O::MaskUseWidthBefore, AOptions,
             [&] { CopyValue(info.WidthBefore(), AInfo.WidthBefore()); });
  MergeGroup(O::MaskUseWidthAfter, AOptions,
             [&] { CopyValue(info.WidthAfter(), AInfo.WidthAfter()); });
  TdxTableRowGeneralSettingsInfo& settings = info.GeneralSettings();
// The row list has no RESOLVE column, so every row setting takes part in the merge. TYPE and CHECK
// are accepted only to match the list's entries and are not used here.
#define ZENDREL_ROW_SETTING(TYPE, NAME, FLAG, CHECK)                                               \
  MergeGroup(O::Mask##FLAG, AOptions, [&] { settings.Set##NAME(AInfo.GeneralSettings().NAME()); });
#include "engine/tables/TableRowFormattingFields.def"
}

// ---- TdxMergedTableCellProperties ----------------------------------------------

TdxMergedTableCellProperties::TdxMergedTableCellProperties(
    const TdxTableCellProperties& AInitialProperties)
    : TdxMergedCloneableOptionsProperties(TdxCombinedCellPropertiesInfo(AInitialProperties),
                                          *AInitialProperties.Info()) {}

TdxMergedTableCellProperties::TdxMergedTableCellProperties(
    const TdxMergedTableCellProperties& AInitialProperties)
    : TdxMergedCloneableOptionsProperties(*AInitialProperties.Info(),
                                          *AInitialProperties.Options()) {}

// As with tables and rows, the snapshot is complete and the options passed beside it say which
// groups the cell sets itself.
void TdxMergedTableCellProperties::Merge(const TdxTableCellProperties& AProperties) {
  MergeCore(TdxCombinedCellPropertiesInfo(AProperties), *AProperties.Info());
}

void TdxMergedTableCellProperties::Merge(const TdxMergedTableCellProperties& AProperties) {
  MergeCore(*AProperties.Info(), *AProperties.Options());
}

void TdxMergedTableCellProperties::MergeCore(const TdxCombinedCellPropertiesInfo& AInfo,
                                             const TdxTableCellPropertiesOptions& AOptions) {
  using O = TdxTableCellPropertiesOptions;
  TdxCombinedCellPropertiesInfo& info = *Info();
  auto merge = [&](int32_t AMask, auto&& ACopy) { MergeGroup(AMask, AOptions, ACopy); };
  // Both references have the cell borders type, which lets MergeCommonBorders deduce one type for
  // target and source and still leaves the diagonals reachable below.
  TdxCombinedCellBordersInfo& borders = info.Borders();
  const TdxCombinedCellBordersInfo& other = AInfo.Borders();
  MergeCommonBorders<O>(merge, borders, other);
  // The diagonals exist only on cells, so they are merged here and not in the shared helper, each
  // under its own mask.
  MergeGroup(O::MaskUseTopLeftDiagonalBorder, AOptions,
             [&] { CopyValue(borders.TopLeftDiagonalBorder(), other.TopLeftDiagonalBorder()); });
  MergeGroup(O::MaskUseTopRightDiagonalBorder, AOptions,
             [&] { CopyValue(borders.TopRightDiagonalBorder(), other.TopRightDiagonalBorder()); });
  MergeCellMargins<O>(merge, info.CellMargins(), AInfo.CellMargins());
  TdxTableCellGeneralSettingsInfo& settings = info.GeneralSettings();
// Works like the table's macro, including the RESOLVE test, but this list puts CHECK before FLAG
// and has no PROPERTY column, so the two parameter lists can't be swapped.
#define ZENDREL_CELL_SETTING(TYPE, NAME, CHECK, FLAG, MERGE, RESOLVE)                              \
  if (RESOLVE)                                                                                     \
    MergeGroup(O::Mask##FLAG, AOptions,                                                            \
               [&] { settings.Set##NAME(AInfo.GeneralSettings().NAME()); });
#include "engine/tables/TableCellFormattingFields.def"
  MergeGroup(O::MaskUsePreferredWidth, AOptions,
             [&] { CopyValue(info.PreferredWidth(), AInfo.PreferredWidth()); });
}

} // namespace zendrel
