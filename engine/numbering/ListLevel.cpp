/*
 * Implements the levels of numbering lists: a full level with its own value holders, an override
 * variant that carries a restart value, a reference level that forwards to the abstract list's
 * level, and replacement in the owning collection. Character and paragraph values are read through
 * merged formatting, where the model's defaults fill what the level leaves unset, and written to
 * the level's own holders. The merged results and the font are remembered as indexes into the
 * model's caches, which the change hooks reset. The full level and the reference level generate
 * their accessors from the same field lists.
 */
#include "engine/numbering/ListLevel.h"

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/StyleBase.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

// ---- TdxListLevel ----------------------------------------------------------------

TdxListLevel::TdxListLevel(TdxCustomDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel) {
  // The initializer list has already set FDocumentModel, so PieceTable() works as soon as a holder
  // receives this pointer. Virtual calls made during construction reach the versions of
  // TdxListLevel, not those of a derived level.
  FParagraphProperties = std::make_unique<TdxParagraphProperties>(this);
  FCharacterProperties = std::make_unique<TdxCharacterProperties>(this);
  FListLevelProperties = std::make_unique<TdxListLevelProperties>(ADocumentModel);
  FTabs = std::make_unique<TdxTabProperties>(this);
  FParagraphProperties->OnObtainAffectedRange().Add(this,
                                                    &TdxListLevel::OnPropertiesObtainAffectedRange);
  FCharacterProperties->OnObtainAffectedRange().Add(this,
                                                    &TdxListLevel::OnPropertiesObtainAffectedRange);
  FListLevelProperties->OnObtainAffectedRange().Add(this,
                                                    &TdxListLevel::OnPropertiesObtainAffectedRange);
}

// Defined here because the header only forward-declares several holder types, and unique_ptr needs
// the complete type to delete them.
TdxListLevel::~TdxListLevel() = default;

// A level lies in no particular text, so the main piece table stands for it; the history items
// created below are built on it.
TdxCustomPieceTable* TdxListLevel::PieceTable() const {
  return MainPieceTableOf(FDocumentModel);
}

// The sender is ignored: whichever holder changed, the range runs from 0 to MaxInt, and the
// paragraphs that use the level are not searched for.
void TdxListLevel::OnPropertiesObtainAffectedRange(void*, TdxObtainAffectedRangeEventArgs& AArgs) {
  AArgs.SetStart(0);
  AArgs.SetEnd(MaxInt);
}

// A negative index, the initial -1 included, means no style and gives null. The style is looked up
// on each call and never kept as a pointer.
TdxParagraphStyle* TdxListLevel::ParagraphStyle() const {
  if (FParagraphStyleIndex < 0)
    return nullptr;
  return StylesContainerOf(FDocumentModel).ParagraphStyles()->GetItem(FParagraphStyleIndex);
}

// The index must be one of this model's style list, or negative for no style. It is not compared
// with the old one, so setting the same index again still resets the caches.
void TdxListLevel::SetParagraphStyleIndex(int32_t AValue) {
  FParagraphStyleIndex = AValue;
  FMergedParagraphFormattingCacheIndex.Reset();
  FDocumentModel->ResetDocumentFormattingCaches(TdxResetFormattingCacheType::All);
}

bool TdxListLevel::BulletLevel() const {
  if (FListLevelProperties->Format() == TdxRichEditNumberingFormat::Bullet)
    return true;
  const String& pattern = FListLevelProperties->DisplayFormatString();
  // The pattern comes from documents: one that cannot be formatted is no
  // bullet.
  try {
    // Ten arguments serve the placeholders 0 to 9. Both tests below are needed: "%0:s" yields the
    // single character "0" but differs from its pattern, and "ab" comes back unchanged but has two
    // characters; neither is a bullet. A lone "*" passes both.
    String text = Format(pattern, {u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"0"});
    return text == pattern && text.size() == 1;
  } catch (const EConvertError&) {
    return false;
  }
}

// Worked out on the first read and kept until OnCharacterPropertiesChanged resets it. The
// calculation goes through MergedCharacterFormatting, so it also fills the merged character index.
int32_t TdxListLevel::FontCacheIndex() const {
  return FFontCacheIndex.GetOrCalculate([this] {
    const TdxCharacterFormattingInfo* merged = MergedCharacterFormatting();
    return CalcFontCacheIndex(FDocumentModel->FontCache(), merged->FontName(), *merged);
  });
}

// Virtual so that Clone makes a level of the same kind as the original; a derived level overrides
// it to return its own type.
std::unique_ptr<TdxListLevel> TdxListLevel::CreateLevel() const {
  return std::make_unique<TdxListLevel>(FDocumentModel);
}

