/*
 * Keeps the values of list levels as items of a cache that a properties object refers to by index.
 * The info class copies, compares and hashes the values, and the cache makes the default item and
 * answers whether a template code is in use. Copying, comparing and the property setters are
 * expanded from one field list, while the hash and the defaults are written by hand.
 */
#include "engine/numbering/ListLevelProperties.h"

#include <functional>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"

namespace zendrel {

namespace {

using TChangeAction = TdxDocumentModelChangeAction;
const TdxDocumentModelChangeActions LevelActions{
    TChangeAction::Redraw, TChangeAction::ResetPrimaryLayout, TChangeAction::ResetSecondaryLayout};
const TdxDocumentModelChangeActions NoActions;

// Values other than numbers have no check.
template <class T>
void CheckValue(const T&, StringView) {}

// A number with a name must not be negative.
void CheckValue(int32_t AValue, StringView AName) {
  // An empty name switches the check off: -1 with a name raises, 0 with a name passes, and -1
  // without a name passes too. For an int32_t the compiler prefers this overload to the template.
  if (!AName.empty() && AValue < 0)
    RaiseInvalidArgumentInt(AName, AValue);
}

} // namespace

// ---- TdxListLevelInfo ------------------------------------------------------------

std::unique_ptr<TdxCloneable> TdxListLevelInfo::CreateInstance() const {
  return std::make_unique<TdxListLevelInfo>();
}

// A null source or one of another type leaves the values as they are, without an error.
void TdxListLevelInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxListLevelInfo*>(ASource);
  if (!source || source == this)
    return;
#define ZENDREL_LIST_LEVEL_FIELD(TYPE, PARAM, NAME, CHECK, ACTIONS) F##NAME = source->F##NAME;
#include "engine/numbering/ListLevelFields.def"
}

bool TdxListLevelInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxListLevelInfo*>(AObj);
  if (!other)
    return false;
#define ZENDREL_LIST_LEVEL_FIELD(TYPE, PARAM, NAME, CHECK, ACTIONS)                                \
  if (!(F##NAME == other->F##NAME))                                                                \
    return false;
#include "engine/numbering/ListLevelFields.def"
  return true;
}

// Equal items must hash equally, so only values that Equals compares belong here. A field left
// out, such as FSeparator, costs no more than a collision.
int64_t TdxListLevelInfo::GetHashCode() const {
  // Unsigned, so that the text's hash wraps the sum instead of overflowing it.
  uint64_t result = static_cast<uint64_t>(FStart);
  result = result * 31 + static_cast<uint64_t>(FFormat);
  result = result * 31 + static_cast<uint64_t>(FRelativeRestartLevel);
  result = result * 31 + static_cast<uint64_t>(FTemplateCode);
  result = result * 31 + static_cast<uint64_t>(FOriginalLeftIndent);
  result = result * 31 + std::hash<String>()(FDisplayFormatString);
  return static_cast<int64_t>(result);
}

// The pattern puts the number of the first level before a dot: with "1" it gives "1.".
void TdxListLevelInfo::InitializeAsDefault() {
  FStart = 1;
  FSeparator = u'\t';
  FDisplayFormatString = u"%0:s.";
  FRelativeRestartLevel = 0;
}

// ---- TdxListLevelInfoCache -------------------------------------------------------

std::unique_ptr<TdxListLevelInfo>
TdxListLevelInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  auto result = std::make_unique<TdxListLevelInfo>();
  result->InitializeAsDefault();
  return result;
}

bool TdxListLevelInfoCache::HasTemplateCode(int32_t ATemplateCode) {
  // Taken before Count() is read, so that the index, its counter and the lookup are all handled
  // under the lock.
  TInsertionLock lock(*this);
  // Only items added since the last call are read: with 40 indexed and 43 present, the loop visits
  // 40, 41 and 42.
  for (; FIndexedCount < Count(); ++FIndexedCount)
    FTemplateCodes.insert(GetItem(FIndexedCount)->TemplateCode());
  return FTemplateCodes.count(ATemplateCode) > 0;
}

// Both are reset together: old codes would otherwise still be found, and new items below the old
// count would be skipped.
void TdxListLevelInfoCache::ItemsDiscarded() {
  FTemplateCodes.clear();
  FIndexedCount = 0;
}

// ---- TdxListLevelProperties ------------------------------------------------------

TdxListLevelProperties::TdxListLevelProperties(TdxCustomDocumentModel* ADocumentModel)
    : TdxRichEditIndexBasedObject(MainPieceTableOf(ADocumentModel)) {}

// The check runs before the comparison, and an equal value ends the call before SetPropertyValue.
// The lambda captures nothing; the value reaches it as an argument.
#define ZENDREL_LIST_LEVEL_FIELD(TYPE, PARAM, NAME, CHECK, ACTIONS)                                \
  void TdxListLevelProperties::Set##NAME(PARAM AValue) {                                           \
    CheckValue(AValue, CHECK);                                                                     \
    if (NAME() == AValue)                                                                          \
      return;                                                                                      \
    SetPropertyValue(                                                                              \
        [](TdxListLevelInfo* AInfo, PARAM AArg) {                                                  \
          AInfo->Set##NAME(AArg);                                                                  \
          return ACTIONS;                                                                          \
        },                                                                                         \
        AValue);                                                                                   \
  }
#include "engine/numbering/ListLevelFields.def"

// Only the index is taken over, which is valid because the clone belongs to the same model and so
// uses the same cache.
std::unique_ptr<TdxListLevelProperties> TdxListLevelProperties::Clone() const {
  auto result = std::make_unique<TdxListLevelProperties>(DocumentModel());
  result->SetIndexInitial(GetIndex());
  return result;
}

// A batch may have changed several fields, so the answer is fixed: redraw and reset both layouts.
TdxDocumentModelChangeActions TdxListLevelProperties::BatchUpdateChangeActions() const {
  return LevelActions;
}

TdxUniqueItemsCache<TdxListLevelInfo>*
TdxListLevelProperties::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return DocumentCacheOf(ADocumentModel).ListLevelInfoCache();
}

} // namespace zendrel
