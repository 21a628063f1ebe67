// The value of paragraph formatting: alignment, indents, spacings, line
// spacing, flow flags, outline level, background and four borders, with the
// record of which of them an owner sets itself. Lengths are in model units.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Cloneable.h"
#include "engine/formatting/ParagraphPropertiesContainer.h"
#include "engine/formatting/UsedOptionsRecord.h"
#include "platform/Interface.h"
#include "platform/Types.h"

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

  TdxRichEditParagraphAlignment Alignment() const;
  void SetAlignment(TdxRichEditParagraphAlignment AValue);
  // Indents may be negative.
  int32_t LeftIndent() const { return FLeftIndent; }
  void SetLeftIndent(int32_t AValue) { FLeftIndent = AValue; }
  int32_t RightIndent() const { return FRightIndent; }
  void SetRightIndent(int32_t AValue) { FRightIndent = AValue; }
  // Spacings and the first-line indent are never negative: a negative value
  // raises the invalid-argument error and changes nothing.
  int32_t SpacingBefore() const { return FSpacingBefore; }
  void SetSpacingBefore(int32_t AValue);
  int32_t SpacingAfter() const { return FSpacingAfter; }
  void SetSpacingAfter(int32_t AValue);
  TdxRichEditParagraphLineSpacing LineSpacingType() const;
  void SetLineSpacingType(TdxRichEditParagraphLineSpacing AValue);
  // Multiple: the multiplier of the single line height; Exactly and AtLeast:
  // a height (integer part). Negative, infinite and NaN values raise the
  // invalid-argument error and change nothing.
  float LineSpacing() const { return FLineSpacing; }
  void SetLineSpacing(float AValue);
  // The direction of the first-line indent.
  TdxRichEditParagraphFirstLineIndent FirstLineIndentType() const;
  void SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent AValue);
  int32_t FirstLineIndent() const { return FFirstLineIndent; }
  void SetFirstLineIndent(int32_t AValue);
  bool SuppressHyphenation() const;
  void SetSuppressHyphenation(bool AValue);
  bool SuppressLineNumbers() const;
  void SetSuppressLineNumbers(bool AValue);
  bool ContextualSpacing() const;
  void SetContextualSpacing(bool AValue);
  bool PageBreakBefore() const;
  void SetPageBreakBefore(bool AValue);
  bool BeforeAutoSpacing() const;
  void SetBeforeAutoSpacing(bool AValue);
  bool AfterAutoSpacing() const;
  void SetAfterAutoSpacing(bool AValue);
  bool KeepWithNext() const;
  void SetKeepWithNext(bool AValue);
  bool KeepLinesTogether() const;
  void SetKeepLinesTogether(bool AValue);
  bool WidowOrphanControl() const;
  void SetWidowOrphanControl(bool AValue);
  // 0..15; a write keeps the low four bits.
  int32_t OutlineLevel() const;
  void SetOutlineLevel(int32_t AValue);
  TdxAlphaColor BackColor() const { return FBackColor; }
  void SetBackColor(TdxAlphaColor AValue) { FBackColor = AValue; }
  // The borders are owned by the value; a write copies the given border.
  const TdxBorderInfo& LeftBorder() const { return *FLeftBorder; }
  void SetLeftBorder(const TdxBorderInfo& AValue);
  const TdxBorderInfo& RightBorder() const { return *FRightBorder; }
  void SetRightBorder(const TdxBorderInfo& AValue);
  const TdxBorderInfo& TopBorder() const { return *FTopBorder; }
  void SetTopBorder(const TdxBorderInfo& AValue);
  const TdxBorderInfo& BottomBorder() const { return *FBottomBorder; }
  void SetBottomBorder(const TdxBorderInfo& AValue);

private:
  uint32_t FPackedValues = 0;
  int32_t FLeftIndent = 0;
  int32_t FRightIndent = 0;
  int32_t FSpacingBefore = 0;
  int32_t FSpacingAfter = 0;
  int32_t FFirstLineIndent = 0;
  float FLineSpacing = 0;
  TdxAlphaColor FBackColor = 0;
  std::unique_ptr<TdxBorderInfo> FLeftBorder;
  std::unique_ptr<TdxBorderInfo> FRightBorder;
  std::unique_ptr<TdxBorderInfo> FTopBorder;
  std::unique_ptr<TdxBorderInfo> FBottomBorder;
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
  virtual bool AfterAutoSpacing() const = 0;
  virtual TdxRichEditParagraphAlignment Alignment() const = 0;
  virtual TdxAlphaColor BackColor() const = 0;
  virtual bool BeforeAutoSpacing() const = 0;
  virtual bool ContextualSpacing() const = 0;
  virtual int32_t FirstLineIndent() const = 0;
  virtual TdxRichEditParagraphFirstLineIndent FirstLineIndentType() const = 0;
  virtual bool KeepLinesTogether() const = 0;
  virtual bool KeepWithNext() const = 0;
  virtual int32_t LeftIndent() const = 0;
  virtual float LineSpacing() const = 0;
  virtual TdxRichEditParagraphLineSpacing LineSpacingType() const = 0;
  virtual int32_t OutlineLevel() const = 0;
  virtual bool PageBreakBefore() const = 0;
  virtual int32_t RightIndent() const = 0;
  virtual int32_t SpacingAfter() const = 0;
  virtual int32_t SpacingBefore() const = 0;
  virtual bool SuppressHyphenation() const = 0;
  virtual bool SuppressLineNumbers() const = 0;
  virtual bool WidowOrphanControl() const = 0;
  virtual const TdxBorderInfo& LeftBorder() const = 0;
  virtual const TdxBorderInfo& RightBorder() const = 0;
  virtual const TdxBorderInfo& TopBorder() const = 0;
  virtual const TdxBorderInfo& BottomBorder() const = 0;

  virtual void SetAfterAutoSpacing(bool AValue) = 0;
  virtual void SetAlignment(TdxRichEditParagraphAlignment AValue) = 0;
  virtual void SetBackColor(TdxAlphaColor AValue) = 0;
  virtual void SetBeforeAutoSpacing(bool AValue) = 0;
  virtual void SetContextualSpacing(bool AValue) = 0;
  virtual void SetFirstLineIndent(int32_t AValue) = 0;
  virtual void SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent AValue) = 0;
  virtual void SetKeepLinesTogether(bool AValue) = 0;
  virtual void SetKeepWithNext(bool AValue) = 0;
  virtual void SetLeftIndent(int32_t AValue) = 0;
  virtual void SetLineSpacing(float AValue) = 0;
  virtual void SetLineSpacingType(TdxRichEditParagraphLineSpacing AValue) = 0;
  virtual void SetOutlineLevel(int32_t AValue) = 0;
  virtual void SetPageBreakBefore(bool AValue) = 0;
  virtual void SetRightIndent(int32_t AValue) = 0;
  virtual void SetSpacingAfter(int32_t AValue) = 0;
  virtual void SetSpacingBefore(int32_t AValue) = 0;
  virtual void SetSuppressHyphenation(bool AValue) = 0;
  virtual void SetSuppressLineNumbers(bool AValue) = 0;
  virtual void SetWidowOrphanControl(bool AValue) = 0;
  virtual void SetLeftBorder(const TdxBorderInfo& AValue) = 0;
  virtual void SetRightBorder(const TdxBorderInfo& AValue) = 0;
  virtual void SetTopBorder(const TdxBorderInfo& AValue) = 0;
  virtual void SetBottomBorder(const TdxBorderInfo& AValue) = 0;
};

} // namespace zendrel