// The copy belongs to the same model, so CopyFrom takes over the style index as it is, without
// copying a style.
std::unique_ptr<TdxListLevel> TdxListLevel::Clone() const {
  std::unique_ptr<TdxListLevel> result = CreateLevel();
  result->CopyFrom(this);
  return result;
}

namespace {

// The holder takes ASource's value. A value the target's cache can hold as
// it is (one of the same model, or a plain value that names nothing of its
// model: AModelFree) is interned as it is: a copy of it finds the same
// item, or is appended as an equal one. Making that copy (four per level,
// nine levels a list, from the template document for a list made from a
// template) was a good part of a level's copy. Inside a batch, or when the
// index stays (the change hooks of an equal assignment), the copy runs as
// before.
template <bool AModelFree, class T>
void CopyHolderValue(TdxUndoableIndexBasedObject<T>& ATarget,
                     const TdxUndoableIndexBasedObject<T>& ASource) {
  // The order matters: ReplaceInfo changes the target, so it runs only after the first two
  // conditions hold. With AModelFree false and two different models the test fails at once and the
  // full copy below runs.
  if ((AModelFree || ATarget.DocumentModel() == ASource.DocumentModel()) &&
      !ASource.IsUpdateLocked() &&
      ATarget.ReplaceInfo(ASource.InfoCore(), ATarget.BatchUpdateChangeActions()))
    return;
  ATarget.CopyFrom(ASource.Info());
}

} // namespace

// The list-level and tab values are passed as model-free, so they can be interned directly even
// from another model; the paragraph and character values only within one model. AListLevel is
// dereferenced at once and must not be null.
void TdxListLevel::CopyFrom(const TdxListLevel* AListLevel) {
  CopyHolderValue<true>(*FListLevelProperties, *AListLevel->ListLevelProperties());
  CopyHolderValue<false>(*FParagraphProperties, *AListLevel->ParagraphProperties());
  CopyHolderValue<false>(*FCharacterProperties, *AListLevel->CharacterProperties());
  int32_t styleIndex = AListLevel->ParagraphStyleIndex();
  // A style index means nothing in another model: the style is copied over
  // (or found there by name).
  if (AListLevel->DocumentModel() != FDocumentModel && styleIndex >= 0)
    styleIndex = AListLevel->ParagraphStyle()->Copy(FDocumentModel);
  // Example: a source level with style 3 in another model takes whatever index Copy returns here,
  // say 7, while -1 stays -1 in either case. This call also resets all of the model's formatting
  // caches.
  SetParagraphStyleIndex(styleIndex);
  CopyHolderValue<true>(*FTabs, *AListLevel->Tabs());
}

// LooksLike leaves OriginalLeftIndent out, so the full comparison of the list-level values has to
// come first to catch a difference there. A null level is not equal.
bool TdxListLevel::Equals(const TdxListLevel* AOther) const {
  return AOther == this ||
         (AOther && FListLevelProperties->Info()->Equals(AOther->ListLevelProperties()->Info()) &&
          LooksLike(AOther));
}

bool TdxListLevel::LooksLike(const TdxListLevel* AOther) const {
  if (AOther == this)
    return true;
  if (!AOther)
    return false;
  // OriginalLeftIndent is taken out of the comparison by giving a local copy of the other level's
  // values this level's own indent. With 720 here and 0 there, the copy holds 720 and the field
  // compares equal; the other level itself is not touched.
  TdxListLevelInfo properties;
  properties.CopyFrom(AOther->ListLevelProperties()->Info());
  properties.SetOriginalLeftIndent(FListLevelProperties->Info()->OriginalLeftIndent());
  // The values drawn, one set of defaults filling in what either level
  // leaves unset: a file read back sets values (a font size, a spacing)
  // that the defaults gave the level before.
  IdxStylesContainer& defaults = StylesContainerOf(FDocumentModel);
  // The defaults of this model serve both levels, even when AOther belongs to another model. If
  // this level leaves a value unset and the default is 22, it matches a level that sets 22 itself.
  const auto drawnCharacter = [&](const TdxListLevel* ALevel) {
    auto merged = std::make_unique<TdxMergedCharacterProperties>(*ALevel->CharacterProperties());
    merged->Merge(*defaults.DefaultCharacterProperties());
    return merged;
  };
  const auto drawnParagraph = [&](const TdxListLevel* ALevel) {
    auto merged = std::make_unique<TdxMergedParagraphProperties>(*ALevel->ParagraphProperties());
    merged->Merge(*defaults.DefaultParagraphProperties());
    return merged;
  };
  // The list-level values are compared first, so the merged objects are built only when those
  // agree. Each temporary lives until the end of the whole condition, which keeps the pointers
  // from Info() valid during the comparison.
  if (!FListLevelProperties->Info()->Equals(&properties) ||
      !drawnCharacter(this)->Info()->Equals(drawnCharacter(AOther)->Info()) ||
      !drawnParagraph(this)->Info()->Equals(drawnParagraph(AOther)->Info()) ||
      !FTabs->Info()->Equals(AOther->Tabs()->Info()))
    return false;
  // Indexes can be compared only inside one model. Across models the names decide: two levels
  // without a style match, one with and one without do not.
  if (AOther->DocumentModel() == FDocumentModel)
    return FParagraphStyleIndex == AOther->ParagraphStyleIndex();
  TdxParagraphStyle* style = ParagraphStyle();
  TdxParagraphStyle* otherStyle = AOther->ParagraphStyle();
  if (!style || !otherStyle)
    return !style && !otherStyle;
  return style->StyleName() == otherStyle->StyleName();
}

