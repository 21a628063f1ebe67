// The document API's paragraphs: one object per model paragraph of a
// sub-document, and the collections that hand them out. The sub-document
// keeps its collection in step with the piece table; an object whose
// paragraph the model removed is no longer valid.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/api/ApiLists.h"
#include "engine/api/ApiObject.h"
#include "engine/api/ContentApi.h"

namespace zendrel {

class TdxNativeSubDocument;
class TdxParagraph;

class TdxNativeParagraph : public InterfacedObject, public IdxRichEditParagraph {
public:
  TdxNativeParagraph(TdxNativeSubDocument* ADocument, TdxParagraph* AParagraph);

  TdxParagraph* InnerParagraph() const { return FInnerParagraph; }
  bool IsValid() const { return FIsValid; }
  void SetIsValid(bool AValue) { FIsValid = AValue; }
  // Raises "Error: using deleted paragraph" once the model removed it.
  void CheckValid() const;

  TdxRichEditParagraphAlignment Alignment() override;
  float FirstLineIndent() override;
  int32_t Index() override;
  bool IsInList() override;
  float LeftIndent() override;
  float LineSpacing() override;
  float LineSpacingMultiplier() override;
  TdxRichEditParagraphLineSpacing LineSpacingRule() override;
  int32_t ListIndex() override;
  int32_t ListLevel() override;
  int32_t ParagraphIndex() override { return Index(); }
  IntfPtr<IdxRichEditDocumentRange> Range() override;
  float RightIndent() override;
  float SpacingAfter() override;
  float SpacingBefore() override;
  void SetAlignment(TdxRichEditParagraphAlignment AValue) override;
  void SetFirstLineIndent(float AValue) override;
  void SetLeftIndent(float AValue) override;
  void SetLineSpacing(float AValue) override;
  void SetLineSpacingMultiplier(float AValue) override;
  void SetLineSpacingRule(TdxRichEditParagraphLineSpacing AValue) override;
  void SetListIndex(int32_t AValue) override;
  void SetListLevel(int32_t AValue) override;
  void SetRightIndent(float AValue) override;
  void SetSpacingAfter(float AValue) override;
  void SetSpacingBefore(float AValue) override;
  IntfPtr<IdxRichEditParagraphStyle> Style() override;
  void SetStyle(IdxRichEditParagraphStyle* AValue) override;
  IntfPtr<IdxRichEditTabInfoCollection> BeginUpdateTabs(bool AOnlyOwnTabs) override;
  void EndUpdateTabs(IdxRichEditTabInfoCollection* ATabs) override;
  void Reset() override;
#define ZENDREL_API_PARAGRAPH_VALUE(Type, Name)                                                    \
  Type Name() override;                                                                            \
  void Set##Name(Type AValue) override;
  ZENDREL_API_PARAGRAPH_VALUES(ZENDREL_API_PARAGRAPH_VALUE)
#undef ZENDREL_API_PARAGRAPH_VALUE

private:
  // A length setter: writes AValue in model units when it differs from
  // what AGet reads.
  template <class TGet, class TSet>
  void SetLength(float AValue, TGet AGet, TSet ASet, StringView AName);

  TdxNativeSubDocument* FDocument;
  TdxParagraph* FInnerParagraph;
  bool FIsValid = true;
};

class TdxNativeReadOnlyParagraphCollection
    : public TdxIUnknownList<IdxRichEditParagraph, IdxRichEditReadOnlyParagraphCollection> {
public:
  IntfPtr<IdxRichEditParagraph> GetItem(int32_t AIndex) override {
    return TdxIUnknownList::GetItem(AIndex);
  }
  int32_t Count() override { return TdxIUnknownList::Count(); }
  IntfPtr<IdxRichEditParagraph> Get(const IntfPtr<IdxRichEditDocumentPosition>& APos) override;
  IntfPtr<IdxRichEditReadOnlyParagraphCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
};

// The sub-document's own collection, item i model paragraph i, or the
// paragraphs of a range.
class TdxNativeParagraphCollection : public InterfacedObject,
                                     public IdxRichEditParagraphCollection {
public:
  // The sub-document's own collection (AHoldsDocument false) refers back to
  // it without holding it.
  explicit TdxNativeParagraphCollection(TdxNativeSubDocument* ADocument, bool AHoldsDocument = true)
      : FDocument(ADocument, AHoldsDocument) {}

  IntfPtr<IdxRichEditParagraph> GetItem(int32_t AIndex) override;
  int32_t Count() override { return static_cast<int32_t>(FItems.size()); }
  IntfPtr<IdxRichEditParagraph> Get(const IntfPtr<IdxRichEditDocumentPosition>& APos) override;
  IntfPtr<IdxRichEditReadOnlyParagraphCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  void AddParagraphsToList(const IntfPtr<IdxRichEditDocumentRange>& ARange,
                           const IntfPtr<IdxRichEditNumberingList>& AList,
                           int32_t ALevelIndex) override;
  void AddParagraphToList(const IntfPtr<IdxRichEditParagraph>& AParagraph,
                          const IntfPtr<IdxRichEditNumberingList>& AList,
                          int32_t ALevelIndex) override;
  void AddParagraphToList(const IntfPtr<IdxRichEditParagraph>& AParagraph,
                          int32_t ANumberingListIndex, int32_t ALevelIndex) override;
  IntfPtr<IdxRichEditParagraph> Append() override;
  IntfPtr<IdxRichEditParagraph> Insert(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                       TdxRichEditInsertOptions AInsertOptions) override;
  void RemoveNumberingFromParagraph(const IntfPtr<IdxRichEditParagraph>& AParagraph) override;
  void RemoveNumberingFromParagraphs(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;

  // The list itself, which the sub-document keeps in step with the piece
  // table (an index outside it raises the list index error).
  void Add(IdxRichEditParagraph* AItem) { FItems.emplace_back(AItem); }
  void Insert(int32_t AIndex, IdxRichEditParagraph* AItem);
  void Delete(int32_t AIndex);
  void Clear() { FItems.clear(); }
  // The sub-document let go of its own collection.
  void Detach() { FDocument.Detach(); }

private:
  TdxSubDocumentLink FDocument;
  std::vector<IntfPtr<IdxRichEditParagraph>> FItems;
};

} // namespace zendrel
