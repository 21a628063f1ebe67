// A command of a real class that notes each time it is run, from which
// source, and whether its work ran; the class itself does everything else.
// Register ObservedClassOf<T>() where the class's record would be, or hand
// it out where a caller asks for one.
#pragma once

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/commands/Command.h"

namespace zendrel::test {

struct TObservedRun {
  const std::type_info* Class;
  TdxCommandSourceType Source;
  bool WorkRan = false;
};

inline std::vector<TObservedRun>& ObservedRuns() {
  static std::vector<TObservedRun> runs;
  return runs;
}

template <class T>
class TObservedCommand : public T {
public:
  using T::T;
  void Execute() override {
    FRun = Note();
    T::Execute();
    FRun = -1;
  }
  // Also run directly, without Execute (the value actions do).
  void ForceExecute(IdxCommandUIState* AState) override {
    const ptrdiff_t run = FRun >= 0 ? FRun : Note();
    ObservedRuns()[static_cast<size_t>(run)].WorkRan = true;
    T::ForceExecute(AState);
  }

private:
  ptrdiff_t Note() {
    ObservedRuns().push_back({&typeid(T), this->CommandSourceType()});
    return static_cast<ptrdiff_t>(ObservedRuns().size()) - 1;
  }

  // The run this command's Execute noted; -1 outside it.
  ptrdiff_t FRun = -1;
};

// The record of T, creating observed commands.
template <class T>
const TdxRichEditCommandClass& ObservedClassOf() {
  static const TdxRichEditCommandClass record = [] {
    TdxRichEditCommandClass result = CommandClassOf<T>();
    result.Create = [](const TdxRichEditCommandClass&, IdxRichEditControl* AControl) {
      return std::unique_ptr<TdxRichEditCommand>(new TObservedCommand<T>(AControl));
    };
    return result;
  }();
  return record;
}

} // namespace zendrel::test
