// The property-list walk: a list of modifiers cut into commands, the records
// they need created, then the commands executed in list order.
#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

#include "formats/doc/DocBytes.h"
#include "formats/doc/DocPropertyContainer.h"

namespace zendrel {

class BinaryReader;
class TdxDocCommand;
class TdxDocCommandFactoryBase;

// The commands of one list. They live in a buffer of the list's own (a heap
// block only for long lists), so a walk allocates nothing per modifier.
class TdxDocCommandList {
public:
  TdxDocCommandList();
  ~TdxDocCommandList();
  TdxDocCommandList(const TdxDocCommandList&) = delete;
  TdxDocCommandList& operator=(const TdxDocCommandList&) = delete;

  size_t Count() const { return FCommands.size(); }
  TdxDocCommand& operator[](size_t AIndex) const { return *FCommands[AIndex]; }
  std::pmr::memory_resource& Resource() { return FResource; }
  void Add(TdxDocCommand* ACommand);
  // The union of the commands' change actions.
  TdxChangeActionTypes ChangeTypes() const;

private:
  alignas(std::max_align_t) std::byte FBuffer[2048];
  std::pmr::monotonic_buffer_resource FResource;
  std::pmr::vector<TdxDocCommand*> FCommands;
};

// Fills AResult with the list's commands, each holding its operand. A
// modifier whose operand runs past the list ends it, the earlier ones kept;
// table properties in the "Data" stream (0x646B) end it too.
void ParseGrpprl(TdxDocBytes AGrpprl, TdxDocCommandFactoryBase& AFactory,
                 TdxDocCommandList& AResult);
// A new container with the effect of the list; the caller owns it.
std::unique_ptr<TdxDocPropertyContainer>
CreatePropertyContainerFromGrpprl(TdxDocBytes AGrpprl, TdxDocCommandFactoryBase& AFactory,
                                  BinaryReader* ADataStreamReader);
// The list applied to the container, through the container's factory.
void UpdatePropertyContainerFromGrpprl(TdxDocBytes AGrpprl, TdxDocPropertyContainer& AContainer,
                                       BinaryReader* ADataStreamReader);
// The same for the list's modifiers of the given kinds only.
void UpdatePropertyContainerFromGrpprl(TdxDocBytes AGrpprl, TdxDocPropertyContainer& AContainer,
                                       BinaryReader* ADataStreamReader,
                                       TdxChangeActionTypes AKinds);

} // namespace zendrel
