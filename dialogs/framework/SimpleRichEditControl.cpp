/*
 * Assembles a cut-down editor by overriding factory methods of the engine's classes. The control
 * hands its base a function that makes the inner control; the inner control supplies the document
 * model, the keyboard controller and empty spell-checking objects. The model leads through its
 * document cache and paragraph formatting cache to a plain-text default paragraph, and the
 * keyboard controller leads to a handler that fills its own key table. Each link creates the next,
 * so putting one back to its base class would also lose the changes behind it.
 */
#include "dialogs/framework/SimpleRichEditControl.h"

#include <QtGui/QMouseEvent>

#include "engine/commands/InsertTextCommand.h"
#include "engine/control/CommandTable.h"
#include "engine/layout/SpellCheckerController.h"
#include "engine/model/PieceTable.h"
#include "engine/options/DisplayOptions.h"
#include "engine/server/ServerOptions.h"
#include "engine/spelling/SpellCheckerManager.h"
#include "engine/views/SimpleView.h"
#include "platform/core/Construct.h"

namespace zendrel {

// ---- The document ---------------------------------------------------------------

std::unique_ptr<TdxParagraphFormattingInfo>
TdxSimpleRichEditParagraphFormattingInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  // The converter stays unnamed because the plain-text default is made without it.
  return CreatePlainTextDefaultItem();
}

std::unique_ptr<TdxParagraphFormattingInfoCache>
TdxSimpleRichEditDocumentCache::CreateParagraphFormattingInfoCache(
    TdxDocumentModelUnitConverter* AUnitConverter) {
  // Construct's holder gives up the object and the base-class pointer takes it over, so it keeps a
  // single owner.
  return std::unique_ptr<TdxParagraphFormattingInfoCache>(
      Construct<TdxSimpleRichEditParagraphFormattingInfoCache>(AUnitConverter).release());
}

std::unique_ptr<TdxCustomDocumentCache> TdxSimpleRichEditDocumentModel::CreateDocumentCache() {
  return std::make_unique<TdxSimpleRichEditDocumentCache>();
}

// ---- Keys -----------------------------------------------------------------------

void TdxSimpleRichEditKeyboardHandler::PopulateKeyHandlers() {
  // Key shortcuts by virtual key, then those named by their character.
  struct TSimpleKeyRow {
    // Selects the registration call: true for a key named by its character, false for a
    // virtual-key code.
    bool IsChar;
    uint16_t Key;
    // Shift, Ctrl and Alt bits joined with |; 0 stands for the bare key.
    TShortCut Modifiers;
    // The command is found by this text at run time, so a misspelt name gets past the compiler.
    const char16_t* ClassName;
  };
  // Several rows may lead to one command: V with Ctrl and key 45 with Shift both paste. Key 37
  // shows the pattern for movement: bare it goes back a character, with Shift it extends the
  // selection, with Ctrl it goes by words, and with both it extends by words.
  static const TSimpleKeyRow Rows[] = {
      {false, 37, 0, u"TdxPreviousCharacterCommand"},
      {false, 39, 0, u"TdxNextCharacterCommand"},
      {false, 37, ShortCutShift, u"TdxExtendPreviousCharacterCommand"},
      {false, 39, ShortCutShift, u"TdxExtendNextCharacterCommand"},
      {false, 37, ShortCutCtrl, u"TdxPreviousWordCommand"},
      {false, 39, ShortCutCtrl, u"TdxNextWordCommand"},
      {false, 37, ShortCutCtrl | ShortCutShift, u"TdxExtendPreviousWordCommand"},
      {false, 39, ShortCutCtrl | ShortCutShift, u"TdxExtendNextWordCommand"},
      {false, 36, 0, u"TdxStartOfLineCommand"},
      {false, 35, 0, u"TdxEndOfLineCommand"},
      {false, 36, ShortCutShift, u"TdxExtendStartOfLineCommand"},
      {false, 35, ShortCutShift, u"TdxExtendEndOfLineCommand"},
      {false, 36, ShortCutCtrl, u"TdxStartOfDocumentCommand"},
      {false, 35, ShortCutCtrl, u"TdxEndOfDocumentCommand"},
      {false, 36, ShortCutCtrl | ShortCutShift, u"TdxExtendStartOfDocumentCommand"},
      {false, 35, ShortCutCtrl | ShortCutShift, u"TdxExtendEndOfDocumentCommand"},
      {false, 9, ShortCutCtrl, u"TdxInsertTabCommand"},
      {true, u'V', ShortCutCtrl, u"TdxPasteSelectionCommand"},
      {false, 45, ShortCutShift, u"TdxPasteSelectionCommand"},
      {true, u'C', ShortCutCtrl, u"TdxCopySelectionCommand"},
      {false, 45, ShortCutCtrl, u"TdxCopySelectionCommand"},
      {true, u'X', ShortCutCtrl, u"TdxCutSelectionCommand"},
      {false, 46, ShortCutShift, u"TdxCutSelectionCommand"},
      {false, 46, 0, u"TdxDeleteCommand"},
      {false, 8, 0, u"TdxBackSpaceKeyCommand"},
      {false, 8, ShortCutShift, u"TdxBackSpaceKeyCommand"},
      {false, 46, ShortCutCtrl, u"TdxDeleteWordCommand"},
      {false, 8, ShortCutCtrl, u"TdxDeleteWordBackCommand"},
      {true, u'A', ShortCutCtrl, u"TdxSelectAllCommand"},
      {false, 101, ShortCutCtrl, u"TdxSelectAllCommand"},
      {false, 12, ShortCutCtrl, u"TdxSelectAllCommand"},
      {true, u'Z', ShortCutCtrl, u"TdxUndoCommand"},
      {false, 8, ShortCutAlt, u"TdxUndoCommand"},
      {true, u'Y', ShortCutCtrl, u"TdxRedoCommand"},
      {false, 8, ShortCutAlt | ShortCutShift, u"TdxRedoCommand"},
      {true, u'C', ShortCutCtrl | ShortCutAlt, u"TdxInsertCopyrightSymbolCommand"},
      {true, u'R', ShortCutCtrl | ShortCutAlt, u"TdxInsertRegisteredTrademarkSymbolCommand"},
      {true, u'T', ShortCutCtrl | ShortCutAlt, u"TdxInsertTrademarkSymbolCommand"},
  };
  // The inherited method is not called, so a key without a row above gets no command from this
  // method.
  for (const TSimpleKeyRow& row : Rows) {
    const TdxRichEditCommandClass& commandClass = CommandClassByName(row.ClassName);
    if (row.IsChar)
      RegisterCharKeyHandler(row.Key, ShortCutToShiftState(row.Modifiers), commandClass);
    else
      RegisterKeyHandler(row.Key, ShortCutToShiftState(row.Modifiers), commandClass);
  }
}

