// Who makes a model's readers of content: the internal content interface by
// default (the readers the format registry holds), or a factory set from
// outside, which the copy of a selection passes on with the content. The
// HTML paste asks the target document's factory for its reader.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/DocumentFormat.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class Stream;
class TdxDocumentModel;
class IdxImporterOptions;

// One import into one model.
class IdxDocumentContentImporter {
public:
  virtual ~IdxDocumentContentImporter() = default;
  // Reads the stream into the model; the reader's errors pass on.
  virtual void ImportFrom(Stream& AStream) = 0;
  // Comments whose text is one of ANames leave their place: where the
  // content after them starts. A reader without comments keeps none.
  virtual void RegisterCommentMarksToCollectPositions(std::vector<String> ANames) = 0;
  // -1 for a mark that never came.
  virtual int32_t GetMarkPosition(const String& AName) const = 0;
};

class IdxDocumentImporterFactory : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{5E0C7B2A-3F81-4D6E-9A14-B27C8D0E6F93}");

  // A reader of the format, with options of that format; null when no
  // reader of it is registered. The options stay the caller's and must
  // outlive the importer.
  virtual std::unique_ptr<IdxDocumentContentImporter>
  CreateImporter(TdxDocumentModel* ADocumentModel, TdxRichEditDocumentFormat AFormat,
                 IdxImporterOptions* AOptions) = 0;
};

} // namespace zendrel
