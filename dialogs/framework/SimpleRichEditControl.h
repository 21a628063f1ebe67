// A reduced editor control for dialogs (previews, small formatted edits): a
// whole editor control with its own document, shown as one simple view
// without rulers, scroll bars, padding or spell checking, whose lines never
// wrap at a page edge, with a short key table (no Enter, no Tab without
// Ctrl, no Up or Down, no formatting keys) and paragraphs that default to
// single spacing without space after. It starts disabled: a host that wants
// input enables it.
#pragma once

#include "engine/control/InnerControl.h"
#include "engine/control/keyboard/KeyboardController.h"
#include "engine/control/keyboard/KeyboardHandler.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModel.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel {

class TdxAbstractNumberingList;

// Paragraph infos whose default has widow/orphan control only, whatever the
// rich-text default of the engine is. The model's paragraph formatting
// cache builds its two default items on this info.
class TdxSimpleRichEditParagraphFormattingInfoCache : public TdxParagraphFormattingInfoCache {
public:
  using TdxParagraphFormattingInfoCache::TdxParagraphFormattingInfoCache;

protected:
  std::unique_ptr<TdxParagraphFormattingInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

class TdxSimpleRichEditDocumentCache : public TdxDocumentCache {
protected:
  std::unique_ptr<TdxParagraphFormattingInfoCache>
  CreateParagraphFormattingInfoCache(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

class TdxSimpleRichEditDocumentModel : public TdxDocumentModel {
public:
  using TdxDocumentModel::TdxDocumentModel;

protected:
  std::unique_ptr<TdxCustomDocumentCache> CreateDocumentCache() override;
};

// The reduced key table; it replaces the default one.
class TdxSimpleRichEditKeyboardHandler : public TdxRichEditKeyboardDefaultHandler {
public:
  using TdxRichEditKeyboardDefaultHandler::TdxRichEditKeyboardDefaultHandler;

protected:
  void PopulateKeyHandlers() override;
};

class TdxSimpleRichEditKeyboardController : public TdxRichEditKeyboardController {
public:
  using TdxRichEditKeyboardController::TdxRichEditKeyboardController;

protected:
  IntfPtr<IdxKeyboardHandlerService> CreateDefaultHandler() override;
};

class TdxSimpleInnerRichEditControl : public TdxInnerRichEditControl {
public:
  using TdxInnerRichEditControl::TdxInnerRichEditControl;

protected:
  std::unique_ptr<TdxDocumentModel> CreateDocumentModelCore() override;
  IntfPtr<TdxRichEditKeyboardController> CreateKeyboardController() override;
  // Nothing is ever checked.
  std::unique_ptr<TdxSpellCheckerControllerBase> CreateSpellCheckerController() override;
  std::unique_ptr<TdxRichEditSpellCheckerManager>
  CreateSpellCheckerManager(TdxPieceTable* APieceTable) override;
};

class TdxCustomSimpleRichEditControl : public TdxCustomRichEditControl {
public:
  explicit TdxCustomSimpleRichEditControl(QWidget* AParent = nullptr);
  ~TdxCustomSimpleRichEditControl() override;

  // The list a numbering gallery item shows; not owned.
  TdxAbstractNumberingList* AbstractList() const { return FAbstractList; }
  void SetAbstractList(TdxAbstractNumberingList* AValue) { FAbstractList = AValue; }
  // False: dragging the mouse selects nothing.
  bool EnableSelection() const { return FEnableSelection; }
  void SetEnableSelection(bool AValue) { FEnableSelection = AValue; }

  // Inserts the text at the selection as a menu command would.
  void SetText(const String& AText);

  // The window refuses input while disabled, but the document stays
  // editable from code: a disabled preview is still filled by commands.
  bool GetEnabled() override { return true; }

protected:
  void mouseMoveEvent(QMouseEvent* AEvent) override;

private:
  TdxAbstractNumberingList* FAbstractList = nullptr;
  bool FEnableSelection = true;
};

// The control as dialogs place it; it adds nothing.
class TdxSimpleRichEditControl : public TdxCustomSimpleRichEditControl {
public:
  using TdxCustomSimpleRichEditControl::TdxCustomSimpleRichEditControl;
};

} // namespace zendrel
