// What the end of a model update turns into: the first position whose
// layout can have changed (never inside a table, a run of framed
// paragraphs, a hidden paragraph mark's paragraph or a section-break-only
// paragraph), the layout reset from there, and the records that hold work
// back while an update is open.
#pragma once

#include <cstdint>

#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/RichEditControl.h"

namespace zendrel {

class TdxDocumentFormattingController;
class TdxDocumentModel;
class TdxDocumentModelDeferredChanges;
class TdxPieceTable;
class TdxRichEditView;

// Changes postponed to idle time: the actions and the run range.
class TdxDocumentDeferredChanges {
public:
  TdxDocumentModelChangeActions ChangeActions() const { return FChangeActions; }
  void SetChangeActions(const TdxDocumentModelChangeActions& AValue) { FChangeActions = AValue; }
  int32_t StartRunIndex() const { return FStartRunIndex; }
  void SetStartRunIndex(int32_t AValue) { FStartRunIndex = AValue; }
  int32_t EndRunIndex() const { return FEndRunIndex; }
  void SetEndRunIndex(int32_t AValue) { FEndRunIndex = AValue; }

private:
  TdxDocumentModelChangeActions FChangeActions;
  int32_t FStartRunIndex = 0;
  int32_t FEndRunIndex = 0;
};

// Resize, redraw and UI updates held back while the control's batch is open.
class TdxRichEditControlDeferredChanges {
public:
  bool Resize() const { return FResize; }
  void SetResize(bool AValue) { FResize = AValue; }
  bool Redraw() const { return FRedraw; }
  void SetRedraw(bool AValue) { FRedraw = AValue; }
  TdxRefreshAction RedrawAction() const { return FRedrawAction; }
  void SetRedrawAction(TdxRefreshAction AValue) { FRedrawAction = AValue; }
  bool RaiseUpdateUI() const { return FRaiseUpdateUI; }
  void SetRaiseUpdateUI(bool AValue) { FRaiseUpdateUI = AValue; }

private:
  bool FResize = false;
  bool FRedraw = false;
  TdxRefreshAction FRedrawAction = TdxRefreshAction::AllDocument;
  bool FRaiseUpdateUI = false;
};

class TdxDocumentChangesHandler {
public:
  explicit TdxDocumentChangesHandler(TdxBackgroundFormatter* AFormatter);
  TdxDocumentChangesHandler(const TdxDocumentChangesHandler&) = delete;
  TdxDocumentChangesHandler& operator=(const TdxDocumentChangesHandler&) = delete;
  virtual ~TdxDocumentChangesHandler() = default;

  TdxDocumentFormattingController* FormattingController() const { return FFormattingController; }
  TdxBackgroundFormatter* Formatter() const { return FFormatter; }

  // Resets the layout after the update; answers where it restarts.
  virtual TdxDocumentModelPosition NotifyDocumentChanged(TdxPieceTable* APieceTable,
                                                         TdxDocumentModelDeferredChanges* AChanges,
                                                         bool ADebugSuppressControllerReset,
                                                         TdxDocumentLayoutResetType AResetType);

  static TdxDocumentModelPosition
  CalculateResetFromPosition(TdxDocumentFormattingController* AFormattingController,
                             TdxPieceTable* APieceTable, TdxDocumentModelDeferredChanges* AChanges,
                             TdxDocumentLayoutResetType AResetType);
  // A paragraph whose mark is hidden is laid out with the next one.
  static TdxDocumentModelPosition
  EnsurePositionVisibleWhenHiddenTextNotShown(TdxDocumentModel* ADocumentModel,
                                              TdxDocumentModelPosition APosition);
  // A paragraph holding only a section mark is never the restart point.
  static TdxDocumentModelPosition
  EnsurePositionNotBeforeSectionBreakAfterParagraphBreak(TdxDocumentModelPosition APosition);
  // Out of tables and runs of framed paragraphs.
  static TdxDocumentModelPosition EnsureTopLevelParagraph(TdxDocumentModelPosition APosition);
  static TdxDocumentModelPosition SetNewPosition(TdxDocumentModelPosition APosition,
                                                 int32_t AParagraphIndex);

protected:
  virtual void SubscribePageFormattingComplete() = 0;
  virtual void UnsubscribePageFormattingComplete() = 0;
  virtual void ProcessSelectionChanges(const TdxDocumentModelChangeActions& AChangeActions) = 0;
  virtual void ProcessSpellCheckChanges(const TdxDocumentModelChangeActions& AChangeActions) = 0;
  virtual void ResetPages() = 0;
  virtual void GeneratePages() = 0;

private:
  TdxDocumentFormattingController* FFormattingController;
  TdxBackgroundFormatter* FFormatter;
};

// Where there is no view: only the layout.
class TdxServerDocumentChangesHandler : public TdxDocumentChangesHandler {
public:
  using TdxDocumentChangesHandler::TdxDocumentChangesHandler;
  // An invalid position for reset type None.
  TdxDocumentModelPosition NotifyDocumentChanged(TdxPieceTable* APieceTable,
                                                 TdxDocumentModelDeferredChanges* AChanges,
                                                 bool ADebugSuppressControllerReset,
                                                 TdxDocumentLayoutResetType AResetType) override;

protected:
  void SubscribePageFormattingComplete() override {}
  void UnsubscribePageFormattingComplete() override {}
  void ProcessSelectionChanges(const TdxDocumentModelChangeActions&) override {}
  void ProcessSpellCheckChanges(const TdxDocumentModelChangeActions&) override {}
  void ResetPages() override {}
  void GeneratePages() override {}
};

// Over a view: the view's pages and selection follow.
class TdxControlDocumentChangesHandler : public TdxDocumentChangesHandler {
public:
  TdxControlDocumentChangesHandler(TdxRichEditView* AView, TdxBackgroundFormatter* AFormatter);
  TdxDocumentModelPosition NotifyDocumentChanged(TdxPieceTable* APieceTable,
                                                 TdxDocumentModelDeferredChanges* AChanges,
                                                 bool ADebugSuppressControllerReset,
                                                 TdxDocumentLayoutResetType AResetType) override;

protected:
  void SubscribePageFormattingComplete() override {}
  void UnsubscribePageFormattingComplete() override {}
  void ProcessSelectionChanges(const TdxDocumentModelChangeActions& AChangeActions) override;
  void ProcessSpellCheckChanges(const TdxDocumentModelChangeActions& AChangeActions) override;
  void ResetPages() override;
  void GeneratePages() override;

private:
  TdxRichEditView* FView;
};

} // namespace zendrel
