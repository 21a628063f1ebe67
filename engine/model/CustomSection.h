// Sections of a document: each covers a run of paragraphs of the main piece
// table. The base keeps the paragraph range; the model levels add the page
// set-up, headers and footers.
#pragma once

#include <cstdint>

#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxCustomDocumentModel;

class TdxCustomSection {
public:
  // Both paragraph indexes start at -1 (no paragraph yet).
  explicit TdxCustomSection(TdxCustomDocumentModel* ADocumentModel);
  TdxCustomSection(const TdxCustomSection&) = delete;
  TdxCustomSection& operator=(const TdxCustomSection&) = delete;
  virtual ~TdxCustomSection();

  // Copies the paragraph range.
  virtual void CopyFrom(const TdxCustomSection* ASection);
  virtual void SubscribeInnerObjectsEvents() = 0;
  virtual void UnsubscribeInnerObjectsEvents() = 0;
  virtual void SubscribeHeadersFootersEvents() = 0;
  virtual void UnsubscribeHeadersFootersEvents() = 0;

  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel; }
  // Paragraph indexes in the main piece table.
  int32_t FirstParagraphIndex() const { return FFirstParagraphIndex; }
  void SetFirstParagraphIndex(int32_t AValue) { FFirstParagraphIndex = AValue; }
  int32_t LastParagraphIndex() const { return FLastParagraphIndex; }
  void SetLastParagraphIndex(int32_t AValue) { FLastParagraphIndex = AValue; }

private:
  TdxCustomDocumentModel* FDocumentModel;
  int32_t FFirstParagraphIndex = -1;
  int32_t FLastParagraphIndex = -1;
};

// The sections of a model in document order; the collection owns them.
class TdxCustomSectionCollection : public ObjectList<TdxCustomSection> {
public:
  TdxCustomSectionCollection() = default;
  virtual ~TdxCustomSectionCollection();
};

// Puts new page-layout values on each section of a range.
class TdxSectionPropertyModifierBase {
public:
  virtual ~TdxSectionPropertyModifierBase();
  virtual void ModifySection(TdxCustomSection* ASection, int32_t ASectionIndex) = 0;
};

} // namespace zendrel
