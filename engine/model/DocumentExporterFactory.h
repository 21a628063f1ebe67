// Who makes a model's writers of content: the internal content interface by
// default (the writers the format registry holds), or a factory set from
// outside, which the copy of a selection passes on with the content.
#pragma once

#include <memory>

#include "engine/base/DocumentFormat.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class Stream;
class TdxDocumentModel;
class TdxDocumentExporterOptions;

// One export of one model: the page written to a stream, or as text.
class IdxDocumentContentExporter {
public:
  virtual ~IdxDocumentContentExporter() = default;
  // False when no writer could be made.
  virtual bool Export(Stream& AStream) = 0;
  // Empty when no writer could be made.
  virtual String ExportSaveMemory() = 0;
};

class IdxDocumentExporterFactory : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{A4B8E5C1-6D2F-4F0B-8E3A-9C7D1B2E4F60}");

  // A writer of the format, with options of that format. The options stay
  // the caller's and must outlive the exporter.
  virtual std::unique_ptr<IdxDocumentContentExporter>
  CreateExporter(TdxDocumentModel* ADocumentModel, TdxRichEditDocumentFormat AFormat,
                 TdxDocumentExporterOptions* AOptions) = 0;
};

} // namespace zendrel
