/*
 * Builds the byte form of modifiers, either straight to a writer for a command object or as a
 * vector for a bare opcode. The short and integer writers split their value into bytes, low byte
 * first, and pass them to WriteSprm, which puts the opcode in front.
 */
#include "formats/doc/DocCommand.h"

#include <typeinfo>

#include "formats/doc/DocCommandFactory.h"

namespace zendrel {

uint16_t TdxDocCommand::Opcode() const {
  // The dynamic type of the object is looked up, so this base method finds the opcode of the
  // derived command.
  return TdxDocCommandFactory::GetOpcodeByType(typeid(*this));
}

void TdxDocCommand::WriteSprm(BinaryWriter& AWriter, std::span<const uint8_t> AOperand) const {
  const uint16_t opcode = Opcode();
  AWriter.WriteUInt16(opcode);
  // For example, 0xD608 >> 13 is 6 and gets a length byte, while 0x2407 >> 13 is 1 and gets none.
  if (SprmOperandKind(opcode) == 6)
    AWriter.WriteByte(static_cast<uint8_t>(AOperand.size()));
  AWriter.WriteBytes(AOperand.data(), static_cast<int64_t>(AOperand.size()));
}

void TdxDocCommand::WriteShortSprm(BinaryWriter& AWriter, uint16_t AOperand) const {
  const uint8_t operand[] = {static_cast<uint8_t>(AOperand), static_cast<uint8_t>(AOperand >> 8)};
  WriteSprm(AWriter, operand);
}

void TdxDocCommand::WriteIntSprm(BinaryWriter& AWriter, uint32_t AOperand) const {
  const uint8_t operand[] = {static_cast<uint8_t>(AOperand), static_cast<uint8_t>(AOperand >> 8),
                             static_cast<uint8_t>(AOperand >> 16),
                             static_cast<uint8_t>(AOperand >> 24)};
  WriteSprm(AWriter, operand);
}

std::vector<uint8_t> BuildSprm(uint16_t AOpcode, const std::vector<uint8_t>& AOperand) {
  std::vector<uint8_t> result;
  // Room for two opcode bytes and a possible length byte.
  result.reserve(AOperand.size() + 3);
  DocPutUInt16(result, AOpcode);
  if (SprmOperandKind(AOpcode) == 6)
    result.push_back(static_cast<uint8_t>(AOperand.size()));
  result.insert(result.end(), AOperand.begin(), AOperand.end());
  return result;
}

} // namespace zendrel
