// The value of paragraph frame formatting: where a text frame or a drop
// capital is anchored and aligned, its size and height rule, its distance
// from the surrounding text and how text wraps around it, with the record of
// which of them an owner sets itself. Lengths are in model units.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Cloneable.h"
#include "engine/formatting/UsedOptionsRecord.h"

namespace zendrel {

// The ordinals are stored in documents and in the packed values; only append.
// How Height applies.
enum class TdxParagraphFrameHorizontalRule : uint8_t { Auto, AtLeast, Exact };
enum class TdxParagraphFrameTextWrapType : uint8_t {
  Auto,
  Around,
  None,
  NotBeside,
  Through,
  Tight
};
// What X is measured from.
enum class TdxParagraphFrameHorizontalPositionType : uint8_t { Page, Column, Margin };
enum class TdxParagraphFrameHorizontalPositionAlignment : uint8_t {
  None,
  Left,
  Center,
  Right,
  Inside,
  Outside
};
// What Y is measured from.
enum class TdxParagraphFrameVerticalPositionType : uint8_t { Page, Paragraph, Margin };
enum class TdxParagraphFrameVerticalPositionAlignment : uint8_t {
  None,
  Top,
  Center,
  Bottom,
  Inline,
  Inside,
  Outside
};
enum class TdxDropCapLocation : uint8_t { None, Drop, Margin };

// Bit n of the used options stands for the option of ordinal n.
enum class TdxParagraphFrameFormattingMask : uint8_t {
  UseHorizontalPosition,
  UseVerticalPosition,
  UseHorizontalPadding,
  UseVerticalPadding,
  UseHorizontalRule,
  UseTextWrapType,
  UseX,
  UseY,
  UseWidth,
  UseHeight,
  UseHorizontalPositionAlignment,
  UseVerticalPositionAlignment,
  UseHorizontalPositionType,
  UseVerticalPositionType,
  UseDropCap,
  UseDropCapVerticalHeightInLines,
  UseLockFrameAnchorToParagraph
};

// Seventeen options in a 32-bit set; option numbers of 32 or more read as
// not set and are ignored on write.
class TdxParagraphFrameFormattingOptions
    : public TdxUsedOptionsRecord<TdxParagraphFrameFormattingMask, 32, 17> {
  using TBase = TdxUsedOptionsRecord<TdxParagraphFrameFormattingMask, 32, 17>;

public:
  using TMask = TdxParagraphFrameFormattingMask;
  using TMasks = TBase::TSet;

  constexpr TdxParagraphFrameFormattingOptions() = default;
  constexpr explicit TdxParagraphFrameFormattingOptions(TMasks AValue) : TBase(AValue) {}

  static constexpr TdxParagraphFrameFormattingOptions EmptyOptions() { return {}; }
  // Bits 0..16.
  static constexpr TdxParagraphFrameFormattingOptions AllOptions() {
    return TdxParagraphFrameFormattingOptions(TBase::AllOptions().Value());
  }
};

// No value is validated: readers store what documents hold.
class TdxParagraphFrameFormattingInfo : public TdxCloneable {
public:
  // The mask of the one Boolean of the packed values.
  static constexpr uint32_t LockFrameAnchorToParagraphMask = uint32_t(1) << 18;

  // Column and Margin position types; everything else zero: Auto rule and
  // wrapping, no alignment, no drop capital, unlocked.
  TdxParagraphFrameFormattingInfo();

  // The values readers start a frame from: Column and Margin position
  // types, Auto rule and wrapping, Left and Inline alignments, the rest zero.
  static std::unique_ptr<TdxParagraphFrameFormattingInfo> CreateDefaultInfo();

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  // The same object, or a frame value with the same packed values and
  // members.
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

  uint32_t PackedValues() const { return FPackedValues; }
  bool GetBooleanValue(uint32_t AMask) const { return (FPackedValues & AMask) != 0; }
  void SetBooleanValue(uint32_t AMask, bool ABitVal);

  // A getter and a setter per property (FrameFormattingFields.def).
#define ZENDREL_FRAME_PACKED(TYPE, NAME, OPTION, SHIFT, WIDTH)                                     \
  TYPE NAME() const;                                                                               \
  void Set##NAME(TYPE AValue);
#define ZENDREL_FRAME_MEMBER(TYPE, NAME, OPTION)                                                   \
  TYPE NAME() const {                                                                              \
    return F##NAME;                                                                                \
  }                                                                                                \
  void Set##NAME(TYPE AValue) {                                                                    \
    F##NAME = AValue;                                                                              \
  }
#include "engine/formatting/FrameFormattingFields.def"

  // The tests of merged frame values (this value with the options of the
  // sources it was merged from); the holders and merged values answer
  // through them.

  // Whether the values place the paragraph in a frame: values that describe
  // only the default placement (no size, no offset, column and non-paragraph
  // references, no explicit alignment other than Left and Inline, Auto
  // wrapping) do not.
  bool IsParagraphFrame(const TdxParagraphFrameFormattingOptions& AOptions) const;
  // Whether two consecutive paragraphs with these values share one frame.
  bool CanMerge(const TdxParagraphFrameFormattingOptions& AOptions,
                const TdxParagraphFrameFormattingInfo& AOther,
                const TdxParagraphFrameFormattingOptions& AOtherOptions) const;

private:
  uint32_t FPackedValues = 0;
#define ZENDREL_FRAME_MEMBER(TYPE, NAME, OPTION) TYPE F##NAME{};
#include "engine/formatting/FrameFormattingFields.def"
};

} // namespace zendrel
