// Primary layout one row at a time: a machine of seven states over the
// paragraphs of a piece table that drives the row-building machine and
// reports after each step whether to go on, go on from another paragraph,
// or stop because the piece table is laid out.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Construct.h"

namespace zendrel {

class TdxCustomDocumentModel;
class TdxDocumentFormatter;
class TdxDocumentFormattingController;
class TdxParagraphBoxFormatter;
class TdxParagraphBoxIterator;
class TdxPieceTable;
class TdxSimpleParagraph;
enum class TdxFormattingProcess : uint8_t;
struct TdxFormattingProcessResult;

// The values double as indexes into FStates, which GetState reads with a plain cast. They must
// therefore stay contiguous from 0, with BeginParagraphFormatting at slot 0 and Final at slot 6.
enum class TdxDocumentFormatterStateType : uint8_t {
  BeginParagraphFormatting,
  BeginParagraphFormattingFromTheMiddleOfParagraphAndStartOfRow,
  ContinueParagraphFormatting,
  EndParagraphFormatting,
  EndHiddenParagraphFormatting,
  ContinueFromParagraph,
  Final
};

// Must be one more than the last enumerator: Final is 6, so 7. A state added to the enum without
// raising this would make GetState index past the end of FStates.
constexpr int32_t DocumentFormatterStateCount = 7;

// A state keeps nothing but a plain back pointer to its formatter. The formatter owns the states,
// so the pointer holds for as long as the state itself does.
class TdxDocumentFormatterState {
public:
  explicit TdxDocumentFormatterState(TdxDocumentFormatter* AFormatter) : FFormatter(AFormatter) {}
  TdxDocumentFormatterState(const TdxDocumentFormatterState&) = delete;
  TdxDocumentFormatterState& operator=(const TdxDocumentFormatterState&) = delete;
  virtual ~TdxDocumentFormatterState() = default;

  TdxDocumentFormatter* Formatter() const { return FFormatter; }
  // Called each time the state becomes current.
  virtual void Activate() {}
  // Continue: the state now current runs at once; Finish: the step is over.
  virtual TdxFormattingProcess FormatNextRow() = 0;
  virtual TdxDocumentFormatterStateType GetType() const = 0;

protected:
  TdxSimpleParagraph* Paragraph() const;
  TdxParagraphBoxFormatter* ParagraphFormatter() const;
  int32_t LastParagraphIndex() const;

private:
  TdxDocumentFormatter* FFormatter;
};

// Start of a paragraph from its beginning. The virtual hooks for the iterator, the boxes and the
// start flag let the variant below resume inside a paragraph without a second copy of the state's
// logic.
class TdxBeginParagraphFormatting : public TdxDocumentFormatterState {
public:
  using TdxDocumentFormatterState::TdxDocumentFormatterState;
  void Activate() override;
  TdxFormattingProcess FormatNextRow() override;
  TdxDocumentFormatterStateType GetType() const override {
    return TdxDocumentFormatterStateType::BeginParagraphFormatting;
  }
  virtual std::unique_ptr<TdxParagraphBoxIterator> CreateParagraphIterator();
  // False when the paragraph shows nothing.
  virtual bool EnsureParagraphBoxes();
  virtual bool BeginFromParagraphStart() const { return true; }
  // The value is dropped here because this state answers true in any case; the variant that starts
  // inside a paragraph is the one that stores it.
  virtual void SetBeginFromParagraphStart(bool) {}

private:
  // Past a paragraph laid out in a frame: to the next paragraph, or to the
  // end after the last one.
  void PassFrameParagraph();

