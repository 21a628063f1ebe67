// The import and export helpers belong to the formats layer above the
// model, yet the model hands them out (CreateDocumentImportHelper,
// CreateDocumentExportHelper) to callers that own them. Their deleters are
// declared here, where the model and the formats layer both see them, and
// free the helper through the formats layer that made it, so that owning
// one never needs its class.
#pragma once

#include <memory>

namespace zendrel {

class TdxDocumentExportHelper;
class TdxDocumentImportHelper;

} // namespace zendrel

template <>
struct std::default_delete<zendrel::TdxDocumentImportHelper> {
  void operator()(zendrel::TdxDocumentImportHelper* AHelper) const;
};

template <>
struct std::default_delete<zendrel::TdxDocumentExportHelper> {
  void operator()(zendrel::TdxDocumentExportHelper* AHelper) const;
};
