// The editor control and its inner control as the subsystems below them
// see them: the model's commands, the editing operations and the views. The
// control implements them; every operation has a harmless default, so a
// test double overrides only what its test needs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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
  virtual bool ReadOnly() const { return false; }
  virtual float DpiX() const { return 96; }
  // True while the control is being destroyed.
  virtual bool IsDestroying() const { return false; }
  // The control's DPI scale: ApplyF(v) = v x ScaleFactor.
  virtual float ScaleFactor() const { return 1; }
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}
  virtual void HideCaret() {}
  virtual void ShowCaret() {}
  virtual void OnViewPaddingChanged() {}
  virtual void UpdateControlLayout() {}
  virtual void Redraw() {}
  virtual void RedrawWithAction(TdxRefreshAction) {}
  // Margins of the page border around each page in pixels.
  virtual int32_t SkinPageBorderLeft() const { return 19; }
  virtual int32_t SkinPageBorderRight() const { return 19; }
  virtual int32_t SkinPageBorderTop() const { return 17; }
  virtual int32_t SkinPageBorderBottom() const { return 21; }
  virtual bool UseSkinPageGaps() const { return true; }
  virtual void SetCursor(TdxRichEditCursors) {}
  virtual TdxRichEditCursors GetCursor() const { return TdxRichEditCursors::Default; }
  // The hyperlink modifier keys are held with the mouse on a hyperlink.
  virtual bool IsHyperlinkActive() { return false; }
  // The background painter of the active view; nil when none.
  virtual TdxRichEditViewBackgroundPainter* BackgroundPainter() const { return nullptr; }
  // The skin the views and rulers draw with; nil for their plain painters.
  virtual std::shared_ptr<const TdxSkinInfo> SkinInfo() const { return nullptr; }
  // The view's area in layout units.
  virtual TRect ViewBounds() const { return TRect(); }

  // ---- Keyboard services: the last one added is asked first about every
  // key, before the editor's own handler ----
  virtual void AddKeyboardService(IdxKeyboardHandlerService*) {}
  virtual void RemoveKeyboardService(IdxKeyboardHandlerService*) {}
  // The service asked first now; nil for a control without a keyboard.
  virtual IdxKeyboardHandlerService* GetKeyboardHandler() { return nullptr; }

  // ---- Dialogs: commands never create a form; they call one of these
  // with the values to edit and what applies the result. This base shows
  // nothing; the published control lets a handler answer and otherwise
  // shows the form ----
  virtual bool CanShowNumberingListForm() const { return false; }
  virtual void ShowBookmarkForm() {}
  virtual void ShowFindForm() {}
  virtual void ShowReplaceForm() {}
  virtual void ShowNumberingListForm(const std::vector<TdxParagraph*>& /*AParagraphs*/,
                                     const TdxShowNumberingListFormCallback& /*ACallback*/,
                                     void* /*ACallbackData*/) {}
  virtual void ShowEditStyleForm(TdxParagraphStyle* /*AParagraphStyle*/, int32_t /*AIndex*/,
                                 const TdxShowEditStyleFormCallback& /*ACallback*/) {}
  virtual void ShowEditStyleForm(TdxCharacterStyle* /*ACharacterStyle*/, int32_t /*AIndex*/,
                                 const TdxShowEditStyleFormCallback& /*ACallback*/) {}
  virtual void ShowTableStyleForm(TdxTableStyle* /*AStyle*/) {}
  virtual void ShowParagraphForm(TdxMergedParagraphProperties* /*AProperties*/,
                                 const TdxShowParagraphFormCallback& /*ACallback*/,
                                 void* /*ACallbackData*/) {}
  virtual void ShowFontForm(TdxMergedCharacterProperties* /*AProperties*/,
                            const TdxShowFontFormCallback& /*ACallback*/, void* /*ACallbackData*/) {
  }
  virtual void ShowTabsForm(TdxTabFormattingInfo* /*ATabInfo*/, int32_t /*ADefaultTabWidth*/,
                            const TdxShowTabsFormCallback& /*ACallback*/,
                            IdxCommandUIState* /*AState*/) {}
  virtual void ShowHyperlinkForm(TdxHyperlinkInfo* /*AHyperlinkInfo*/, TdxRunInfo* /*ARunInfo*/,
                                 const String& /*ATitle*/,
                                 const TdxShowHyperlinkFormCallback& /*ACallback*/) {}
  virtual void ShowSymbolForm(const TdxSymbolProperties& /*ASymbolProperties*/,
                              const TdxShowSymbolFormCallback& /*ACallback*/,
                              void* /*ACallbackData*/) {}
  virtual void ShowInsertMergeFieldForm() {}
  virtual void ShowInsertTableForm(const TdxCreateTableParameters& /*AParameters*/,
                                   const TdxShowInsertTableFormCallback& /*ACallback*/,
                                   void* /*ACallbackData*/) {}
  virtual void ShowInsertTableCellsForm(const TdxTableCellsParameters& /*AParameters*/,
                                        const TdxShowTableCellsFormCallback& /*ACallback*/,
                                        void* /*ACallbackData*/) {}
  virtual void ShowDeleteTableCellsForm(const TdxTableCellsParameters& /*AParameters*/,
                                        const TdxShowTableCellsFormCallback& /*ACallback*/,
                                        void* /*ACallbackData*/) {}
  virtual void ShowSplitTableCellsForm(const TdxSplitTableCellsParameters& /*AParameters*/,
                                       const TdxShowSplitTableCellsFormCallback& /*ACallback*/,
                                       void* /*ACallbackData*/) {}
  virtual void ShowRangeEditingPermissionsForm() {}
  virtual void
  ShowDocumentEncryptQueryNewPasswordForm(const String& /*APassword*/,
                                          const TdxPasswordFormCallback& /*ACallback*/) {}
  virtual void
  ShowDocumentProtectionQueryNewPasswordForm(const String& /*APassword*/,
                                             const TdxPasswordFormCallback& /*ACallback*/) {}
  virtual void
  ShowDocumentProtectionQueryPasswordForm(const String& /*APassword*/,
                                          const TdxPasswordFormCallback& /*ACallback*/) {}
  virtual void ShowLineNumberingForm(TdxLineNumberingInfo* /*AInfo*/,
                                     const TdxShowLineNumberingFormCallback& /*ACallback*/,
                                     void* /*ACallbackData*/) {}
  virtual void ShowPageSetupForm(TdxPageSetupInfo* /*AInfo*/,
                                 const TdxShowPageSetupFormCallback& /*ACallback*/,
                                 void* /*ACallbackData*/,
                                 TdxPageSetupFormInitialTabPage /*AInitialTabPage*/) {}
  virtual void ShowColumnsSetupForm(TdxColumnsInfoUI* /*AColumnsInfo*/,
                                    const TdxShowColumnsSetupFormCallback& /*ACallback*/,
                                    void* /*ACallbackData*/) {}
  virtual void ShowTablePropertiesForm(TdxSelectedCellsCollection* /*ASelectedCells*/) {}
  virtual void ShowFloatingInlineObjectLayoutOptionsForm(
      const TdxFloatingInlineObjectParameters& /*AParameters*/,
      const TdxShowFloatingInlineObjectLayoutOptionsFormCallback& /*ACallback*/,
      void* /*ACallbackData*/) {}
  // AOwner: the window that owns the form instead of the control, or nil.
  virtual void ShowTableOptionsForm(TdxTable* /*ATable*/, void* /*AOwner*/) {}
  virtual void
  ShowMergeDatabaseRecordsForm(const TdxMergeRecordsParameters& /*AParameters*/,
                               const TdxShowMergeDatabaseRecordsFormCallback& /*ACallback*/) {}
  virtual void ShowTOCForm(TdxTocField* /*AField*/) {}
};

