// The internal content interface: the one place where a whole document is
// turned into the content of a format (plain text, RTF, HTML, OpenXml, Doc)
// and back. It reads the document into a string or bytes and replaces it
// from a string or bytes, keeping the last content read per format until the
// document changes. The readers and writers belong to the formats layer
// above the model, reached through its one seam (DocumentFormats.h), which
// also loads whole files: content a reader rejects leaves the open document
// as it was.
//
// It also follows every structure change of the model's piece tables (the
// model passes them on, after the deferred changes and before the
// selection) and announces them to the document API's objects.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/DocumentFormat.h"
#include "engine/model/DocumentExporterFactory.h"
#include "engine/model/DocumentImporterFactory.h"
#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/StructureChangedListener.h"
#include "platform/core/Event.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class Stream;
class TdxDocumentExporterOptions;
class TdxDocumentImporterOptions;
class TdxDocumentModel;
class TdxDocDocumentImporterOptions;
class TdxHtmlDocumentExporterOptions;
class TdxHtmlDocumentImporterOptions;
class TdxOpenXmlDocumentImporterOptions;
class TdxPlainTextAppender;
class TdxRtfDocumentImporterOptions;
class TdxDocumentModelPositionAnchor;
class TdxDocumentUpdateCompleteEventArgs;
class TdxEventArgs;
class TdxHyperlinkInfoEventArgs;
class TdxSectionEventArgs;
class TdxUnitConverter;
class TdxTable;
enum class TdxRichEditDocumentUnit;
enum class TdxTableCollectionChange : uint8_t;

using TdxBytes = std::vector<uint8_t>;

// A paragraph of a piece table was inserted, removed or merged with the next.
class TdxParagraphEventArgs : public TdxEventArgs {
public:
  TdxParagraphEventArgs(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                        int32_t AParagraphIndex)
      : FPieceTable(APieceTable), FSectionIndex(ASectionIndex), FParagraphIndex(AParagraphIndex) {}
  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  int32_t SectionIndex() const { return FSectionIndex; }
  int32_t ParagraphIndex() const { return FParagraphIndex; }

private:
  TdxCustomPieceTable* FPieceTable;
  int32_t FSectionIndex;
  int32_t FParagraphIndex;
};
using TdxParagraphEvent = Event<void*, TdxParagraphEventArgs&>;

// A field of a piece table was inserted or removed.
class TdxFieldEventArgs : public TdxEventArgs {
public:
  TdxFieldEventArgs(TdxCustomPieceTable* APieceTable, int32_t AFieldIndex)
      : FPieceTable(APieceTable), FFieldIndex(AFieldIndex) {}
  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  int32_t FieldIndex() const { return FFieldIndex; }

private:
  TdxCustomPieceTable* FPieceTable;
  int32_t FFieldIndex;
};
using TdxFieldEvent = Event<void*, TdxFieldEventArgs&>;

// A table of a piece table came in, was taken out or is about to be freed.
using TdxTablesChangedEvent = Event<TdxCustomPieceTable*, TdxTable*, TdxTableCollectionChange>;

// How a content getter runs the writer: the last paragraph run and the
// field-code view as the writer should take them, and whether the model's
// before-export and after-export events are raised around it even with the
// caller's options.
struct TdxContentRequest {
  bool LastParagraphRunNotSelected = false;
  bool KeepFieldCodeViewState = false;
  bool ForceRaiseBeforeExport = false;
  bool ForceRaiseAfterExport = false;
};

