// The request and answer of one measurement: which characters, how big they
// are, and the box made for them.
#pragma once

#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBoxBase;
class TdxRunBase;
class TdxSimplePieceTable;

// The result of one step of a paragraph iterator.
enum class TdxParagraphIteratorResult : uint8_t { Success, RunFinished, Finished };

class TdxBoxInfo {
public:
  TdxBoxInfo();
  TdxBoxInfo(const TdxBoxInfo&) = delete;
  TdxBoxInfo& operator=(const TdxBoxInfo&) = delete;
  virtual ~TdxBoxInfo();

  TdxParagraphIteratorResult IteratorResult() const { return FIteratorResult; }
  void SetIteratorResult(TdxParagraphIteratorResult AValue) { FIteratorResult = AValue; }
  // The characters measured, both inclusive.
  const TdxFormatterPosition& StartPos() const { return FStartPos; }
  void SetStartPos(const TdxFormatterPosition& AValue) { FStartPos = AValue; }
  const TdxFormatterPosition& EndPos() const { return FEndPos; }
  void SetEndPos(const TdxFormatterPosition& AValue) { FEndPos = AValue; }
  const TSize& Size() const { return FSize; }
  void SetSize(const TSize& AValue) { FSize = AValue; }
  // The box made for the characters; the info holds a reference.
  TdxBoxBase* Box() const { return FBox.Get(); }
  void SetBox(TdxBoxBase* AValue);

  // Back to a new info's state, letting the box go; an info is used again
  // for the next box rather than made anew.
  void Clear();

  // A numbering list box's row is measured again for the number.
  virtual bool ForceUpdateCurrentRowHeight() const { return false; }
  // Run StartPos.RunIndex.
  TdxRunBase* GetRun(TdxSimplePieceTable* APieceTable) const;

private:
  TdxParagraphIteratorResult FIteratorResult = TdxParagraphIteratorResult::Success;
  TdxFormatterPosition FStartPos;
  TdxFormatterPosition FEndPos;
  TSize FSize;
  RefPtr<TdxBoxBase> FBox;
};

class TdxNumberingListBoxInfo : public TdxBoxInfo {
public:
  bool ForceUpdateCurrentRowHeight() const override { return true; }
};

} // namespace zendrel
