/*
 * Keeps pattern objects in lists searched by their exact class, and turns underline, strike-out
 * and border style values into those objects. FillRepository stocks each list; a typed lookup
 * first maps the enum value to a class and then searches the list for it, so unregistering a class
 * changes what the lookup finds. One item of a list may be a shared static object, which must be
 * taken out again before the list frees its items. The border info repository is separate: it
 * holds predefined border settings, and its preview patterns come from one static table.
 */
#include "engine/formatting/LineRepositories.h"

#include <array>

#include "engine/units/UnitConverter.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

// --- Pattern objects ---

void TdxUnderline::Draw(IdxPatternLinePainter* APainter, const TdxRectF& ABounds,
                        TdxAlphaColor AColor) {
  // The local painter has the specific interface type, so the call below resolves to the pure
  // virtual overload and not back to this method. A painter without that interface draws nothing,
  // and no error is raised.
  if (auto* painter = Supports<IdxUnderlinePainter>(APainter))
    Draw(painter, ABounds, AColor);
}

void TdxStrikeout::Draw(IdxPatternLinePainter* APainter, const TdxRectF& ABounds,
                        TdxAlphaColor AColor) {
  // Same step as for underlines: the narrower pointer type selects the strike-out overload, and an
  // unsupported painter is passed over silently.
  if (auto* painter = Supports<IdxStrikeoutPainter>(APainter))
    Draw(painter, ABounds, AColor);
}

TRect TdxStrikeoutSingle::CalcLineBounds(const TRect& ABounds, int32_t AThickness) const {
  // The line hangs down from the top of the box, whose bottom is ignored: top 100 and thickness 4
  // give 100 to 104.
  return TRect{ABounds.Left, ABounds.Top, ABounds.Right, WrapAdd(ABounds.Top, AThickness)};
}

void TdxStrikeoutSingle::Draw(IdxStrikeoutPainter* APainter, const TdxRectF& ABounds,
                              TdxAlphaColor AColor) {
  // Here this is a TdxStrikeoutSingle pointer, which picks the painter's overload. Moved up into
  // TdxStrikeout, the same call would not compile.
  APainter->DrawStrikeout(this, ABounds, AColor);
}

TRect TdxStrikeoutDouble::CalcLineBounds(const TRect& ABounds, int32_t AThickness) const {
  // Room for two lines and a gap, centred on the top of the box. With top 100 and thickness 5 the
  // height is 15, half of it rounds down to 7, and the band runs from 93 to 108. The sums are done
  // in 64 bits so that tripling a large thickness does not overflow.
  int64_t height = 3 * static_cast<int64_t>(AThickness);
  int64_t top = ABounds.Top - height / 2;
  return TRect{ABounds.Left, static_cast<int32_t>(top), ABounds.Right,
               static_cast<int32_t>(top + height)};
}

void TdxStrikeoutDouble::Draw(IdxStrikeoutPainter* APainter, const TdxRectF& ABounds,
                              TdxAlphaColor AColor) {
  APainter->DrawStrikeout(this, ABounds, AColor);
}

TRect TdxUnderlineThinSize::CalcLineBounds(const TRect& ABounds, int32_t AThickness) const {
  // Measured up from the bottom: bottom 200 and thickness 6 give 194 to 200. The top of the box is
  // not consulted, so a thickness greater than the box height reaches above it.
  return TRect{ABounds.Left, WrapSub(ABounds.Bottom, AThickness), ABounds.Right, ABounds.Bottom};
}

TRect TdxUnderlineFullSize::CalcLineBounds(const TRect& ABounds, int32_t) const {
  return ABounds;
}

TRect TdxUnderlineThickSize::CalcLineBounds(const TRect& ABounds, int32_t AThickness) const {
  // Only the bottom edge moves, by a whole-number half: bottom 200 and thickness 7 give 197, as 7
  // / 2 is 3.
  return TRect{ABounds.Left, ABounds.Top, ABounds.Right, WrapSub(ABounds.Bottom, AThickness / 2)};
}

TdxNoneUnderline* TdxNoneUnderline::Instance() {
  // Built on the first call; later calls return the same address, which is what the shared-item
  // comparison in the repository relies on.
  static TdxNoneUnderline instance;
  return &instance;
}

