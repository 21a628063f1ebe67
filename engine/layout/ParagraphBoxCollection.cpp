#include "engine/layout/ParagraphBoxCollection.h"

#include "engine/layout/BoxInfo.h"
#include "engine/layout/SpecialBoxes.h"

namespace zendrel {

void TdxParagraphBoxCollection::Register() {
  TdxSimpleParagraphBoxCollection::SetFactory(
      []() -> std::unique_ptr<TdxSimpleParagraphBoxCollection> {
        return std::make_unique<TdxParagraphBoxCollection>();
      });
}

IdxBox* TdxParagraphBoxCollection::GetItem(int32_t AIndex) const {
  FView.Box = FBoxCollection.GetItem(AIndex);
  return &FView;
}

bool TdxParagraphBoxCollection::TBoxView::IsLineBreak() const {
  return Box->IsLineBreak();
}

bool TdxParagraphBoxCollection::TBoxView::IsNotWhiteSpaceBox() const {
  return Box->IsNotWhiteSpaceBox();
}

TRect TdxParagraphBoxCollection::TBoxView::Bounds() const {
  return Box->Bounds();
}

void TdxParagraphBoxCollection::Add(TdxBox* ABox) {
  FBoxCollection.Add(ABox);
}

void TdxParagraphBoxCollection::Clear() {
  FBoxCollection.Clear();
  FNumberingListBox = nullptr;
  TdxSimpleParagraphBoxCollection::Clear();
}

TdxNumberingListBox* TdxParagraphBoxCollection::NumberingListBox() const {
  return static_cast<TdxNumberingListBox*>(FNumberingListBox.Get());
}

void TdxParagraphBoxCollection::SetNumberingListBox(TdxNumberingListBox* AValue) {
  FNumberingListBox = AValue;
}

void TdxParagraphBoxCollection::OffsetRunIndices(int32_t ADelta) {
  for (int32_t i = 0; i < FBoxCollection.Count(); ++i)
    FBoxCollection.GetItem(i)->OffsetRunIndices(ADelta);
  // The number points at the paragraph's mark run, which moves as well.
  if (FNumberingListBox)
    FNumberingListBox->OffsetRunIndices(ADelta);
}

TdxBox* TdxParagraphBoxCollection::GetBox(const TdxBoxInfo& ABoxInfo) const {
  // A linear scan: a paragraph holds few boxes, and this runs only when its
  // cache is reused.
  for (int32_t i = 0; i < FBoxCollection.Count(); ++i) {
    TdxBox* box = FBoxCollection.GetItem(i);
    if (box->StartPos() == ABoxInfo.StartPos() && box->EndPos() == ABoxInfo.EndPos())
      return box;
  }
  return nullptr;
}

} // namespace zendrel
