// The layout's cache of a paragraph's measured boxes.
#pragma once

#include <memory>

#include "engine/layout/BoxCollections.h"
#include "engine/model/SimpleParagraphBoxCollection.h"
#include "engine/tables/CellContentMeasurement.h"

namespace zendrel {

class TdxBoxInfo;
class TdxBoxMeasurer;
class TdxNumberingListBox;
class TdxParagraphCharacterFormatter;

// Table widths read a paragraph's boxes through IdxParagraphBoxCollection:
// an item stays valid until the next one is asked for.
//
// A long paragraph is measured a batch of boxes at a time, as its rows ask
// for them: the character pass waits in the cache for the next request.
// While its rows go on over later pages, the boxes of the pages the layout
// is done with leave the cache (the rows keep theirs), so a paragraph of
// millions of words costs the layout about what its pages do. Box indexes
// stay those of the whole paragraph.
class TdxParagraphBoxCollection : public TdxSimpleParagraphBoxCollection,
                                  public NonCountedObject,
                                  public IdxParagraphBoxCollection {
public:
  // The boxes a batch of the character pass makes at most.
  static constexpr int32_t MeasuredBatch = 8192;

  TdxParagraphBoxCollection();
  ~TdxParagraphBoxCollection() override;
  // Makes the layout's cache the one every new paragraph gets.
  static void Register();

  // Valid also asks for every box: none given up, and a waiting pass that
  // can still go on over the paragraph's runs.
  bool IsValid() const override;
  // The boxes kept, from FirstIndex on.
  TdxBoxCollection* InnerCollection() { return &FBoxCollection; }
  // Every box: a waiting pass finishes first.
  int32_t Count() const override;
  // Whether the paragraph has a box of index AIndex, the pass going on as
  // far as it; false also for a box given up.
  bool HasBox(int32_t AIndex) const {
    if (AIndex < FFirstIndex)
      return false;
    return AIndex - FFirstIndex < FBoxCollection.Count() || MakeBoxes(AIndex);
  }
  // A box of index FirstIndex or after.
  TdxBox* operator[](int32_t AIndex) const {
    HasBox(AIndex);
    return FBoxCollection.GetItem(AIndex - FFirstIndex);
  }
  // The index of the first box kept.
  int32_t FirstIndex() const { return FFirstIndex; }
  // The index of the box that holds APos, the first whose end is not before
  // it, or the last box; -1 when that box was given up.
  int32_t FindBox(const TdxFormatterPosition& APos) const;
  virtual void Add(TdxBox* ABox);
  void Clear() override;
  void InvalidateBoxes() override;
  void OffsetRunIndices(int32_t ADelta) override;
  // The character pass, stopped after a batch, makes the rest of the boxes
  // when they are asked for.
  void SetWaitingPass(std::unique_ptr<TdxParagraphCharacterFormatter> APass);
  // The layout's measurer now, for the boxes a waiting pass makes.
  void UseMeasurer(TdxBoxMeasurer* AMeasurer);
  // The layout is done with the boxes that end before APos: those of plain
  // text leave a paragraph measured in batches (the rows hold theirs).
  void ReleaseBoxesBefore(const TdxFormatterPosition& APos);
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

  // Runs the waiting pass until box AIndex is made or the paragraph ends.
  bool MakeBoxes(int32_t AIndex) const;
  bool WaitingPassCanGoOn() const;
  void DropWaitingPass() const;

  mutable TBoxView FView;
  TdxBoxCollection FBoxCollection;
  RefPtr<TdxBox> FNumberingListBox;
  // Asking for boxes makes them: the pass and what it leaves change.
  mutable std::unique_ptr<TdxParagraphCharacterFormatter> FWaitingPass;
  // The runs the waiting pass walks begin here.
  int32_t FWaitingPassStartRunIndex = -1;
  int32_t FFirstIndex = 0;
  // Boxes were given up, or a pass stopped before the paragraph's end.
  mutable bool FPartial = false;
  // Measured in more than one batch.
  bool FMeasuredInBatches = false;
};

} // namespace zendrel
