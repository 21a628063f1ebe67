#include "engine/model/CustomSection.h"

#include "engine/base/Exceptions.h"

namespace zendrel {

TdxCustomSection::TdxCustomSection(TdxCustomDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel) {}

TdxCustomSection::~TdxCustomSection() = default;

void TdxCustomSection::CopyFrom(const TdxCustomSection* ASection) {
  if (!ASection)
    RaiseInvalidArgumentObject(u"ASection", nullptr);
  FFirstParagraphIndex = ASection->FFirstParagraphIndex;
  FLastParagraphIndex = ASection->FLastParagraphIndex;
}

TdxCustomSectionCollection::~TdxCustomSectionCollection() = default;

TdxSectionPropertyModifierBase::~TdxSectionPropertyModifierBase() = default;

} // namespace zendrel