class TdxCustomInternalAPI : public NonCountedObject,
                             public IdxDocumentModelStructureChangedListener {
public:
  explicit TdxCustomInternalAPI(TdxDocumentModel* ADocumentModel)
      : FDocumentModel(ADocumentModel) {}
  TdxCustomInternalAPI(const TdxCustomInternalAPI&) = delete;
  TdxCustomInternalAPI& operator=(const TdxCustomInternalAPI&) = delete;
  ~TdxCustomInternalAPI() override = default;

  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  // Every piece table passes on its table collection's changes here, so
  // that a follower need not outlive (or know the lifetime of) a header's
  // or a text box's piece table.
  TdxTablesChangedEvent& TablesChanged() { return FOnTablesChanged; }

  // Forgets the position anchors: they never survive a replaced document.
  virtual void ClearAnchors() = 0;
  // The document as content of a format, kept until the document changes;
  // writing the content replaces the document (an empty text clears it).
  virtual String HtmlText() = 0;
  virtual void SetHtmlText(const String& AValue) = 0;
  virtual String Text() = 0;
  virtual void SetText(const String& AValue) = 0;
  virtual String RtfText() = 0;
  virtual void SetRtfText(const String& AValue) = 0;
  virtual TdxBytes OpenXmlBytes() = 0;
  virtual void SetOpenXmlBytes(const TdxBytes& AValue) = 0;
  virtual TdxBytes DocBytes() = 0;
  virtual void SetDocBytes(const TdxBytes& AValue) = 0;
  virtual bool Modified() const = 0;
  virtual void SetModified(bool AValue) = 0;
  // An empty RTF document without a file name.
  virtual void CreateNewDocument() = 0;
  // The document as content of a format: text for plain text, RTF and HTML
  // (decoded in the options' encoding), bytes for the others. Without
  // options a copy of the model's options of the format is used (HTML with
  // its CSS in style attributes), between the model's before-export and
  // after-export events. A format without a writer gives empty content.
  virtual String GetDocumentContentText(TdxRichEditDocumentFormat AFormat,
                                        TdxDocumentExporterOptions* AOptions,
                                        TdxContentRequest ARequest = {}) = 0;
  virtual TdxBytes GetDocumentContentBytes(TdxRichEditDocumentFormat AFormat,
                                           TdxDocumentExporterOptions* AOptions) = 0;
  // What the user should hear about the last load that read only part of
  // its file (one that ended early), or read part of it otherwise than it
  // stands (a picture kept without its pixels); empty when the file was
  // read whole.
  const String& LoadWarning() const { return FLoadWarning; }
  void SetLoadWarning(const String& AValue) { FLoadWarning = AValue; }
  // ASentence after what the warning says already; a sentence said once is
  // not repeated (a file of a thousand such pictures says so once).
  void AddLoadWarning(const String& ASentence) {
    if (FLoadWarning.find(ASentence) != String::npos)
      return;
    FLoadWarning += (FLoadWarning.empty() ? u"" : u" ") + ASentence;
  }
  // The empty content of a new document, its name and format kept.
  virtual void CreateEmptyContent() = 0;
  // The text AFill hands the appender piece by piece becomes the document
  // through the model's set-content bracket: one paragraph per line of the
  // main piece table, an empty history, not modified, the caret at 0.
  virtual void
  SetDocumentPlainTextContentCore(const std::function<void(TdxPlainTextAppender&)>& AFill,
                                  TdxDocumentModelChangeType AChangeType) = 0;

  // Every report does nothing here.
#define ZENDREL_STRUCTURE_REPORT(Name, Params, Args)                                               \
  void On##Name ZENDREL_REPORT_PARAMS(Params) override {                                           \
    IgnoreReportArguments ZENDREL_REPORT_ARGS(Args);                                               \
  }
#include "engine/model/StructureReports.def"

private:
  TdxDocumentModel* FDocumentModel;
  TdxTablesChangedEvent FOnTablesChanged;
  String FLoadWarning;
};

