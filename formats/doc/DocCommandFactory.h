// The factory of modifier commands: one process-wide opcode table, built on
// first use and read-only afterwards, and per read the model, version and
// document properties the commands consult.
#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
#include <typeindex>
#include <vector>

#include "formats/doc/DocPropertyContainer.h"

namespace zendrel {

class TdxDocCommand;
class TdxDocDocumentProperties;
class TdxDocumentModel;
class TdxSectionInfo;

class TdxDocCommandFactoryBase {
public:
  explicit TdxDocCommandFactoryBase(TdxDocumentModel* AModel) : FModel(AModel) {}
  virtual ~TdxDocCommandFactoryBase() = default;

  virtual std::unique_ptr<TdxDocCommand> CreateCommand(uint16_t AOpcode) = 0;
  // The command in AResource, which must outlive it; the caller destroys it.
  virtual TdxDocCommand* CreateCommandIn(uint16_t AOpcode,
                                         std::pmr::memory_resource& AResource) = 0;
  virtual void UpdatePropertyContainer(TdxDocPropertyContainer& AContainer,
                                       TdxChangeActionTypes AChangeTypes) = 0;
  // A new container with the records of the changes; the caller owns it.
  std::unique_ptr<TdxDocPropertyContainer>
  CreatePropertyContainer(TdxChangeActionTypes AChangeTypes);

  TdxDocumentModel* Model() const { return FModel; }
  const TdxDocDocumentProperties* DocumentProperties() const { return FDocumentProperties; }
  void SetDocumentProperties(const TdxDocDocumentProperties* AValue) {
    FDocumentProperties = AValue;
  }
  int32_t Version() const { return FVersion; }
  void SetVersion(int32_t AValue) { FVersion = AValue; }

private:
  TdxDocumentModel* FModel;
  const TdxDocDocumentProperties* FDocumentProperties = nullptr;
  int32_t FVersion = 0;
};

// One opcode and its command class.
struct TdxDocCommandRegistration {
  uint16_t Opcode;
  std::type_index Class;
  std::unique_ptr<TdxDocCommand> (*Create)();
  TdxDocCommand* (*CreateIn)(std::pmr::memory_resource&);
};

template <class TCommand>
TdxDocCommandRegistration RegisterDocCommand(uint16_t AOpcode) {
  return {AOpcode, typeid(TCommand), [] { return std::unique_ptr<TdxDocCommand>(new TCommand()); },
          [](std::pmr::memory_resource& AResource) -> TdxDocCommand* {
            return new (AResource.allocate(sizeof(TCommand), alignof(TCommand))) TCommand();
          }};
}

class TdxDocCommandFactory : public TdxDocCommandFactoryBase {
public:
  using TdxDocCommandFactoryBase::TdxDocCommandFactoryBase;

  // The registered opcode of a command class, 0 for one not registered.
  static uint16_t GetOpcodeByType(std::type_index AClass);
  template <class TCommand>
  static uint16_t GetOpcodeByType() {
    return GetOpcodeByType(typeid(TCommand));
  }
  // Builds a table from the registrations, raising the internal error for
  // an opcode or a class given twice; the factory's own table is built from
  // every group's registrations on first use.
  static void CheckRegistrations(std::span<const TdxDocCommandRegistration> ARegistrations);

  // An unregistered opcode gives the empty command.
  std::unique_ptr<TdxDocCommand> CreateCommand(uint16_t AOpcode) override;
  TdxDocCommand* CreateCommandIn(uint16_t AOpcode, std::pmr::memory_resource& AResource) override;
  // Creates the missing records of the changes, in a fixed order; a record
  // that exists is kept.
  void UpdatePropertyContainer(TdxDocPropertyContainer& AContainer,
                               TdxChangeActionTypes AChangeTypes) override;
  // The note settings of the document properties.
  void ApplyDocumentProperties(TdxSectionInfo& ASectionInfo) const;
};

} // namespace zendrel
