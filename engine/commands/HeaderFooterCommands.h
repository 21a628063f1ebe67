// Editing headers and footers in the print layout view: opening the one the
// caret's page shows (creating it when missing), jumping between a page's
// header and footer, closing, linking a section's header or footer to the
// previous section's, and the different-first-page and odd/even switches.
// Each header command has a footer twin that differs only in the container
// of the section it uses and the page area it reads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/commands/CommandStrings.h"
#include "engine/commands/InsertTextCommand.h"
#include "engine/commands/MultiCommand.h"
#include "engine/sections/HeaderFooter.h"

namespace zendrel {

class TdxDocumentLayoutPosition;
class TdxPieceTable;
class TdxSection;
class TdxSectionHeadersFootersBase;

// Which of the pair a generic command works on.
enum class TdxHeaderFooterKind : uint8_t { Header, Footer };

// The piece table a command is to make active, with its section and the
// page to show the caret on (-1 for none).
class IdxPieceTableProvider {
public:
  virtual ~IdxPieceTableProvider() = default;
  virtual TdxPieceTable* PieceTable() const = 0;
  virtual TdxSection* Section() const = 0;
  virtual int32_t PreferredPageIndex() const = 0;
};

class TdxExplicitPieceTableProvider : public IdxPieceTableProvider {
public:
  TdxExplicitPieceTableProvider(TdxPieceTable* APieceTable, TdxSection* ASection,
                                int32_t APreferredPageIndex)
      : FPieceTable(APieceTable), FSection(ASection), FPreferredPageIndex(APreferredPageIndex) {}
  TdxPieceTable* PieceTable() const override { return FPieceTable; }
  TdxSection* Section() const override { return FSection; }
  int32_t PreferredPageIndex() const override { return FPreferredPageIndex; }

private:
  TdxPieceTable* FPieceTable;
  TdxSection* FSection;
  int32_t FPreferredPageIndex;
};

// Read when asked, so a command can be queued before the header or footer
// it activates exists.
class TdxFakePieceTableProvider : public IdxPieceTableProvider {
public:
  TdxFakePieceTableProvider(std::function<TdxPieceTable*()> AGetPieceTable,
                            std::function<TdxSection*()> AGetSection,
                            std::function<int32_t()> AGetPreferredPageIndex)
      : FGetPieceTable(std::move(AGetPieceTable)), FGetSection(std::move(AGetSection)),
        FGetPreferredPageIndex(std::move(AGetPreferredPageIndex)) {}
  TdxPieceTable* PieceTable() const override { return FGetPieceTable(); }
  TdxSection* Section() const override { return FGetSection(); }
  int32_t PreferredPageIndex() const override { return FGetPreferredPageIndex(); }

private:
  std::function<TdxPieceTable*()> FGetPieceTable;
  std::function<TdxSection*()> FGetSection;
  std::function<int32_t()> FGetPreferredPageIndex;
};

using TdxPieceTableProviderPtr = std::shared_ptr<IdxPieceTableProvider>;

class TdxMakeHeaderFooterActiveCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxMakeHeaderFooterActiveCommand, None, MakeHeaderFooterActive, u"")

public:
  TdxMakeHeaderFooterActiveCommand(IdxRichEditControl* AControl,
                                   TdxPieceTableProviderPtr APieceTableProvider)
      : TdxRichEditMenuItemSimpleCommand(AControl),
        FPieceTableProvider(std::move(APieceTableProvider)) {}

protected:
  void ExecuteCore() override;

private:
  TdxPieceTableProviderPtr FPieceTableProvider;
};

class TdxRichEditView;

// The section's headers or footers; nil for no section.
TdxSectionHeadersFootersBase* HeaderFooterContainerOf(TdxSection* ASection,
                                                      TdxHeaderFooterKind AKind);
