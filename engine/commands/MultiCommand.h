// Commands made of sub-commands: running one runs the first available
// sub-command or every available one, and its state is derived from theirs.
// The transacted kind makes all its sub-commands' changes one undo step; the
// custom transacted kind takes a ready list and its two modes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/commands/Command.h"

namespace zendrel {

enum class TdxMultiCommandExecutionMode : uint8_t { ExecuteFirstAvailable, ExecuteAllAvailable };
enum class TdxMultiCommandUpdateUIStateMode : uint8_t {
  EnableIfAnyAvailable,
  EnableIfAllAvailable
};

// A list of commands that owns them unless made with AOwnsObjects false
// (for callers that hand their commands over).
class TdxCommandCollection {
public:
  explicit TdxCommandCollection(bool AOwnsObjects = true) : FOwnsObjects(AOwnsObjects) {}
  TdxCommandCollection(const TdxCommandCollection&) = delete;
  TdxCommandCollection& operator=(const TdxCommandCollection&) = delete;
  ~TdxCommandCollection();

  bool OwnsObjects() const { return FOwnsObjects; }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TdxCommand* operator[](int32_t AIndex) const { return FItems[static_cast<size_t>(AIndex)]; }
  // An owning list takes the command over.
  void Add(TdxCommand* ACommand) { FItems.push_back(ACommand); }
  void Add(std::unique_ptr<TdxCommand> ACommand) { FItems.push_back(ACommand.release()); }
  void Clear();
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

private:
  std::vector<TdxCommand*> FItems;
  bool FOwnsObjects;
};

class TdxMultiCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  // With AShouldCreateCommands false the list starts and stays empty until
  // a caller fills it; otherwise CreateCommands fills it before first use.
  explicit TdxMultiCommand(IdxRichEditControl* AControl, bool AShouldCreateCommands = true);

  TdxCommandCollection& Commands();
  void SetCommandSourceType(TdxCommandSourceType AValue) override;
  void UpdateUIState(IdxCommandUIState* AState) override;
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  void ExecuteCore() override {}
  virtual void CreateCommands() = 0;
  // Runs one available sub-command with the multi-command's state; True
  // when it counts as executed.
  virtual bool ExecuteSubCommand(TdxCommand* ACommand, IdxCommandUIState* AState);
  virtual void ExecuteCommands(IdxCommandUIState* AState);
  virtual TdxMultiCommandExecutionMode ExecutionMode() const = 0;
  virtual TdxMultiCommandUpdateUIStateMode UpdateUIStateMode() const = 0;
  virtual void UpdateCommandsSourceType();

private:
  TdxCommandCollection FCommands;
  // CreateCommands is virtual: it runs on first use, not in the constructor.
  bool FCommandsPending;
};

// All the sub-commands' changes become one undo item.
class TdxTransactedMultiCommand : public TdxMultiCommand {
public:
  using TdxMultiCommand::TdxMultiCommand;
  void ForceExecute(IdxCommandUIState* AState) override;
};

// A transacted multi-command over commands assembled by its caller: it takes
// over every command of ACommands (which must not own them) in order.
class TdxCustomTransactedMultiCommand : public TdxTransactedMultiCommand {
public:
  TdxCustomTransactedMultiCommand(IdxRichEditControl* AControl,
                                  const TdxCommandCollection& ACommands,
                                  TdxMultiCommandExecutionMode AExecutionMode,
                                  TdxMultiCommandUpdateUIStateMode AUpdateUIStateMode);

  // A command never shown to the user.
  static String GetMenuCaption() { return u"InternalError"; }
  static String GetDescription() { return u"InternalError"; }
  String GetObjectMenuCaption() override { return GetMenuCaption(); }
  String GetObjectDescription() override { return GetDescription(); }

protected:
  void CreateCommands() override {}
  TdxMultiCommandExecutionMode ExecutionMode() const override { return FExecutionMode; }
  TdxMultiCommandUpdateUIStateMode UpdateUIStateMode() const override { return FUpdateUIStateMode; }

private:
  TdxMultiCommandExecutionMode FExecutionMode;
  TdxMultiCommandUpdateUIStateMode FUpdateUIStateMode;
};

} // namespace zendrel
