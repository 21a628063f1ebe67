// The AI library as the editor uses it: commands that hand a control's text
// to a chat client and put the answer back through the control's AI text
// interface, and the registry of the chat client and the commands. The
// program registers no chat client, so no AI command is ever offered.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

// What an AI command works through: the text it would work on and where its
// answer goes. A control that offers it is queried for it.
class IdxAITextControl {
public:
  virtual ~IdxAITextControl() = default;
  // The text the command ACommandId would work on; with
  // AWholeDocumentWhenNothingSelected the document's text stands in for an
  // empty selection.
  virtual String GetAICommandText(const String& ACommandId,
                                  bool AWholeDocumentWhenNothingSelected) = 0;
  // Puts the answer of ACommandId in place of the text it worked on.
  virtual void SetAICommandResult(const String& ACommandId, const String& AText) = 0;

  // ---- An answer beside or in place of the selection ----
  // Where InsertAIResult puts the text; the values are the library's.
  enum class TInsertMode : uint8_t {
    BeforeSelection = 1,
    AfterSelection = 2,
    ReplaceSelection = 3
  };
  // A control that offers only the command text answers as one that holds
  // nothing editable.
  virtual bool CanEditSelection() { return false; }
  virtual String GetSelectedText() { return String(); }
  // The caret ends where the text went in, with nothing selected. A mode
  // of another value inserts nothing.
  virtual void InsertAIResult(const String&, TInsertMode) {}
};

// Options a chat request is sent with; none are defined yet.
struct TdxAIChatOptions {};

// One command of the library. An entry a menu makes up itself (its root,
// a category) has an empty ID and does nothing.
class TdxAICommand {
public:
  TdxAICommand(const String& AID, const String& ACaption, const String& ACategory = String())
      : FID(AID), FCaption(ACaption), FCategory(ACategory) {}
  TdxAICommand(const TdxAICommand&) = delete;
  TdxAICommand& operator=(const TdxAICommand&) = delete;
  virtual ~TdxAICommand() = default;

  const String& ID() const { return FID; }
  const String& Caption() const { return FCaption; }
  const String& Category() const { return FCategory; }
  // Whether the command can work on the control now.
  virtual bool IsAvailable(IdxAITextControl*) { return true; }
  virtual void Execute(IdxAITextControl*, const TdxAIChatOptions*) {}

private:
  String FID;
  String FCaption;
  String FCategory;
};

// The chat client that answers the commands.
class IdxAIChatClient {
public:
  virtual ~IdxAIChatClient() = default;
  virtual String Ask(const String& AInstruction, const String& AText,
                     const TdxAIChatOptions* AOptions) = 0;
};

// The process's chat client and commands; callers keep what they register
// alive while it is registered.
class TdxAIRegistry {
public:
  static IdxAIChatClient* ChatClient();
  // Nil unregisters.
  static void SetChatClient(IdxAIChatClient* AClient);
  static const std::vector<TdxAICommand*>& Commands();
  static void RegisterCommand(TdxAICommand* ACommand);
  static void UnregisterCommand(TdxAICommand* ACommand);
};

} // namespace zendrel