// The header or footer being edited; nil while the main text or another
// content is active.
TdxSectionHeaderFooterBase* EditedHeaderFooter(TdxPieceTable* AActive);
bool IsEditingHeaderFooterInPrintLayout(TdxRichEditCommand& ACommand);
// The caret's layout position brought down to the page area; nil when it is
// not valid there.
TdxDocumentLayoutPosition* CaretPositionAtPageAreaOf(TdxRichEditView* AView);
// Runs the change-active-piece-table command.
void ActivateHeaderFooterPieceTable(IdxRichEditControl* AControl, TdxPieceTable* APieceTable,
                                    TdxSection* ASection, int32_t APageIndex);

// The section that header/footer changes apply to: the one being edited
// while a header or footer is active, else the one holding the selection
// end.
TdxSection* GetActiveSectionBySelectionEnd(TdxDocumentModel* AModel);

// The user-facing header/footer commands do their work in the execution
// step; their enabling asks for the main text (edit commands) or for a
// header or footer being edited (the others), in the print layout view.
class TdxHeaderFooterRelatedMultiCommandBase : public TdxTransactedMultiCommand {
public:
  using TdxTransactedMultiCommand::TdxTransactedMultiCommand;
  void UpdateUIState(IdxCommandUIState* AState) override;

protected:
  void CreateCommands() override {}
  TdxMultiCommandExecutionMode ExecutionMode() const override {
    return TdxMultiCommandExecutionMode::ExecuteAllAvailable;
  }
  TdxMultiCommandUpdateUIStateMode UpdateUIStateMode() const override {
    return TdxMultiCommandUpdateUIStateMode::EnableIfAllAvailable;
  }
  virtual bool RequiresMainPieceTable() const { return false; }
  // The caret's layout position, brought down to the page area; nil when it
  // is not valid there.
  virtual TdxDocumentLayoutPosition* UpdateCaretPositionToPageArea();
  virtual void MakeHeaderFooterActive(TdxPieceTableProviderPtr AProvider);
  virtual void MakeHeaderFooterActiveAt(TdxSectionHeaderFooterBase* AHeaderFooter,
                                        int32_t APageIndex, TdxSection* ASection);
  bool IsFirstPageOfSection(TdxDocumentLayoutPosition* APosition) const;
};

class TdxInsertPageHeaderFooterCoreCommandBase : public TdxInsertObjectCommandBase {
public:
  TdxInsertPageHeaderFooterCoreCommandBase(IdxRichEditControl* AControl,
                                           TdxRichEditHeaderFooterType AType)
      : TdxInsertObjectCommandBase(AControl), FType(AType) {}

  TdxRichEditHeaderFooterType Type() const { return FType; }
  TdxSection* Section() const { return FSection; }
  TdxSectionHeaderFooterBase* InsertedHeaderFooter() const { return FInsertedHeaderFooter; }
  // Reads the inserted header/footer once this command has run.
  virtual TdxPieceTableProviderPtr GetPieceTableProvider();
  // Nil for no section.
  virtual TdxSectionHeaderFooterBase* InsertHeaderFooter(TdxSection* ASection);

protected:
  virtual TdxSectionHeadersFootersBase* Container(TdxSection* ASection) const = 0;
  virtual void InsertHeaderFooterCore(TdxSection* ASection);
  void ChangeModel() override;

private:
  TdxRichEditHeaderFooterType FType;
  TdxSection* FSection = nullptr;
  TdxSectionHeaderFooterBase* FInsertedHeaderFooter = nullptr;
};

class TdxInsertPageHeaderFooterCoreCommand : public TdxInsertPageHeaderFooterCoreCommandBase {
public:
  TdxInsertPageHeaderFooterCoreCommand(IdxRichEditControl* AControl,
                                       TdxRichEditHeaderFooterType AType, TdxHeaderFooterKind AKind)
      : TdxInsertPageHeaderFooterCoreCommandBase(AControl, AType), FKind(AKind) {}

protected:
  TdxSectionHeadersFootersBase* Container(TdxSection* ASection) const override;

private:
  TdxHeaderFooterKind FKind;
};

