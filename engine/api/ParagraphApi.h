// Paragraph formatting in the document API: the interface every paragraph
// properties object offers, its implementations (over the whole paragraphs
// of a range, bound to a model holder of a style or list level, and bound to
// the document's defaults, which cannot be reset), and tab stops.
//
// Lengths are in the sub-document's unit. Every value is nullable: empty
// when its use flag is clear, or over a range when the paragraphs do not
// all set it directly to the same value. Setting an empty value resets it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/api/ApiLists.h"
#include "engine/api/ApiObject.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/TabFormatting.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxNativeSubDocument;
class TdxParagraphProperties;

using TdxRichEditParagraphPropertiesMask = TdxUsedParagraphFormattingOptions;

// The properties with an API face, as (type, name).
#define ZENDREL_API_PARAGRAPH_PROPERTIES(X)                                                        \
  X(TdxRichEditParagraphAlignment, Alignment)                                                      \
  X(TdxAlphaColor, BackColor)                                                                      \
  X(bool, ContextualSpacing)                                                                       \
  X(float, FirstLineIndent)                                                                        \
  X(TdxRichEditParagraphFirstLineIndent, FirstLineIndentType)                                      \
  X(bool, KeepLinesTogether)                                                                       \
  X(float, LeftIndent)                                                                             \
  X(float, LineSpacing)                                                                            \
  X(float, LineSpacingMultiplier)                                                                  \
  X(TdxRichEditParagraphLineSpacing, LineSpacingRule)                                              \
  X(int32_t, OutlineLevel)                                                                         \
  X(bool, PageBreakBefore)                                                                         \
  X(float, RightIndent)                                                                            \
  X(float, SpacingAfter)                                                                           \
  X(float, SpacingBefore)                                                                          \
  X(bool, SuppressHyphenation)                                                                     \
  X(bool, SuppressLineNumbers)

// The model values the setters write (lengths in model units), as
// (type, name, use flag).
#define ZENDREL_API_PARAGRAPH_MODEL_VALUES(X)                                                      \
  X(TdxRichEditParagraphAlignment, Alignment, UseAlignment)                                        \
  X(TdxAlphaColor, BackColor, UseBackColor)                                                        \
  X(bool, ContextualSpacing, UseContextualSpacing)                                                 \
  X(int32_t, FirstLineIndent, UseFirstLineIndent)                                                  \
  X(TdxRichEditParagraphFirstLineIndent, FirstLineIndentType, UseFirstLineIndent)                  \
  X(bool, KeepLinesTogether, UseKeepLinesTogether)                                                 \
  X(int32_t, LeftIndent, UseLeftIndent)                                                            \
  X(float, LineSpacing, UseLineSpacing)                                                            \
  X(TdxRichEditParagraphLineSpacing, LineSpacingType, UseLineSpacing)                              \
  X(int32_t, OutlineLevel, UseOutlineLevel)                                                        \
  X(bool, PageBreakBefore, UsePageBreakBefore)                                                     \
  X(int32_t, RightIndent, UseRightIndent)                                                          \
  X(int32_t, SpacingAfter, UseSpacingAfter)                                                        \
  X(int32_t, SpacingBefore, UseSpacingBefore)                                                      \
  X(bool, SuppressHyphenation, UseSuppressHyphenation)                                             \
  X(bool, SuppressLineNumbers, UseSuppressLineNumbers)

class IdxRichEditParagraphPropertiesBase : public virtual IInterface {
public:
#define ZENDREL_API_GETTER(TYPE, NAME) virtual std::optional<TYPE> NAME() = 0;
  ZENDREL_API_PARAGRAPH_PROPERTIES(ZENDREL_API_GETTER)
#undef ZENDREL_API_GETTER
#define ZENDREL_API_SETTER(TYPE, NAME) virtual void Set##NAME(std::optional<TYPE> AValue) = 0;
  ZENDREL_API_PARAGRAPH_PROPERTIES(ZENDREL_API_SETTER)
#undef ZENDREL_API_SETTER
  virtual void Reset() = 0;
  virtual void Reset(TdxRichEditParagraphPropertiesMask AMask) = 0;
};

