// The one options object through which an editor control or a document
// server shows every option group of its document: the rulers and the
// hyperlink group are its own, every other group is the document model's,
// read through the server each time. Most groups' changes are reported again
// by this object, so that a control subscribes once.
#pragma once

#include <memory>

#include "engine/options/NotificationOptions.h"

namespace zendrel {

class TdxAuthenticationOptions;
class TdxAutoCorrectOptions;
class TdxBookmarkOptions;
class TdxCopyPasteOptions;
class TdxDocumentCapabilitiesOptions;
class TdxDocumentModel;
class TdxDocumentSaveOptions;
class TdxDocumentSearchOptions;
class TdxFieldOptions;
class TdxFormattingMarkVisibilityOptions;
class TdxHorizontalRulerOptions;
class TdxHyperlinkOptions;
class TdxPrintingOptions;
class TdxRangePermissionOptions;
class TdxRichEditBehaviorOptions;
class TdxRichEditDocumentExportOptions;
class TdxRichEditDocumentImportOptions;
class TdxRichEditLayoutOptions;
class TdxRichEditMailMergeOptions;
class TdxSpellCheckerOptions;
class TdxTableOptions;
class TdxVerticalRulerOptions;

// The document server as the options see it; the server comes with the
// editor control.
class IdxRichEditDocumentServer : public virtual IInterface {
public:
  // Null while the server has no document.
  virtual TdxDocumentModel* DocumentModel() = 0;
};

// The groups the document model owns: name, class, the model's getter, and
// whether this object reports their changes again.
#define ZENDREL_CONTROL_MODEL_OPTION_GROUPS(X)                                                     \
  X(Authentication, TdxAuthenticationOptions, AuthenticationOptions, true)                         \
  X(AutoCorrect, TdxAutoCorrectOptions, AutoCorrectOptions, false)                                 \
  X(Behavior, TdxRichEditBehaviorOptions, BehaviorOptions, true)                                   \
  X(Bookmarks, TdxBookmarkOptions, BookmarkOptions, true)                                          \
  X(CopyPaste, TdxCopyPasteOptions, CopyPasteOptions, false)                                       \
  X(DocumentCapabilities, TdxDocumentCapabilitiesOptions, DocumentCapabilities, true)              \
  X(DocumentSaveOptions, TdxDocumentSaveOptions, DocumentSaveOptions, false)                       \
  X(Export, TdxRichEditDocumentExportOptions, DocumentExportOptions, false)                        \
  X(Fields, TdxFieldOptions, FieldOptions, true)                                                   \
  X(FormattingMarkVisibility, TdxFormattingMarkVisibilityOptions, FormattingMarkVisibilityOptions, \
    true)                                                                                          \
  X(Import, TdxRichEditDocumentImportOptions, DocumentImportOptions, false)                        \
  X(Layout, TdxRichEditLayoutOptions, LayoutOptions, true)                                         \
  X(MailMerge, TdxRichEditMailMergeOptions, MailMergeOptions, true)                                \
  X(Printing, TdxPrintingOptions, PrintingOptions, true)                                           \
  X(RangePermissions, TdxRangePermissionOptions, RangePermissionOptions, true)                     \
  X(Search, TdxDocumentSearchOptions, SearchOptions, true)                                         \
  X(SpellChecker, TdxSpellCheckerOptions, SpellCheckerOptions, true)                               \
  X(TableOptions, TdxTableOptions, TableOptions, false)

class TdxRichEditControlOptionsBase : public TdxRichEditNotificationOptions {
public:
  TdxRichEditControlOptionsBase(ConstructKey AKey, IdxRichEditDocumentServer* ADocumentServer);
  ~TdxRichEditControlOptionsBase() override;
  // The inherited construction, then the subscriptions.
  void AfterConstruction() override;

  // Copies every group through its setter, ShowHiddenText first.
  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  // A model group is null without a server or a document; its setter copies
  // the value into the current object (Assign) and never replaces it.
#define ZENDREL_CONTROL_OPTION_GROUP(Name, Type, ModelGetter, Rereported)                          \
  Type* Name() const;                                                                              \
  void Set##Name(const Type* AValue);
  ZENDREL_CONTROL_MODEL_OPTION_GROUPS(ZENDREL_CONTROL_OPTION_GROUP)
  ZENDREL_CONTROL_OPTION_GROUP(HorizontalRuler, TdxHorizontalRulerOptions, , true)
  ZENDREL_CONTROL_OPTION_GROUP(Hyperlinks, TdxHyperlinkOptions, , true)
  ZENDREL_CONTROL_OPTION_GROUP(VerticalRuler, TdxVerticalRulerOptions, , true)
#undef ZENDREL_CONTROL_OPTION_GROUP

  bool ShowHiddenText() const;
  // Reported by the formatting-mark group and by this object.
  void SetShowHiddenText(bool AValue);

protected:
  void CreateInnerOptions() override;
  virtual void SubscribeOptions();
  virtual void UnsubscribeOptions();

private:
  TdxDocumentModel* Model() const;

  IntfPtr<IdxRichEditDocumentServer> FDocumentServer;
  std::unique_ptr<TdxVerticalRulerOptions> FVerticalRuler;
  std::unique_ptr<TdxHorizontalRulerOptions> FHorizontalRuler;
  std::unique_ptr<TdxHyperlinkOptions> FHyperlinks;
};

} // namespace zendrel