class IdxInnerControl : public virtual IInterface {
public:
  // Nil while there is no view.
  virtual TdxRichEditView* ActiveView() const { return nullptr; }
  virtual TdxDocumentModel* DocumentModel() const { return nullptr; }
  virtual TdxBackgroundFormatter* Formatter() const { return nullptr; }
  // Forgets the object under the mouse (a hyperlink's field): an edit may
  // have removed it.
  virtual void ClearMouseActiveObject() {}
  // Nil when the control shows none.
  virtual IdxOfficeScrollbar* HorizontalScrollbar() const { return nullptr; }
  virtual IdxOfficeScrollbar* VerticalScrollbar() const { return nullptr; }
  // Whether a ruler shows and its thickness in pixels.
  virtual bool HorizontalRulerVisible() const { return false; }
  virtual int32_t HorizontalRulerHeight() const { return 0; }
  virtual bool VerticalRulerVisible() const { return false; }
  virtual int32_t VerticalRulerWidth() const { return 0; }
  virtual bool IsEditable() const { return true; }
  virtual TdxMeasurementAndDrawingStrategy* MeasurementAndDrawingStrategy() const {
    return nullptr;
  }
  // What the table structure commands measure tables through; nil without
  // a document server.
  virtual IdxInnerRichEditDocumentServerOwner* DocumentServerOwner() const { return nullptr; }
  // Bracket the active view's rendering.
  virtual void BeginDocumentRendering() {}
  virtual void EndDocumentRendering() {}
  virtual void RaiseUpdateUI() {}
  virtual void RaiseVisiblePagesChanged() {}
  // Raised before each page's content is painted; handlers may replace or
  // clear the arguments' painter.
  virtual void RaiseBeforePagePaint(TdxRichEditBeforePagePaintEventArgs&) {}
  // The layout API's object over the control's layout; none without one.
  virtual TdxRichEditDocumentLayout* DocumentLayout() { return nullptr; }

