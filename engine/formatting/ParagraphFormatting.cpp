/*
 * Implements the paragraph formatting value as expansions of one field list,
 * ParagraphFormattingFields.def: an include is preceded by the macros it needs and yields a piece
 * of code per field. Enumerated and Boolean properties share one packed word, other members have a
 * field of their own, and borders are objects the value owns. Construction, copying, comparison
 * and hashing walk the same list, so a field added there reaches them together. Equality and the
 * hash have to agree, because values are interned. Setters that can reject a value check it before
 * they store it.
 */
#include "engine/formatting/ParagraphFormatting.h"

#include <bit>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/PackedBits.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/options/NotificationOptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

bool GPlainTextParagraphSettings = false;

void CheckNotNegative(int32_t AValue, StringView AName) {
  if (AValue < 0)
    RaiseInvalidArgumentInt(AName, AValue);
}

// NaN would never compare equal, so the value could not be interned, and an
// infinite height breaks the layout; both are as invalid as a negative.
void CheckLineSpacing(float AValue, StringView AName) {
  if (!std::isfinite(AValue) || AValue < 0)
    RaiseInvalidArgument(AName, FloatToStr(AValue));
}

uint32_t ParagraphHashOf(int32_t AValue) {
  return static_cast<uint32_t>(AValue);
}

uint32_t ParagraphHashOf(uint32_t AValue) {
  return AValue;
}

uint32_t ParagraphHashOf(float AValue) {
  // -0 and 0 are equal line spacings, so they hash alike.
  return std::bit_cast<uint32_t>(AValue == 0 ? 0.0f : AValue);
}

} // namespace

// The borders are created up front and kept for the life of the value: the getters dereference
// them, and CopyFrom and the setters copy into them without a null check.
TdxParagraphFormattingInfo::TdxParagraphFormattingInfo() {
#define ZENDREL_PARAGRAPH_BORDER(NAME, OPTION, ACTIONS) F##NAME = std::make_unique<TdxBorderInfo>();
#include "engine/formatting/ParagraphFormattingFields.def"
}

TdxParagraphFormattingInfo::~TdxParagraphFormattingInfo() = default;

void TdxParagraphFormattingInfo::SetPlainTextParagraphSettings() {
  GPlainTextParagraphSettings = true;
}

void TdxParagraphFormattingInfo::RestoreDefaultParagraphSettings() {
  GPlainTextParagraphSettings = false;
}

bool TdxParagraphFormattingInfo::PlainTextParagraphSettings() {
  return GPlainTextParagraphSettings;
}

bool ModelAllowsParagraphFormatting(const TdxCustomDocumentModel* ADocumentModel) {
  if (!ADocumentModel)
    return true;
  const TdxCustomDocumentCapabilitiesOptions* capabilities = ADocumentModel->DocumentCapabilities();
  return !capabilities || capabilities->ParagraphFormattingAllowed();
}

std::unique_ptr<TdxCloneable> TdxParagraphFormattingInfo::CreateInstance() const {
  return std::make_unique<TdxParagraphFormattingInfo>();
}

// A source that is not paragraph formatting leaves the value as it was. Borders are copied into
// the objects already owned, so two values do not come to share one and a reference from a border
// getter stays valid.
void TdxParagraphFormattingInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = RememberedCast<const TdxParagraphFormattingInfo>(ASource);
  if (!source)
    return;
  FPackedValues = source->FPackedValues;
#define ZENDREL_PARAGRAPH_MEMBER(TYPE, NAME, OPTION, ACTIONS, DIFF) F##NAME = source->F##NAME;
#define ZENDREL_PARAGRAPH_BORDER(NAME, OPTION, ACTIONS) F##NAME->CopyFrom(source->F##NAME.get());
#include "engine/formatting/ParagraphFormattingFields.def"
}

bool TdxParagraphFormattingInfo::Equals(const TdxCloneable* AObj) const {
  auto other = RememberedCast<const TdxParagraphFormattingInfo>(AObj);
  // One word comparison settles the packed properties, so the expansions below deal only with
  // separate members and borders.
  if (!other || FPackedValues != other->FPackedValues)
    return false;
#define ZENDREL_PARAGRAPH_MEMBER(TYPE, NAME, OPTION, ACTIONS, DIFF)                                \
  if (F##NAME != other->F##NAME)                                                                   \
    return false;
#define ZENDREL_PARAGRAPH_BORDER(NAME, OPTION, ACTIONS)                                            \
  if (!F##NAME->IsEqual(other->F##NAME.get()))                                                     \
    return false;
#include "engine/formatting/ParagraphFormattingFields.def"
  return true;
}

// Folds the fields together with exclusive or, so two integer members of the same value cancel
// out: 16 ^ 16 adds nothing. Such collisions are acceptable, since Equals can still tell the
// values apart; equal values with different hashes would not be.
int32_t TdxParagraphFormattingInfo::GetHashCode() const {
  uint32_t h = FPackedValues;
#define ZENDREL_PARAGRAPH_MEMBER(TYPE, NAME, OPTION, ACTIONS, DIFF) h ^= ParagraphHashOf(F##NAME);
#define ZENDREL_PARAGRAPH_BORDER(NAME, OPTION, ACTIONS)                                            \
  h ^= static_cast<uint32_t>(F##NAME->GetHashCode());
#include "engine/formatting/ParagraphFormattingFields.def"
  return static_cast<int32_t>(h);
}

#define ZENDREL_PARAGRAPH_PACKED(TYPE, NAME, OPTION, ACTIONS, DIFF, SHIFT, WIDTH)                  \
  ZENDREL_PACKED_ACCESSORS(TdxParagraphFormattingInfo, TYPE, NAME, SHIFT, WIDTH)
// CHECK runs before the assignment, so a value it raises for leaves the field unchanged. The
// stringized property name goes along as the argument name for the error.
#define ZENDREL_PARAGRAPH_CHECKED(TYPE, NAME, OPTION, ACTIONS, DIFF, CHECK)                        \
  void TdxParagraphFormattingInfo::Set##NAME(TYPE AValue) {                                        \
    CHECK(AValue, u"" #NAME);                                                                      \
    F##NAME = AValue;                                                                              \
  }
#define ZENDREL_PARAGRAPH_BORDER(NAME, OPTION, ACTIONS)                                            \
  void TdxParagraphFormattingInfo::Set##NAME(const TdxBorderInfo& AValue) {                        \
    F##NAME->CopyFrom(&AValue);                                                                    \
  }
#include "engine/formatting/ParagraphFormattingFields.def"

} // namespace zendrel