// The level's own values come first and win; Merge only fills in what they leave unset. The caller
// owns the result, which is built anew on each call.
std::unique_ptr<TdxMergedCharacterProperties> TdxListLevel::GetMergedCharacterProperties() const {
  auto result = std::make_unique<TdxMergedCharacterProperties>(*FCharacterProperties);
  result->Merge(*StylesContainerOf(FDocumentModel).DefaultCharacterProperties());
  return result;
}

// Works as for the characters. The level's paragraph style takes no part in the merge, only its
// own values and the model's defaults.
std::unique_ptr<TdxMergedParagraphProperties> TdxListLevel::GetMergedParagraphProperties() const {
  auto result = std::make_unique<TdxMergedParagraphProperties>(*FParagraphProperties);
  result->Merge(*StylesContainerOf(FDocumentModel).DefaultParagraphProperties());
  return result;
}

// The merged object is temporary: its value is interned in the model's cache and only the index is
// remembered, until the next reset.
int32_t TdxListLevel::MergedCharacterFormattingCacheIndex() const {
  return FMergedCharacterFormattingCacheIndex.GetOrCalculate([this] {
    std::unique_ptr<TdxMergedCharacterProperties> merged = GetMergedCharacterProperties();
    return SimpleDocumentCacheOf(FDocumentModel)
        .MergedCharacterFormattingInfoCache()
        ->GetItemIndex(merged->Info());
  });
}

// Reset both by a change of the paragraph values and by SetParagraphStyleIndex.
int32_t TdxListLevel::MergedParagraphFormattingCacheIndex() const {
  return FMergedParagraphFormattingCacheIndex.GetOrCalculate([this] {
    std::unique_ptr<TdxMergedParagraphProperties> merged = GetMergedParagraphProperties();
    return SimpleDocumentCacheOf(FDocumentModel)
        .MergedParagraphFormattingInfoCache()
        ->GetItemIndex(merged->Info());
  });
}

// The pointer leads to an item of the model's cache, not to a copy owned by the level. Asking for
// the index first merges the values if they are not known yet.
const TdxCharacterFormattingInfo* TdxListLevel::MergedCharacterFormatting() const {
  return SimpleDocumentCacheOf(FDocumentModel)
      .MergedCharacterFormattingInfoCache()
      ->GetItem(MergedCharacterFormattingCacheIndex());
}

const TdxParagraphFormattingInfo* TdxListLevel::MergedParagraphFormatting() const {
  return SimpleDocumentCacheOf(FDocumentModel)
      .MergedParagraphFormattingInfoCache()
      ->GetItem(MergedParagraphFormattingCacheIndex());
}

// Reads through the merged formatting, writes to the level's own holders.
#define ZENDREL_LEVEL_VALUE(TYPE, PARAM, NAME, MERGED, HOLDER)                                     \
  TYPE TdxListLevel::NAME() const {                                                                \
    return MERGED()->NAME();                                                                       \
  }                                                                                                \
  void TdxListLevel::Set##NAME(PARAM AValue) {                                                     \
    HOLDER->Set##NAME(AValue);                                                                     \
  }
// A write reaches FCharacterProperties, and the next read sees it because
// OnCharacterPropertiesChanged drops the remembered merged index.
#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  ZENDREL_LEVEL_VALUE(TYPE, PARAM, NAME, MergedCharacterFormatting, FCharacterProperties)
#include "engine/formatting/CharacterFormattingFields.def"
#define ZENDREL_PARAGRAPH_PACKED(TYPE, NAME, OPTION, ACTIONS, DIFF, SHIFT, WIDTH)                  \
  ZENDREL_LEVEL_VALUE(TYPE, TYPE, NAME, MergedParagraphFormatting, FParagraphProperties)