TdxStrikeoutNone* TdxStrikeoutNone::Instance() {
  static TdxStrikeoutNone instance;
  return &instance;
}

// --- TdxPatternLineRepository ---

TdxPatternLineRepository::~TdxPatternLineRepository() {
  // Must run in the destructor body, before the list is destroyed, or the list would try to delete
  // a static object.
  ReleaseShared();
}

// Takes the shared item out of the list without destroying it. Does nothing when there is none, so
// it may be called again. It does not call NoteChange; UnregisterPatternLine does that itself, and
// the destructor has no need to.
void TdxPatternLineRepository::ReleaseShared() {
  if (FShared)
    FItems.Extract(FShared).release(); // the shared object outlives every repository
  FShared = nullptr;
}

int32_t TdxPatternLineRepository::IndexOfClass(const std::type_info& AClass) const {
  for (int32_t i = 0; i < FItems.Count(); ++i) {
    // typeid needs the object and not the pointer to report the derived class. The match is exact:
    // searching for a base such as TdxUnderline does not find its subclasses.
    const TdxPatternLineBase& item = *FItems[i];
    if (typeid(item) == AClass)
      return i;
  }
  return -1;
}

// The pointer is taken by reference so that ownership moves only on success. After false, for a
// null line or a class already present, the caller still owns its object.
bool TdxPatternLineRepository::RegisterPatternLine(std::unique_ptr<TdxPatternLineBase>& ALine) {
  if (!ALine)
    return false;
  const TdxPatternLineBase& line = *ALine;
  if (IndexOfClass(typeid(line)) >= 0)
    return false;
  FItems.Add(std::move(ALine));
  NoteChange();
  return true;
}

bool TdxPatternLineRepository::RegisterSharedPatternLine(TdxPatternLineBase* ALine) {
  // The null test has to come first, since typeid on a dereferenced null pointer throws. A list
  // holds at most one shared item, because FShared can remember only one.
  if (!ALine || FShared || IndexOfClass(typeid(*ALine)) >= 0)
    return false;
  // The list stores owning pointers, so the shared object is wrapped as if owned. FShared marks it
  // as the item that must be released and not deleted.
  FItems.Add(std::unique_ptr<TdxPatternLineBase>(ALine));
  FShared = ALine;
  NoteChange();
  return true;
}

TdxPatternLineBase*
TdxPatternLineRepository::GetPatternLineByType(const std::type_info& AClass) const {
  int32_t index = IndexOfClass(AClass);
  // Null when the class is not registered; the typed lookups below pass that null on.
  return index >= 0 ? FItems[index] : nullptr;
}

TdxPatternLineBase*
TdxPatternLineRepository::GetPatternLineByTypeInternal(const std::type_info& AClass) const {
  int32_t index = IndexOfClass(AClass);
  if (index >= 0)
    return FItems[index];
  // Falls back to the first item, so the order of registration decides the substitute. Null is
  // returned only for an empty list.
  return FItems.Empty() ? nullptr : FItems[0];
}

bool TdxPatternLineRepository::UnregisterPatternLine(const std::type_info& AClass) {
  int32_t index = IndexOfClass(AClass);
  if (index < 0)
    return false;
  // The shared item may only be let go, while any other item is deleted by its owner, the list.
  if (FItems[index] == FShared)
    ReleaseShared();
  else
    FItems.Delete(index);
  // Reached only when an item was really removed, and after the list has changed.
  NoteChange();
  return true;
}

bool TdxPatternLineRepository::UnregisterPatternLine(const TdxPatternLineBase* ALine) {
  // Goes by the class of the line and not its address, so passing a different object of the same
  // class removes the registered one. The line passed in may itself be the one deleted, so do not
  // use it after a true result.
  return ALine && UnregisterPatternLine(typeid(*ALine));
}

// --- Underline and strike-out repositories ---

