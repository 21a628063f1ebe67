#include "formats/doc/DocImporter.h"

#include "engine/base/Exceptions.h"
#include "platform/Messages.h"

namespace zendrel {

const ResourceString sdxRichEditExceptionInvalidDocFile{"sdxRichEditExceptionInvalidDocFile",
                                                        u"Invalid Doc file"};

void TdxDocImporter::ThrowInvalidDocFile() {
  throw EdxRichEditArgumentException(GetResString(sdxRichEditExceptionInvalidDocFile));
}

} // namespace zendrel