// CHECK is not applied here; the value goes unchanged to the holder's setter.
#define ZENDREL_PARAGRAPH_CHECKED(TYPE, NAME, OPTION, ACTIONS, DIFF, CHECK)                        \
  ZENDREL_LEVEL_VALUE(TYPE, TYPE, NAME, MergedParagraphFormatting, FParagraphProperties)
// Borders pass by reference, so the getter hands on the reference it gets from the merged
// formatting instead of a copy.
#define ZENDREL_PARAGRAPH_BORDER(NAME, OPTION, ACTIONS)                                            \
  ZENDREL_LEVEL_VALUE(const TdxBorderInfo&, const TdxBorderInfo&, NAME, MergedParagraphFormatting, \
                      FParagraphProperties)
// Expands to nothing, so entries of this kind give the level no accessors. LeftIndent and
// RightIndent come from ZENDREL_LEVEL_ACCESSORS below.
#define ZENDREL_PARAGRAPH_MEMBER(TYPE, NAME, OPTION, ACTIONS, DIFF)
#include "engine/formatting/ParagraphFormattingFields.def"
#define ZENDREL_LEVEL_GETTER(TYPE, NAME)                                                           \
  TYPE TdxListLevel::NAME() const {                                                                \
    return MergedParagraphFormatting()->NAME();                                                    \
  }
#define ZENDREL_LEVEL_SETTER(PARAM, NAME)                                                          \
  void TdxListLevel::Set##NAME(PARAM AValue) {                                                     \
    FParagraphProperties->Set##NAME(AValue);                                                       \
  }
ZENDREL_LEVEL_ACCESSORS(ZENDREL_LEVEL_GETTER, ZENDREL_LEVEL_SETTER)
#undef ZENDREL_LEVEL_GETTER
#undef ZENDREL_LEVEL_SETTER
#undef ZENDREL_LEVEL_VALUE

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxListLevel::CreateCharacterPropertiesChangedHistoryItem() {
  // The item gets a plain pointer to the holder; the level keeps ownership.
  return std::make_unique<TdxIndexChangedHistoryItem>(PieceTable(), FCharacterProperties.get());
}

// The font is derived from the merged character values, so both indexes must go together, or a
// changed font name would still give the old font.
void TdxListLevel::OnCharacterPropertiesChanged() {
  FMergedCharacterFormattingCacheIndex.Reset();
  FFontCacheIndex.Reset();
  FDocumentModel->ResetDocumentFormattingCaches(TdxResetFormattingCacheType::Character);
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxListLevel::CreateParagraphPropertiesChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(PieceTable(), FParagraphProperties.get());
}

// The font index stays, since no paragraph value enters into it.
void TdxListLevel::OnParagraphPropertiesChanged() {
  FMergedParagraphFormattingCacheIndex.Reset();
  FDocumentModel->ResetDocumentFormattingCaches(TdxResetFormattingCacheType::Paragraph);
}

// ---- TdxOverrideListLevel --------------------------------------------------------

int32_t TdxOverrideListLevel::NewStart() const {
  // The restart value has no field of its own: it is the level's Start, so changing either changes
  // both, and CopyFrom brings it along with the list-level values.
  return ListLevelProperties()->Start();
}

void TdxOverrideListLevel::SetNewStart(int32_t AValue) {
  ListLevelProperties()->SetStart(AValue);
}

// Without this override Clone would turn an override level into a plain one, whose NewStart is -1
// and whose restart setters do nothing.
std::unique_ptr<TdxListLevel> TdxOverrideListLevel::CreateLevel() const {
  return std::make_unique<TdxOverrideListLevel>(DocumentModel());
}

// ---- TdxNumberingListReferenceLevel ----------------------------------------------

TdxNumberingListReferenceLevel::TdxNumberingListReferenceLevel(TdxNumberingList* AOwner,
                                                               int32_t ALevel)
    : FLevel(ALevel), FOwner(AOwner) {}

// The level is looked up anew on each call, so a level replaced in the abstract list is seen at
// once. The plain FOwner pointer requires the numbering list to outlive this object, and FLevel
// must be an index of the abstract list's levels.
TdxListLevel* TdxNumberingListReferenceLevel::OwnerLevel() const {
  auto result =
      RememberedCast<TdxListLevel>(FOwner->AbstractNumberingList()->Levels()->GetItem(FLevel));
  if (!result)
    RaiseInternalError();
  return result;
}

