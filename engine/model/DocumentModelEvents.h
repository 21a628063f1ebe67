// The arguments of the document-level events of the full model that the
// event-argument library does not already have: import and export, document
// variables, sections, hyperlink information and mail merge.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/DocumentFormat.h"
#include "engine/base/EventArgs.h"
#include "engine/model/DocumentContainer.h"
#include "platform/core/Event.h"

namespace zendrel {

class IdxExporterOptions;
class IdxImporterOptions;
class TdxCustomDocumentModel;
class TdxSimplePieceTable;

// Before a writer runs: the format and its options (not owned).
class TdxBeforeExportEventArgs : public TdxEventArgs {
public:
  TdxBeforeExportEventArgs(TdxRichEditDocumentFormat AFormat, IdxExporterOptions* AOptions)
      : FFormat(AFormat), FOptions(AOptions) {}
  TdxRichEditDocumentFormat Format() const { return FFormat; }
  IdxExporterOptions* Options() const { return FOptions; }

private:
  TdxRichEditDocumentFormat FFormat;
  IdxExporterOptions* FOptions;
};
using TdxBeforeExportEvent = Event<void*, TdxBeforeExportEventArgs&>;

// Before a reader runs: the format and its options (not owned).
class TdxBeforeImportEventArgs : public TdxEventArgs {
public:
  TdxBeforeImportEventArgs(TdxRichEditDocumentFormat AFormat, IdxImporterOptions* AOptions)
      : FFormat(AFormat), FOptions(AOptions) {}
  TdxRichEditDocumentFormat Format() const { return FFormat; }
  IdxImporterOptions* Options() const { return FOptions; }

private:
  TdxRichEditDocumentFormat FFormat;
  IdxImporterOptions* FOptions;
};
using TdxBeforeImportEvent = Event<void*, TdxBeforeImportEventArgs&>;

// Its arguments carry a value of any kind, whose header is costly; they live
// in CalculateDocumentVariableEventArgs.h for the few that raise or answer it.
class TdxCalculateDocumentVariableEventArgs;
using TdxCalculateDocumentVariableEvent = Event<void*, TdxCalculateDocumentVariableEventArgs&>;

class TdxSectionEventArgs : public TdxEventArgs {
public:
  explicit TdxSectionEventArgs(int32_t ASectionIndex) : FSectionIndex(ASectionIndex) {}
  int32_t SectionIndex() const { return FSectionIndex; }

private:
  int32_t FSectionIndex;
};
using TdxSectionEvent = Event<void*, TdxSectionEventArgs&>;

class TdxHyperlinkInfoEventArgs : public TdxEventArgs {
public:
  TdxHyperlinkInfoEventArgs(TdxSimplePieceTable* APieceTable, int32_t AFieldIndex)
      : FPieceTable(APieceTable), FFieldIndex(AFieldIndex) {}
  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  int32_t FieldIndex() const { return FFieldIndex; }

private:
  TdxSimplePieceTable* FPieceTable;
  int32_t FFieldIndex;
};
using TdxHyperlinkInfoEvent = Event<void*, TdxHyperlinkInfoEventArgs&>;

// Mail merge: a handler may cancel the merge or the record. Document and
// RecordDocument open a document server over the model through the owner on
// first use and keep it until the arguments go (or Clear).
class TdxMailMergeCustomEventArgs : public TdxCancelEventArgs {
public:
  explicit TdxMailMergeCustomEventArgs(
      IdxInnerRichEditDocumentContainerOwner* ADocumentServerOwner = nullptr,
      TdxCustomDocumentModel* ATargetDocumentModel = nullptr);
  ~TdxMailMergeCustomEventArgs() override;
  TdxCustomDocumentModel* TargetDocumentModel() const { return FTargetDocumentModel; }
  const String& OperationDescription() const { return FOperationDescription; }
  void SetOperationDescription(const String& AValue) { FOperationDescription = AValue; }
  // Nil without a target model or owner.
  IdxRichEditDocumentContainer* Document();
  void Clear();

private:
  IntfPtr<IdxInnerRichEditDocumentContainerOwner> FDocumentServerOwner;
  TdxCustomDocumentModel* FTargetDocumentModel;
  IntfPtr<IdxRichEditDocumentContainer> FTargetServer;
  String FOperationDescription;
};
class TdxMailMergeStartedEventArgs : public TdxMailMergeCustomEventArgs {
public:
  using TdxMailMergeCustomEventArgs::TdxMailMergeCustomEventArgs;
};
class TdxMailMergeFinishedEventArgs : public TdxMailMergeCustomEventArgs {
public:
  using TdxMailMergeCustomEventArgs::TdxMailMergeCustomEventArgs;
};
// A handler may name the document API document the merge writes into.
class TdxMailMergeGetTargetDocumentEventArgs : public TdxEventArgs {
public:
  IInterface* TargetDocument() const { return FTargetDocument.Get(); }
  void SetTargetDocument(IInterface* AValue) { FTargetDocument = AValue; }

private:
  IntfPtr<IInterface> FTargetDocument;
};

class TdxMailMergeRecordCustomEventArgs : public TdxCancelEventArgs {
public:
  explicit TdxMailMergeRecordCustomEventArgs(
      IdxInnerRichEditDocumentContainerOwner* ADocumentServerOwner = nullptr,
      TdxCustomDocumentModel* ATargetDocumentModel = nullptr,
      TdxCustomDocumentModel* ARecordDocumentModel = nullptr);
  ~TdxMailMergeRecordCustomEventArgs() override;
  TdxCustomDocumentModel* TargetDocumentModel() const { return FTargetDocumentModel; }
  TdxCustomDocumentModel* RecordDocumentModel() const { return FRecordDocumentModel; }
  IdxRichEditDocumentContainer* Document();
  IdxRichEditDocumentContainer* RecordDocument();
  void Clear();

private:
  IntfPtr<IdxInnerRichEditDocumentContainerOwner> FDocumentServerOwner;
  TdxCustomDocumentModel* FTargetDocumentModel;
  TdxCustomDocumentModel* FRecordDocumentModel;
  IntfPtr<IdxRichEditDocumentContainer> FTargetServer;
  IntfPtr<IdxRichEditDocumentContainer> FRecordServer;
};
class TdxMailMergeRecordStartedEventArgs : public TdxMailMergeRecordCustomEventArgs {
public:
  using TdxMailMergeRecordCustomEventArgs::TdxMailMergeRecordCustomEventArgs;
};
class TdxMailMergeRecordFinishedEventArgs : public TdxMailMergeRecordCustomEventArgs {
public:
  using TdxMailMergeRecordCustomEventArgs::TdxMailMergeRecordCustomEventArgs;
};

using TdxMailMergeStartedEvent = Event<void*, TdxMailMergeStartedEventArgs&>;
using TdxMailMergeFinishedEvent = Event<void*, TdxMailMergeFinishedEventArgs&>;
using TdxMailMergeRecordStartedEvent = Event<void*, TdxMailMergeRecordStartedEventArgs&>;
using TdxMailMergeRecordFinishedEvent = Event<void*, TdxMailMergeRecordFinishedEventArgs&>;
using TdxMailMergeGetTargetDocumentEvent = Event<void*, TdxMailMergeGetTargetDocumentEventArgs&>;

// The one handler that supplies the password of an encrypted document; it
// answers whether it did.
using TdxEncryptionPasswordQueryEvent = std::function<bool(void* ASender, String& APassword)>;

} // namespace zendrel
