// The document API's hyperlinks: the HYPERLINK fields of a sub-document
// with their link information, one object per field object of the
// sub-document's field collection.
#pragma once

#include <cstdint>
#include <map>

#include "engine/api/ApiLists.h"
#include "engine/api/ApiObject.h"
#include "engine/api/ContentApi.h"

namespace zendrel {

class TdxHyperlinkInfo;
class TdxNativeField;
class TdxNativeSubDocument;

class TdxNativeHyperlink : public InterfacedObject, public IdxRichEditHyperlink {
public:
  TdxNativeHyperlink(TdxNativeSubDocument* ADocument, IntfPtr<IdxRichEditField> AField);

  String Anchor() override;
  String NavigateUri() override;
  IntfPtr<IdxRichEditDocumentRange> Range() override;
  String Target() override;
  String ToolTip() override;
  bool Visited() override;
  void SetAnchor(const String& AValue) override;
  void SetNavigateUri(const String& AValue) override;
  void SetTarget(const String& AValue) override;
  void SetToolTip(const String& AValue) override;
  void SetVisited(bool AValue) override;

  // Its field is still a hyperlink of the piece table.
  bool IsValid() const;
  void SetIsValid(bool AValue) { FIsValid = AValue; }
  TdxNativeField* NativeField() const;

private:
  const TdxHyperlinkInfo& Info() const;
  // A copy of the information with one value changed rewrites the code.
  template <class TChange>
  void Modify(TChange AChange);

  TdxNativeSubDocument* FDocument;
  IntfPtr<IdxRichEditField> FField;
  bool FIsValid = true;
};

class TdxNativeHyperlinkCollection
    : public TdxIUnknownList<IdxRichEditHyperlink, IdxRichEditHyperlinkCollection> {
public:
  explicit TdxNativeHyperlinkCollection(TdxNativeSubDocument* ADocument,
                                        bool AFollowsPieceTable = true)
      : FDocument(ADocument, !AFollowsPieceTable), FFollowsPieceTable(AFollowsPieceTable) {}

  IntfPtr<IdxRichEditHyperlink> GetItem(int32_t AIndex) override;
  int32_t Count() override;
  IntfPtr<IdxRichEditReadOnlyHyperlinkCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  IntfPtr<IdxRichEditHyperlink>
  CreateHyperlink(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  IntfPtr<IdxRichEditHyperlink>
  CreateHyperlink(const IntfPtr<IdxRichEditDocumentPosition>& APosition, int32_t ALength) override;
  bool FindByFieldIndex(int32_t AFieldIndex, IntfPtr<IdxRichEditHyperlink>& AHyperlink) override;
  void RemoveHyperlink(const IntfPtr<IdxRichEditHyperlink>& AHyperlink) override;

  // The hyperlink fields of the field collection in order, each with its
  // one object.
  void PopulateHyperlinks();
  void Invalidate();
  // The sub-document let go of its own collection.
  void Detach() { FDocument.Detach(); }

private:
  TdxSubDocumentLink FDocument;
  bool FFollowsPieceTable;
  std::map<IdxRichEditField*, IntfPtr<IdxRichEditHyperlink>> FByField;
};

} // namespace zendrel