class TdxInsertPageHeaderCoreCommand : public TdxInsertPageHeaderFooterCoreCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertPageHeaderCoreCommand, None, EditPageHeader, u"")

public:
  TdxInsertPageHeaderCoreCommand(IdxRichEditControl* AControl, TdxRichEditHeaderFooterType AType)
      : TdxInsertPageHeaderFooterCoreCommand(AControl, AType, TdxHeaderFooterKind::Header) {}
};

class TdxInsertPageFooterCoreCommand : public TdxInsertPageHeaderFooterCoreCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertPageFooterCoreCommand, None, EditPageFooter, u"")

public:
  TdxInsertPageFooterCoreCommand(IdxRichEditControl* AControl, TdxRichEditHeaderFooterType AType)
      : TdxInsertPageHeaderFooterCoreCommand(AControl, AType, TdxHeaderFooterKind::Footer) {}
};

// The insertion command of a kind for a type.
std::unique_ptr<TdxInsertPageHeaderFooterCoreCommandBase>
MakeInsertPageHeaderFooterCoreCommand(IdxRichEditControl* AControl, TdxHeaderFooterKind AKind,
                                      TdxRichEditHeaderFooterType AType);

class TdxEditPageHeaderFooterCommand : public TdxHeaderFooterRelatedMultiCommandBase {
public:
  TdxEditPageHeaderFooterCommand(IdxRichEditControl* AControl, TdxHeaderFooterKind AKind)
      : TdxHeaderFooterRelatedMultiCommandBase(AControl), FKind(AKind) {}

  // A new header/footer even when the page already shows one.
  bool ForceCreateNewHeader() const { return FForceCreateNewHeader; }
  void SetForceCreateNewHeader(bool AValue) { FForceCreateNewHeader = AValue; }

protected:
  bool RequiresMainPieceTable() const override { return true; }
  void ExecuteCommands(IdxCommandUIState* AState) override;

private:
  TdxHeaderFooterKind FKind;
  bool FForceCreateNewHeader = false;
};

class TdxEditPageHeaderCommand : public TdxEditPageHeaderFooterCommand {
  ZENDREL_COMMAND_CLASS(TdxEditPageHeaderCommand, EditPageHeader, EditPageHeader,
                        u"RichEdit\\Header.png")

public:
  explicit TdxEditPageHeaderCommand(IdxRichEditControl* AControl)
      : TdxEditPageHeaderFooterCommand(AControl, TdxHeaderFooterKind::Header) {}
};

class TdxEditPageFooterCommand : public TdxEditPageHeaderFooterCommand {
  ZENDREL_COMMAND_CLASS(TdxEditPageFooterCommand, EditPageFooter, EditPageFooter,
                        u"RichEdit\\Footer.png")

public:
  explicit TdxEditPageFooterCommand(IdxRichEditControl* AControl)
      : TdxEditPageHeaderFooterCommand(AControl, TdxHeaderFooterKind::Footer) {}
};

// From a footer to the header of the same type (or back), created when the
// section has none.
class TdxGoToPageHeaderFooterCommand : public TdxTransactedInsertObjectCommand {
public:
  // AKind is the kind to go to.
  TdxGoToPageHeaderFooterCommand(IdxRichEditControl* AControl, TdxHeaderFooterKind AKind)
      : TdxTransactedInsertObjectCommand(AControl), FKind(AKind) {}
  void UpdateUIState(IdxCommandUIState* AState) override;

protected:
  void CreateCommands() override;
  std::unique_ptr<TdxRichEditCommand> MakeCoreCommand() override { return nullptr; }

private:
  // The active content when it is of the other kind; nil otherwise.
  TdxSectionHeaderFooterBase* ActiveOtherKind() const;
  TdxHeaderFooterKind FKind;
};

