// The value of character formatting: the packed flags and enumerations, the
// font size, four colours and the font name, with the record of which of them
// an owner sets itself; the cache item that joins the two and the caches that
// intern them.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Cloneable.h"
#include "engine/formatting/IndexBasedObjectT.h"
#include "engine/formatting/UniqueItemsCache.h"
#include "engine/formatting/UsedOptionsRecord.h"
#include "platform/core/Types.h"

namespace zendrel {

// The ordinals are stored in documents and in the packed values; only append.
enum class TdxRichEditUnderlineType : uint8_t {
  None,
  Single,
  Dotted,
  Dashed,
  DashDotted,
  DashDotDotted,
  Double,
  HeavyWave,
  LongDashed,
  ThickSingle,
  ThickDotted,
  ThickDashed,
  ThickDashDotted,
  ThickDashDotDotted,
  ThickLongDashed,
  DoubleWave,
  Wave,
  DashSmallGap
};
enum class TdxRichEditStrikeoutType : uint8_t { None, Single, Double };
enum class TdxCharacterFormattingScript : uint8_t { Normal, Subscript, Superscript };

// Bit n of the used options stands for the option of ordinal n.
enum class TdxRichEditUsedCharacterFormattingOption : uint8_t {
  UseFontName,
  UseDoubleFontSize,
  UseFontBold,
  UseFontItalic,
  UseFontStrikeoutType,
  UseFontUnderlineType,
  UseAllCaps,
  UseForeColor,
  UseBackColor,
  UseUnderlineColor,
  UseStrikeoutColor,
  UseUnderlineWordsOnly,
  UseStrikeoutWordsOnly,
  UseScript,
  UseHidden,
  UseNoProof
};
using TdxUsedCharacterFormattingOptions = EnumSet<TdxRichEditUsedCharacterFormattingOption, 16>;
using TdxCharacterFormattingOptions =
    TdxUsedOptionsRecord<TdxRichEditUsedCharacterFormattingOption, 16, 16>;

// The sixteen character properties, as every character-formatted object
// (values, cache items, holders, list levels) offers them.
class IdxCharacterProperties : public virtual IInterface {
public:
#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  virtual TYPE NAME() const = 0;                                                                   \
  virtual void Set##NAME(PARAM AValue) = 0;
#include "engine/formatting/CharacterFormattingFields.def"
};

class TdxCharacterFormattingInfo : public TdxCloneableIUnknownObject,
                                   public IdxCharacterProperties {
public:
  // The largest font size in half points the packed value holds.
  static constexpr int32_t MaxDoubleFontSize = 0xFFFF;

  // A fresh value: nothing set, size 0, transparent background, no font name.
  TdxCharacterFormattingInfo() = default;
  // The engine's default font at its default size.
  static std::unique_ptr<TdxCharacterFormattingInfo> CreateDefaultItem();

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  // The same class and the same values; font names compare ignoring case.
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

  uint32_t PackedValues() const { return FPackedValues; }

  // A getter and a setter per property (CharacterFormattingFields.def).
#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  TYPE NAME() const override;                                                                      \
  void Set##NAME(PARAM AValue) override;
#define ZENDREL_CHARACTER_COLOR(NAME, OPTION, ACTIONS, INITIAL)                                    \
  TdxAlphaColor NAME() const override {                                                            \
    return F##NAME;                                                                                \
  }                                                                                                \
  void Set##NAME(TdxAlphaColor AValue) override {                                                  \
    F##NAME = AValue;                                                                              \
  }
#include "engine/formatting/CharacterFormattingFields.def"
  // The font name of ASource, without looking the name up again (merging).
  void AssignFontName(const TdxCharacterFormattingInfo& ASource) {
    FFontName = ASource.FFontName;
  }

private:
  // One interned font name, shared by every value whose name equals it
  // ignoring case; values compare and hash it without touching the text.
  struct TFontName;

  uint32_t FPackedValues = 0;
#define ZENDREL_CHARACTER_COLOR(NAME, OPTION, ACTIONS, INITIAL) TdxAlphaColor F##NAME = INITIAL;
#include "engine/formatting/CharacterFormattingFields.def"
  // Nil for the empty name.
  std::shared_ptr<const TFontName> FFontName;
};