void TdxUnderlineRepository::FillRepository() {
  // Comes first, which makes the pattern that draws nothing the fallback item of this list.
  // Lookups by type search by class and do not depend on the order of the rest.
  Register<TdxUnderlineNone>();
  Register<TdxUnderlineSingle>();
  Register<TdxUnderlineDotted>();
  Register<TdxUnderlineDashed>();
  Register<TdxUnderlineDashDotted>();
  Register<TdxUnderlineDashDotDotted>();
  Register<TdxUnderlineDouble>();
  Register<TdxUnderlineHeavyWave>();
  Register<TdxUnderlineLongDashed>();
  Register<TdxUnderlineThickSingle>();
  Register<TdxUnderlineThickDotted>();
  Register<TdxUnderlineThickDashed>();
  Register<TdxUnderlineThickDashDotted>();
  Register<TdxUnderlineThickDashDotDotted>();
  Register<TdxUnderlineThickLongDashed>();
  Register<TdxUnderlineDoubleWave>();
  Register<TdxUnderlineWave>();
  Register<TdxUnderlineDashSmallGap>();
}

namespace {

const std::type_info& UnderlineClass(TdxRichEditUnderlineType AType) {
  switch (AType) {
#define ZENDREL_UNDERLINE_CASE(Name, Type, Size, HalfOffset)                                       \
  case TdxRichEditUnderlineType::Type:                                                             \
    return typeid(TdxUnderline##Name);
    // Produces one case per listed pattern, so a new row is mapped here without an edit. It must
    // still be registered in FillRepository, or the lookup returns null.
    ZENDREL_UNDERLINE_PATTERNS(ZENDREL_UNDERLINE_CASE)
#undef ZENDREL_UNDERLINE_CASE
  default:
    // Takes None as well as values outside the enum, so unknown types resolve to the pattern that
    // draws nothing.
    return typeid(TdxUnderlineNone);
  }
}

} // namespace

TdxUnderline* TdxUnderlineRepository::GetPatternLineByType(TdxRichEditUnderlineType AType) const {
  // The cast needs no runtime check because UnderlineClass names only classes derived from
  // TdxUnderline and the search matches the class exactly. Null stays null.
  return static_cast<TdxUnderline*>(GetPatternLineByType(UnderlineClass(AType)));
}

void TdxStrikeoutRepository::FillRepository() {
  Register<TdxStrikeoutSingle>();
  Register<TdxStrikeoutDouble>();
}

TdxStrikeout* TdxStrikeoutRepository::GetPatternLineByType(TdxRichEditStrikeoutType AType) const {
  switch (AType) {
  case TdxRichEditStrikeoutType::Single:
    return static_cast<TdxStrikeout*>(GetPatternLineByType(typeid(TdxStrikeoutSingle)));
  case TdxRichEditStrikeoutType::Double:
    return static_cast<TdxStrikeout*>(GetPatternLineByType(typeid(TdxStrikeoutDouble)));
  case TdxRichEditStrikeoutType::None:
    // None is an error here, unlike in the underline lookup: callers have to test for it before
    // asking for a pattern.
    throw Exception(u"Error StrikeoutType");
  }
  // Reached by values that match no case. It never touches the list, so it works whatever is
  // registered.
  return TdxStrikeoutNone::Instance();
}

// --- TdxBorderLineRepository ---

void TdxBorderLineRepository::FillRepository() {
  // Registered as shared because every border repository lists this same object. Being first, it
  // is also the fallback item.
  RegisterSharedPatternLine(TdxNoneUnderline::Instance());
  Register<TdxUnderlineSingle>();
  Register<TdxUnderlineDotted>();
  Register<TdxUnderlineDashed>();
  Register<TdxUnderlineDashSmallGap>();
  Register<TdxUnderlineDashDotted>();
  Register<TdxUnderlineDashDotDotted>();
  Register<TdxUnderlineDouble>();
  Register<TdxUnderlineHeavyWave>();
  Register<TdxUnderlineLongDashed>();
  Register<TdxUnderlineThickSingle>();
  Register<TdxUnderlineThickDotted>();
  Register<TdxUnderlineThickDashed>();
  Register<TdxUnderlineThickDashDotted>();
  Register<TdxUnderlineThickDashDotDotted>();
  Register<TdxUnderlineThickLongDashed>();
  Register<TdxUnderlineDoubleWave>();
  Register<TdxUnderlineWave>();
}

// Finds the pattern for border styles drawn as a character line. Other styles, including None,
// Single and Triple, give null, so callers need a path for that even though a single-line pattern
// is registered.
TdxUnderline* TdxBorderLineRepository::GetCharacterLineByType(TdxBorderLineStyle AStyle) const {
  const std::type_info* cls = nullptr;
  switch (AStyle) {
  case TdxBorderLineStyle::Double:
    cls = &typeid(TdxUnderlineDouble);
    break;
  case TdxBorderLineStyle::Dotted:
    cls = &typeid(TdxUnderlineDotted);
    break;
  case TdxBorderLineStyle::Dashed:
    cls = &typeid(TdxUnderlineDashed);
    break;
  case TdxBorderLineStyle::DotDash:
    // The word order differs between the two enums: DotDash maps to DashDotted, and below
    // DotDotDash maps to DashDotDotted.
    cls = &typeid(TdxUnderlineDashDotted);
    break;
  case TdxBorderLineStyle::DotDotDash:
    cls = &typeid(TdxUnderlineDashDotDotted);
    break;
  case TdxBorderLineStyle::Wave:
    cls = &typeid(TdxUnderlineWave);
    break;
  case TdxBorderLineStyle::DoubleWave:
    cls = &typeid(TdxUnderlineDoubleWave);
    break;
  case TdxBorderLineStyle::DashSmallGap:
    cls = &typeid(TdxUnderlineDashSmallGap);
    break;
  default:
    return nullptr;
  }
  return static_cast<TdxUnderline*>(GetPatternLineByType(*cls));
}

// --- TdxBorderInfoRepository ---

namespace {

struct TdxPredefinedBorder {
  TdxBorderLineStyle Style;
  int32_t WidthInTwips;
};

// The order here becomes the item index in the repository: None is 0 and Single is 1. Widths are
// in twips, twentieths of a point, so 10 is half a point and 60 is three points.
constexpr TdxPredefinedBorder PredefinedBorders[] = {
    {TdxBorderLineStyle::None, 0},
    {TdxBorderLineStyle::Single, 10},
    {TdxBorderLineStyle::Dotted, 10},
    {TdxBorderLineStyle::DashSmallGap, 10},
    {TdxBorderLineStyle::Dashed, 10},
    {TdxBorderLineStyle::DotDash, 10},
    {TdxBorderLineStyle::DotDotDash, 10},
    {TdxBorderLineStyle::Double, 10},
    {TdxBorderLineStyle::Triple, 10},
    {TdxBorderLineStyle::ThickThinSmallGap, 60},
    {TdxBorderLineStyle::ThinThickSmallGap, 60},
    {TdxBorderLineStyle::ThinThickThinSmallGap, 60},
    {TdxBorderLineStyle::ThickThinMediumGap, 60},
    {TdxBorderLineStyle::ThinThickMediumGap, 60},
    {TdxBorderLineStyle::ThinThickThinMediumGap, 60},
    {TdxBorderLineStyle::ThickThinLargeGap, 60},
    {TdxBorderLineStyle::ThinThickLargeGap, 60},
    {TdxBorderLineStyle::ThinThickThinLargeGap, 60},
    {TdxBorderLineStyle::Wave, 15},
    {TdxBorderLineStyle::DoubleWave, 15},
    {TdxBorderLineStyle::DashDotStroked, 60},
    {TdxBorderLineStyle::ThreeDEmboss, 60},
    {TdxBorderLineStyle::ThreeDEngrave, 60},
    {TdxBorderLineStyle::Inset, 15},
    {TdxBorderLineStyle::Outset, 15},
    {TdxBorderLineStyle::Disabled, 0},
};

// Sizes the preview array so that each style up to Disabled has a slot. It rests on Disabled
// having the highest value; a style numbered after it would need this constant changed before it
// could be given to Set.
constexpr size_t BorderLineStyleCount = static_cast<size_t>(TdxBorderLineStyle::Disabled) + 1;

// The preview patterns, built once and shared by every repository.
class TdxBorderPreviewTable {
public:
  TdxBorderPreviewTable() {
    // Styles not set here keep a null entry and preview as Single, so the entry for Single must
    // always be filled.
    Set<TdxNoneUnderline>(TdxBorderLineStyle::Nil);
    Set<TdxNoneUnderline>(TdxBorderLineStyle::None);
    Set<TdxUnderlineSingle>(TdxBorderLineStyle::Single);
    Set<TdxUnderlineDouble>(TdxBorderLineStyle::Double);
    Set<TdxUnderlineDotted>(TdxBorderLineStyle::Dotted);
    Set<TdxUnderlineDashed>(TdxBorderLineStyle::Dashed);
    Set<TdxUnderlineDashDotted>(TdxBorderLineStyle::DotDash);
    Set<TdxUnderlineDashDotDotted>(TdxBorderLineStyle::DotDotDash);
    Set<TdxUnderlineWave>(TdxBorderLineStyle::Wave);
    Set<TdxUnderlineDoubleWave>(TdxBorderLineStyle::DoubleWave);
    Set<TdxUnderlineDashSmallGap>(TdxBorderLineStyle::DashSmallGap);
  }

