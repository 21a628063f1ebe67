// The document API's view of a multi-selection: the model selection's items
// as ranges of the active sub-document. The collection keeps no ranges of
// its own; every call reads and changes the model selection.
#pragma once

#include "engine/api/ContentApi.h"

namespace zendrel {

class TdxNativeDocument;

class TdxNativeSelectionCollection : public InterfacedObject,
                                     public IdxRichEditSelectionCollection {
public:
  explicit TdxNativeSelectionCollection(TdxNativeDocument* ADocument) : FDocument(ADocument) {}

  // An index outside raises the index message of Delete.
  IntfPtr<IdxRichEditDocumentRange> GetItem(int32_t AIndex) override;
  int32_t Count() override;
  int32_t Add(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  void Add(const TdxDocumentRangeArray& ARanges) override;
  void Clear() override;
  void Delete(int32_t AIndex) override;
  void Unselect(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;

private:
  TdxNativeDocument* FDocument;
};

} // namespace zendrel
