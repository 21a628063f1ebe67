// What every reader of a document format is told about the document it
// reads, as an interface the import services pass around.
#pragma once

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

// An object that copies what it can from another object. The source may be
// of any kind: the implementation takes what it recognises and ignores the
// rest.
template <class T>
class IdxSupportsCopyFrom : public virtual IInterface {
public:
  virtual void CopyFrom(const T* ASource) = 0;
};

// The options of a document reader. Importer and exporter options share one
// identifier, so code that finds options by identifier must still check
// their class before using them.
class IdxImporterOptions : public virtual IdxSupportsCopyFrom<IInterface> {
public:
  static constexpr Guid IID = Guid::Parse("{D8B1FA81-27F7-41B5-88DA-79768D4934BE}");

  // The address of the document being read, against which relative links
  // are resolved.
  virtual String SourceUri() const = 0;
  virtual void SetSourceUri(const String& AValue) = 0;
};

} // namespace zendrel
