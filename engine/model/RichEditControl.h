// The editor control and its inner control as the subsystems below them
// see them: the model's commands, the editing operations and the views. The
// control implements them. An operation its implementer leaves out raises an
// internal error whose location names it, so a missing override fails the
// first test that reaches it instead of doing nothing; only the answers
// "nil: the control has none here" of optional parts are defaults.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "platform/core/Event.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxCommandUIState;
class IdxInnerControl;
class IdxInnerRichEditDocumentServerOwner;
class IdxKeyboardHandlerService;
class IdxOfficeScrollbar;
class TdxBackgroundFormatter;
class TdxCharacterStyle;
class TdxColumnsInfoUI;
class TdxDocumentModel;
class TdxField;
class TdxHyperlinkInfo;
class TdxLineNumberingInfo;
class TdxMeasurementAndDrawingStrategy;
class TdxMergedCharacterProperties;
class TdxMergedParagraphProperties;
class TdxPageSetupInfo;
class TdxParagraph;
class TdxParagraphStyle;
class TdxRunInfo;
class TdxSearchCompleteEventArgs;
class TdxSelectedCellsCollection;
class TdxSkinInfo;
class TdxStyleBase;
class TdxTabFormattingInfo;
class TdxTable;
class TdxTableStyle;
class TdxTocField;
struct TdxCreateTableParameters;
struct TdxFloatingInlineObjectParameters;
struct TdxMergeRecordsParameters;
struct TdxSplitTableCellsParameters;
struct TdxSymbolProperties;
struct TdxTableCellsParameters;
class TdxRichEditBeforePagePaintEventArgs;
class TdxRichEditDocumentLayout;
class TdxRichEditView;
class TdxRichEditViewBackgroundPainter;
class TdxRichEditControlOptionsBase;
enum class TdxRichEditViewType : uint8_t;

// Why the control redraws.
enum class TdxRefreshAction : uint8_t { AllDocument, Zoom, Transforms, Selection };

// Mouse cursors of the control.
enum class TdxRichEditCursors : uint8_t {
  Default,
  Hand,
  IBeam,
  IBeamItalic,
  ResizeColumn,
  ResizeRow,
  ReverseArrow,
  SelectColumn,
  SelectTableCell,
  SizeAll,
  // The sizing handles of a selected object and its rotation handle.
  SizeNWSE,
  SizeNS,
  SizeNESW,
  SizeWE,
  BeginRotate,
  // While an object is resized or rotated.
  Cross,
  Rotate
};

// The page the page setup dialog opens on.
enum class TdxPageSetupFormInitialTabPage : uint8_t { Margins, Paper, Layout };
// Whether a hyperlink's text is the selected text or the text typed in the
// dialog.
enum class TdxTextToDisplaySource : uint8_t { ExistingText, NewText };

// What the dialogs hand back on OK. ACallbackData is the caller's, passed
// through untouched.
using TdxShowColumnsSetupFormCallback =
    std::function<void(TdxColumnsInfoUI* AColumnsInfo, void* ACallbackData)>;
using TdxShowInsertTableFormCallback =
    std::function<void(const TdxCreateTableParameters& AParameters, void* ACallbackData)>;
using TdxShowTableCellsFormCallback =
    std::function<void(const TdxTableCellsParameters& AParameters, void* ACallbackData)>;
using TdxShowSplitTableCellsFormCallback =
    std::function<void(const TdxSplitTableCellsParameters& AParameters, void* ACallbackData)>;
using TdxPasswordFormCallback = std::function<void(const String& APassword)>;
// AHyperlinkInfo is a copy of the edited information that lives for the
// call; keep a clone of it to hold on to it.
using TdxShowHyperlinkFormCallback =
    std::function<void(TdxHyperlinkInfo* AHyperlinkInfo, TdxTextToDisplaySource ATextSource,
                       TdxRunInfo* ARunInfo, const String& ATextToDisplay)>;
using TdxShowSymbolFormCallback =
    std::function<void(const TdxSymbolProperties& ASymbolProperties, void* ACallbackData)>;
using TdxShowNumberingListFormCallback =
    std::function<void(const std::vector<TdxParagraph*>& AParagraphs, void* ACallbackData)>;
