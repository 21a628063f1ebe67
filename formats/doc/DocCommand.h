// Property modifiers as command objects: each reads its operand, applies
// itself to a property container and writes itself back as a whole
// modifier, so that reading and writing share one definition. The families
// below fix how an operand is read and written.
#pragma once

#include <initializer_list>
#include <span>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/units/UnitConverter.h"
#include "formats/doc/DocBytes.h"
#include "formats/doc/DocColorRecords.h"
#include "formats/doc/DocPropertyContainer.h"
#include "platform/core/Types.h"
#include "platform/io/BinaryStream.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;

class TdxDocCommand {
public:
  virtual ~TdxDocCommand() = default;

  virtual TdxChangeActionType ChangeAction() const = 0;
  // The operand bytes, without the opcode and any length prefix.
  virtual void Read(TdxDocBytes ASprm) = 0;
  // ADataStreamReader reads the "Data" stream; null when the file has none.
  virtual void Execute(TdxDocPropertyContainer& APropertyContainer,
                       BinaryReader* ADataStreamReader) = 0;
  // The whole modifier, opcode first.
  virtual void Write(BinaryWriter& AWriter) const = 0;

protected:
  // This command's registered opcode.
  uint16_t Opcode() const;
  // The opcode, a length byte for variable operands, then the operand;
  // straight to the writer.
  void WriteSprm(BinaryWriter& AWriter, std::span<const uint8_t> AOperand) const;
  void WriteSprm(BinaryWriter& AWriter, std::initializer_list<uint8_t> AOperand) const {
    WriteSprm(AWriter, std::span<const uint8_t>(AOperand.begin(), AOperand.size()));
  }
  // A 16-bit or 32-bit little-endian operand.
  void WriteShortSprm(BinaryWriter& AWriter, uint16_t AOperand) const;
  void WriteIntSprm(BinaryWriter& AWriter, uint32_t AOperand) const;
};

// A modifier nobody registered: read, executed and written as nothing.
class TdxDocCommandEmpty : public TdxDocCommand {
public:
  TdxChangeActionType ChangeAction() const override { return TdxChangeActionType::None; }
  void Read(TdxDocBytes) override {}
  void Execute(TdxDocPropertyContainer&, BinaryReader*) override {}
  void Write(BinaryWriter&) const override {}
};

// Change action fixed by the group.
template <TdxChangeActionType AAction>
class TdxDocCommandOf : public TdxDocCommand {
public:
  TdxChangeActionType ChangeAction() const override { return AAction; }
};

// True only for the byte 1.
template <TdxChangeActionType AAction>
class TdxDocCommandBoolPropertyValueBase : public TdxDocCommandOf<AAction> {
public:
  void Read(TdxDocBytes ASprm) override { Value = DocByteAt(ASprm, 0) == 1; }
  void Write(BinaryWriter& AWriter) const override {
    this->WriteSprm(AWriter, {static_cast<uint8_t>(Value ? 1 : 0)});
  }

  bool Value = false;
};

// The toggle byte as read; Value reads true only for 0x01 and stores 0x01
// or 0x00.
template <TdxChangeActionType AAction>
class TdxDocCommandBoolWrapperPropertyValueBase : public TdxDocCommandOf<AAction> {
public:
  void Read(TdxDocBytes ASprm) override { Toggle = DocByteAt(ASprm, 0); }
  void Write(BinaryWriter& AWriter) const override { this->WriteSprm(AWriter, {Toggle}); }

  bool Value() const { return Toggle == 0x01; }
  void SetValue(bool AValue) { Toggle = AValue ? 0x01 : 0x00; }

  uint8_t Toggle = 0;
};

template <TdxChangeActionType AAction>
class TdxDocCommandBytePropertyValueBase : public TdxDocCommandOf<AAction> {
public:
  void Read(TdxDocBytes ASprm) override { Value = DocByteAt(ASprm, 0); }
  void Write(BinaryWriter& AWriter) const override { this->WriteSprm(AWriter, {WrittenValue()}); }

  uint8_t Value = 0;

protected:
  virtual uint8_t WrittenValue() const { return Value; }
};

template <TdxChangeActionType AAction>
class TdxDocCommandShortPropertyValueBase : public TdxDocCommandOf<AAction> {
public:
  void Read(TdxDocBytes ASprm) override { Value = DocInt16At(ASprm, 0); }
  void Write(BinaryWriter& AWriter) const override {
    this->WriteShortSprm(AWriter, static_cast<uint16_t>(Value));
  }

  int32_t Value = 0;
};

// A length in twips, written at most MaxLengthInTwips.
template <TdxChangeActionType AAction>
class TdxDocCommandXASPropertyValueBase : public TdxDocCommandShortPropertyValueBase<AAction> {
public:
  void Write(BinaryWriter& AWriter) const override {
    this->WriteShortSprm(AWriter, static_cast<uint16_t>(std::min(this->Value, MaxLengthInTwips)));
  }
};

template <TdxChangeActionType AAction>
class TdxDocCommandIntPropertyValueBase : public TdxDocCommandOf<AAction> {
public:
  void Read(TdxDocBytes ASprm) override { Value = DocInt32At(ASprm, 0); }
  void Write(BinaryWriter& AWriter) const override {
    this->WriteIntSprm(AWriter, static_cast<uint32_t>(Value));
  }

  int32_t Value = 0;
};

// A COLORREF.
template <TdxChangeActionType AAction>
class TdxDocCommandColorBase : public TdxDocCommandOf<AAction> {
public:
  void Read(TdxDocBytes ASprm) override { FColor = TdxDocColorReference::FromByteArray(ASprm, 0); }
  void Write(BinaryWriter& AWriter) const override { this->WriteSprm(AWriter, FColor.GetBytes()); }