  bool FIsHeaderFooter = false;
};

// Entry for a restart at a row inside a paragraph. The start position has to be set before the
// state is used, since a default one names no chosen row.
class TdxBeginParagraphFormattingFromTheMiddleOfParagraphAndStartOfRow
    : public TdxBeginParagraphFormatting {
public:
  using TdxBeginParagraphFormatting::TdxBeginParagraphFormatting;
  TdxDocumentFormatterStateType GetType() const override {
    return TdxDocumentFormatterStateType::
        BeginParagraphFormattingFromTheMiddleOfParagraphAndStartOfRow;
  }
  std::unique_ptr<TdxParagraphBoxIterator> CreateParagraphIterator() override;
  // Skips the base class's check, so a paragraph resumed here is not reported as showing nothing.
  bool EnsureParagraphBoxes() override { return true; }
  bool BeginFromParagraphStart() const override { return FBeginFromParagraphStart; }
  void SetBeginFromParagraphStart(bool AValue) override { FBeginFromParagraphStart = AValue; }
  const TdxDocumentModelPosition& StartModelPosition() const { return FStartModelPosition; }
  void SetStartModelPosition(const TdxDocumentModelPosition& AValue) {
    // Copied into the state, so the caller may change or drop its own position afterwards.
    FStartModelPosition = AValue;
  }

private:
  TdxDocumentModelPosition FStartModelPosition;
  bool FBeginFromParagraphStart = false;
};

class TdxContinueParagraphFormatting : public TdxDocumentFormatterState {
public:
  using TdxDocumentFormatterState::TdxDocumentFormatterState;
  TdxFormattingProcess FormatNextRow() override;
  TdxDocumentFormatterStateType GetType() const override {
    return TdxDocumentFormatterStateType::ContinueParagraphFormatting;
  }
};

class TdxEndParagraphFormatting : public TdxDocumentFormatterState {
public:
  using TdxDocumentFormatterState::TdxDocumentFormatterState;
  TdxFormattingProcess FormatNextRow() override;
  TdxDocumentFormatterStateType GetType() const override {
    return TdxDocumentFormatterStateType::EndParagraphFormatting;
  }
};

class TdxEndHiddenParagraphFormatting : public TdxDocumentFormatterState {
public:
  using TdxDocumentFormatterState::TdxDocumentFormatterState;
  TdxFormattingProcess FormatNextRow() override;
  TdxDocumentFormatterStateType GetType() const override {
    return TdxDocumentFormatterStateType::EndHiddenParagraphFormatting;
  }
};

// Carries the paragraph to go on from. The index has to be stored before the state runs, because
// it otherwise still holds 0 or the value of an earlier use.
class TdxContinueFromParagraph : public TdxDocumentFormatterState {
public:
  using TdxDocumentFormatterState::TdxDocumentFormatterState;
  TdxFormattingProcess FormatNextRow() override;
  TdxDocumentFormatterStateType GetType() const override {
    return TdxDocumentFormatterStateType::ContinueFromParagraph;
  }
  int32_t NextParagraphIndex() const { return FNextParagraphIndex; }
  void SetNextParagraphIndex(int32_t AValue) { FNextParagraphIndex = AValue; }

private:
  int32_t FNextParagraphIndex = 0;
};

class TdxDocumentFormattingFinished : public TdxDocumentFormatterState {
public:
  using TdxDocumentFormatterState::TdxDocumentFormatterState;
  TdxFormattingProcess FormatNextRow() override;
  TdxDocumentFormatterStateType GetType() const override {
    return TdxDocumentFormatterStateType::Final;
  }
};

// Owns the paragraph formatter and the states, and borrows the controller, which must outlive it.
// FState merely selects one of the owned states, so State() is null until a state has been chosen.
class TdxDocumentFormatter {
public:
  // Created with Construct<T>(controller): the states and the paragraph
  // formatter come from virtual factories.
  TdxDocumentFormatter(ConstructKey AKey, TdxDocumentFormattingController* AController);
  TdxDocumentFormatter(const TdxDocumentFormatter&) = delete;
  TdxDocumentFormatter& operator=(const TdxDocumentFormatter&) = delete;
  // The paragraph formatter, then the states.
  virtual ~TdxDocumentFormatter();
  // Separate from the constructor because a virtual call made there would reach this class's own
  // factory and not an override in a derived class.
  virtual void AfterConstruction();

  TdxCustomDocumentModel* DocumentModel() const;
  TdxPieceTable* PieceTable() const;
  TdxDocumentFormattingController* Controller() const { return FController; }
  TdxParagraphBoxFormatter* ParagraphFormatter() const { return FParagraphFormatter.get(); }
  int32_t ParagraphIndex() const { return FParagraphIndex; }
  void SetParagraphIndex(int32_t AValue) { FParagraphIndex = AValue; }
  TdxDocumentFormatterState* State() const { return FState; }
  // The cast is not checked against the array's size. The returned pointer stays owned by FStates,
  // so callers must neither delete it nor keep it past DestroyStates.
  TdxDocumentFormatterState* GetState(TdxDocumentFormatterStateType AType) const {
    return FStates[static_cast<size_t>(AType)].get();
  }

  // One step: as a rule one row.
  TdxFormattingProcessResult FormatNextRow();
  // A begin state also moves on to the next paragraph.
  void ChangeState(TdxDocumentFormatterStateType AStateType);
  void ChangeStateContinueFromParagraph(int32_t AParagraphIndex);
  void Restart(const TdxDocumentModelPosition& AFrom);
  void ResetFromTheStartOfRow(const TdxDocumentModelPosition& APosition, bool AKeepFloatingObjects,
                              bool AForceRestart);
  void OnNewMeasurementAndDrawingStrategyChanged();

protected:
  virtual void CreateStates();
  virtual void DestroyStates();
  virtual std::unique_ptr<TdxParagraphBoxFormatter> CreateParagraphFormatter();

  // Each state has to sit in the slot that its own GetType names, or GetState hands out the wrong
  // one. Protected, so that an overriding CreateStates can fill it.
  std::array<std::unique_ptr<TdxDocumentFormatterState>, DocumentFormatterStateCount> FStates;

private:
  // -1 stands before the first paragraph, so the move to the next paragraph that comes with a
  // begin state lands on 0.
  int32_t FParagraphIndex = -1;
  int32_t FStepCount = 0;
  TdxDocumentFormattingController* FController;
  // Declared after FStates: members are destroyed in reverse order, so the paragraph formatter
  // goes before the states.
  std::unique_ptr<TdxParagraphBoxFormatter> FParagraphFormatter;
  // Points into FStates without owning, and so must not be followed once the state in that slot
  // has been destroyed.
  TdxDocumentFormatterState* FState = nullptr;
};

} // namespace zendrel