  TdxUnderline* Get(TdxBorderLineStyle AStyle) const {
    size_t index = static_cast<size_t>(AStyle);
    // The bounds test covers values outside the enum, including negative ones, which become huge
    // as size_t. An in-range style without a pattern, such as Triple, reads null and gets the
    // Single entry on the next line.
    TdxUnderline* result = index < FEntries.size() ? FEntries[index] : nullptr;
    return result ? result : FEntries[static_cast<size_t>(TdxBorderLineStyle::Single)];
  }

private:
  template <class T>
  void Set(TdxBorderLineStyle AStyle) {
    // The list owns the new object and the array keeps a plain pointer to it, so entries are valid
    // as long as the table lives.
    FEntries[static_cast<size_t>(AStyle)] = FObjects.Add(std::make_unique<T>());
  }

  ObjectList<TdxUnderline> FObjects;
  std::array<TdxUnderline*, BorderLineStyleCount> FEntries{};
};

} // namespace

TdxBorderInfoRepository::TdxBorderInfoRepository(TdxDocumentModelUnitConverter* AUnitConverter)
    : FUnitConverter(AUnitConverter) {
  for (const TdxPredefinedBorder& predefined : PredefinedBorders) {
    auto border = std::make_unique<TdxBorderInfo>();
    border->SetColor(0xFF000000);
    border->SetStyle(predefined.Style);
    // Widths are converted once, at construction. Without a converter the twip values are stored
    // unchanged.
    border->SetWidth(FUnitConverter ? FUnitConverter->TwipsToModelUnits(predefined.WidthInTwips)
                                    : predefined.WidthInTwips);
    FItems.Add(std::move(border));
  }
}

void TdxBorderInfoRepository::SetCurrentItemIndex(int32_t AValue) {
  if (FCurrentItemIndex == AValue)
    return;
  // Stored before the event fires, so a handler that reads the index sees the new value. Setting
  // the current value again raises no event.
  FCurrentItemIndex = AValue;
  FOnUpdateUI.Invoke(this);
}

// Returns the position of the first item with this style. Nil has no predefined border, so among
// the predefined items it gives -1.
int32_t TdxBorderInfoRepository::GetItemIndexByLineStyle(TdxBorderLineStyle AStyle) const {
  for (int32_t i = 0; i < FItems.Count(); ++i)
    if (FItems[i]->Style() == AStyle)
      return i;
  return -1;
}

TdxBorderInfo* TdxBorderInfoRepository::GetItemByLineStyle(TdxBorderLineStyle AStyle) const {
  int32_t index = GetItemIndexByLineStyle(AStyle);
  return index >= 0 ? FItems[index] : nullptr;
}

TdxUnderline* TdxBorderInfoRepository::GetUnderlineByBorderLineStyle(TdxBorderLineStyle AStyle) {
  // Built on the first call and kept until shutdown. The result is never null and belongs to the
  // table, so callers must not delete it.
  static const TdxBorderPreviewTable table;
  return table.Get(AStyle);
}

} // namespace zendrel