class TdxInternalAPI : public TdxCustomInternalAPI,
                       public IdxDocumentImporterFactory,
                       public IdxDocumentExporterFactory {
public:
  explicit TdxInternalAPI(TdxDocumentModel* ADocumentModel);
  ~TdxInternalAPI() override;

  // The factory set from outside, else this object, which makes the
  // readers of the format registry.
  IdxDocumentImporterFactory* ImporterFactory() {
    return FImporterFactory ? FImporterFactory.Get() : this;
  }
  // Only a factory set from outside: the copy of a selection passes it on.
  IdxDocumentImporterFactory* ImporterFactorySet() const { return FImporterFactory.Get(); }
  void SetImporterFactory(IdxDocumentImporterFactory* AValue) {
    FImporterFactory = IntfPtr<IdxDocumentImporterFactory>(AValue);
  }
  std::unique_ptr<IdxDocumentContentImporter> CreateImporter(TdxDocumentModel* ADocumentModel,
                                                             TdxRichEditDocumentFormat AFormat,
                                                             IdxImporterOptions* AOptions) override;

  // The factory set from outside, else this object, which makes the
  // writers of the format registry.
  IdxDocumentExporterFactory* ExporterFactory() {
    return FExporterFactory ? FExporterFactory.Get() : this;
  }
  IdxDocumentExporterFactory* ExporterFactorySet() const { return FExporterFactory.Get(); }
  void SetExporterFactory(IdxDocumentExporterFactory* AValue) {
    FExporterFactory = IntfPtr<IdxDocumentExporterFactory>(AValue);
  }
  std::unique_ptr<IdxDocumentContentExporter>
  CreateExporter(TdxDocumentModel* ADocumentModel, TdxRichEditDocumentFormat AFormat,
                 TdxDocumentExporterOptions* AOptions) override;

  void ClearAnchors() override;
  // Anchors keep their positions valid while the structure changes; they
  // stay the caller's and are forgotten when the document is replaced.
  void RegisterAnchor(TdxDocumentModelPositionAnchor* AAnchor);
  // Only the last registration of the anchor goes.
  void UnregisterAnchor(TdxDocumentModelPositionAnchor* AAnchor);
  int32_t AnchorCount() const {
    return static_cast<int32_t>(FDocumentPositions.size() - FAnchorHoles);
  }
  // The one converter kept for the unit, from it to model units and back.
  TdxUnitConverter* GetConverter(TdxRichEditDocumentUnit AUnit) const;

  String HtmlText() override;
  void SetHtmlText(const String& AValue) override;
  String Text() override;
  void SetText(const String& AValue) override;
  String RtfText() override;
  void SetRtfText(const String& AValue) override;
  TdxBytes OpenXmlBytes() override;
  void SetOpenXmlBytes(const TdxBytes& AValue) override;
  TdxBytes DocBytes() override;
  void SetDocBytes(const TdxBytes& AValue) override;
  bool Modified() const override;
  void SetModified(bool AValue) override;
  void CreateNewDocument() override;

  String GetDocumentContentText(TdxRichEditDocumentFormat AFormat,
                                TdxDocumentExporterOptions* AOptions,
                                TdxContentRequest ARequest = {}) override;
  TdxBytes GetDocumentContentBytes(TdxRichEditDocumentFormat AFormat,
                                   TdxDocumentExporterOptions* AOptions) override;

  // The text becomes the document through the model's set-content bracket:
  // one paragraph per line of the main piece table, an empty history, not
  // modified, the caret at 0.
  void SetDocumentPlainTextContent(const String& AText);
  void SetDocumentRtfContent(const String& AText,
                             TdxRtfDocumentImporterOptions* AOptions = nullptr);
  void SetDocumentHtmlContent(const String& AText,
                              TdxHtmlDocumentImporterOptions* AOptions = nullptr);
  void SetDocumentOpenXmlContent(const TdxBytes& ABytes,
                                 TdxOpenXmlDocumentImporterOptions* AOptions = nullptr);
  void SetDocumentDocContent(const TdxBytes& ABytes,
                             TdxDocDocumentImporterOptions* AOptions = nullptr);
  // Line breaks (CR LF, LF CR, CR, LF) become spaces and U+001D a CR.
  static String RemoveLineBreaks(const String& AText);

  // Raised when a batch ends that loaded a document or created an empty one.
  TdxEvent& DocumentReplaced() { return FOnDocumentReplaced; }
  // What the structure reports and the model's events announce to the
  // document's API objects.
  TdxParagraphEvent& ParagraphInserted() { return FOnParagraphInserted; }
  TdxParagraphEvent& ParagraphRemoved() { return FOnParagraphRemoved; }
  TdxParagraphEvent& ParagraphMerged() { return FOnParagraphMerged; }
  TdxSectionEvent& SectionInserted() { return FOnSectionInserted; }
  TdxSectionEvent& SectionRemoved() { return FOnSectionRemoved; }
  TdxFieldEvent& FieldInserted() { return FOnFieldInserted; }
  TdxFieldEvent& FieldRemoved() { return FOnFieldRemoved; }
  TdxHyperlinkInfoEvent& HyperlinkInfoInserted() { return FOnHyperlinkInfoInserted; }
  TdxHyperlinkInfoEvent& HyperlinkInfoDeleted() { return FOnHyperlinkInfoDeleted; }
  // Raised by every paragraph and run report of any piece table: what was
  // read off the runs is stale once it changes.
  uint64_t StructureVersion() const { return FStructureVersion; }

  // Paragraph and run reports move the anchors, newest first; paragraph
  // and field reports are announced.
#define ZENDREL_STRUCTURE_REPORT ZENDREL_OVERRIDDEN_REPORT
#include "engine/model/StructureReports.def"

  void CreateEmptyContent() override;
  void SetDocumentPlainTextContentCore(const std::function<void(TdxPlainTextAppender&)>& AFill,
                                       TdxDocumentModelChangeType AChangeType) override;

protected:
  void SetDocumentPlainTextContentCore(const String& AText, TdxDocumentModelChangeType AChangeType);
  void ResetCachedContent();

private:
  TdxBytes GetContentBytes(TdxRichEditDocumentFormat AFormat, TdxDocumentExporterOptions* AOptions);
  // The writer's text, or nothing without a writer.
  String ExportText(TdxRichEditDocumentFormat AFormat, TdxDocumentExporterOptions* AOptions,
                    bool ALastParagraphRunNotSelected, bool AKeepFieldCodeViewState);
  // Replaces the content from a stream with the model's import options of
  // the format (or AOptions) after the before-import event.
  void SetContentFromStream(TdxRichEditDocumentFormat AFormat, Stream& AStream,
                            TdxDocumentImporterOptions* AOptions);
  // What every Set of a format does: without options, a copy of the
  // model's of the format (made ready by APrepare) and the before-import
  // event; then the content (ABytesOf the options used) read from a stream.
  template <class TOptions, class TBytesOf, class TPrepare>
  void SetDocumentContent(TdxRichEditDocumentFormat AFormat, TOptions* AOptions, TBytesOf ABytesOf,
                          TPrepare APrepare);
  // The cached content of the format, made first when there is none.
  template <class TContent>
  TContent CachedContent(TdxRichEditDocumentFormat AFormat, std::optional<TContent>& ACache);
  // Nothing when AValue is the content cached; empty content clears the
  // document as an empty Text does; else ASet replaces the content.
  template <class TContent, class TSet>
  void SetCachedContent(const std::optional<TContent>& ACache, const TContent& AValue, TSet ASet);
  // Runs ASet with the caches emptied and the cache handlers off, the
  // progress indication suspended.
  template <class TSet>
  void ReplaceContent(TSet ASet);
  void SubscribeDocumentModelEvents();
  void UnsubscribeDocumentModelEvents();
  void OnDocumentModelContentChanged(void* ASender, TdxEventArgs& AArgs);
  void OnEndDocumentUpdate(void* ASender, TdxDocumentUpdateCompleteEventArgs& AArgs);
  void OnEndDocumentUpdateSetContentMode(void* ASender, TdxDocumentUpdateCompleteEventArgs& AArgs);
  void OnDocumentReplaced();
  void OnSectionInserted(void* ASender, TdxSectionEventArgs& AArgs);
  void OnSectionRemoved(void* ASender, TdxSectionEventArgs& AArgs);
  void OnHyperlinkInfoInserted(void* ASender, TdxHyperlinkInfoEventArgs& AArgs);
  void OnHyperlinkInfoDeleted(void* ASender, TdxHyperlinkInfoEventArgs& AArgs);
  template <class TReport>
  void PassToAnchors(TReport AReport);
  void RaiseParagraphEvent(TdxParagraphEvent& AEvent, TdxCustomPieceTable* APieceTable,
                           int32_t ASectionIndex, int32_t AParagraphIndex);
  void RaiseFieldEvent(TdxFieldEvent& AEvent, TdxCustomPieceTable* APieceTable,
                       int32_t AFieldIndex);

  // Not owned; a nil entry is one that went away.
  // In registration order; a released anchor leaves a hole (nil) until
  // the holes are half the list, so releasing in any order stays linear.
  // The last entry is never a hole.
  std::vector<TdxDocumentModelPositionAnchor*> FDocumentPositions;
  // Each anchor keeps its slots here under this key (TdxAnchorListSlots):
  // the list's own number and the count of its clears.
  uint64_t FAnchorListKey;
  size_t FAnchorHoles = 0;
  // The slot number of the first entry: holes closed at the front (the
  // oldest released first) move the number on instead of every anchor
  // behind them.
  size_t FAnchorBase = 0;
  uint64_t FStructureVersion = 0;
  // One per unit, in the order of the unit's values.
  mutable std::array<std::unique_ptr<TdxUnitConverter>, 5> FUnitConverters;
  IntfPtr<IdxDocumentImporterFactory> FImporterFactory;
  IntfPtr<IdxDocumentExporterFactory> FExporterFactory;
  std::optional<String> FCachedHtmlContent;
  std::optional<TdxBytes> FCachedOpenXmlContent;
  std::optional<TdxBytes> FCachedDocContent;
  std::optional<String> FCachedPlainTextContent;
  std::optional<String> FCachedRtfContent;
  TdxEvent FOnDocumentReplaced;
  TdxParagraphEvent FOnParagraphInserted;
  TdxParagraphEvent FOnParagraphRemoved;
  TdxParagraphEvent FOnParagraphMerged;
  TdxSectionEvent FOnSectionInserted;
  TdxSectionEvent FOnSectionRemoved;
  TdxFieldEvent FOnFieldInserted;
  TdxFieldEvent FOnFieldRemoved;
  TdxHyperlinkInfoEvent FOnHyperlinkInfoInserted;
  TdxHyperlinkInfoEvent FOnHyperlinkInfoDeleted;
};

} // namespace zendrel
