// Character formatting in the document API: the interface every character
// properties object offers, and its three implementations (over a range of
// text, bound to a model holder of a style or list level, and bound to the
// document's defaults, which cannot be reset).
//
// Every value is nullable: empty when its use flag is clear, or over a
// range when the runs do not all set it directly to the same value. Setting
// an empty value resets the property.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/api/ApiObject.h"
#include "engine/formatting/CharacterFormatting.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxRichEditCharacterStyle;
class TdxCharacterProperties;
class TdxNativeSubDocument;

using TdxRichEditCharacterPropertiesMask = TdxUsedCharacterFormattingOptions;

// The properties with an API face, as (type, name): one getter and one
// setter each.
#define ZENDREL_API_CHARACTER_PROPERTIES(X)                                                        \
  X(bool, AllCaps)                                                                                 \
  X(TdxAlphaColor, BackColor)                                                                      \
  X(float, FontSize)                                                                               \
  X(bool, FontBold)                                                                                \
  X(TdxAlphaColor, ForeColor)                                                                      \
  X(bool, FontItalic)                                                                              \
  X(String, FontName)                                                                              \
  X(TdxRichEditUnderlineType, FontUnderlineType)                                                   \
  X(TdxRichEditStrikeoutType, FontStrikeoutType)                                                   \
  X(bool, Hidden)                                                                                  \
  X(bool, Subscript)                                                                               \
  X(bool, Superscript)                                                                             \
  X(TdxAlphaColor, StrikeoutColor)                                                                 \
  X(TdxAlphaColor, UnderlineColor)

// The model values an API setter writes, as (parameter type, name).
#define ZENDREL_API_CHARACTER_MODEL_VALUES(X)                                                      \
  X(bool, AllCaps)                                                                                 \
  X(TdxAlphaColor, BackColor)                                                                      \
  X(int32_t, DoubleFontSize)                                                                       \
  X(bool, FontBold)                                                                                \
  X(TdxAlphaColor, ForeColor)                                                                      \
  X(bool, FontItalic)                                                                              \
  X(const String&, FontName)                                                                       \
  X(TdxRichEditStrikeoutType, FontStrikeoutType)                                                   \
  X(bool, Hidden)                                                                                  \
  X(TdxCharacterFormattingScript, Script)                                                          \
  X(TdxAlphaColor, StrikeoutColor)                                                                 \
  X(TdxRichEditUnderlineType, FontUnderlineType)                                                   \
  X(TdxAlphaColor, UnderlineColor)

class IdxRichEditCharacterPropertiesBase : public virtual IInterface {
public:
#define ZENDREL_API_GETTER(TYPE, NAME) virtual std::optional<TYPE> NAME() = 0;
  ZENDREL_API_CHARACTER_PROPERTIES(ZENDREL_API_GETTER)
#undef ZENDREL_API_GETTER
#define ZENDREL_API_SETTER(TYPE, NAME) virtual void Set##NAME(std::optional<TYPE> AValue) = 0;
  ZENDREL_API_CHARACTER_PROPERTIES(ZENDREL_API_SETTER)
#undef ZENDREL_API_SETTER
  virtual void Reset() = 0;
  virtual void Reset(TdxRichEditCharacterPropertiesMask AMask) = 0;
};

// The properties of a range of text, with its character style.
class IdxRichEditCharacterProperties : public virtual IdxRichEditCharacterPropertiesBase {
public:
  // The style every run of the range has, or nil.
  virtual IntfPtr<IdxRichEditCharacterStyle> Style() = 0;
  // At once, not at Apply: every run takes the style and loses its own
  // character formatting, in one undo step. A style not in the document's
  // collection raises the invalid-argument error.
  virtual void SetStyle(IdxRichEditCharacterStyle* AValue) = 0;
};

