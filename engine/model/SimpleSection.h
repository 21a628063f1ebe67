// Sections and the main content part of the simple model: at this level a
// section has no headers or footers, and the main text needs no fixing of
// its last paragraph.
#pragma once

#include "engine/model/ContentType.h"
#include "engine/model/CustomSection.h"

namespace zendrel {

class TdxSimpleSection : public TdxCustomSection {
public:
  using TdxCustomSection::TdxCustomSection;

  void SubscribeInnerObjectsEvents() override {}
  void UnsubscribeInnerObjectsEvents() override {}
  void SubscribeHeadersFootersEvents() override {}
  void UnsubscribeHeadersFootersEvents() override {}
};

class TdxSimpleSectionCollection : public TdxCustomSectionCollection {};

class TdxSimpleMainContentType : public TdxContentTypeBase {
public:
  explicit TdxSimpleMainContentType(TdxCustomDocumentModel* ADocumentModel)
      : TdxContentTypeBase(ADocumentModel) {}

  void FixLastParagraphOfLastSection(int32_t) override {}
};

} // namespace zendrel
