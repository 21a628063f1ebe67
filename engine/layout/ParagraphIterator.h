// Walks the visible characters of one paragraph, run by run: the character
// pass with the character iterator, the row pass with the box iterator,
// which also keeps the index of the measured box the position lies in.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layout/Box.h"
#include "engine/layout/BoxInfo.h"
#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBox;
class TdxParagraphBoxCollection;
class TdxSimpleParagraph;
class TdxSimplePieceTable;
class TdxVisibleTextFilterBase;

class TdxParagraphIteratorBase {
public:
  // At the first visible run of the paragraph; the walk ends at the first
  // visible paragraph mark at or after the paragraph's last run.
  TdxParagraphIteratorBase(TdxSimpleParagraph* AParagraph, TdxSimplePieceTable* APieceTable,
                           TdxVisibleTextFilterBase* AVisibleTextFilter);
  TdxParagraphIteratorBase(const TdxParagraphIteratorBase&) = delete;
  TdxParagraphIteratorBase& operator=(const TdxParagraphIteratorBase&) = delete;
  virtual ~TdxParagraphIteratorBase();

  // Finishes the set-up that needs the derived iterator's position.
  void Initialize();

  TdxSimpleParagraph* Paragraph() const { return FParagraph; }
  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  TdxVisibleTextFilterBase* VisibleTextFilter() const { return FVisibleTextFilter; }
  int32_t RunIndex() const { return FPosition.RunIndex; }
  int32_t Offset() const { return FPosition.Offset; }
  int32_t EndRunIndex() const { return FEndRunIndex; }

  virtual bool IsEnd() const;
  virtual Char CurrentChar() const;
  virtual TdxFormatterPosition CreatePosition() const = 0;
  virtual bool IsParagraphMarkRun() const;
  virtual bool IsParagraphFrame() const;
  virtual void SetPosition(const TdxFormatterPosition& APos);
  virtual void SetPositionCore(const TdxFormatterPosition& APos);
  virtual void SetPosition(int32_t ARunIndex, int32_t AOffset);
  // The next visible character: Success inside the run, RunFinished at the
  // start of the next visible run, Finished on entering the end run.
  virtual TdxParagraphIteratorResult Next();
  virtual void NextOffset();
  virtual void NextRun();
  virtual TdxFormatterPosition GetCurrentPosition() const;
  // The character before the current one, in this run or the last
  // character of the visible run before.
  virtual TdxFormatterPosition GetPreviousPosition() const;
  virtual TdxFormatterPosition GetPreviousVisibleRunPosition() const;
  virtual TdxFormatterPosition GetPreviousOffsetPosition() const;

  bool IsFloatingObjectAnchorRun() const;
  bool IsInlinePictureRun() const;

protected:
  void SetRunIndexCore(int32_t ARunIndex);

  TdxFormatterPosition FPosition;

private:
  TdxSimplePieceTable* FPieceTable;
  TdxSimpleParagraph* FParagraph;
  TdxVisibleTextFilterBase* FVisibleTextFilter;
  int32_t FMaxOffset = 0;
  int32_t FRunStartIndex = 0;
  // The current run's characters, read for every character the passes
  // step over; empty when they do not lie in one piece of the text buffer.
  StringView FRunText;
  int32_t FEndRunIndex = 0;
};

class TdxParagraphCharacterIterator : public TdxParagraphIteratorBase {
public:
  // Created ready to walk.
  static std::unique_ptr<TdxParagraphCharacterIterator>
  Create(TdxSimpleParagraph* AParagraph, TdxSimplePieceTable* APieceTable,
         TdxVisibleTextFilterBase* AVisibleTextFilter);

  using TdxParagraphIteratorBase::TdxParagraphIteratorBase;
  TdxFormatterPosition CreatePosition() const override { return TdxFormatterPosition(); }
};

// Also keeps the index of the box of the paragraph's boxes that holds the
// position.
class TdxParagraphBoxIterator : public TdxParagraphIteratorBase {
public:
  static std::unique_ptr<TdxParagraphBoxIterator>
  Create(TdxSimpleParagraph* AParagraph, TdxSimplePieceTable* APieceTable,
         TdxVisibleTextFilterBase* AVisibleTextFilter);

  using TdxParagraphIteratorBase::TdxParagraphIteratorBase;

  int32_t BoxIndex() const { return FBoxIndex; }
  TdxBox* CurrentBox() const;

  TdxFormatterPosition CreatePosition() const override { return TdxFormatterPosition(); }
  void SetPosition(const TdxFormatterPosition& APos) override;
  using TdxParagraphIteratorBase::SetPosition;
  TdxParagraphIteratorResult Next() override;
  TdxFormatterPosition GetCurrentPosition() const override;
  TdxFormatterPosition GetPreviousVisibleRunPosition() const override;
  TdxFormatterPosition GetPreviousOffsetPosition() const override;
  // To the next box's start.
  void NextBox();
  void NextBoxCore();
  void SetNextPosition(const TdxFormatterPosition& APrevPosition);

private:
  TdxParagraphBoxCollection* Boxes() const;

  int32_t FBoxIndex = 0;
  // Found once, not for every character stepped over: the layout frees a
  // paragraph's box collection only on a page it is done with, never while
  // an iterator walks the paragraph.
  mutable TdxParagraphBoxCollection* FBoxes = nullptr;
};

} // namespace zendrel
