// The character pass: walks the visible runs of one paragraph, cuts them
// into boxes (text, spaces, dashes, tabs, breaks, objects, the paragraph or
// section mark), measures each and stores them in order in the paragraph's
// box collection. A state machine decides where a box ends: each state
// gathers the characters of one kind and names the state the next
// character starts. Text is measured afterwards in one batch.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/layout/BoxInfo.h"
#include "engine/layout/ParagraphFormatterBase.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxBox;
class TdxCustomDocumentModel;
class TdxParagraphBoxCollection;
class TdxParagraphCharacterFormatter;
class TdxParagraphCharacterIterator;
class TdxSimpleParagraph;

enum class TdxCharacterFormatterState : uint8_t {
  Start,
  Spaces,
  Tab,
  FirstDash,
  Dash,
  Separator,
  LineBreak,
  PageBreak,
  ColumnBreak,
  Text,
  InlineObject,
  LayoutDependentText,
  FloatingObject,
  Final
};
constexpr int32_t CharacterFormatterStateCount = 14;

// A new, empty box of one class.
using TdxBoxFactory = RefPtr<TdxBox> (*)();

class TdxCharacterFormatterStateBase : public TdxFormatterStateBase {
public:
  explicit TdxCharacterFormatterStateBase(TdxParagraphCharacterFormatter* AFormatter)
      : FFormatter(AFormatter) {}

  TdxParagraphCharacterFormatter* Formatter() const { return FFormatter; }
  TdxSimpleParagraph* Paragraph() const;
  TdxBoxMeasurer* Measurer() const override;
  TdxParagraphIteratorBase* Iterator() const override;
  TdxStateContinueFormatResult AppendBox(std::unique_ptr<TdxBoxInfo>& ABoxInfo) override;
  void MeasureBoxContent(TdxBoxInfo*) override {}
  void FinishParagraph() override;
  void FinishSection() override;

  // The state a dash starts.
  virtual TdxCharacterFormatterState DashState() const {
    return TdxCharacterFormatterState::FirstDash;
  }
  virtual TdxCharacterFormatterState Type() const = 0;
  // One box; True when the step is done.
  virtual bool FormatNextBox();
  void ChangeState(TdxCharacterFormatterState AStateType);
  // From the run and character at the iterator.
  TdxCharacterFormatterState GetNextState();
  void SwitchToNextState();

protected:
  // The box class of the info's characters; none for the states that make
  // no box.
  virtual TdxBoxFactory BoxClass(const TdxBoxInfo*) const { return nullptr; }
  // Whether the box is measured in the batch after the pass.
  virtual bool IsMeasuredLater() const { return false; }
  // Whether the box is left unmeasured in this pass (layout-dependent text).
  virtual bool IsLayoutDependent() const { return false; }
  void AddBox(TdxBoxFactory ABoxClass, std::unique_ptr<TdxBoxInfo>& ABoxInfo, bool AMeasured);
  void AppendBoxCore(TdxBoxFactory ABoxClass, std::unique_ptr<TdxBoxInfo>& ABoxInfo);
  bool IsParagraphMarkRun() const;
  bool IsSeparatorRun() const;
  bool IsFloatingObjectRun() const;
  bool IsInlineObjectRun() const;

private:
  TdxParagraphCharacterFormatter* FFormatter;
};

class TdxParagraphCharacterFormatter : public TdxParagraphFormatterBase {
public:
  TdxParagraphCharacterFormatter(TdxSimplePieceTable* APieceTable, TdxBoxMeasurer* AMeasurer);
  ~TdxParagraphCharacterFormatter() override;

  // Takes the iterator over and begins the paragraph: FormatBoxes runs the
  // pass.
  void BeginFormat(std::unique_ptr<TdxParagraphCharacterIterator> AIterator);
  // Goes on until ACount more boxes are made or the paragraph ends, and
  // measures the text made; true at the paragraph's end.
  bool FormatBoxes(int32_t ACount);
  // Clears the paragraph's boxes and makes its list number.
  void BeginParagraph(bool ABeginFromParagraphStart, bool AParagraphFrameStarted) override;
  void ChangeState(TdxCharacterFormatterState AStateType);
  TdxCharacterFormatterStateBase* State() const { return FState; }
  TdxCustomDocumentModel* GetDocumentModel() const;
  TdxSimpleParagraph* Paragraph() const;
  TdxParagraphBoxCollection* Boxes() const;

  // What the document formatter does for a paragraph whose boxes are out
  // of date: a paragraph with nothing visible gets no pass and no boxes;
  // otherwise the pass runs and the boxes are valid from the paragraph's
  // first run. A long paragraph gets its first batch of boxes, and the pass
  // waits in its box collection for the rows to ask for more.
  static void FormatParagraph(TdxSimpleParagraph* AParagraph, TdxSimplePieceTable* APieceTable,
                              TdxBoxMeasurer* AMeasurer);

  // The deferred text boxes and the characters each measures, in order.
  void AddTextBoxToQueue(TdxBox* ABox, const TdxFormatterPosition& AStartPos,
                         const TdxFormatterPosition& AEndPos);
  // The single space or the spaces box.
  static TdxBoxFactory GetSpaceBoxTemplate(const TdxBoxInfo* ABoxInfo);

private:
  void FormatNumberingListBoxes();
  RefPtr<TdxBox> CreateSeparatorBox(Char ASeparator, const TdxFormatterPosition& APosition);
  void MeasureTextBoxes();

  // The states live in one block (a formatter is made for every paragraph
  // a layout formats); FStates points into it by state type.
  struct TStateObjects;
  std::unique_ptr<TStateObjects> FStateObjects;
  std::array<TdxCharacterFormatterStateBase*, CharacterFormatterStateCount> FStates{};
  TdxCharacterFormatterStateBase* FState = nullptr;
  struct TQueuedTextBox {
    RefPtr<TdxBox> Box;
    TdxFormatterPosition StartPos;
    TdxFormatterPosition EndPos;
    TSize Size;
  };
  // The text boxes measured together at most.
  static constexpr size_t MeasuredTextBatch = 4096;
  std::vector<TQueuedTextBox> FTextBoxes;
  // The box collection of the paragraph being formatted.
  TdxParagraphBoxCollection* FBoxes = nullptr;
};

} // namespace zendrel
