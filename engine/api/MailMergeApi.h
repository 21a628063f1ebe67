// The mail-merge options of the document API.
#pragma once

#include <memory>

#include "engine/model/CommandParameters.h"
#include "engine/model/MailMergeProperties.h"
#include "platform/core/Interface.h"

namespace zendrel {

class Component;

// Where the records come from, which of them, how the copies are joined and
// two copy flags. A plain holder: no setter checks or notifies.
class IdxRichEditMailMergeOptions : public virtual IInterface {
public:
  virtual bool CopyTemplateStyles() = 0;
  // A data source of the data-access layer, not owned.
  virtual Component* DataSource() = 0;
  virtual bool HeaderFooterLinkToPrevious() = 0;
  virtual TdxRichEditMergeMode MergeMode() = 0;
  virtual TdxRichEditMergeRecords MergeRecords() = 0;
  virtual void SetCopyTemplateStyles(bool AValue) = 0;
  virtual void SetDataSource(Component* AValue) = 0;
  virtual void SetHeaderFooterLinkToPrevious(bool AValue) = 0;
  virtual void SetMergeMode(TdxRichEditMergeMode AValue) = 0;
  virtual void SetMergeRecords(TdxRichEditMergeRecords AValue) = 0;
};

class TdxNativeMailMergeOptions : public InterfacedObject, public IdxRichEditMailMergeOptions {
public:
  bool CopyTemplateStyles() override { return FCopyTemplateStyles; }
  Component* DataSource() override { return FDataSource; }
  bool HeaderFooterLinkToPrevious() override { return FHeaderFooterLinkToPrevious; }
  TdxRichEditMergeMode MergeMode() override { return FMergeMode; }
  TdxRichEditMergeRecords MergeRecords() override { return FMergeRecords; }
  void SetCopyTemplateStyles(bool AValue) override { FCopyTemplateStyles = AValue; }
  void SetDataSource(Component* AValue) override { FDataSource = AValue; }
  void SetHeaderFooterLinkToPrevious(bool AValue) override { FHeaderFooterLinkToPrevious = AValue; }
  void SetMergeMode(TdxRichEditMergeMode AValue) override { FMergeMode = AValue; }
  void SetMergeRecords(TdxRichEditMergeRecords AValue) override { FMergeRecords = AValue; }

  // New model options with these values; the caller owns them.
  std::unique_ptr<TdxMailMergeOptions> GetInternalMailMergeOptions() const;
  // New API options with the values of model options.
  static IntfPtr<TdxNativeMailMergeOptions> FromInternal(IdxMailMergeOptions& AOptions);

private:
  Component* FDataSource = nullptr;
  TdxRichEditMergeMode FMergeMode = TdxRichEditMergeMode::NewParagraph;
  bool FCopyTemplateStyles = false;
  bool FHeaderFooterLinkToPrevious = true;
  TdxRichEditMergeRecords FMergeRecords = TdxRichEditMergeRecords::All;
};

// Registers the merges the editor's merge commands run through the API:
// into the target document the model's event supplied, or into a file.
void RegisterApiMergeRecordsService();

} // namespace zendrel