using TdxShowParagraphFormCallback =
    std::function<void(TdxMergedParagraphProperties* AProperties, void* ACallbackData)>;
using TdxShowFontFormCallback =
    std::function<void(TdxMergedCharacterProperties* AProperties, void* ACallbackData)>;
using TdxShowTabsFormCallback = std::function<void(
    TdxTabFormattingInfo* ATabInfo, int32_t ADefaultTabWidth, IdxCommandUIState* AState)>;
using TdxShowFloatingInlineObjectLayoutOptionsFormCallback =
    std::function<void(const TdxFloatingInlineObjectParameters& AParameters, void* ACallbackData)>;
using TdxShowLineNumberingFormCallback =
    std::function<void(TdxLineNumberingInfo* AInfo, void* ACallbackData)>;
using TdxShowPageSetupFormCallback =
    std::function<void(TdxPageSetupInfo* AInfo, void* ACallbackData)>;
using TdxShowMergeDatabaseRecordsFormCallback =
    std::function<void(const TdxMergeRecordsParameters& AParameters)>;
// The document's style the Modify Style dialog opened on and the edited
// copy of it, which lives only for the call.
using TdxShowEditStyleFormCallback =
    std::function<void(TdxStyleBase* ASourceStyle, TdxStyleBase* AEditedStyle)>;

// The registered spell checker as the spelling commands reach it on one
// control: the checker's own calls with the control's word edits. Positions
// are log positions of the active piece table.
class IdxControlSpellChecker : public virtual IInterface {
public:
  // Best first.
  virtual std::vector<String> GetSuggestions(const String& AWord) = 0;
  // Whether a user dictionary takes new words.
  virtual bool CanAddWord() = 0;
  virtual void AddWord(const String& AWord) = 0;
  // Ignores this one occurrence of the word.
  virtual void Ignore(const String& AWord, int32_t AStart, int32_t AEnd) = 0;
  // Ignores the word everywhere.
  virtual void IgnoreAll(const String& AWord) = 0;
  // Adds the autocorrect replacement, or changes the one the word has.
  virtual void SetAutoCorrectReplacement(const String& AWord, const String& AReplacement) = 0;
  // The checker's spelling check of the whole document.
  virtual void CheckSpelling() = 0;
  // The visible text of [AStart, AEnd).
  virtual String GetWord(int32_t AStart, int32_t AEnd) = 0;
  // Replaces [AStart, AEnd) where the control and the document allow it.
  virtual void ReplaceWord(int32_t AStart, int32_t AEnd, const String& AWord) = 0;
  // Widens a word's range by one white-space character before it, else
  // after it, so that deleting it leaves single spaces.
  virtual void PreparePositionsForDelete(int32_t& AStart, int32_t& AEnd) = 0;
};

class IdxRichEditControl : public virtual IInterface {
public:
  // Nil while the control has none.
  virtual IdxInnerControl* InnerControl() const { return nullptr; }
  virtual bool ReadOnly() const { RaiseMissingOverride(); }
  // The screen resolution of a control that has no other.
  virtual float DpiX() const { return 96; }
  // True while the control is being destroyed.
  virtual bool IsDestroying() const { RaiseMissingOverride(); }
  // The control's DPI scale: ApplyF(v) = v x ScaleFactor; 1 for an
  // unscaled control.
  virtual float ScaleFactor() const { return 1; }
  virtual void BeginUpdate() { RaiseMissingOverride(); }
  virtual void EndUpdate() { RaiseMissingOverride(); }
  virtual void HideCaret() { RaiseMissingOverride(); }
  virtual void ShowCaret() { RaiseMissingOverride(); }
  virtual void OnViewPaddingChanged() { RaiseMissingOverride(); }
  virtual void UpdateControlLayout() { RaiseMissingOverride(); }
  virtual void Redraw() { RaiseMissingOverride(); }
  virtual void RedrawWithAction(TdxRefreshAction) { RaiseMissingOverride(); }
  // Margins of the page border around each page in pixels: the plain page
  // frame here, the skin's in a control that draws one.
  virtual int32_t SkinPageBorderLeft() const { return 19; }
  virtual int32_t SkinPageBorderRight() const { return 19; }
  virtual int32_t SkinPageBorderTop() const { return 17; }
  virtual int32_t SkinPageBorderBottom() const { return 21; }
  virtual bool UseSkinPageGaps() const { return true; }
  virtual void SetCursor(TdxRichEditCursors) { RaiseMissingOverride(); }
  virtual TdxRichEditCursors GetCursor() const { RaiseMissingOverride(); }
  // The hyperlink modifier keys are held with the mouse on a hyperlink.
  virtual bool IsHyperlinkActive() { RaiseMissingOverride(); }
  // The background painter of the active view; nil when none.
  virtual TdxRichEditViewBackgroundPainter* BackgroundPainter() const { return nullptr; }
  // The skin the views and rulers draw with; nil for their plain painters.
  virtual std::shared_ptr<const TdxSkinInfo> SkinInfo() const { return nullptr; }
  // The view's area in layout units.
  virtual TRect ViewBounds() const { RaiseMissingOverride(); }

