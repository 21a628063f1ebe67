// What every writer of a document format is told about the output it writes,
// as an interface the export services pass around.
#pragma once

#include "engine/options/ImporterOptions.h"
#include "platform/text/Encoding.h"

namespace zendrel {

// The options of a document writer. CopyFrom accepts any object that offers
// this interface and copies at least the actual encoding.
class IdxExporterOptions : public virtual IdxSupportsCopyFrom<IInterface> {
public:
  // The same identifier as IdxImporterOptions.
  static constexpr Guid IID = Guid::Parse("{D8B1FA81-27F7-41B5-88DA-79768D4934BE}");

  virtual TextEncoding ActualEncoding() const = 0;
  // The address of the output, against which links are made relative.
  virtual String TargetUri() const = 0;
  virtual void SetActualEncoding(const TextEncoding& AValue) = 0;
  virtual void SetTargetUri(const String& AValue) = 0;
};

} // namespace zendrel
