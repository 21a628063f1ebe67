// What the two paragraph passes share: the formatter that owns the
// iterator and knows the measurer, and the base of their state objects with
// the loop that gathers the characters of one box.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Types.h"

namespace zendrel {

class TdxBox;
class TdxBoxInfo;
class TdxBoxMeasurer;
class TdxParagraphIteratorBase;
class TdxSimplePieceTable;

// How a state step ends; anything but Success stops the step.
enum class TdxStateContinueFormatResult : uint8_t {
  Success,
  RestartDueFloatingObject,
  RestartDueOrphanedObjects
};

class TdxParagraphFormatterBase {
public:
  TdxParagraphFormatterBase(TdxSimplePieceTable* APieceTable, TdxBoxMeasurer* AMeasurer);
  TdxParagraphFormatterBase(const TdxParagraphFormatterBase&) = delete;
  TdxParagraphFormatterBase& operator=(const TdxParagraphFormatterBase&) = delete;
  virtual ~TdxParagraphFormatterBase();

  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  TdxBoxMeasurer* Measurer() const { return FMeasurer; }
  TdxParagraphIteratorBase* Iterator() const { return FIterator.get(); }
  // Takes the iterator over, freeing the one before.
  void SetIterator(std::unique_ptr<TdxParagraphIteratorBase> AValue);

  virtual void BeginParagraph(bool ABeginFromParagraphStart, bool AParagraphFrameStarted) = 0;
  // The view measures differently from now on.
  virtual void OnNewMeasurementAndDrawingStrategyChanged(TdxBoxMeasurer* AMeasurer) {
    FMeasurer = AMeasurer;
  }

  // A box info for the next box. An info that no one kept once its box is
  // made comes back here and serves the next box: a nested step gets an
  // info of its own.
  std::unique_ptr<TdxBoxInfo> TakeBoxInfo();
  void ReturnBoxInfo(std::unique_ptr<TdxBoxInfo> ABoxInfo);

private:
  TdxSimplePieceTable* FPieceTable;
  TdxBoxMeasurer* FMeasurer;
  std::unique_ptr<TdxParagraphIteratorBase> FIterator;
  std::unique_ptr<TdxBoxInfo> FSpareBoxInfo;
};

// The box info of one step, given back to the formatter when the step
// ends, however it ends.
class TdxBorrowedBoxInfo {
public:
  explicit TdxBorrowedBoxInfo(TdxParagraphFormatterBase* AFormatter);
  TdxBorrowedBoxInfo(const TdxBorrowedBoxInfo&) = delete;
  TdxBorrowedBoxInfo& operator=(const TdxBorrowedBoxInfo&) = delete;
  ~TdxBorrowedBoxInfo();

  std::unique_ptr<TdxBoxInfo>& Info() { return FInfo; }

private:
  TdxParagraphFormatterBase* FFormatter;
  std::unique_ptr<TdxBoxInfo> FInfo;
};

class TdxFormatterStateBase {
public:
  // No box of the guarded states holds more characters than this plus one.
  static constexpr int32_t MaxBoxLength = 3000;

  virtual ~TdxFormatterStateBase() = default;

  virtual TdxBoxMeasurer* Measurer() const = 0;
  virtual bool FormattingComplete() const { return false; }
  virtual TdxParagraphIteratorBase* Iterator() const = 0;
  // The character ends the box being gathered.
  virtual bool IsTerminatorChar(Char ACh) const = 0;
  // Turns the gathered box info into a box; may take the info over.
  virtual TdxStateContinueFormatResult AppendBox(std::unique_ptr<TdxBoxInfo>& ABoxInfo) = 0;
  virtual void MeasureBoxContent(TdxBoxInfo* ABoxInfo) = 0;
  virtual void FinishParagraph() {}
  virtual void FinishSection() {}
  // After a box that ended at a run boundary was appended.
  virtual void OnRunFinished(TdxParagraphIteratorBase*) {}
  // Gathers characters from the info's start up to a terminator, the end of
  // the run or the length guard, and appends the box.
  virtual TdxStateContinueFormatResult FormatBox(std::unique_ptr<TdxBoxInfo>& ABoxInfo,
                                                 TdxBox* ABox);
  virtual bool IsBoxTooLong(const TdxBoxInfo*) const { return false; }

protected:
  // The iterator lies more than MaxBoxLength characters past the box start.
  bool IsBoxLongerThanMax(const TdxBoxInfo* ABoxInfo) const;
};

} // namespace zendrel
