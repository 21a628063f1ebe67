// The editor control's autocorrect as the document model sees it: at the end
// of a batch that asked for it, the model asks the registered service what
// to correct and hands the answer back to be applied.
#pragma once

#include <memory>
#include <variant>

#include "engine/model/DocumentModelPosition.h"
#include "engine/model/SpellCheckerInstance.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentModel;
class TdxHyperlinkInfo;

// What autocorrect would replace, or nothing (null): the word from Start to
// End (just after it), its text kept in step with the two positions, and
// what replaces it (a text or a hyperlink over it).
class TdxAutoCorrectInfo {
public:
  using TReplaceWith = std::variant<std::monostate, String, std::shared_ptr<TdxHyperlinkInfo>>;

  explicit TdxAutoCorrectInfo(bool AIsNull = true) : FIsNull(AIsNull) {}
  // Both positions at the caret (the end of the selection), then the start
  // one visible character back: the text is the character typed last.
  static TdxAutoCorrectInfo Create(TdxDocumentModel* ADocumentModel);

  bool IsNull() const { return FIsNull; }
  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  const TdxDocumentModelPosition& Start() const { return FStart; }
  const TdxDocumentModelPosition& End() const { return FEnd; }
  const String& Text() const { return FText; }
  const TReplaceWith& ReplaceWith() const { return FReplaceWith; }
  void SetReplaceWith(TReplaceWith AValue) { FReplaceWith = std::move(AValue); }
  // The spell checker's rule behind a replacement, told when it is undone.
  IdxSpellCheckerAutoCorrectCustomRule* Rule() const { return FRule.Get(); }
  void SetRule(IdxSpellCheckerAutoCorrectCustomRule* AValue) { FRule = AValue; }

  // One visible character back (forward), not into a field mark; false when
  // the start did not move.
  bool DecrementStartPosition();
  bool IncrementStartPosition();
  void DecrementEndPosition();
  // Nothing moves the end forward yet; it stays as the counterpart of
  // DecrementEndPosition.
  void IncrementEndPosition();

private:
  TReplaceWith FReplaceWith;
  IntfPtr<IdxSpellCheckerAutoCorrectCustomRule> FRule;
  TdxDocumentModelPosition FStart;
  TdxDocumentModelPosition FEnd;
  String FText;
  TdxDocumentModel* FDocumentModel = nullptr;
  bool FIsNull;
};

class IdxAutoCorrectProvider : public virtual IInterface {
public:
  virtual TdxAutoCorrectInfo CalculateAutoCorrectInfo() = 0;
};

class IdxAutoCorrectService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{A978C701-8162-4110-8F01-0E360A761359}");

  virtual TdxAutoCorrectInfo CalculateAutoCorrectInfo() = 0;
  virtual void ApplyAutoCorrectInfo(TdxAutoCorrectInfo& AInfo) = 0;
  // A provider registered here is asked before the others; the service
  // keeps a reference. Nil is ignored.
  virtual void RegisterProvider(IdxAutoCorrectProvider* AProvider) = 0;
  virtual void UnregisterProvider(IdxAutoCorrectProvider* AProvider) = 0;
};

} // namespace zendrel
