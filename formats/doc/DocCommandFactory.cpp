/*
 * Translates between opcodes and command classes and fills property containers with default
 * records. Reading goes from an opcode through the shared table to a new command, on the heap or
 * in a caller's memory resource; writing goes from a command's class back to its opcode. The table
 * joins the empty command with the registrations of four groups and rejects duplicates while it is
 * built. Container updates use the factory's own model and document properties instead of the
 * table.
 */
#include "formats/doc/DocCommandFactory.h"

#include <array>
#include <unordered_map>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/sections/SectionFormatting.h"
#include "formats/doc/DocCharacterCommands.h"
#include "formats/doc/DocCommand.h"
#include "formats/doc/DocDocumentProperties.h"
#include "formats/doc/DocParagraphCommands.h"
#include "formats/doc/DocSectionCommands.h"
#include "formats/doc/DocTableCommands.h"

namespace zendrel {

namespace {

// Marks an opcode without a registration in the byte-wide index.
constexpr uint8_t NoCommand = 0xFF;

// Opcode to registration and class to opcode, over every group's
// registrations.
class TOpcodeTable {
public:
  explicit TOpcodeTable(std::span<const TdxDocCommandRegistration> ARegistrations) {
    // At most 254 registrations pass, with indices 0 to 253, so no index can equal the marker or
    // lose bits in the cast below.
    if (ARegistrations.size() >= NoCommand)
      throw TdxInternalException();
    FIndexByOpcode.fill(NoCommand);
    for (const TdxDocCommandRegistration& registration : ARegistrations) {
      // The index catches a repeated opcode; emplace returns false for a class already present,
      // which catches one class under two opcodes.
      if (FIndexByOpcode[registration.Opcode] != NoCommand ||
          !FOpcodeByClass.emplace(registration.Class, registration.Opcode).second)
        throw TdxInternalException();
      // The size is taken before the push, so it is the position the registration is about to get:
      // 0 for the first.
      FIndexByOpcode[registration.Opcode] = static_cast<uint8_t>(FRegistrations.size());
      FRegistrations.push_back(registration);
    }
  }

