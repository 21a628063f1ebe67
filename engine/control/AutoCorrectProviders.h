// Autocorrect of the editor control: when the user types a separator after a
// word, the providers are asked in turn for a replacement of that word; the
// first answer is applied later, in its own update, through the UI-thread
// queue. The address provider turns a typed web or e-mail address into a
// hyperlink when the document's autocorrect options detect addresses; a
// registered spell checker's replacements come next.
#pragma once

#include <vector>

#include "engine/model/AutoCorrectService.h"

namespace zendrel {

class TdxInnerRichEditDocumentServer;

class TdxAutoCorrectService : public InterfacedObject, public IdxAutoCorrectService {
public:
  // Registers the address provider.
  explicit TdxAutoCorrectService(TdxInnerRichEditDocumentServer* ADocumentServer);
  ~TdxAutoCorrectService() override;

  TdxDocumentModel* DocumentModel() const;

  // The first provider's answer that is not null; a provider that raises is
  // skipped.
  TdxAutoCorrectInfo CalculateAutoCorrectInfo() override;
  // Queues the replacement; nothing for a null info or an empty word.
  void ApplyAutoCorrectInfo(TdxAutoCorrectInfo& AInfo) override;
  void RegisterProvider(IdxAutoCorrectProvider* AProvider) override;
  void UnregisterProvider(IdxAutoCorrectProvider* AProvider) override;

private:
  void InnerRegisterProvider(IdxAutoCorrectProvider* AProvider);
  // The queued step: replaces only when the word is still there, since an
  // edit between queuing and running may have moved the text.
  static void ApplyQueued(TdxInnerRichEditDocumentServer* AServer, const TdxAutoCorrectInfo& AInfo);

  TdxInnerRichEditDocumentServer* FDocumentServer;
  std::vector<IntfPtr<IdxAutoCorrectProvider>> FProviders;
};

// Finds the word before a typed trigger character and asks GetReplacement.
class TdxConditionalWordReplaceAutoCorrectProvider : public InterfacedObject,
                                                     public IdxAutoCorrectProvider {
public:
  // The scan back gives up on longer words: a space typed after a long text
  // without separators would otherwise walk all of it.
  static constexpr int32_t MaxWordLength = 2048;

  explicit TdxConditionalWordReplaceAutoCorrectProvider(
      TdxInnerRichEditDocumentServer* ADocumentServer);

  TdxDocumentModel* DocumentModel() const;

  virtual bool IsValidWordEnd(const String& AText);
  virtual bool ExcludeTriggerCharacter(TdxAutoCorrectInfo& AInfo);
  virtual bool CanApply(const TdxAutoCorrectInfo&) { return true; }
  virtual bool IsSeparator(Char ACh);
  virtual bool IsTriggerCharacter(Char ACh);
  virtual TdxAutoCorrectInfo::TReplaceWith GetReplacement(const TdxAutoCorrectInfo& AInfo) = 0;
  TdxAutoCorrectInfo CalculateAutoCorrectInfo() override;

protected:
  TdxInnerRichEditDocumentServer* FDocumentServer;
};

class TdxUrlAutoCorrectProvider : public TdxConditionalWordReplaceAutoCorrectProvider {
public:
  using TdxConditionalWordReplaceAutoCorrectProvider::TdxConditionalWordReplaceAutoCorrectProvider;

  // Not with hyperlinks disabled or hidden, nor inside a field.
  bool CanApply(const TdxAutoCorrectInfo& AInfo) override;
  // Only white space ends an address: punctuation belongs to it.
  bool IsSeparator(Char ACh) override { return IsTriggerCharacter(ACh); }
  TdxAutoCorrectInfo::TReplaceWith GetReplacement(const TdxAutoCorrectInfo& AInfo) override;
  TdxAutoCorrectInfo CalculateAutoCorrectInfo() override;

  // The whole text is an e-mail or web address; a pattern that gives up at
  // its backtracking bound counts as no match.
  static bool IsValidUrl(const String& AText);
};

// Replacements the registered spell checker offers, while its autocorrect
// is on; the answer carries the checker's rule for undo.
class TdxSpellCheckerAutoCorrectProvider : public TdxConditionalWordReplaceAutoCorrectProvider {
public:
  using TdxConditionalWordReplaceAutoCorrectProvider::TdxConditionalWordReplaceAutoCorrectProvider;

  TdxAutoCorrectInfo::TReplaceWith GetReplacement(const TdxAutoCorrectInfo& AInfo) override;
  TdxAutoCorrectInfo CalculateAutoCorrectInfo() override;

private:
  IntfPtr<IdxSpellCheckerAutoCorrectCustomRule> FRule;
};

} // namespace zendrel