  // ---- What the commands ask ----
  virtual TdxRichEditControlOptionsBase* Options() const { return nullptr; }
  virtual TdxRichEditViewType ActiveViewType() const { return TdxRichEditViewType{}; }
  virtual void SetActiveViewType(TdxRichEditViewType) {}
  // The document's modified flag.
  virtual bool Modified() const { return false; }
  virtual void SetModified(bool) {}
  // True when the document is unmodified or no closing handler refuses.
  virtual bool CanCloseExistingDocument() { return true; }
  // Through the open dialog; a cancelled dialog does nothing.
  virtual void LoadDocument() {}
  // True when a file was written, False when the save dialog was cancelled.
  virtual bool SaveDocument() { return false; }
  virtual bool SaveDocumentAs() { return false; }
  // Scrolls the active view to the caret.
  virtual void EnsureCaretVisible(bool /*ACheckCaretVisibility*/) {}
  // Typed text writes over the text after the caret while this is on.
  virtual bool Overtype() const { return false; }
  virtual void SetOvertype(bool) {}
  // Raises the hyperlink-click event for the field and, unless a handler
  // takes it, follows the link; False when nothing happened.
  virtual bool OnHyperlinkClick(TdxField* /*AField*/, bool /*ACheckModifiers*/) { return false; }
  // Runs AProcedure later on the UI thread, after the work under way; the
  // request is dropped unrun when the control goes first (here: always).
  virtual void InvokeInUIThread(std::function<void()> /*AProcedure*/) {}
  // Nil while no spell checker is registered.
  virtual IdxControlSpellChecker* SpellChecker() { return nullptr; }
  // The end of a find or replace pass: a handler (the find dialog's) may
  // ask for another pass (Continue) or end the search.
  virtual void RaiseSearchComplete(TdxSearchCompleteEventArgs&) {}
};

} // namespace zendrel
