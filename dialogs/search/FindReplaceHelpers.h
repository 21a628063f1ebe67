// What works behind the find and replace dialog, without its widgets: the
// controller keeps the texts, the direction and the options, copies them
// into the document's search parameters and runs the find, replace and
// replace-all commands; the search helper runs those commands, tells the
// user how a pass ended and asks whether to go on; the menu commands
// append regular-expression fragments to the dialog's edits.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/commands/Command.h"
#include "engine/control/dialogs/DialogForm.h"
#include "platform/core/Types.h"

class QComboBox;

namespace zendrel {

class TdxCommand;
class TdxDocumentModel;
class TdxSearchCompleteEventArgs;
class TdxSearchFormControllerParameters;

// The item index of the dialog's direction lists.
enum class TdxTextSearchDirection : uint8_t { All, Down, Up };

// How the helper's messages reach the user; tests record them instead.
enum class TdxSearchMessageKind : uint8_t { Information, Confirmation, Error };
// Answers True for Yes (a confirmation) or OK.
using TdxSearchMessageBox = std::function<bool(TdxSearchMessageKind, const String&)>;
// An empty box restores the window system's message dialogs.
void SetSearchMessageBox(TdxSearchMessageBox ABox);

class TdxSearchHelperBase {
public:
  explicit TdxSearchHelperBase(IdxRichEditControl* AControl) : FControl(AControl) {}
  TdxSearchHelperBase(const TdxSearchHelperBase&) = delete;
  TdxSearchHelperBase& operator=(const TdxSearchHelperBase&) = delete;
  virtual ~TdxSearchHelperBase() = default;

  IdxRichEditControl* Control() const { return FControl; }
  TdxTextSearchDirection Direction() const { return FDirection; }
  void SetDirection(TdxTextSearchDirection AValue) { FDirection = AValue; }

  void ExecuteFindCommand();
  void ExecuteReplaceCommand();
  void ExecuteReplaceAllCommand();
  // The end of a search pass: reports it and sets Continue when the
  // search is to go on through the rest of the document.
  virtual void SearchComplete(TdxSearchCompleteEventArgs& AArgs);

protected:
  virtual std::unique_ptr<TdxCommand> CreateFindCommand();
  virtual std::unique_ptr<TdxCommand> CreateReplaceCommand();
  virtual std::unique_ptr<TdxCommand> CreateReplaceAllCommand();
  virtual void ShowInformation(const String& AText) = 0;
  virtual bool AskQuestion(const String& AText) = 0;
  virtual void ShowError(const String&) {}
  void ShowIncorrectPatternError();
  TdxDocumentModel* DocumentModel() const;

private:
  // A pattern that does not compile is reported before any command runs,
  // so the document stays as it was.
  void Execute(std::unique_ptr<TdxCommand> ACommand);

  IdxRichEditControl* FControl;
  TdxTextSearchDirection FDirection = TdxTextSearchDirection::All;
};

// Receives the control's search-complete notices while it lives.
class TdxSearchHelper : public TdxSearchHelperBase {
public:
  explicit TdxSearchHelper(IdxRichEditControl* AControl);
  ~TdxSearchHelper() override;

protected:
  void ShowInformation(const String& AText) override;
  bool AskQuestion(const String& AText) override;
  void ShowError(const String& AText) override;

private:
  uint64_t FSubscription = 0;
  bool FSubscribed = false;
};

class TdxSearchFormControllerBase : public TdxFormController {
public:
  explicit TdxSearchFormControllerBase(TdxSearchFormControllerParameters* AParameters);
  ~TdxSearchFormControllerBase() override;

  IdxRichEditControl* Control() const { return FControl; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool AValue) { FCaseSensitive = AValue; }
  bool FindWholeWord() const { return FFindWholeWord; }
  void SetFindWholeWord(bool AValue) { FFindWholeWord = AValue; }
  bool RegularExpression() const { return FRegularExpression; }
  void SetRegularExpression(bool AValue) { FRegularExpression = AValue; }
  const String& SearchString() const { return FSearchString; }
  void SetSearchString(const String& AValue) { FSearchString = AValue; }
  const String& ReplaceString() const { return FReplaceString; }
  void SetReplaceString(const String& AValue) { FReplaceString = AValue; }
  TdxTextSearchDirection Direction() const { return FSearchHelper->Direction(); }
  void SetDirection(TdxTextSearchDirection AValue) { FSearchHelper->SetDirection(AValue); }
  TdxSearchHelperBase* SearchHelper() const { return FSearchHelper.get(); }

  // Each searches on from the current position.
  void Find();
  void Replace();
  void ReplaceAll();
  // The selected text, trimmed, when the selection holds text only and the
  // text is one word.
  bool TryGetSearchStringFromSelection(String& AResult) const;
  // The search text with "^" and "$" adapted to paragraph ends.
  virtual String GetRegexSearchString() const;

protected:
  // Called once by the concrete controller's constructor.
  void CreateHelper() { FSearchHelper = CreateSearchHelper(); }
  virtual std::unique_ptr<TdxSearchHelperBase> CreateSearchHelper() = 0;
  virtual bool ContainsWhiteSpace(const String& AText) const;
  virtual void PrepareSearch();

private:
  void CopySearchParameters();
  String SelectedText(bool& ATextOnly) const;

  IdxRichEditControl* FControl;
  bool FCaseSensitive = false;
  bool FFindWholeWord = false;
  bool FRegularExpression = false;
  String FSearchString;
  String FReplaceString;
  std::unique_ptr<TdxSearchHelperBase> FSearchHelper;
};

// The dialog acts at once; OK has nothing to write back.
class TdxFindAndReplaceFormController : public TdxSearchFormControllerBase {
public:
  explicit TdxFindAndReplaceFormController(TdxSearchFormControllerParameters* AParameters);
  void ApplyChanges() override {}

protected:
  std::unique_ptr<TdxSearchHelperBase> CreateSearchHelper() override;
};

// Appends a regular-expression fragment to the end of an edit's text.
class TdxInsertRegexItemCommand : public TdxControlCommand {
public:
  TdxInsertRegexItemCommand(IdxRichEditControl* ARichEditControl, QComboBox* AEditor,
                            const String& AMenuCaption, const String& AInsertStr,
                            bool AShowInsertStr);
  QComboBox* Editor() const { return FEditor; }
  void SetEditor(QComboBox* AValue) { FEditor = AValue; }
  // The caption, with the fragment after a tab when it is shown.
  const String& MenuCaption() const { return FMenuCaption; }
  String GetObjectMenuCaption() override { return String(); }
  String GetObjectDescription() override { return String(); }
  void UpdateUIState(IdxCommandUIState*) override {}
  void ForceExecute(IdxCommandUIState* AState) override;

private:
  QComboBox* FEditor;
  String FMenuCaption;
  String FInsertStr;
};

} // namespace zendrel
