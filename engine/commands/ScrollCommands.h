// Scrolling the view by a physical or logical offset, and keeping the caret
// visible horizontally and vertically (optionally at a fraction of the view
// height). These commands change the scroll position only, never the
// document or the selection.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/commands/Command.h"
#include "engine/commands/CommandStrings.h"
#include "engine/views/PageViewInfo.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxCaretPosition;
class TdxPage;
class TdxPageViewInfo;
class TdxRow;
class TdxScrollByPhysicalHeightCalculator;

class TdxScrollVerticallyByPhysicalOffsetCommandBase : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxScrollVerticallyByPhysicalOffsetCommandBase, None, InternalError, u"")

public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  bool UpdateScrollBarBeforeExecution() const { return FUpdateScrollBarBeforeExecution; }
  void SetUpdateScrollBarBeforeExecution(bool AValue) { FUpdateScrollBarBeforeExecution = AValue; }
  // Pixels of the view, down when positive.
  virtual int32_t AbsolutePhysicalVerticalOffset() const = 0;

protected:
  virtual void BeforeScroll(int64_t) {}
  virtual std::unique_ptr<TdxScrollByPhysicalHeightCalculator> CreateScrollCalculator(bool AUp);
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  bool FUpdateScrollBarBeforeExecution = true;
};

class TdxScrollVerticallyByPhysicalOffsetCommand
    : public TdxScrollVerticallyByPhysicalOffsetCommandBase {
  ZENDREL_COMMAND_CLASS(TdxScrollVerticallyByPhysicalOffsetCommand, None, InternalError, u"")

public:
  explicit TdxScrollVerticallyByPhysicalOffsetCommand(IdxRichEditControl* AControl);
  int32_t PhysicalOffset() const { return FPhysicalOffset; }
  void SetPhysicalOffset(int32_t AValue) { FPhysicalOffset = AValue; }
  int32_t AbsolutePhysicalVerticalOffset() const override { return FPhysicalOffset; }

private:
  int32_t FPhysicalOffset;
};

// Scrolling beyond the pages laid out so far generates the pages there.
class TdxScrollVerticallyByPhysicalOffsetEnsurePageGenerationCommand
    : public TdxScrollVerticallyByPhysicalOffsetCommand {
  ZENDREL_COMMAND_CLASS(TdxScrollVerticallyByPhysicalOffsetEnsurePageGenerationCommand, None,
                        InternalError, u"")

public:
  using TdxScrollVerticallyByPhysicalOffsetCommand::TdxScrollVerticallyByPhysicalOffsetCommand;

protected:
  void BeforeScroll(int64_t ADelta) override;
};

// The mouse wheel's step: model units scaled by the view.
class TdxScrollVerticallyByLogicalOffsetCommand
    : public TdxScrollVerticallyByPhysicalOffsetCommandBase {
  ZENDREL_COMMAND_CLASS(TdxScrollVerticallyByLogicalOffsetCommand, None, InternalError, u"")

public:
  explicit TdxScrollVerticallyByLogicalOffsetCommand(IdxRichEditControl* AControl);
  int32_t LogicalOffset() const { return FLogicalOffset; }
  void SetLogicalOffset(int32_t AValue) { FLogicalOffset = AValue; }
  int32_t AbsolutePhysicalVerticalOffset() const override;

private:
  int32_t FLogicalOffset;
};

class TdxScrollHorizontallyByPhysicalOffsetCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxScrollHorizontallyByPhysicalOffsetCommand, None, InternalError, u"")

public:
  explicit TdxScrollHorizontallyByPhysicalOffsetCommand(IdxRichEditControl* AControl);
  int32_t PhysicalOffset() const { return FPhysicalOffset; }
  void SetPhysicalOffset(int32_t AValue) { FPhysicalOffset = AValue; }

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  int32_t FPhysicalOffset;
};