// A tab stop as a value: it touches no document.
class IdxRichEditTabInfo : public virtual IInterface {
public:
  virtual TdxRichEditTabAlignmentType Alignment() = 0;
  virtual bool Deleted() = 0;
  virtual TdxRichEditTabLeaderType Leader() = 0;
  virtual float Position() = 0;
  virtual void SetAlignment(TdxRichEditTabAlignmentType AValue) = 0;
  virtual void SetDeleted(bool AValue) = 0;
  virtual void SetLeader(TdxRichEditTabLeaderType AValue) = 0;
  virtual void SetPosition(float AValue) = 0;
};

class IdxRichEditTabInfoCollection : public virtual IdxRichEditList<IdxRichEditTabInfo> {
public:
  // A new tab stop, not added.
  virtual IntfPtr<IdxRichEditTabInfo> CreateNew() = 0;
};

// The properties of whole paragraphs, with their tab stops. Tab changes act
// at once.
class IdxRichEditParagraphProperties : public virtual IdxRichEditParagraphPropertiesBase {
public:
  // A copy of the paragraphs' own tab stops (AOnlyOwnTabs) or of the ones
  // they show; an empty collection when the paragraphs differ.
  virtual IntfPtr<IdxRichEditTabInfoCollection> BeginUpdateTabs(bool AOnlyOwnTabs) = 0;
  // The paragraphs' own tab stops become ATabs; nil changes nothing.
  virtual void EndUpdateTabs(IdxRichEditTabInfoCollection* ATabs) = 0;
};

// What a paragraph style offers of its paragraph formatting.
class IdxRichEditParagraphPropertiesWithTabs : public virtual IInterface {
public:
  virtual IntfPtr<IdxRichEditTabInfoCollection> BeginUpdateTabs(bool AOnlyOwnTabs) = 0;
  virtual void EndUpdateTabs(IdxRichEditTabInfoCollection* ATabs) = 0;
  virtual IntfPtr<IdxRichEditParagraphProperties> ParagraphProperties() = 0;
};

class TdxNativeParagraphPropertiesBase : public InterfacedObject,
                                         public virtual IdxRichEditParagraphPropertiesBase {
public:
  explicit TdxNativeParagraphPropertiesBase(TdxNativeSubDocument* ADocument)
      : FDocument(ADocument) {}

#define ZENDREL_API_GETTER(TYPE, NAME) std::optional<TYPE> NAME() override;
  ZENDREL_API_PARAGRAPH_PROPERTIES(ZENDREL_API_GETTER)
#undef ZENDREL_API_GETTER
#define ZENDREL_API_SETTER(TYPE, NAME) void Set##NAME(std::optional<TYPE> AValue) override;
  ZENDREL_API_PARAGRAPH_PROPERTIES(ZENDREL_API_SETTER)
#undef ZENDREL_API_SETTER
  using IdxRichEditParagraphPropertiesBase::Reset;

  TdxNativeSubDocument* Document() const {
    return FDocument;
  }

protected:
  virtual const TdxParagraphFormattingInfo& GetFormattingInfo() = 0;
  virtual TdxParagraphFormattingOptions GetUsedOptions() = 0;
#define ZENDREL_API_CORE(TYPE, NAME, OPTION) virtual void Set##NAME##Core(TYPE AValue) = 0;
  ZENDREL_API_PARAGRAPH_MODEL_VALUES(ZENDREL_API_CORE)
#undef ZENDREL_API_CORE

  TdxNativeSubDocument* FDocument;

private:
  void ResetOption(TdxRichEditUsedParagraphFormattingOption AOption);
  template <class T, class TRead>
  std::optional<T> Read(TdxRichEditUsedParagraphFormattingOption AOption, TRead ARead);
  int32_t ToModelLength(float AValue, StringView AName) const;
};

// Bound to a model holder (not owned).
class TdxNativeSimpleParagraphProperties : public TdxNativeParagraphPropertiesBase {
public:
  TdxNativeSimpleParagraphProperties(TdxNativeSubDocument* ADocument,
                                     TdxParagraphProperties* AProperties);

