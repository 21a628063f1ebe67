// The paragraph modifiers: paragraph formatting, the paragraph style and
// list membership, the frame, the marks that tie a paragraph to a table cell
// and its nesting depth, and lists pulled from the "Data" stream.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "formats/doc/DocCharacterCommands.h"
#include "formats/doc/DocCommand.h"

namespace zendrel {

class TdxBorderInfo;
class TdxDocumentModelUnitConverter;
class TdxParagraphFormattingInfo;
class TdxTabFormattingInfo;
class TdxTabsOperandBase;
enum class TdxHorizontalAnchorTypes : uint8_t;
enum class TdxVerticalAnchorTypes : uint8_t;
struct TdxDocCommandRegistration;

std::span<const TdxDocCommandRegistration> DocParagraphCommandRegistrations();

using TParagraphOption = TdxRichEditUsedParagraphFormattingOption;
using TFrameOption = TdxParagraphFrameFormattingMask;

// The frame wrap code.
enum class TdxDocParagraphTextWrapType : uint8_t { Auto, NotBeside, Around, None, Tight, Through };

// A Boolean of the paragraph formatting and its used option.
template <void (TdxParagraphFormattingInfo::*ASetter)(bool), TParagraphOption AOption>
class TdxDocCommandParagraphFlag
    : public TdxDocCommandBoolPropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    (AContainer.ParagraphInfo->FormattingInfo.get()->*ASetter)(Value);
    AContainer.ParagraphInfo->FormattingOptions.SetValue(AOption, true);
  }
};
using TdxDocCommandKeepLinesTogether =
    TdxDocCommandParagraphFlag<&TdxParagraphFormattingInfo::SetKeepLinesTogether,
                               TParagraphOption::UseKeepLinesTogether>;
using TdxDocCommandKeepWithNext =
    TdxDocCommandParagraphFlag<&TdxParagraphFormattingInfo::SetKeepWithNext,
                               TParagraphOption::UseKeepWithNext>;
using TdxDocCommandPageBreakBefore =
    TdxDocCommandParagraphFlag<&TdxParagraphFormattingInfo::SetPageBreakBefore,
                               TParagraphOption::UsePageBreakBefore>;
using TdxDocCommandSuppressLineNumbers =
    TdxDocCommandParagraphFlag<&TdxParagraphFormattingInfo::SetSuppressLineNumbers,
                               TParagraphOption::UseSuppressLineNumbers>;
using TdxDocCommandSuppressHyphenation =
    TdxDocCommandParagraphFlag<&TdxParagraphFormattingInfo::SetSuppressHyphenation,
                               TParagraphOption::UseSuppressHyphenation>;
using TdxDocCommandWidowOrphanControl =
    TdxDocCommandParagraphFlag<&TdxParagraphFormattingInfo::SetWidowOrphanControl,
                               TParagraphOption::UseWidowOrphanControl>;
using TdxDocCommandBeforeAutoSpacing =
    TdxDocCommandParagraphFlag<&TdxParagraphFormattingInfo::SetBeforeAutoSpacing,
                               TParagraphOption::UseBeforeAutoSpacing>;
using TdxDocCommandAfterAutoSpacing =
    TdxDocCommandParagraphFlag<&TdxParagraphFormattingInfo::SetAfterAutoSpacing,
                               TParagraphOption::UseAfterAutoSpacing>;
using TdxDocCommandContextualSpacing =
    TdxDocCommandParagraphFlag<&TdxParagraphFormattingInfo::SetContextualSpacing,
                               TParagraphOption::UseContextualSpacing>;

// A Boolean of the paragraph info: the table marks.
template <bool TdxParagraphInfo::*AField>
class TdxDocCommandParagraphMark
    : public TdxDocCommandBoolPropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AContainer.ParagraphInfo.get()->*AField = Value;
  }
};
using TdxDocCommandInTable = TdxDocCommandParagraphMark<&TdxParagraphInfo::InTable>;
using TdxDocCommandTableTrailer = TdxDocCommandParagraphMark<&TdxParagraphInfo::TableTrailer>;
using TdxDocCommandInnerTableCell = TdxDocCommandParagraphMark<&TdxParagraphInfo::InnerTableCell>;
using TdxDocCommandInnerTableTrailer =
    TdxDocCommandParagraphMark<&TdxParagraphInfo::NestedTableTrailer>;

// The jc byte, kept as read or as the alignment set.
class TdxDocCommandAlignment
    : public TdxDocCommandBytePropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  TdxRichEditParagraphAlignment Alignment() const;
  void SetAlignment(TdxRichEditParagraphAlignment AValue);
};
class TdxDocCommandAlignmentNew : public TdxDocCommandAlignment {};

// Value is the model's level: 0 body text, 1 to 9 the headings.
class TdxDocCommandOutlineLevel
    : public TdxDocCommandBytePropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;