IntfPtr<IdxKeyboardHandlerService> TdxSimpleRichEditKeyboardController::CreateDefaultHandler() {
  return IntfPtr<IdxKeyboardHandlerService>(
      Construct<TdxSimpleRichEditKeyboardHandler>(this).release());
}

// ---- The inner control ----------------------------------------------------------

std::unique_ptr<TdxDocumentModel> TdxSimpleInnerRichEditControl::CreateDocumentModelCore() {
  return Construct<TdxSimpleRichEditDocumentModel>(DpiX(), DpiY());
}

IntfPtr<TdxRichEditKeyboardController> TdxSimpleInnerRichEditControl::CreateKeyboardController() {
  return IntfPtr<TdxRichEditKeyboardController>(
      Construct<TdxSimpleRichEditKeyboardController>(this).release());
}

std::unique_ptr<TdxSpellCheckerControllerBase>
TdxSimpleInnerRichEditControl::CreateSpellCheckerController() {
  return std::make_unique<TdxEmptySpellCheckerController>();
}

std::unique_ptr<TdxRichEditSpellCheckerManager>
TdxSimpleInnerRichEditControl::CreateSpellCheckerManager(TdxPieceTable* APieceTable) {
  // The manager comes from the model and is made for the piece table passed in. It goes with the
  // empty controller above: both factories are overridden so that neither half brings real
  // checking back.
  return DocumentModel()->CreateEmptySpellCheckerManager(APieceTable);
}

// ---- The control ----------------------------------------------------------------

TdxCustomSimpleRichEditControl::TdxCustomSimpleRichEditControl(QWidget* AParent)
    : TdxCustomRichEditControl(AParent, [](IdxInnerRichEditControlOwner* AOwner) {
        // Passed in as a function because virtual calls made while the base is being constructed
        // do not reach overrides in this class.
        return std::make_unique<TdxSimpleInnerRichEditControl>(AOwner, 96.0f, 96.0f);
      }) {
  SetActiveViewType(TdxRichEditViewType::Simple);
  TdxRichEditControlOptions* options = Options();
  options->HorizontalRuler()->SetVisibility(TdxRichEditRulerVisibility::Hidden);
  options->VerticalRuler()->SetVisibility(TdxRichEditRulerVisibility::Hidden);
  options->HorizontalScrollbar()->SetVisibility(TdxRichEditScrollbarVisibility::Hidden);
  options->VerticalScrollbar()->SetVisibility(TdxRichEditScrollbarVisibility::Hidden);
  SimpleView()->SetPadding(TRect{0, 0, 0, 0});
  // The simple view lays a line out to the view's width unless it is told
  // not to wrap: a preview shows one long line.
  SimpleView()->SetWordWrap(false);
  // Qt withholds mouse and key events from a disabled widget. A host has to enable the control
  // after construction, since this is the constructor's last step.
  setEnabled(false);
}

TdxCustomSimpleRichEditControl::~TdxCustomSimpleRichEditControl() = default;

// Despite the name, no old text is cleared here: a host that wants to replace the content has to
// select or remove it first.
void TdxCustomSimpleRichEditControl::SetText(const String& AText) {
  TdxInsertTextCommand command(static_cast<IdxRichEditControl*>(this));
  // The source and the text must be set before Execute, which works with what the command holds at
  // that moment.
  command.SetCommandSourceType(TdxCommandSourceType::Menu);
  command.SetText(AText);
  command.Execute();
}

// Only moves are dropped while selection is off; press and release are not overridden in this
// class and still go to the base.
void TdxCustomSimpleRichEditControl::mouseMoveEvent(QMouseEvent* AEvent) {
  if (FEnableSelection)
    TdxCustomRichEditControl::mouseMoveEvent(AEvent);
}

} // namespace zendrel