TdxCustomDocumentModel* TdxNumberingListReferenceLevel::DocumentModel() const {
  return OwnerLevel()->DocumentModel();
}
// The holders returned here and below belong to the abstract list's level, so a change made
// through them also shows in other numbering lists that refer to it.
TdxListLevelProperties* TdxNumberingListReferenceLevel::ListLevelProperties() const {
  return OwnerLevel()->ListLevelProperties();
}
TdxParagraphProperties* TdxNumberingListReferenceLevel::ParagraphProperties() const {
  return OwnerLevel()->ParagraphProperties();
}
TdxParagraphStyle* TdxNumberingListReferenceLevel::ParagraphStyle() const {
  return OwnerLevel()->ParagraphStyle();
}
TdxCharacterProperties* TdxNumberingListReferenceLevel::CharacterProperties() const {
  return OwnerLevel()->CharacterProperties();
}
bool TdxNumberingListReferenceLevel::BulletLevel() const {
  return OwnerLevel()->BulletLevel();
}
TdxTabProperties* TdxNumberingListReferenceLevel::Tabs() const {
  return OwnerLevel()->Tabs();
}
int32_t TdxNumberingListReferenceLevel::FontCacheIndex() const {
  return OwnerLevel()->FontCacheIndex();
}

// Setters write to the shared level as well. Only the restart values, kept in this object, can
// differ between two lists that refer to the same level.
#define ZENDREL_LEVEL_VALUE(TYPE, PARAM, NAME)                                                     \
  TYPE TdxNumberingListReferenceLevel::NAME() const {                                              \
    return OwnerLevel()->NAME();                                                                   \
  }                                                                                                \
  void TdxNumberingListReferenceLevel::Set##NAME(PARAM AValue) {                                   \
    OwnerLevel()->Set##NAME(AValue);                                                               \
  }
#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  ZENDREL_LEVEL_VALUE(TYPE, PARAM, NAME)
#include "engine/formatting/CharacterFormattingFields.def"
#define ZENDREL_PARAGRAPH_PACKED(TYPE, NAME, OPTION, ACTIONS, DIFF, SHIFT, WIDTH)                  \
  ZENDREL_LEVEL_VALUE(TYPE, TYPE, NAME)
#define ZENDREL_PARAGRAPH_CHECKED(TYPE, NAME, OPTION, ACTIONS, DIFF, CHECK)                        \
  ZENDREL_LEVEL_VALUE(TYPE, TYPE, NAME)
#define ZENDREL_PARAGRAPH_BORDER(NAME, OPTION, ACTIONS)                                            \
  ZENDREL_LEVEL_VALUE(const TdxBorderInfo&, const TdxBorderInfo&, NAME)
#define ZENDREL_PARAGRAPH_MEMBER(TYPE, NAME, OPTION, ACTIONS, DIFF)
#include "engine/formatting/ParagraphFormattingFields.def"
#define ZENDREL_LEVEL_GETTER(TYPE, NAME)                                                           \
  TYPE TdxNumberingListReferenceLevel::NAME() const {                                              \
    return OwnerLevel()->NAME();                                                                   \
  }
#define ZENDREL_LEVEL_SETTER(PARAM, NAME)                                                          \
  void TdxNumberingListReferenceLevel::Set##NAME(PARAM AValue) {                                   \
    OwnerLevel()->Set##NAME(AValue);                                                               \
  }
ZENDREL_LEVEL_ACCESSORS(ZENDREL_LEVEL_GETTER, ZENDREL_LEVEL_SETTER)
#undef ZENDREL_LEVEL_GETTER
#undef ZENDREL_LEVEL_SETTER
#undef ZENDREL_LEVEL_VALUE

// ---- TdxListLevelCollection ------------------------------------------------------

void TdxListLevelCollection::SetItem(int32_t AIndex, std::unique_ptr<TdxAbstractListLevel> AValue) {
  // When the level is already at this index, the list and AValue both claim it. Releasing AValue
  // leaves the list as the one owner; otherwise the level would be freed while still in the list.
  // A bad index raises here, before anything has changed.
  if (FList[AIndex] == AValue.get()) {
    (void)AValue.release();
    return;
  }
  // Deleting before inserting keeps the other positions: with nine levels and index 3, levels 4 to
  // 8 move down to 3 to 7, and the insertion moves them back.
  FList.Delete(AIndex);
  FList.Insert(AIndex, std::move(AValue));
}

} // namespace zendrel