  // ---- Keyboard services: the last one added is asked first about every
  // key, before the editor's own handler ----
  virtual void AddKeyboardService(IdxKeyboardHandlerService*) { RaiseMissingOverride(); }
  virtual void RemoveKeyboardService(IdxKeyboardHandlerService*) { RaiseMissingOverride(); }
  // The service asked first now; nil for a control without a keyboard.
  virtual IdxKeyboardHandlerService* GetKeyboardHandler() { return nullptr; }

  // ---- Dialogs: commands never create a form; they call one of these
  // with the values to edit and what applies the result. The base control
  // shows nothing; the published control lets a handler answer and
  // otherwise shows the form ----
  virtual bool CanShowNumberingListForm() const { RaiseMissingOverride(); }
  virtual void ShowBookmarkForm() { RaiseMissingOverride(); }
  virtual void ShowFindForm() { RaiseMissingOverride(); }
  virtual void ShowReplaceForm() { RaiseMissingOverride(); }
  virtual void ShowNumberingListForm(const std::vector<TdxParagraph*>& /*AParagraphs*/,
                                     const TdxShowNumberingListFormCallback& /*ACallback*/,
                                     void* /*ACallbackData*/) {
    RaiseMissingOverride();
  }
  virtual void ShowEditStyleForm(TdxParagraphStyle* /*AParagraphStyle*/, int32_t /*AIndex*/,
                                 const TdxShowEditStyleFormCallback& /*ACallback*/) {
    RaiseMissingOverride();
  }
  virtual void ShowEditStyleForm(TdxCharacterStyle* /*ACharacterStyle*/, int32_t /*AIndex*/,
                                 const TdxShowEditStyleFormCallback& /*ACallback*/) {
    RaiseMissingOverride();
  }
  virtual void ShowTableStyleForm(TdxTableStyle* /*AStyle*/) { RaiseMissingOverride(); }
  virtual void ShowParagraphForm(TdxMergedParagraphProperties* /*AProperties*/,
                                 const TdxShowParagraphFormCallback& /*ACallback*/,
                                 void* /*ACallbackData*/) {
    RaiseMissingOverride();
  }
  virtual void ShowFontForm(TdxMergedCharacterProperties* /*AProperties*/,
                            const TdxShowFontFormCallback& /*ACallback*/, void* /*ACallbackData*/) {
    RaiseMissingOverride();
  }
  virtual void ShowTabsForm(TdxTabFormattingInfo* /*ATabInfo*/, int32_t /*ADefaultTabWidth*/,
                            const TdxShowTabsFormCallback& /*ACallback*/,
                            IdxCommandUIState* /*AState*/) {
    RaiseMissingOverride();
  }
  virtual void ShowHyperlinkForm(TdxHyperlinkInfo* /*AHyperlinkInfo*/, TdxRunInfo* /*ARunInfo*/,
                                 const String& /*ATitle*/,
                                 const TdxShowHyperlinkFormCallback& /*ACallback*/) {
    RaiseMissingOverride();
  }
  virtual void ShowSymbolForm(const TdxSymbolProperties& /*ASymbolProperties*/,
                              const TdxShowSymbolFormCallback& /*ACallback*/,
                              void* /*ACallbackData*/) {
    RaiseMissingOverride();
  }
  virtual void ShowInsertMergeFieldForm() { RaiseMissingOverride(); }
  virtual void ShowInsertTableForm(const TdxCreateTableParameters& /*AParameters*/,
                                   const TdxShowInsertTableFormCallback& /*ACallback*/,
                                   void* /*ACallbackData*/) {
    RaiseMissingOverride();
  }
  virtual void ShowInsertTableCellsForm(const TdxTableCellsParameters& /*AParameters*/,
                                        const TdxShowTableCellsFormCallback& /*ACallback*/,
                                        void* /*ACallbackData*/) {
    RaiseMissingOverride();
  }
  virtual void ShowDeleteTableCellsForm(const TdxTableCellsParameters& /*AParameters*/,
                                        const TdxShowTableCellsFormCallback& /*ACallback*/,
                                        void* /*ACallbackData*/) {
    RaiseMissingOverride();
  }
  virtual void ShowSplitTableCellsForm(const TdxSplitTableCellsParameters& /*AParameters*/,
                                       const TdxShowSplitTableCellsFormCallback& /*ACallback*/,
                                       void* /*ACallbackData*/) {
    RaiseMissingOverride();
  }
  virtual void ShowRangeEditingPermissionsForm() { RaiseMissingOverride(); }
  virtual void
  ShowDocumentEncryptQueryNewPasswordForm(const String& /*APassword*/,
                                          const TdxPasswordFormCallback& /*ACallback*/) {
    RaiseMissingOverride();
  }
  virtual void
  ShowDocumentProtectionQueryNewPasswordForm(const String& /*APassword*/,
                                             const TdxPasswordFormCallback& /*ACallback*/) {
    RaiseMissingOverride();
  }
  virtual void
  ShowDocumentProtectionQueryPasswordForm(const String& /*APassword*/,
                                          const TdxPasswordFormCallback& /*ACallback*/) {
    RaiseMissingOverride();
  }
  virtual void ShowLineNumberingForm(TdxLineNumberingInfo* /*AInfo*/,
                                     const TdxShowLineNumberingFormCallback& /*ACallback*/,
                                     void* /*ACallbackData*/) {
    RaiseMissingOverride();
  }
  virtual void ShowPageSetupForm(TdxPageSetupInfo* /*AInfo*/,
                                 const TdxShowPageSetupFormCallback& /*ACallback*/,
                                 void* /*ACallbackData*/,
                                 TdxPageSetupFormInitialTabPage /*AInitialTabPage*/) {
    RaiseMissingOverride();
  }
  virtual void ShowColumnsSetupForm(TdxColumnsInfoUI* /*AColumnsInfo*/,
                                    const TdxShowColumnsSetupFormCallback& /*ACallback*/,
                                    void* /*ACallbackData*/) {
    RaiseMissingOverride();
  }
  virtual void ShowTablePropertiesForm(TdxSelectedCellsCollection* /*ASelectedCells*/) {
    RaiseMissingOverride();
  }
  virtual void ShowFloatingInlineObjectLayoutOptionsForm(
      const TdxFloatingInlineObjectParameters& /*AParameters*/,
      const TdxShowFloatingInlineObjectLayoutOptionsFormCallback& /*ACallback*/,
      void* /*ACallbackData*/) {
    RaiseMissingOverride();
  }
  // AOwner: the window that owns the form instead of the control, or nil.
  virtual void ShowTableOptionsForm(TdxTable* /*ATable*/, void* /*AOwner*/) {
    RaiseMissingOverride();
  }
  virtual void
  ShowMergeDatabaseRecordsForm(const TdxMergeRecordsParameters& /*AParameters*/,
                               const TdxShowMergeDatabaseRecordsFormCallback& /*ACallback*/) {
    RaiseMissingOverride();
  }
  virtual void ShowTOCForm(TdxTocField* /*AField*/) { RaiseMissingOverride(); }
};

