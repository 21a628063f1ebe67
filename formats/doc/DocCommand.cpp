#include "formats/doc/DocCommand.h"

#include <typeinfo>

#include "formats/doc/DocCommandFactory.h"

namespace zendrel {

uint16_t TdxDocCommand::Opcode() const {
  return TdxDocCommandFactory::GetOpcodeByType(typeid(*this));
}

void TdxDocCommand::WriteSprm(BinaryWriter& AWriter, const std::vector<uint8_t>& AOperand) const {
  AWriter.WriteBytes(BuildSprm(Opcode(), AOperand));
}

std::vector<uint8_t> BuildSprm(uint16_t AOpcode, const std::vector<uint8_t>& AOperand) {
  std::vector<uint8_t> result;
  result.reserve(AOperand.size() + 3);
  DocPutUInt16(result, AOpcode);
  if (SprmOperandKind(AOpcode) == 6)
    result.push_back(static_cast<uint8_t>(AOperand.size()));
  result.insert(result.end(), AOperand.begin(), AOperand.end());
  return result;
}

} // namespace zendrel
