// Checking as the user types. After the background formatter lays out the
// visible pages, the controller hands the registered spell checker the
// unchecked text of each page not yet checked (headers, footers and text
// boxes in their own piece tables), records each error it reports as a
// misspelled interval and rebuilds the wavy error boxes of those rows. An
// edit marks the words around it unchecked and clears its page's mark, so
// the next pass checks only that. Without a registered checker the inner
// control uses the empty controller and nothing is ever checked.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/control/spelling/SpellCheckerCore.h"
#include "engine/layout/SpellCheckerController.h"

namespace zendrel {

class IdxInnerControl;
class TdxCheckAsYouTypeTextController;
class TdxDocumentLayout;
class TdxDocumentModel;
class TdxIgnoredList;
class TdxMisspelledIntervalCollection;
class TdxPage;
class TdxPageArea;
class TdxPieceTable;
class TdxRunInfo;
class TdxSpellCheckerErrorBoxCalculator;
class TdxSpellCheckerInterval;

// The ignore list the controller hands the checker: ignored intervals and
// words live in the active piece table's spell-checker manager.
class TdxIgnoreListManager : public NonCountedObject, public IdxSpellCheckerIgnoreList {
public:
  explicit TdxIgnoreListManager(TdxDocumentModel* ADocumentModel);

  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  TdxPieceTable* PieceTable() const;
  TdxIgnoredList* IgnoredList() const;
  TdxMisspelledIntervalCollection* MisspelledIntervals() const;

  // A misspelled interval there moves to the ignored ones; otherwise a new
  // ignored interval is made. No recheck.
  virtual void AddIgnoredInterval(const TdxDocumentModelPosition& AStart,
                                  const TdxDocumentModelPosition& AEnd);
  // An ignored interval there moves back to the misspelled ones.
  virtual void RemoveIgnoredInterval(const TdxDocumentModelPosition& AStart,
                                     const TdxDocumentModelPosition& AEnd);
  void Add(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AEnd,
           const String& AWord) override;
  // A new word rechecks the whole piece table.
  void Add(const String& AWord) override;
  bool Contains(const String& AWord) override;
  bool Contains(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AEnd,
                const String& AWord) override;
  void Remove(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AEnd,
              const String& AWord) override;
  // A removed word rechecks the whole piece table.
  void Remove(const String& AWord) override;
  void Clear() override;

private:
  TdxDocumentModel* FDocumentModel;
};

// What every checking controller shares: the walk over the visible pages,
// their headers, footers and text boxes.
class TdxSpellCheckerCustomController : public TdxSpellCheckerControllerBase {
public:
  explicit TdxSpellCheckerCustomController(IdxInnerControl* AControl);

  IdxInnerControl* Control() const { return FControl; }
  TdxPieceTable* PieceTable() { return GetPieceTable(); }

  // Checks each visible page not yet marked checked, then marks it.
  void CheckPages(int32_t AFrom) override;
  void Reset() override {}
  void ResetCore() override {}

  virtual TdxPieceTable* GetPieceTable() { return FPieceTable; }
  virtual void SetPieceTable(TdxPieceTable* AValue);
  virtual std::unique_ptr<TdxSpellCheckerErrorBoxCalculator> CreateErrorBoxCalculator();
  virtual void OnPieceTableChanged() {}
  virtual void CheckPage(TdxPage* APage, int32_t APageIndex);
  virtual bool CanCheck();
  virtual void CheckPageArea(TdxPageArea* AArea, int32_t APageIndex);
  virtual void CheckInterval(const TdxDocumentModelPosition& AStart,
                             const TdxDocumentModelPosition& AEnd, int32_t APageIndex) = 0;
  virtual void SubscribeToEvents() {}
  virtual void UnsubscribeToEvents() {}

protected:
  TdxDocumentLayout* FDocumentLayout;

private:
  void CheckTextBoxes(TdxPage* APage);

  IdxInnerControl* FControl;
  TdxPieceTable* FPieceTable;
};

class TdxSpellCheckerController : public TdxSpellCheckerCustomController {
public:
  // Misspelled intervals beyond which no interval is checked, and beyond
  // which a check stops collecting errors.
  static constexpr int32_t MaxCheckedErrorCount = 1000;
  static constexpr int32_t MaxErrorCount = 2000;

  // Over the registered checker, which forgets the control's earlier state
  // and gets the control's ignore list.
  explicit TdxSpellCheckerController(IdxInnerControl* AControl);
  ~TdxSpellCheckerController() override;

  TdxCustomSpellChecker* SpellChecker() const { return FSpellChecker; }
  TdxIgnoreListManager* IgnoreListManager() const { return FIgnoreListManager.get(); }
  TdxCheckAsYouTypeTextController* TextController() const { return FTextController.get(); }

  void Reset() override;
  void ResetCore() override;
  void OnPieceTableChanged() override;
  // Also waits while the checker is blocked.
  bool CanCheck() override;
  void CheckInterval(const TdxDocumentModelPosition& AStart, const TdxDocumentModelPosition& AEnd,
                     int32_t APageIndex) override;
  void SubscribeToEvents() override;
  void UnsubscribeToEvents() override;

  virtual void SubscribeSpellCheckerEvents();
  virtual void UnsubscribeSpellCheckerEvents();
  // Redraws without discarding results.
  virtual void OnRedrawRequest();
  // Checks everything again.
  virtual void OnRecheckRequest();
  virtual void ClearErrorBoxes(int32_t AStart, int32_t AEnd);
  virtual void CalculateErrorBoxes(const TdxDocumentModelPosition& AStart,
                                   const TdxDocumentModelPosition& AEnd, int32_t APageIndex);
  virtual bool CheckIntervalCore(TdxSpellCheckerInterval* AInterval);
  virtual bool IsTooManyErrors();
  virtual void AddMisspelledInterval(const TdxDocumentModelPosition& AStart,
                                     const TdxDocumentModelPosition& AEnd, const String& AWord,
                                     TdxSpellingError AErrorType);

private:
  // Hands the unchecked intervals of [AStart, AEnd) to the checker; false
  // when a check could not run.
  bool CheckUncheckedIntervals(const TdxDocumentModelPosition& AStart,
                               const TdxDocumentModelPosition& AEnd);
  void ResetSpellCheckRange(int32_t AFromRun, int32_t AToRun);
  // The control object the checker keeps its state under.
  void* SpellCheckedControl() const;

  std::unique_ptr<TdxIgnoreListManager> FIgnoreListManager;
  TdxCustomSpellChecker* FSpellChecker;
  std::unique_ptr<TdxCheckAsYouTypeTextController> FTextController;
  bool FSubscribed = false;
};

// The errors of a syntax checker the model offers as a service.
class IdxSyntaxCheckService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{20F147E8-3BD7-4172-892E-3042B451C5F3}");
  virtual std::vector<TdxRunInfo> CheckSyntax(const TdxDocumentModelPosition& AStart,
                                              const TdxDocumentModelPosition& AEnd) = 0;
};

class TdxSyntaxCheckController : public TdxSpellCheckerCustomController {
public:
  TdxSyntaxCheckController(IdxInnerControl* AControl, IdxSyntaxCheckService* ASyntaxChecker);

  void CheckInterval(const TdxDocumentModelPosition& AStart, const TdxDocumentModelPosition& AEnd,
                     int32_t APageIndex) override;

private:
  IntfPtr<IdxSyntaxCheckService> FSyntaxChecker;
};

} // namespace zendrel
