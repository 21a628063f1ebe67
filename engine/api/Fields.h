// The document API's fields: one object per field of a sub-document's
// piece table, kept in step by the sub-document, the collection that
// creates, finds and updates them, and the document's variables.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/api/ApiLists.h"
#include "engine/api/ApiObject.h"
#include "engine/api/ContentApi.h"

namespace zendrel {

class TdxDocumentVariableCollection;
class TdxField;
class TdxNativeSubDocument;

class TdxNativeField : public InterfacedObject, public IdxRichEditField {
public:
  TdxNativeField(TdxNativeSubDocument* ADocument, TdxField* AField)
      : FDocument(ADocument), FField(AField) {}

  TdxField* Field() const { return FField; }
  bool IsValid() const { return FIsValid; }
  void SetIsValid(bool AValue) { FIsValid = AValue; }

  IntfPtr<IdxRichEditDocumentRange> CodeRange() override;
  bool Locked() override;
  IntfPtr<IdxRichEditField> Parent() override;
  IntfPtr<IdxRichEditDocumentRange> Range() override;
  IntfPtr<IdxRichEditDocumentRange> ResultRange() override;
  bool ShowCodes() override;
  void SetLocked(bool AValue) override;
  void SetShowCodes(bool AValue) override;
  void Update() override;

private:
  void CheckValid() const;
  // From the start of run AFirst to the start of run AEnd.
  IntfPtr<IdxRichEditDocumentRange> RunRange(int32_t AFirst, int32_t AEnd) const;

  TdxNativeSubDocument* FDocument;
  TdxField* FField;
  bool FIsValid = true;
};

class TdxNativeFieldCollection
    : public TdxIUnknownList<IdxRichEditField, IdxRichEditFieldCollection> {
public:
  // The sub-document's own collection (AHoldsDocument false) refers back to
  // it without holding it.
  explicit TdxNativeFieldCollection(TdxNativeSubDocument* ADocument, bool AHoldsDocument = true)
      : FDocument(ADocument, AHoldsDocument) {}

  IntfPtr<IdxRichEditField> GetItem(int32_t AIndex) override {
    return TdxIUnknownList::GetItem(AIndex);
  }
  int32_t Count() override { return TdxIUnknownList::Count(); }
  IntfPtr<IdxRichEditReadOnlyFieldCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  IntfPtr<IdxRichEditField>
  CreateField(const IntfPtr<IdxRichEditDocumentRange>& ACodeRange) override;
  IntfPtr<IdxRichEditField> CreateField(const IntfPtr<IdxRichEditDocumentPosition>& AStart,
                                        const String& ACode) override;
  void Update() override;

  // The list's own Add, and the two CreateField forms under that name.
  using TdxIUnknownList::Add;
  IntfPtr<IdxRichEditField> Add(const IntfPtr<IdxRichEditDocumentRange>& ACodeRange) {
    return CreateField(ACodeRange);
  }
  IntfPtr<IdxRichEditField> Add(const IntfPtr<IdxRichEditDocumentPosition>& AStart,
                                const String& ACode) {
    return CreateField(AStart, ACode);
  }

  // The collection's object of the model field; nil when there is none.
  IntfPtr<IdxRichEditField> Find(TdxField* AField);
  // The sub-document let go of its own collection.
  void Detach() { FDocument.Detach(); }

private:
  TdxSubDocumentLink FDocument;
};

// The model's document variables, read and written in place.
class TdxNativeDocumentVariableCollection : public InterfacedObject,
                                            public IdxRichEditDocumentVariableCollection {
public:
  explicit TdxNativeDocumentVariableCollection(TdxNativeSubDocument* ADocument)
      : FDocument(ADocument) {}

  int32_t Count() override;
  TValue GetItem(const String& AName) override;
  void SetItem(const String& AName, const TValue& AValue) override;
  void Add(const String& AName, const TValue& AValue) override;
  void Clear() override;
  std::vector<String> GetVariableNames() override;
  TValue GetVariableValue(const String& AName) override;
  void Remove(const String& AName) override;

private:
  TdxDocumentVariableCollection* Variables() const;

  TdxNativeSubDocument* FDocument;
};

} // namespace zendrel