class TdxEnsureCaretVisibleHorizontallyCommand : public TdxRichEditCaretBasedCommand {
  ZENDREL_COMMAND_CLASS(TdxEnsureCaretVisibleHorizontallyCommand, None,
                        EnsureCaretVisibleHorizontally, u"")

public:
  using TdxRichEditCaretBasedCommand::TdxRichEditCaretBasedCommand;

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxEnsureCaretVisibleVerticallyCommand : public TdxRichEditCaretBasedCommand {
  ZENDREL_COMMAND_CLASS(TdxEnsureCaretVisibleVerticallyCommand, None, EnsureCaretVisibleVertically,
                        u"")

public:
  using TdxRichEditCaretBasedCommand::TdxRichEditCaretBasedCommand;
  ~TdxEnsureCaretVisibleVerticallyCommand() override;

  // Negative: no relative placement; otherwise at most 1.
  float RelativeCaretPosition() const { return FRelativeCaretPosition; }
  void SetRelativeCaretPosition(float AValue);

protected:
  // How far the view moves so that the row is inside it; 0 when it is.
  virtual int32_t CalculateScrollOffset(const TRect& AViewBounds, const TRect& ARowBounds);
  // The row's physical bounds, cut at the bottom of the page.
  virtual TRect CalculateTargetRowBounds(TdxPageViewInfo* APageViewInfo, const TRect& ARowBounds);
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

  TdxPage* CurrentPage() const { return FCurrentPage; }
  TdxRow* CurrentRow() const { return FCurrentRow; }
  const TRect& CurrentRowBounds() const { return FCurrentRowBounds; }

private:
  enum class TRowVisibility : uint8_t { NoPage, Above, Below, Visible };
  TRowVisibility RowVisibility(TdxCaretPosition* APosition) const;
  // Remembers the row to keep in view; True when it is already on screen.
  bool ChooseRow(TdxCaretPosition* ACaret);
  void Remember(TdxCaretPosition* APosition);
  void Remember(TdxPage* APage, TdxRow* ARow, const TRect& ARowBounds,
                TdxPageViewInfo* APageViewInfo);
  // The offset that puts a row of physical top ATop at the relative height.
  int32_t RelativeOffset(int32_t ATop, int32_t ARowHeight) const;
  void ScrollBy(int32_t AOffset);
  void ScrollRowIntoView();

  TdxPage* FCurrentPage = nullptr;
  TdxRow* FCurrentRow = nullptr;
  TRect FCurrentRowBounds;
  // Counted: scrolling places the pages again while the command still
  // measures against the one the caret was on.
  RefPtr<TdxPageViewInfo> FCurrentPageViewInfo;
  float FRelativeCaretPosition = -1;
};

// Page Up and Page Down with Ctrl: the target row's top comes to the view's
// top, with some room above it.
class TdxEnsureCaretVisibleVerticallyForMovePrevNextPageCommand
    : public TdxEnsureCaretVisibleVerticallyCommand {
  ZENDREL_COMMAND_CLASS(TdxEnsureCaretVisibleVerticallyForMovePrevNextPageCommand, None,
                        EnsureCaretVisibleVertically, u"")

public:
  using TdxEnsureCaretVisibleVerticallyCommand::TdxEnsureCaretVisibleVerticallyCommand;
  int32_t PhysicalOffsetAboveTargetRow() const { return FPhysicalOffsetAboveTargetRow; }
  void SetPhysicalOffsetAboveTargetRow(int32_t AValue) { FPhysicalOffsetAboveTargetRow = AValue; }

protected:
  int32_t CalculateScrollOffset(const TRect& AViewBounds, const TRect& ARowBounds) override;
  TRect CalculateTargetRowBounds(TdxPageViewInfo* APageViewInfo, const TRect& ARowBounds) override;

private:
  int32_t FPhysicalOffsetAboveTargetRow = 0;
};

// Registers the scroll command behind the views' line scrolling.
void RegisterScrollCommandsForViews();

} // namespace zendrel