// Reads a formatting value and its use mask, writes through the core
// setters of the final class.
class TdxNativeCharacterPropertiesBase : public InterfacedObject,
                                         public virtual IdxRichEditCharacterPropertiesBase {
public:
#define ZENDREL_API_GETTER(TYPE, NAME) std::optional<TYPE> NAME() override;
  ZENDREL_API_CHARACTER_PROPERTIES(ZENDREL_API_GETTER)
#undef ZENDREL_API_GETTER
#define ZENDREL_API_SETTER(TYPE, NAME) void Set##NAME(std::optional<TYPE> AValue) override;
  ZENDREL_API_CHARACTER_PROPERTIES(ZENDREL_API_SETTER)
#undef ZENDREL_API_SETTER
  using IdxRichEditCharacterPropertiesBase::Reset;

protected:
  virtual const TdxCharacterFormattingInfo& GetFormattingInfo() = 0;
  virtual TdxCharacterFormattingOptions GetUsedOptions() = 0;
#define ZENDREL_API_CORE(PARAM, NAME) virtual void Set##NAME##Core(PARAM AValue) = 0;
  ZENDREL_API_CHARACTER_MODEL_VALUES(ZENDREL_API_CORE)
#undef ZENDREL_API_CORE

private:
  void ResetOption(TdxRichEditUsedCharacterFormattingOption AOption);
  template <class T, class TRead>
  std::optional<T> Read(TdxRichEditUsedCharacterFormattingOption AOption, TRead ARead);
};

// Bound to a model holder (not owned): every read and write goes to it, and
// the model records each change.
class TdxNativeSimpleCharacterProperties : public TdxNativeCharacterPropertiesBase {
public:
  explicit TdxNativeSimpleCharacterProperties(TdxCharacterProperties* AProperties);

  // Every read and write checks AValidity first (the holder may be freed).
  void SetValidity(TdxNativeValidity AValidity) { FValidity = std::move(AValidity); }
  void Reset() override;
  void Reset(TdxRichEditCharacterPropertiesMask AMask) override;

protected:
  const TdxCharacterFormattingInfo& GetFormattingInfo() override;
  TdxCharacterFormattingOptions GetUsedOptions() override;
#define ZENDREL_API_CORE(PARAM, NAME) void Set##NAME##Core(PARAM AValue) override;
  ZENDREL_API_CHARACTER_MODEL_VALUES(ZENDREL_API_CORE)
#undef ZENDREL_API_CORE

  TdxCharacterProperties* FProperties;
  TdxNativeValidity FValidity;
};

// The document's default character properties: they cannot be reset.
class TdxNativeDefaultCharacterProperties : public TdxNativeSimpleCharacterProperties {
public:
  using TdxNativeSimpleCharacterProperties::TdxNativeSimpleCharacterProperties;
  void Reset() override;
  void Reset(TdxRichEditCharacterPropertiesMask AMask) override;
};

// A range of a sub-document: the runs' common direct formatting is read once
// when made; sets and resets change only this copy until Apply writes them
// to every run of the range in one history transaction.
class TdxNativeCharacterProperties : public TdxNativeCharacterPropertiesBase,
                                     public IdxRichEditCharacterProperties {
public:
  TdxNativeCharacterProperties(TdxNativeSubDocument* ADocument, int32_t AFrom, int32_t ALength);
  ~TdxNativeCharacterProperties() override;

  void Reset() override;
  void Reset(TdxRichEditCharacterPropertiesMask AMask) override;
  void Apply();
  IntfPtr<IdxRichEditCharacterStyle> Style() override;
  void SetStyle(IdxRichEditCharacterStyle* AValue) override;

  TdxNativeSubDocument* Document() const { return FDocument; }
  int32_t From() const { return FFrom; }
  int32_t Length() const { return FLength; }

protected:
  const TdxCharacterFormattingInfo& GetFormattingInfo() override;
  TdxCharacterFormattingOptions GetUsedOptions() override;
#define ZENDREL_API_CORE(PARAM, NAME) void Set##NAME##Core(PARAM AValue) override;
  ZENDREL_API_CHARACTER_MODEL_VALUES(ZENDREL_API_CORE)
#undef ZENDREL_API_CORE

private:
  TdxNativeSubDocument* FDocument;
  int32_t FFrom;
  int32_t FLength;
  std::unique_ptr<TdxCharacterFormattingInfo> FInfo;
  TdxCharacterFormattingOptions FOptions;
  // The properties that survive Apply; a reset one falls back to its style.
  TdxCharacterFormattingOptions FResetOptions;
};

} // namespace zendrel