  TdxAlphaColor Color() const { return FColor.Color; }
  void SetColor(TdxAlphaColor AValue) { FColor.Color = AValue; }

private:
  TdxDocColorReference FColor;
};

// A palette index; above 16 the empty colour, and a colour not in the
// palette writes 0.
template <TdxChangeActionType AAction>
class TdxDocCommandIcoPropertyValueBase : public TdxDocCommandOf<AAction> {
public:
  void Read(TdxDocBytes ASprm) override { FColor = IcoToColor(DocByteAt(ASprm, 0)); }
  void Write(BinaryWriter& AWriter) const override {
    this->WriteSprm(AWriter, {static_cast<uint8_t>(std::max(ColorToIco(FColor), 0))});
  }

  TdxAlphaColor Color() const { return FColor; }
  void SetColor(TdxAlphaColor AValue) { FColor = AValue; }

private:
  TdxAlphaColor FColor = 0;
};

// An SHD after a length byte.
template <TdxChangeActionType AAction>
class TdxDocCommandShadingPropertyValueBase : public TdxDocCommandOf<AAction> {
public:
  void Read(TdxDocBytes ASprm) override {
    ShadingDescriptor = *TdxDocShadingDescriptor::FromByteArray(ASprm, 0);
  }
  void Write(BinaryWriter& AWriter) const override;

  TdxDocShadingDescriptor ShadingDescriptor;
};

// An SHD80.
template <TdxChangeActionType AAction>
class TdxDocCommandShading80PropertyValueBase : public TdxDocCommandOf<AAction> {
public:
  void Read(TdxDocBytes ASprm) override {
    ShadingDescriptor = *TdxDocShadingDescriptor80::FromByteArray(ASprm, 0);
  }
  void Write(BinaryWriter& AWriter) const override;

  TdxDocShadingDescriptor80 ShadingDescriptor;
};

// FTSWidth, 3 bytes.
template <TdxChangeActionType AAction>
class TdxDocCommandWidthUnitPropertyValueBase : public TdxDocCommandOf<AAction> {
public:
  void Read(TdxDocBytes ASprm) override {
    WidthUnit = TdxWidthUnitOperand::FromByteArray(ASprm, 0);
  }
  void Write(BinaryWriter& AWriter) const override {
    this->WriteSprm(AWriter, WidthUnit.GetBytes());
  }

  TdxWidthUnitOperand WidthUnit;
};

// CSSA after a length byte.
template <TdxChangeActionType AAction>
class TdxDocCommandCellSpacingPropertyValueBase : public TdxDocCommandOf<AAction> {
public:
  void Read(TdxDocBytes ASprm) override {
    CellSpacing = *TdxCellSpacingOperand::FromByteArray(ASprm);
  }
  void Write(BinaryWriter& AWriter) const override;

  TdxCellSpacingOperand CellSpacing;
};

// Consecutive SHDs, of which each one's colour (DocShadingColor) is kept.
template <TdxChangeActionType AAction>
class TdxDocCommandShadingListBase : public TdxDocCommandOf<AAction> {
public:
  void Read(TdxDocBytes ASprm) override {
    CellColors.clear();
    for (size_t offset = 0; offset + TdxDocShadingDescriptor::Size <= ASprm.size();
         offset += TdxDocShadingDescriptor::Size)
      CellColors.push_back(DocShadingColor(*TdxDocShadingDescriptor::FromByteArray(ASprm, offset)));
  }
  void Write(BinaryWriter& AWriter) const override { WriteColors(AWriter, CellColors); }
  // The modifier for the given colours; a writer passes colours of its own
  // and needs no list.
  void WriteColors(BinaryWriter& AWriter, std::span<const TdxAlphaColor> AColors) const;

  std::vector<TdxAlphaColor> CellColors;
};

template <TdxChangeActionType AAction>
void TdxDocCommandShadingPropertyValueBase<AAction>::Write(BinaryWriter& AWriter) const {
  AWriter.WriteUInt16(this->Opcode());
  AWriter.WriteByte(TdxDocShadingDescriptor::Size);
  ShadingDescriptor.Write(AWriter);
}

template <TdxChangeActionType AAction>
void TdxDocCommandShading80PropertyValueBase<AAction>::Write(BinaryWriter& AWriter) const {
  AWriter.WriteUInt16(this->Opcode());
  ShadingDescriptor.Write(AWriter);
}

template <TdxChangeActionType AAction>
void TdxDocCommandCellSpacingPropertyValueBase<AAction>::Write(BinaryWriter& AWriter) const {
  AWriter.WriteUInt16(this->Opcode());
  AWriter.WriteByte(6);
  CellSpacing.Write(AWriter);
}

template <TdxChangeActionType AAction>
void TdxDocCommandShadingListBase<AAction>::WriteColors(
    BinaryWriter& AWriter, std::span<const TdxAlphaColor> AColors) const {
  AWriter.WriteUInt16(this->Opcode());
  AWriter.WriteByte(static_cast<uint8_t>(AColors.size() * TdxDocShadingDescriptor::Size));
  for (TdxAlphaColor color : AColors) {
    TdxDocShadingDescriptor shading;
    shading.SetBackgroundColor(color);
    shading.Write(AWriter);
  }
}

// The byte form of one modifier: the opcode, a length byte (its low 8 bits)
// when the operand is variable, then the operand.
std::vector<uint8_t> BuildSprm(uint16_t AOpcode, const std::vector<uint8_t>& AOperand);
// Bits 13-15 of the opcode: 6 is a variable operand.
constexpr uint8_t SprmOperandKind(uint16_t AOpcode) {
  return static_cast<uint8_t>(AOpcode >> 13);
}

} // namespace zendrel