class IdxInnerControl : public virtual IInterface {
public:
  // Nil while there is no view.
  virtual TdxRichEditView* ActiveView() const { return nullptr; }
  virtual TdxDocumentModel* DocumentModel() const { RaiseMissingOverride(); }
  virtual TdxBackgroundFormatter* Formatter() const { RaiseMissingOverride(); }
  // Forgets the object under the mouse (a hyperlink's field): an edit may
  // have removed it.
  virtual void ClearMouseActiveObject() { RaiseMissingOverride(); }
  // Nil when the control shows none.
  virtual IdxOfficeScrollbar* HorizontalScrollbar() const { return nullptr; }
  virtual IdxOfficeScrollbar* VerticalScrollbar() const { return nullptr; }
  // Whether a ruler shows and its thickness in pixels.
  virtual bool HorizontalRulerVisible() const { RaiseMissingOverride(); }
  virtual int32_t HorizontalRulerHeight() const { RaiseMissingOverride(); }
  virtual bool VerticalRulerVisible() const { RaiseMissingOverride(); }
  virtual int32_t VerticalRulerWidth() const { RaiseMissingOverride(); }
  virtual bool IsEditable() const { RaiseMissingOverride(); }
  virtual TdxMeasurementAndDrawingStrategy* MeasurementAndDrawingStrategy() const {
    RaiseMissingOverride();
  }
  // What the table structure commands measure tables through; nil without
  // a document server.
  virtual IdxInnerRichEditDocumentServerOwner* DocumentServerOwner() const { return nullptr; }
  // Bracket the active view's rendering.
  virtual void BeginDocumentRendering() { RaiseMissingOverride(); }
  virtual void EndDocumentRendering() { RaiseMissingOverride(); }
  virtual void RaiseUpdateUI() { RaiseMissingOverride(); }
  virtual void RaiseVisiblePagesChanged() { RaiseMissingOverride(); }
  // Raised before each page's content is painted; handlers may replace or
  // clear the arguments' painter.
  virtual void RaiseBeforePagePaint(TdxRichEditBeforePagePaintEventArgs&) {
    RaiseMissingOverride();
  }
  // The layout API's object over the control's layout; none without one.
  virtual TdxRichEditDocumentLayout* DocumentLayout() { return nullptr; }

