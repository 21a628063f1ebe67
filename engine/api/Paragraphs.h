// The document API's paragraphs: one object per model paragraph of a
// sub-document, and the collections that hand them out. The sub-document
// keeps its collection in step with the piece table; an object whose
// paragraph the model removed is no longer valid.
#pragma once

#include <cstdint>

#include "engine/api/ApiLists.h"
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
    : public TdxIUnknownList<IdxRichEditParagraph, IdxRichEditParagraphCollection> {
public:
  IntfPtr<IdxRichEditParagraph> GetItem(int32_t AIndex) override {
    return TdxIUnknownList::GetItem(AIndex);
  }
  int32_t Count() override { return TdxIUnknownList::Count(); }
  IntfPtr<IdxRichEditParagraph> Get(const IntfPtr<IdxRichEditDocumentPosition>& APos) override;
  IntfPtr<IdxRichEditReadOnlyParagraphCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
};

// The sub-document's own collection: item i is model paragraph i.
class TdxNativeParagraphCollection : public TdxNativeReadOnlyParagraphCollection {
public:
  explicit TdxNativeParagraphCollection(TdxNativeSubDocument* ADocument) : FDocument(ADocument) {}

  IntfPtr<IdxRichEditParagraph> Get(const IntfPtr<IdxRichEditDocumentPosition>& APos) override;
  IntfPtr<IdxRichEditReadOnlyParagraphCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;

private:
  TdxNativeSubDocument* FDocument;
};

} // namespace zendrel