class TdxGoToPageHeaderCommand : public TdxGoToPageHeaderFooterCommand {
  ZENDREL_COMMAND_CLASS(TdxGoToPageHeaderCommand, GoToPageHeader, GoToPageHeader,
                        u"RichEdit\\GoToHeader.png")

public:
  explicit TdxGoToPageHeaderCommand(IdxRichEditControl* AControl)
      : TdxGoToPageHeaderFooterCommand(AControl, TdxHeaderFooterKind::Header) {}
};

class TdxGoToPageFooterCommand : public TdxGoToPageHeaderFooterCommand {
  ZENDREL_COMMAND_CLASS(TdxGoToPageFooterCommand, GoToPageFooter, GoToPageFooter,
                        u"RichEdit\\GoToFooter.png")

public:
  explicit TdxGoToPageFooterCommand(IdxRichEditControl* AControl)
      : TdxGoToPageHeaderFooterCommand(AControl, TdxHeaderFooterKind::Footer) {}
};

class TdxToggleHeaderFooterLinkToPreviousCoreCommand : public TdxInsertObjectCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleHeaderFooterLinkToPreviousCoreCommand, None,
                        ToggleHeaderFooterLinkToPreviousCore, u"")

public:
  using TdxInsertObjectCommandBase::TdxInsertObjectCommandBase;
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;

protected:
  void ChangeModel() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  // The section of the caret's page area; nil when the caret is not laid
  // out down to it.
  TdxSection* CaretSection();

  TdxSection* FSection = nullptr;
  TdxSectionHeaderFooterBase* FNewActiveHeaderFooter = nullptr;
};

class TdxToggleHeaderFooterLinkToPreviousCommand : public TdxHeaderFooterRelatedMultiCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleHeaderFooterLinkToPreviousCommand,
                        ToggleHeaderFooterLinkToPrevious, ToggleHeaderFooterLinkToPrevious,
                        u"RichEdit\\LinkToPrevious.png")

public:
  using TdxHeaderFooterRelatedMultiCommandBase::TdxHeaderFooterRelatedMultiCommandBase;
  void UpdateUIState(IdxCommandUIState* AState) override;

protected:
  void ExecuteCommands(IdxCommandUIState* AState) override;
};

class TdxToggleHeaderFooterCommandBase : public TdxHeaderFooterRelatedMultiCommandBase {
public:
  using TdxHeaderFooterRelatedMultiCommandBase::TdxHeaderFooterRelatedMultiCommandBase;
  void UpdateUIState(IdxCommandUIState* AState) override;

protected:
  void ExecuteCommands(IdxCommandUIState* AState) override;
  virtual bool GetValue(TdxSection* ASection) const = 0;
  virtual void SetValue(TdxSection* ASection, bool AValue) = 0;
};

class TdxToggleDifferentFirstPageCommand : public TdxToggleHeaderFooterCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleDifferentFirstPageCommand, ToggleDifferentFirstPage,
                        ToggleDifferentFirstPage, u"RichEdit\\DifferentFirstPage.png")

public:
  using TdxToggleHeaderFooterCommandBase::TdxToggleHeaderFooterCommandBase;

protected:
  bool GetValue(TdxSection* ASection) const override;
  void SetValue(TdxSection* ASection, bool AValue) override;
};

// One setting for the whole document.
class TdxToggleDifferentOddAndEvenPagesCommand : public TdxToggleHeaderFooterCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleDifferentOddAndEvenPagesCommand, ToggleDifferentOddAndEvenPages,
                        ToggleDifferentOddAndEvenPages, u"RichEdit\\DifferentOddEvenPages.png")

public:
  using TdxToggleHeaderFooterCommandBase::TdxToggleHeaderFooterCommandBase;

protected:
  bool GetValue(TdxSection* ASection) const override;
  void SetValue(TdxSection* ASection, bool AValue) override;
};

class TdxClosePageHeaderFooterCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxClosePageHeaderFooterCommand, ClosePageHeaderFooter,
                        ClosePageHeaderFooter, u"Actions\\Close.png")

public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

} // namespace zendrel