  // Every read and write checks AValidity first (the holder may be freed).
  void SetValidity(TdxNativeValidity AValidity) { FValidity = std::move(AValidity); }
  void Reset() override;
  void Reset(TdxRichEditParagraphPropertiesMask AMask) override;

protected:
  const TdxParagraphFormattingInfo& GetFormattingInfo() override;
  TdxParagraphFormattingOptions GetUsedOptions() override;
#define ZENDREL_API_CORE(TYPE, NAME, OPTION) void Set##NAME##Core(TYPE AValue) override;
  ZENDREL_API_PARAGRAPH_MODEL_VALUES(ZENDREL_API_CORE)
#undef ZENDREL_API_CORE

  TdxParagraphProperties* FModelParagraphProperties;
  TdxNativeValidity FValidity;
};

// The document's default paragraph properties: they cannot be reset.
class TdxNativeDefaultParagraphProperties : public TdxNativeSimpleParagraphProperties {
public:
  using TdxNativeSimpleParagraphProperties::TdxNativeSimpleParagraphProperties;
  void Reset() override;
  void Reset(TdxRichEditParagraphPropertiesMask AMask) override;
};

// The whole paragraphs of a range: read once when made, written by Apply in
// one history transaction.
class TdxNativeParagraphProperties : public TdxNativeParagraphPropertiesBase,
                                     public IdxRichEditParagraphProperties {
public:
  TdxNativeParagraphProperties(TdxNativeSubDocument* ADocument, int32_t AFrom, int32_t ALength);
  ~TdxNativeParagraphProperties() override;

  void Reset() override;
  void Reset(TdxRichEditParagraphPropertiesMask AMask) override;
  void Apply();
  IntfPtr<IdxRichEditTabInfoCollection> BeginUpdateTabs(bool AOnlyOwnTabs) override;
  void EndUpdateTabs(IdxRichEditTabInfoCollection* ATabs) override;

  int32_t From() const { return FFrom; }
  int32_t Length() const { return FLength; }

protected:
  const TdxParagraphFormattingInfo& GetFormattingInfo() override;
  TdxParagraphFormattingOptions GetUsedOptions() override;
#define ZENDREL_API_CORE(TYPE, NAME, OPTION) void Set##NAME##Core(TYPE AValue) override;
  ZENDREL_API_PARAGRAPH_MODEL_VALUES(ZENDREL_API_CORE)
#undef ZENDREL_API_CORE

private:
  TdxParagraphFormattingOptions FResetOptions;
  std::unique_ptr<TdxParagraphFormattingInfo> FInfo;
  TdxParagraphFormattingOptions FOptions;
  int32_t FFrom;
  int32_t FLength;
};

class TdxNativeTabInfo : public InterfacedObject, public IdxRichEditTabInfo {
public:
  TdxRichEditTabAlignmentType Alignment() override { return FAlignment; }
  bool Deleted() override { return FDeleted; }
  TdxRichEditTabLeaderType Leader() override { return FLeader; }
  float Position() override { return FPosition; }
  void SetAlignment(TdxRichEditTabAlignmentType AValue) override { FAlignment = AValue; }
  void SetDeleted(bool AValue) override { FDeleted = AValue; }
  void SetLeader(TdxRichEditTabLeaderType AValue) override { FLeader = AValue; }
  void SetPosition(float AValue) override { FPosition = AValue; }

private:
  TdxRichEditTabAlignmentType FAlignment = TdxRichEditTabAlignmentType::Left;
  bool FDeleted = false;
  TdxRichEditTabLeaderType FLeader = TdxRichEditTabLeaderType::None;
  float FPosition = 0;
};

class TdxNativeTabInfoCollection
    : public TdxIUnknownEditableList<IdxRichEditTabInfo, IdxRichEditTabInfoCollection> {
public:
  IntfPtr<IdxRichEditTabInfo> CreateNew() override;
};

} // namespace zendrel