protected:
  uint8_t WrittenValue() const override;
};

class TdxDocCommandListLevel
    : public TdxDocCommandBytePropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AContainer.ParagraphInfo->ListLevel = Value;
  }
};

// 2047 keeps the list index the paragraph has.
class TdxDocCommandListInfoIndex
    : public TdxDocCommandShortPropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    if (Value != 2047)
      AContainer.ParagraphInfo->ListInfoIndex = Value;
  }
};

class TdxDocCommandChangeParagraphStyle
    : public TdxDocCommandShortPropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AContainer.ParagraphInfo->ParagraphStyleIndex = Value;
  }
};

// dyaLine and fMultLinespace.
class TdxDocCommandLineSpacing : public TdxDocCommandOf<TdxChangeActionType::Paragraph> {
public:
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter& AWriter) const override;

  int16_t LineSpacing = 0;
  int16_t LineSpacingType = 0;
};

// The sign gives the direction: negative hangs.
class TdxDocCommandFirstLineIndent
    : public TdxDocCommandXASPropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};
class TdxDocCommandFirstLineIndentNew : public TdxDocCommandFirstLineIndent {};

class TdxDocCommandLogicalLeftIndent
    : public TdxDocCommandXASPropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};
class TdxDocCommandPhysicalLeftIndent : public TdxDocCommandLogicalLeftIndent {};

class TdxDocCommandLogicalRightIndent
    : public TdxDocCommandXASPropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};
class TdxDocCommandPhysicalRightIndent : public TdxDocCommandLogicalRightIndent {};

// A spacing that reads negative is taken as 0.
class TdxDocCommandSpacingBefore
    : public TdxDocCommandShortPropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};
class TdxDocCommandSpacingAfter
    : public TdxDocCommandShortPropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

class TdxDocCommandParagraphShading
    : public TdxDocCommandShadingPropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

// The older shading gives way to a background the list already set.
class TdxDocCommandParagraphShading2
    : public TdxDocCommandShading80PropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

enum class TdxDocParagraphBorderSide : uint8_t { Top, Left, Bottom, Right };

// Every operand sets a border, the no-border marker included.
template <TdxDocParagraphBorderSide ASide>
class TdxDocCommandParagraphBorder97 : public TdxDocCommandOf<TdxChangeActionType::Paragraph> {
public:
  void Read(TdxDocBytes ASprm) override {
    CurrentBorder = *TdxBorderDescriptor97::FromByteArray(ASprm, 0);
  }
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter& AWriter) const override {
    AWriter.WriteUInt16(Opcode());
    CurrentBorder.Write(AWriter);
  }

  TdxBorderDescriptor97 CurrentBorder;
};
using TdxDocCommandParagraphTopBorder =
    TdxDocCommandParagraphBorder97<TdxDocParagraphBorderSide::Top>;
using TdxDocCommandParagraphLeftBorder =
    TdxDocCommandParagraphBorder97<TdxDocParagraphBorderSide::Left>;
using TdxDocCommandParagraphBottomBorder =
    TdxDocCommandParagraphBorder97<TdxDocParagraphBorderSide::Bottom>;
using TdxDocCommandParagraphRightBorder =
    TdxDocCommandParagraphBorder97<TdxDocParagraphBorderSide::Right>;

// A BRC after the length byte 8.
template <TdxDocParagraphBorderSide ASide>
class TdxDocCommandParagraphBorder : public TdxDocCommandOf<TdxChangeActionType::Paragraph> {
public:
  void Read(TdxDocBytes ASprm) override {
    CurrentBorder = *TdxBorderDescriptor::FromByteArray(ASprm, 0);
  }
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter& AWriter) const override {
    AWriter.WriteUInt16(Opcode());
    AWriter.WriteByte(TdxBorderDescriptor::Size);
    CurrentBorder.Write(AWriter);
  }

  TdxBorderDescriptor CurrentBorder;
};
using TdxDocCommandParagraphTopBorderNew =
    TdxDocCommandParagraphBorder<TdxDocParagraphBorderSide::Top>;
using TdxDocCommandParagraphLeftBorderNew =
    TdxDocCommandParagraphBorder<TdxDocParagraphBorderSide::Left>;
using TdxDocCommandParagraphBottomBorderNew =
    TdxDocCommandParagraphBorder<TdxDocParagraphBorderSide::Bottom>;
using TdxDocCommandParagraphRightBorderNew =
    TdxDocCommandParagraphBorder<TdxDocParagraphBorderSide::Right>;

