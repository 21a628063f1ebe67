/*
 * Builds the change-action sets of the section holders and, from two macros, their setters, core
 * writers, constructors and cache lookups. A setter runs its check first, compares with the
 * current value and then hands SetPropertyValue its core writer, which writes to the info it is
 * given and returns the actions to apply. The column list does not fit that pattern and has its
 * own reader and writer, which pass item pointers between lists. The action sets are built from
 * one another, so a wider set repeats what the narrower ones ask for.
 */
#include "engine/sections/SectionFormattingHolders.h"

#include <functional>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/numbering/NumberConverters.h"

namespace zendrel {

namespace {

using TChangeAction = TdxDocumentModelChangeAction;

// Layout of the section.
const TdxDocumentModelChangeActions L{TChangeAction::Redraw, TChangeAction::ResetPrimaryLayout,
                                      TChangeAction::ResetSecondaryLayout};
// And its selection.
const TdxDocumentModelChangeActions S =
    L + TdxDocumentModelChangeActions{TChangeAction::ResetSelectionLayout};
// And the horizontal ruler, with a new size.
const TdxDocumentModelChangeActions H =
    S + TdxDocumentModelChangeActions{TChangeAction::ForceResize,
                                      TChangeAction::ForceResetHorizontalRuler};
// And the vertical ruler.
const TdxDocumentModelChangeActions V =
    H + TdxDocumentModelChangeActions{TChangeAction::ForceResetVerticalRuler};
// Column changes force the reset of the horizontal ruler but, unlike H, do not ask for
// ForceResize. The set adds to S, as S adds to L, and constants in one source file are initialized
// in the order of their definitions, so a set has to stay below the ones it is built from.
const TdxDocumentModelChangeActions ColumnsActions =
    S + TdxDocumentModelChangeActions{TChangeAction::ForceResetHorizontalRuler};

// Both limits belong to the range. For ColumnCount the lower one is 1, so 1 passes, while 0 raises
// the error with the name ColumnCount and the value 0. Since a setter runs the check first, a
// refused value leaves the holder as it was.
void CheckSectionRange(int32_t AValue, int32_t AMin, int32_t AMax, StringView AName) {
  if (AValue < AMin || AValue > AMax)
    RaiseInvalidArgumentInt(AName, AValue);
}

// MaxInt as the upper limit leaves just the lower one to fail. Width and Height use it with 1: a
// width of 1 passes, 0 and -5 raise.
void CheckAtLeast(int32_t AValue, int32_t AMin, StringView AName) {
  CheckSectionRange(AValue, AMin, MaxInt, AName);
}

// Zero is allowed, so a margin, a column space or a starting number can be 0; -1 is the first
// value refused.
void CheckNonNegative(int32_t AValue, StringView AName) {
  CheckAtLeast(AValue, 0, AName);
}

} // namespace

// A setter and its core writer: the check, nothing for the current value,
// otherwise the generic undoable change with the property's actions.
#define ZENDREL_SECTION_SETTER(Holder, InfoType, Name, Type, Check, Actions)                       \
  void Holder::Set##Name(Type AValue) {                                                            \
    Check;                                                                                         \
    if (!(Name() == AValue))                                                                       \
      SetPropertyValue(std::bind_front(&Holder::Set##Name##Core, this), AValue);                   \
  }                                                                                                \
  TdxDocumentModelChangeActions Holder::Set##Name##Core(InfoType* AInfo, Type AValue) {            \
    AInfo->Set##Name(AValue);                                                                      \
    return Actions;                                                                                \
  }

// Writes the members a holder needs besides its setters. CacheGetter picks the cache for the info
// type from the document cache of the model passed in, and BatchActions is the fixed set reported
// for a batch. The preprocessor also splits arguments at commas inside braces, so an action set
// with several items in braces needs parentheses around it, as in VerticalTextAlignment; an empty
// check argument leaves an empty statement.
#define ZENDREL_SECTION_HOLDER(Holder, InfoType, CacheGetter, BatchActions)                        \
  Holder::Holder(TdxCustomDocumentModel* ADocumentModel)                                           \
      : TdxRichEditIndexBasedObject(MainPieceTableOf(ADocumentModel)) {}                           \
  TdxDocumentModelChangeActions Holder::BatchUpdateChangeActions() const {                         \
    return BatchActions;                                                                           \
  }                                                                                                \
  TdxUniqueItemsCache<InfoType>* Holder::GetCache(TdxCustomDocumentModel* ADocumentModel) const {  \
    return DocumentCacheOf(ADocumentModel).CacheGetter();                                          \
  }

// ---- TdxSectionPage --------------------------------------------------------------

ZENDREL_SECTION_HOLDER(TdxSectionPage, TdxPageInfo, PageInfoCache, V)
ZENDREL_SECTION_SETTER(TdxSectionPage, TdxPageInfo, Width, int32_t,
                       CheckAtLeast(AValue, 1, u"Width"), H)
ZENDREL_SECTION_SETTER(TdxSectionPage, TdxPageInfo, Height, int32_t,
                       CheckAtLeast(AValue, 1, u"Height"), V)
ZENDREL_SECTION_SETTER(TdxSectionPage, TdxPageInfo, Landscape, bool, , V)
ZENDREL_SECTION_SETTER(TdxSectionPage, TdxPageInfo, PaperKind, TdxRichEditPaperKind, , V)

// ---- TdxSectionMargins -----------------------------------------------------------

ZENDREL_SECTION_HOLDER(TdxSectionMargins, TdxMarginsInfo, MarginsInfoCache, V)
ZENDREL_SECTION_SETTER(TdxSectionMargins, TdxMarginsInfo, Left, int32_t,
                       CheckNonNegative(AValue, u"Left"), H)
ZENDREL_SECTION_SETTER(TdxSectionMargins, TdxMarginsInfo, Right, int32_t,
                       CheckNonNegative(AValue, u"Right"), H)
ZENDREL_SECTION_SETTER(TdxSectionMargins, TdxMarginsInfo, Top, int32_t, , V)
ZENDREL_SECTION_SETTER(TdxSectionMargins, TdxMarginsInfo, Bottom, int32_t, , V)
ZENDREL_SECTION_SETTER(TdxSectionMargins, TdxMarginsInfo, Gutter, int32_t,
                       CheckNonNegative(AValue, u"Gutter"), H)
ZENDREL_SECTION_SETTER(TdxSectionMargins, TdxMarginsInfo, GutterAlignment,
                       TdxSectionGutterAlignment, , H)
ZENDREL_SECTION_SETTER(TdxSectionMargins, TdxMarginsInfo, HeaderOffset, int32_t,
                       CheckNonNegative(AValue, u"HeaderOffset"), V)
ZENDREL_SECTION_SETTER(TdxSectionMargins, TdxMarginsInfo, FooterOffset, int32_t,
                       CheckNonNegative(AValue, u"FooterOffset"), V)

// ---- TdxSectionColumns -----------------------------------------------------------

ZENDREL_SECTION_HOLDER(TdxSectionColumns, TdxColumnsInfo, ColumnsInfoCache, ColumnsActions)
ZENDREL_SECTION_SETTER(TdxSectionColumns, TdxColumnsInfo, EqualWidthColumns, bool, , ColumnsActions)
ZENDREL_SECTION_SETTER(TdxSectionColumns, TdxColumnsInfo, DrawVerticalSeparator, bool, ,
                       S + TdxDocumentModelChangeActions{TChangeAction::ResetRuler})
ZENDREL_SECTION_SETTER(TdxSectionColumns, TdxColumnsInfo, Space, int32_t,
                       CheckNonNegative(AValue, u"Space"), ColumnsActions)
// The layout divides the page by the count.
ZENDREL_SECTION_SETTER(TdxSectionColumns, TdxColumnsInfo, ColumnCount, int32_t,
                       CheckSectionRange(AValue, 1, MaxSectionColumnCount, u"ColumnCount"),
                       ColumnsActions)

std::unique_ptr<TdxColumnInfoCollection> TdxSectionColumns::GetColumns() const {
  // False makes the list a view: when the caller drops it, the columns stay with the info. An
  // owning list would delete them while the info still points to them.
  auto result = std::make_unique<TdxColumnInfoCollection>(false);
  // Pointers are added, not copies, in the order of the info. They are good only as long as that
  // info keeps these columns, so take a new list after a change. With no columns stored the result
  // is an empty list, not null.
  for (TdxColumnInfo* column : *Info()->Columns())
    result->Add(column);
  return result;
}

// Unlike the macro's setters, this one does not compare with the current value first. It gets an
// info that may be edited, exchanges the column list in it and, if that info is a fresh clone,
// puts the clone in place of the current value.
void TdxSectionColumns::SetColumns(const TdxColumnInfoCollection& AValue) {
  // The info's list is about to hold these same pointers. If AValue owned them too, both lists
  // would delete them, so an owning list is refused before anything is changed.
  if (AValue.OwnsObjects())
    RaiseInvalidArgumentObject(u"AValue", nullptr);
  std::unique_ptr<TdxColumnsInfo> clone;
  TdxColumnsInfo* info = GetEditableInfo(clone);
  // Cleared before the loop so that AValue replaces the old columns instead of being appended: two
  // old columns and three new ones leave three. An empty AValue leaves none.
  info->Columns()->Clear();
  // The items are taken over in order and are not cloned, so the caller must not delete them or
  // give them to a second holder.
  for (TdxColumnInfo* column : AValue)
    info->Columns()->Add(column);
  // Without a clone the edit already sits in the info in use. With one, the replacement comes
  // last, when its columns are complete; clone keeps ownership through the call and deletes the
  // object on return.
  if (clone)
    ReplaceInfo(clone.get(), BatchUpdateChangeActions());
}

// ---- TdxSectionGeneralSettings ---------------------------------------------------

ZENDREL_SECTION_HOLDER(TdxSectionGeneralSettings, TdxGeneralSectionInfo, GeneralSectionInfoCache, L)
ZENDREL_SECTION_SETTER(TdxSectionGeneralSettings, TdxGeneralSectionInfo,
                       OnlyAllowEditingOfFormFields, bool, , TdxDocumentModelChangeActions())
ZENDREL_SECTION_SETTER(TdxSectionGeneralSettings, TdxGeneralSectionInfo, DifferentFirstPage, bool, ,
                       L)
ZENDREL_SECTION_SETTER(TdxSectionGeneralSettings, TdxGeneralSectionInfo, FirstPagePaperSource,
                       int32_t, , TdxDocumentModelChangeActions())
ZENDREL_SECTION_SETTER(TdxSectionGeneralSettings, TdxGeneralSectionInfo, OtherPagePaperSource,
                       int32_t, , TdxDocumentModelChangeActions())
ZENDREL_SECTION_SETTER(TdxSectionGeneralSettings, TdxGeneralSectionInfo, TextDirection,
                       TdxTextDirection, , L)
ZENDREL_SECTION_SETTER(TdxSectionGeneralSettings, TdxGeneralSectionInfo, VerticalTextAlignment,
                       TdxVerticalAlignment, ,
                       (TdxDocumentModelChangeActions{TChangeAction::Redraw,
                                                      TChangeAction::ResetSecondaryLayout}))
ZENDREL_SECTION_SETTER(TdxSectionGeneralSettings, TdxGeneralSectionInfo, StartType,
                       TdxRichEditSectionStartType, , L)

// ---- TdxSectionPageNumbering -----------------------------------------------------

ZENDREL_SECTION_HOLDER(TdxSectionPageNumbering, TdxPageNumberingInfo, PageNumberingInfoCache, L)
ZENDREL_SECTION_SETTER(TdxSectionPageNumbering, TdxPageNumberingInfo, ChapterHeaderStyle, int32_t,
                       CheckNonNegative(AValue, u"ChapterHeaderStyle"), L)
ZENDREL_SECTION_SETTER(TdxSectionPageNumbering, TdxPageNumberingInfo, NumberingFormat,
                       TdxRichEditNumberingFormat, , L)
ZENDREL_SECTION_SETTER(TdxSectionPageNumbering, TdxPageNumberingInfo, ChapterSeparator, Char, , L)
ZENDREL_SECTION_SETTER(TdxSectionPageNumbering, TdxPageNumberingInfo, FirstPageNumber, int32_t, , L)
ZENDREL_SECTION_SETTER(TdxSectionPageNumbering, TdxPageNumberingInfo, ContinueNumbering, bool, , L)

// ---- TdxSectionLineNumbering -----------------------------------------------------

ZENDREL_SECTION_HOLDER(TdxSectionLineNumbering, TdxLineNumberingInfo, LineNumberingInfoCache, S)
ZENDREL_SECTION_SETTER(TdxSectionLineNumbering, TdxLineNumberingInfo, Distance, int32_t,
                       CheckNonNegative(AValue, u"Distance"), S)
ZENDREL_SECTION_SETTER(TdxSectionLineNumbering, TdxLineNumberingInfo, StartingLineNumber, int32_t,
                       CheckNonNegative(AValue, u"StartingLineNumber"), S)
ZENDREL_SECTION_SETTER(TdxSectionLineNumbering, TdxLineNumberingInfo, Step, int32_t,
                       CheckNonNegative(AValue, u"Step"), S)
ZENDREL_SECTION_SETTER(TdxSectionLineNumbering, TdxLineNumberingInfo, NumberingRestartType,
                       TdxRichEditLineNumberingRestart, , S)

// ---- TdxSectionFootNote ----------------------------------------------------------

ZENDREL_SECTION_HOLDER(TdxSectionFootNote, TdxFootNoteInfo, FootNoteInfoCache, S)
ZENDREL_SECTION_SETTER(TdxSectionFootNote, TdxFootNoteInfo, Position, TdxFootNotePosition, , S)
ZENDREL_SECTION_SETTER(TdxSectionFootNote, TdxFootNoteInfo, NumberingFormat,
                       TdxRichEditNumberingFormat, , S)
ZENDREL_SECTION_SETTER(TdxSectionFootNote, TdxFootNoteInfo, NumberingRestartType,
                       TdxRichEditLineNumberingRestart, , S)
ZENDREL_SECTION_SETTER(TdxSectionFootNote, TdxFootNoteInfo, StartingNumber, int32_t,
                       CheckNonNegative(AValue, u"StartingNumber"), S)
ZENDREL_SECTION_SETTER(TdxSectionFootNote, TdxFootNoteInfo, CustomMark, const String&, , S)

String TdxSectionFootNote::FormatCounterValue(int32_t AValue) const {
  // Note numbers are written with the U.S. English converters.
  return TdxOrdinalBasedNumberConverter::CreateConverter(NumberingFormat(), 1033)
      ->ConvertNumber(AValue);
}

#undef ZENDREL_SECTION_SETTER
#undef ZENDREL_SECTION_HOLDER

} // namespace zendrel
