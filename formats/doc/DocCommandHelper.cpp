/*
 * Cuts a packed list of property modifiers into command objects and applies them to a property
 * container. A walk has two passes: ParseGrpprl turns the bytes into commands held by a
 * TdxDocCommandList, then the commands are executed in list order. Between the passes the
 * container is given the records that the commands' combined change types call for, so the parse
 * has to finish before the first command runs. The commands live in the list's memory and are gone
 * once the calling function returns.
 */
#include "formats/doc/DocCommandHelper.h"

#include "formats/doc/DocCommand.h"
#include "formats/doc/DocCommandFactory.h"

namespace zendrel {

namespace {

constexpr uint16_t TableDefinitionOpcode = 0xD606;
constexpr uint16_t TableDefinitionOpcodeOld = 0xD608;
constexpr uint16_t CloseTabsOpcode = 0xC615;
constexpr uint16_t DataStreamTablePropertiesOpcode = 0x646B;

constexpr size_t FixedOperandLength(uint8_t AKind) {
  switch (AKind) {
  case 2:
  case 4:
  case 5:
    return 2;
  case 3:
    return 4;
  case 7:
    return 3;
  default:
    return 1;
  }
}

// Where the operand of the modifier at AOffset starts and how long it is;
// false when the list gives no length that makes sense.
bool LocateOperand(TdxDocBytes AGrpprl, size_t AOffset, uint16_t AOpcode, size_t& AStart,
                   size_t& ALength) {
  const size_t afterOpcode = AOffset + 2;
  if (SprmOperandKind(AOpcode) != 6) {
    AStart = afterOpcode;
    ALength = FixedOperandLength(SprmOperandKind(AOpcode));
    return true;
  }
  if (AOpcode == TableDefinitionOpcode || AOpcode == TableDefinitionOpcodeOld) {
    // A 16-bit length that counts itself less one byte; 0 or a negative
    // operand length cannot be a table definition.
    const uint16_t length = DocUInt16At(AGrpprl, afterOpcode);
    if (length == 0 || length >= 0x8001)
      return false;
    AStart = afterOpcode + 2;
    // A stored length of 10 means 9 operand bytes, which begin right after the 16-bit length.
    ALength = length - 1u;
    return true;
  }
  AStart = afterOpcode + 1;
  ALength = DocByteAt(AGrpprl, afterOpcode);
  // The one-byte length cannot go above 255, so at that value the length is worked out from the
  // operand: a count byte with 4 bytes per deleted tab, then a count byte with 3 bytes per added
  // one. With 60 deleted and 10 added that is 240 + 30 + 2 = 272.
  if (AOpcode == CloseTabsOpcode && ALength == 255) {
    const size_t deleted = DocByteAt(AGrpprl, AStart);
    const size_t added = DocByteAt(AGrpprl, AStart + 1 + 4 * deleted);
    ALength = 4 * deleted + 3 * added + 2;
  }
  return true;
}

void Execute(TdxDocCommandList& ACommands, TdxDocPropertyContainer& AContainer,
             BinaryReader* ADataStreamReader) {
  for (size_t i = 0; i < ACommands.Count(); ++i)
    ACommands[i].Execute(AContainer, ADataStreamReader);
}

} // namespace

TdxDocCommandList::TdxDocCommandList()
    : FResource(FBuffer, sizeof(FBuffer)), FCommands(&FResource) {
  FCommands.reserve(32);
}

// The resource frees its memory without running destructors, so they are called here by hand,
// while the vector still holds the pointers.
TdxDocCommandList::~TdxDocCommandList() {
  for (TdxDocCommand* command : FCommands)
    command->~TdxDocCommand();
}

void TdxDocCommandList::Add(TdxDocCommand* ACommand) {
  FCommands.push_back(ACommand);
}

TdxChangeActionTypes TdxDocCommandList::ChangeTypes() const {
  TdxChangeActionTypes result;
  for (TdxDocCommand* command : FCommands)
    result.Include(command->ChangeAction());
  return result;
}

void ParseGrpprl(TdxDocBytes AGrpprl, TdxDocCommandFactoryBase& AFactory,
                 TdxDocCommandList& AResult) {
  size_t offset = 0;
  // A modifier needs its two opcode bytes and at least one more; a shorter tail is ignored.
  while (offset + 2 < AGrpprl.size()) {
    const uint16_t opcode = DocUInt16At(AGrpprl, offset);
    size_t start = 0;
    size_t length = 0;
    if (!LocateOperand(AGrpprl, offset, opcode, start, length) || start + length > AGrpprl.size())
      return;
    TdxDocCommand* command = AFactory.CreateCommandIn(opcode, AResult.Resource());
    // The command joins the list before it reads, so the list destroys it even when Read throws.
    AResult.Add(command);
    command->Read(AGrpprl.subspan(start, length));
    offset = start + length;
    if (opcode == DataStreamTablePropertiesOpcode)
      return;
  }
}

std::unique_ptr<TdxDocPropertyContainer>
CreatePropertyContainerFromGrpprl(TdxDocBytes AGrpprl, TdxDocCommandFactoryBase& AFactory,
                                  BinaryReader* ADataStreamReader) {
  TdxDocCommandList commands;
  ParseGrpprl(AGrpprl, AFactory, commands);
  std::unique_ptr<TdxDocPropertyContainer> container =
      AFactory.CreatePropertyContainer(commands.ChangeTypes());
  Execute(commands, *container, ADataStreamReader);
  return container;
}

void UpdatePropertyContainerFromGrpprl(TdxDocBytes AGrpprl, TdxDocPropertyContainer& AContainer,
                                       BinaryReader* ADataStreamReader) {
  TdxDocCommandList commands;
  ParseGrpprl(AGrpprl, *AContainer.Factory(), commands);
  AContainer.Update(commands.ChangeTypes());
  Execute(commands, AContainer, ADataStreamReader);
}

void UpdatePropertyContainerFromGrpprl(TdxDocBytes AGrpprl, TdxDocPropertyContainer& AContainer,
                                       BinaryReader* ADataStreamReader,
                                       TdxChangeActionTypes AKinds) {
  TdxDocCommandList commands;
  ParseGrpprl(AGrpprl, *AContainer.Factory(), commands);
  const TdxChangeActionTypes kinds = commands.ChangeTypes() * AKinds;
  // With no modifier of the wanted kinds the container is left untouched.
  if (kinds.Empty())
    return;
  AContainer.Update(kinds);
  for (size_t i = 0; i < commands.Count(); ++i)
    if (AKinds.Contains(commands[i].ChangeAction()))
      commands[i].Execute(AContainer, ADataStreamReader);
}

} // namespace zendrel
