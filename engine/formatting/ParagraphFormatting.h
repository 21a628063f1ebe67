// The value of paragraph formatting: alignment, indents, spacings, line
// spacing, flow flags, outline level, background and four borders, with the
// record of which of them an owner sets itself. Lengths are in model units.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Cloneable.h"
#include "engine/formatting/ParagraphPropertiesContainer.h"
#include "engine/formatting/UsedOptionsRecord.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBorderInfo;
class TdxCustomDocumentModel;

// The ordinals are stored in documents and in the packed values; only append.
enum class TdxRichEditParagraphAlignment : uint8_t { Left, Right, Center, Justify };
enum class TdxRichEditParagraphFirstLineIndent : uint8_t { None, Indented, Hanging };
enum class TdxRichEditParagraphLineSpacing : uint8_t {
  Single,
  Sesquialteral,
  Double,
  Multiple,
  Exactly,
  AtLeast
};

// Bit n of the used options stands for the option of ordinal n. The type of
// the first-line indent and of the line spacing share the bit of their value.
enum class TdxRichEditUsedParagraphFormattingOption : uint8_t {
  UseAlignment,
  UseLeftIndent,
  UseRightIndent,
  UseSpacingBefore,
  UseSpacingAfter,
  UseLineSpacing,
  UseFirstLineIndent,
  UseSuppressHyphenation,
  UseSuppressLineNumbers,
  UseContextualSpacing,
  UsePageBreakBefore,
  UseBeforeAutoSpacing,
  UseAfterAutoSpacing,
  UseKeepWithNext,
  UseKeepLinesTogether,
  UseWidowOrphanControl,
  UseOutlineLevel,
  UseBackColor,
  UseLeftBorder,
  UseRightBorder,
  UseTopBorder,
  UseBottomBorder
};
using TdxUsedParagraphFormattingOptions = EnumSet<TdxRichEditUsedParagraphFormattingOption, 32>;
using TdxParagraphFormattingOptions =
    TdxUsedOptionsRecord<TdxRichEditUsedParagraphFormattingOption, 32, 22>;

class TdxParagraphFormattingInfo : public TdxCloneable {
public:
  // Every value zero: Left, no first-line indent, Single line spacing of 0,
  // outline level 0, no flags, no background, four None borders.
  TdxParagraphFormattingInfo();
  ~TdxParagraphFormattingInfo() override;

  // The process-wide switch that makes the caches create the plain-text
  // default paragraph (no spacing after, single line spacing) while plain
  // text content is loaded. Off at start.
  static void SetPlainTextParagraphSettings();
  static void RestoreDefaultParagraphSettings();
  static bool PlainTextParagraphSettings();

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  // Every field; the borders are copied field by field. The source's values
  // passed the setters' checks when they were written, so they are taken as
  // they are.
  void CopyFrom(const TdxCloneable* ASource) override;
  // The same class and the same values; line spacing compares as a number.
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

  uint32_t PackedValues() const { return FPackedValues; }

  // A getter and a setter per property (ParagraphFormattingFields.def). A
  // checked setter raises the invalid-argument error for a value the
  // property cannot hold and changes nothing; a border is owned by the value
  // and a write copies the given border.
#define ZENDREL_PARAGRAPH_PACKED(TYPE, NAME, OPTION, ACTIONS, DIFF, SHIFT, WIDTH)                  \
  TYPE NAME() const;                                                                               \
  void Set##NAME(TYPE AValue);
#define ZENDREL_PARAGRAPH_MEMBER(TYPE, NAME, OPTION, ACTIONS, DIFF)                                \
  TYPE NAME() const {                                                                              \
    return F##NAME;                                                                                \
  }                                                                                                \
  void Set##NAME(TYPE AValue) {                                                                    \
    F##NAME = AValue;                                                                              \
  }
#define ZENDREL_PARAGRAPH_CHECKED(TYPE, NAME, OPTION, ACTIONS, DIFF, CHECK)                        \
  TYPE NAME() const {                                                                              \
    return F##NAME;                                                                                \
  }                                                                                                \
  void Set##NAME(TYPE AValue);
#define ZENDREL_PARAGRAPH_BORDER(NAME, OPTION, ACTIONS)                                            \
  const TdxBorderInfo& NAME() const {                                                              \
    return *F##NAME;                                                                               \
  }                                                                                                \
  void Set##NAME(const TdxBorderInfo& AValue);
#include "engine/formatting/ParagraphFormattingFields.def"

private:
  uint32_t FPackedValues = 0;
#define ZENDREL_PARAGRAPH_MEMBER(TYPE, NAME, OPTION, ACTIONS, DIFF) TYPE F##NAME{};
#define ZENDREL_PARAGRAPH_BORDER(NAME, OPTION, ACTIONS) std::unique_ptr<TdxBorderInfo> F##NAME;
#include "engine/formatting/ParagraphFormattingFields.def"
};

// Whether the model's capabilities let paragraph values (the paragraph's own
// and its frame's) change. A value outside any model (built for a comparison
// or by a reader) is not restricted.
bool ModelAllowsParagraphFormatting(const TdxCustomDocumentModel* ADocumentModel);

// Anything whose paragraph formatting can be read and written property by
// property: cache items being edited, holders and list levels. Each setter
// also marks its property as used.
class IdxParagraphProperties : public virtual IInterface {
public:
#define ZENDREL_PARAGRAPH_FIELD(TYPE, NAME, OPTION, ACTIONS, DIFF)                                 \
  virtual TYPE NAME() const = 0;                                                                   \
  virtual void Set##NAME(TYPE AValue) = 0;
#include "engine/formatting/ParagraphFormattingFields.def"
};

} // namespace zendrel