// Tab changes added to the paragraph's tabs. A writer sets Tabs and
// UnitConverter; the operand is then made from them.
class TdxDocCommandChangeParagraphTabsBase
    : public TdxDocCommandOf<TdxChangeActionType::Paragraph> {
public:
  TdxDocCommandChangeParagraphTabsBase();
  ~TdxDocCommandChangeParagraphTabsBase() override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  // The opcode and the operand with its length byte; nothing without an
  // operand or tabs.
  void Write(BinaryWriter& AWriter) const override;

  const TdxTabsOperandBase* Operand() const { return FOperand.get(); }

  const TdxTabFormattingInfo* Tabs = nullptr;
  TdxDocumentModelUnitConverter* UnitConverter = nullptr;

protected:
  std::unique_ptr<TdxTabsOperandBase> FOperand;
};

class TdxDocCommandChangeParagraphTabs : public TdxDocCommandChangeParagraphTabsBase {
public:
  void Read(TdxDocBytes ASprm) override;
};

// The form with tolerances, which is read only: it writes nothing.
class TdxDocCommandChangeParagraphTabsClose : public TdxDocCommandChangeParagraphTabsBase {
public:
  void Read(TdxDocBytes ASprm) override;
  void Write(BinaryWriter&) const override {}
};

// A property list stored in the "Data" stream at the offset Value. It is
// followed one level deep: such modifiers inside it are skipped, so a list
// that points to itself ends.
class TdxDocCommandReadTableProperties
    : public TdxDocCommandIntPropertyValueBase<TdxChangeActionType::None> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader* ADataStreamReader) override;
};
class TdxDocCommandReadExtendedPropertyModifiers : public TdxDocCommandReadTableProperties {};
class TdxDocCommandReadExtendedPropertyModifiersNew : public TdxDocCommandReadTableProperties {};

using TdxDocCommandParagraphFormattingRsid = TdxDocCommandRsid<3>;

class TdxDocCommandTableDepth
    : public TdxDocCommandIntPropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AContainer.ParagraphInfo->SetTableDepth(Value);
  }
};

// The first two of the four operand bytes, added to the depth.
class TdxDocCommandTableDepthIncrement
    : public TdxDocCommandIntPropertyValueBase<TdxChangeActionType::Paragraph> {
public:
  void Read(TdxDocBytes ASprm) override { Value = DocInt16At(ASprm, 0); }
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    TdxParagraphInfo& info = *AContainer.ParagraphInfo;
    info.SetTableDepth(info.TableDepth() + Value);
  }
};

// The anchors of a framed paragraph: bits 4-5 vertical, 6-7 horizontal.
class TdxDocCommandFramePosition : public TdxDocCommandOf<TdxChangeActionType::Table> {
public:
  TdxDocCommandFramePosition();
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter& AWriter) const override;

  TdxHorizontalAnchorTypes HorizontalAnchor;
  TdxVerticalAnchorTypes VerticalAnchor;
};

class TdxDocCommandFrameWrapType : public TdxDocCommandOf<TdxChangeActionType::Frame> {
public:
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter& AWriter) const override;

  TdxParagraphFrameTextWrapType TextWrapType() const;
  void SetTextWrapType(TdxParagraphFrameTextWrapType AValue);

  TdxDocParagraphTextWrapType WrapType = TdxDocParagraphTextWrapType::Auto;
};

// Bits 0-14 the height in twips, bit 15 a minimum height.
class TdxDocCommandFrameHeight : public TdxDocCommandOf<TdxChangeActionType::Frame> {
public:
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter& AWriter) const override;

  int32_t Value = 0;
  bool MinHeight = false;
};

// A frame length in twips and its used option.
template <void (TdxParagraphFrameFormattingInfo::*ASetter)(int32_t), TFrameOption AOption>
class TdxDocCommandFrameLength
    : public TdxDocCommandShortPropertyValueBase<TdxChangeActionType::Frame> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    (AContainer.FrameInfo->FormattingInfo.get()->*ASetter)(Value);
    AContainer.FrameInfo->FormattingOptions.SetValue(AOption, true);
  }
};
using TdxDocCommandFrameWidth =
    TdxDocCommandFrameLength<&TdxParagraphFrameFormattingInfo::SetWidth, TFrameOption::UseWidth>;

// A frame's X in twips, or one of a few negative codes that align it
// instead (centred, at the right...): such a frame is at X 0 and aligned.
class TdxDocCommandFrameHorizontalPosition
    : public TdxDocCommandShortPropertyValueBase<TdxChangeActionType::Frame> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  // The code of an alignment; none for None, the frame placed at X.
  static std::optional<int16_t> Code(TdxParagraphFrameHorizontalPositionAlignment AAlignment);
};

// A frame's Y in twips, or a negative code aligning it (top, centred...).
class TdxDocCommandFrameVerticalPosition
    : public TdxDocCommandShortPropertyValueBase<TdxChangeActionType::Frame> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  static std::optional<int16_t> Code(TdxParagraphFrameVerticalPositionAlignment AAlignment);
};

} // namespace zendrel