// The getters of IdxCharacterProperties, reading the value that
// D::CharacterInfo() answers; cache items and holders share them.
template <class D>
class TdxCharacterPropertiesReader : public IdxCharacterProperties {
public:
#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  TYPE NAME() const override {                                                                     \
    return Value().NAME();                                                                         \
  }
#include "engine/formatting/CharacterFormattingFields.def"

private:
  const TdxCharacterFormattingInfo& Value() const {
    return *static_cast<const D*>(this)->CharacterInfo();
  }
};

// The cache item of character formatting: a value and the record of the
// properties it sets. The setters record the property as used; they change
// nothing when the model forbids character formatting or when the property
// is already used with that value (font names compared exactly).
class TdxCharacterFormattingBase
    : public TdxIndexBasedObjectB<TdxCharacterFormattingInfo, TdxCharacterFormattingOptions>,
      public TdxCharacterPropertiesReader<TdxCharacterFormattingBase> {
public:
  using TInfo = TdxCharacterFormattingInfo;
  using TOptions = TdxCharacterFormattingOptions;

  TdxCharacterFormattingBase(TdxCustomPieceTable* APieceTable,
                             TdxCustomDocumentModel* ADocumentModel, const TInfo* AFormattingInfo,
                             const TOptions& AFormattingOptions);

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  using TdxIndexBasedObjectT::CopyFrom;
  void CopyFrom(const TInfo* AInfo, const TOptions& AOptions) { ReplaceInfo(AInfo, AOptions); }
  // Whether the model allows character formatting (true without a model).
  bool IsFormattingAllowed() const override;
  // Clears those use bits; the values stay.
  void ResetUse(TdxUsedCharacterFormattingOptions AResetOptions);

  // The value the getters read.
  const TInfo* CharacterInfo() const { return Info(); }

#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  void Set##NAME(PARAM AValue) override;
#include "engine/formatting/CharacterFormattingFields.def"

private:
  template <class TValue, class TGetter, class TSetter>
  void SetValue(TdxRichEditUsedCharacterFormattingOption AOption, const TValue& AValue,
                TGetter AGetter, TSetter ASetter);
};

// The two items every character cache starts with: the document default
// value, once with nothing used and once with everything used. A value
// derived from one of them (Clone) is an ordinary item.
class TdxDefaultCharacterFormattingBase : public TdxCharacterFormattingBase {
public:
  using TdxCharacterFormattingBase::TdxCharacterFormattingBase;
};

class TdxFontCache;
class TFont;

// The index, in AFontCache, of the font AFontName at the formatting's size,
// boldness, slant and script: the font runs and list numbers draw with.
int32_t CalcFontCacheIndex(TdxFontCache* AFontCache, const String& AFontName,
                           const TdxCharacterFormattingInfo& AFormatting);

// The font's size in half points, rounded (ties to even). A size that gives
// none between 0 and MaxDoubleFontSize raises the invalid-argument error
// "fontSize".
int32_t FontToDoubleFontSize(const TFont& AFont);
// Sets, in this order, the font name, the size in half points, bold,
// italic, a single underline or none and a single strikeout or none from
// AFont. A bad size raises before anything changes.
void ApplyFontToCharacterProperties(IdxCharacterProperties* AProperties, const TFont& AFont);

class TdxCharacterFormattingInfoCache : public TdxUniqueItemsCache<TdxCharacterFormattingInfo> {
public:
  TdxCharacterFormattingInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                                  TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

protected:
  std::unique_ptr<TdxCharacterFormattingInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// Create it with Construct<TdxCharacterFormattingCache>(ADocumentModel) after
// the model's document cache has its info cache: item 0 is the default value
// with nothing used, item 1 the same value with everything used (the
// document defaults).
class TdxCharacterFormattingCache : public TdxUniqueItemsCache<TdxCharacterFormattingBase> {
public:
  static constexpr int32_t EmptyCharacterFormattingIndex = 0;
  static constexpr int32_t DefaultCharacterFormattingIndex = 1;

  TdxCharacterFormattingCache(ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel);

protected:
  int32_t InitItems(TdxDocumentModelUnitConverter* AUnitConverter) override;
  std::unique_ptr<TdxCharacterFormattingBase>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

} // namespace zendrel