  // The index has an entry for every 16-bit value, so no range check is needed. The pointer stays
  // valid because the vector no longer changes after construction.
  const TdxDocCommandRegistration* Find(uint16_t AOpcode) const {
    const uint8_t index = FIndexByOpcode[AOpcode];
    return index == NoCommand ? nullptr : &FRegistrations[index];
  }
  uint16_t Opcode(std::type_index AClass) const {
    const auto it = FOpcodeByClass.find(AClass);
    return it == FOpcodeByClass.end() ? 0 : it->second;
  }

private:
  std::array<uint8_t, 0x10000> FIndexByOpcode;
  std::vector<TdxDocCommandRegistration> FRegistrations;
  std::unordered_map<std::type_index, uint16_t> FOpcodeByClass;
};

std::vector<TdxDocCommandRegistration> AllRegistrations() {
  // The empty command occupies opcode 0, so a group that registers 0 makes building the table
  // throw.
  std::vector<TdxDocCommandRegistration> result{RegisterDocCommand<TdxDocCommandEmpty>(0x0000)};
  for (std::span<const TdxDocCommandRegistration> group :
       {DocCharacterCommandRegistrations(), DocParagraphCommandRegistrations(),
        DocSectionCommandRegistrations(), DocTableCommandRegistrations()})
    result.insert(result.end(), group.begin(), group.end());
  return result;
}

const TOpcodeTable& OpcodeTable() {
  // Initialised once, even with concurrent first calls; if the constructor throws, the next call
  // tries again.
  static const TOpcodeTable table(AllRegistrations());
  return table;
}

} // namespace

std::unique_ptr<TdxDocPropertyContainer>
TdxDocCommandFactoryBase::CreatePropertyContainer(TdxChangeActionTypes AChangeTypes) {
  // The model must not be null here, even when no records are asked for.
  auto container = std::make_unique<TdxDocPropertyContainer>(this, FModel->UnitConverter());
  UpdatePropertyContainer(*container, AChangeTypes);
  return container;
}

uint16_t TdxDocCommandFactory::GetOpcodeByType(std::type_index AClass) {
  // The empty command stands for every unregistered opcode and has none.
  if (AClass == typeid(TdxDocCommandEmpty))
    return 0;
  return OpcodeTable().Opcode(AClass);
}

void TdxDocCommandFactory::CheckRegistrations(
    std::span<const TdxDocCommandRegistration> ARegistrations) {
  // Only the constructor's checks matter; the table is then dropped. The empty command is not
  // added, so a clash with its opcode 0 shows up only in the shared table.
  TOpcodeTable table(ARegistrations);
}

std::unique_ptr<TdxDocCommand> TdxDocCommandFactory::CreateCommand(uint16_t AOpcode) {
  const TdxDocCommandRegistration* registration = OpcodeTable().Find(AOpcode);
  return registration ? registration->Create() : std::make_unique<TdxDocCommandEmpty>();
}

TdxDocCommand* TdxDocCommandFactory::CreateCommandIn(uint16_t AOpcode,
                                                     std::pmr::memory_resource& AResource) {
  const TdxDocCommandRegistration* registration = OpcodeTable().Find(AOpcode);
  if (registration)
    return registration->CreateIn(AResource);
  // The memory belongs to the resource, so the command is ended by a destructor call and not by
  // delete.
  return new (AResource.allocate(sizeof(TdxDocCommandEmpty), alignof(TdxDocCommandEmpty)))
      TdxDocCommandEmpty();
}

void TdxDocCommandFactory::UpdatePropertyContainer(TdxDocPropertyContainer& AContainer,
                                                   TdxChangeActionTypes AChangeTypes) {
  using A = TdxChangeActionType;
  // Returns before the model is dereferenced.
  if (AChangeTypes.Empty() || AChangeTypes == TdxChangeActionTypes{A::None})
    return;
  TdxDocumentModel& model = *Model();
  if (AChangeTypes.Contains(A::Character) && !AContainer.CharacterInfo)
    AContainer.CharacterInfo = TdxCharacterInfo::CreateDefault(model);
  if (AChangeTypes.Contains(A::Paragraph) && !AContainer.ParagraphInfo)
    AContainer.ParagraphInfo = TdxParagraphInfo::CreateDefault(model);
  // A table change needs a frame record as well as the table record created at the end.
  if ((AChangeTypes.Contains(A::Table) || AChangeTypes.Contains(A::Frame)) && !AContainer.FrameInfo)
    AContainer.FrameInfo = TdxFrameInfo::CreateDefault(model);
  if (AChangeTypes.Contains(A::Section) && !AContainer.SectionInfo) {
    AContainer.SectionInfo = TdxSectionInfo::CreateDefault(model);
    // Applied only to a section record just created, so a later update does not overwrite note
    // settings that commands have changed since.
    if (DocumentProperties())
      ApplyDocumentProperties(*AContainer.SectionInfo);
  }
  if (AChangeTypes.Contains(A::TableCell) && !AContainer.TableCellInfo)
    AContainer.TableCellInfo = TdxTableCellInfo::CreateDefault(model);
  if (AChangeTypes.Contains(A::TableRow) && !AContainer.TableRowInfo)
    AContainer.TableRowInfo = TdxTableRowInfo::CreateDefault(model);
  if (AChangeTypes.Contains(A::Table) && !AContainer.TableInfo)
    AContainer.TableInfo = TdxDocTableInfo::CreateDefault(model);
}

void TdxDocCommandFactory::ApplyDocumentProperties(TdxSectionInfo& ASectionInfo) const {
  // The document properties must be set before this call; UpdatePropertyContainer tests for them
  // first.
  const TdxDocDocumentProperties& properties = *DocumentProperties();
  ASectionInfo.FootNote->SetNumberingRestartType(properties.FFootNoteNumberingRestartType);
  ASectionInfo.FootNote->SetStartingNumber(properties.FFootnoteInitialNumber);
  ASectionInfo.FootNote->SetPosition(properties.FFootNotePosition);
  ASectionInfo.EndNote->SetNumberingRestartType(properties.FEndNoteNumberingRestartType);
  ASectionInfo.EndNote->SetStartingNumber(properties.FEndnoteInitialNumber);
  ASectionInfo.EndNote->SetPosition(properties.FEndNotePosition);
}

} // namespace zendrel
