// The layout's cache of a paragraph's measured boxes.
#pragma once

#include "engine/layout/BoxCollections.h"
#include "engine/model/SimpleParagraphBoxCollection.h"
#include "engine/tables/CellContentMeasurement.h"

namespace zendrel {

class TdxBoxInfo;
class TdxNumberingListBox;

// Table widths read a paragraph's boxes through IdxParagraphBoxCollection:
// an item stays valid until the next one is asked for.
class TdxParagraphBoxCollection : public TdxSimpleParagraphBoxCollection,
                                  public NonCountedObject,
                                  public IdxParagraphBoxCollection {
public:
  // Makes the layout's cache the one every new paragraph gets.
  static void Register();

  TdxBoxCollection* InnerCollection() { return &FBoxCollection; }
  int32_t Count() const override { return FBoxCollection.Count(); }
  TdxBox* operator[](int32_t AIndex) const { return FBoxCollection.GetItem(AIndex); }
  virtual void Add(TdxBox* ABox);
  void Clear() override;
  void OffsetRunIndices(int32_t ADelta) override;
  // The first cached box of exactly the info's characters; none otherwise.
  TdxBox* GetBox(const TdxBoxInfo& ABoxInfo) const;
  // The number or bullet of a list paragraph, made by the character pass;
  // the collection holds a reference and drops it when cleared.
  TdxNumberingListBox* NumberingListBox() const;
  void SetNumberingListBox(TdxNumberingListBox* AValue);
  IdxBox* GetItem(int32_t AIndex) const override;

private:
  class TBoxView : public NonCountedObject, public IdxBox {
  public:
    TdxBox* Box = nullptr;
    bool IsLineBreak() const override;
    bool IsNotWhiteSpaceBox() const override;
    TRect Bounds() const override;
  };

  mutable TBoxView FView;
  TdxBoxCollection FBoxCollection;
  RefPtr<TdxBox> FNumberingListBox;
};

} // namespace zendrel