  // ---- What the commands ask ----
  virtual TdxRichEditControlOptionsBase* Options() const { RaiseMissingOverride(); }
  virtual TdxRichEditViewType ActiveViewType() const { RaiseMissingOverride(); }
  virtual void SetActiveViewType(TdxRichEditViewType) { RaiseMissingOverride(); }
  // The document's modified flag.
  virtual bool Modified() const { RaiseMissingOverride(); }
  virtual void SetModified(bool) { RaiseMissingOverride(); }
  // True when the document is unmodified or no closing handler refuses.
  virtual bool CanCloseExistingDocument() { RaiseMissingOverride(); }
  // Through the open dialog; a cancelled dialog does nothing.
  virtual void LoadDocument() { RaiseMissingOverride(); }
  // True when a file was written, False when the save dialog was cancelled.
  virtual bool SaveDocument() { RaiseMissingOverride(); }
  virtual bool SaveDocumentAs() { RaiseMissingOverride(); }
  // Scrolls the active view to the caret.
  virtual void EnsureCaretVisible(bool /*ACheckCaretVisibility*/) { RaiseMissingOverride(); }
  // Typed text writes over the text after the caret while this is on.
  virtual bool Overtype() const { RaiseMissingOverride(); }
  virtual void SetOvertype(bool) { RaiseMissingOverride(); }
  // Raises the hyperlink-click event for the field and, unless a handler
  // takes it, follows the link; False when nothing happened.
  virtual bool OnHyperlinkClick(TdxField* /*AField*/, bool /*ACheckModifiers*/) {
    RaiseMissingOverride();
  }
  // Runs AProcedure later on the UI thread, after the work under way; the
  // request is dropped unrun when the control goes first.
  virtual void InvokeInUIThread(std::function<void()> /*AProcedure*/) { RaiseMissingOverride(); }
  // Nil while no spell checker is registered.
  virtual IdxControlSpellChecker* SpellChecker() { return nullptr; }
  // The end of a find or replace pass: a handler (the find dialog's) may
  // ask for another pass (Continue) or end the search.
  virtual void RaiseSearchComplete(TdxSearchCompleteEventArgs&) { RaiseMissingOverride(); }
};

} // namespace zendrel
