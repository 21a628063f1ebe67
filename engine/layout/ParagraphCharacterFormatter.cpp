/*
 * Turns the characters of one paragraph into a sequence of boxes: words, runs of spaces, tabs,
 * dashes, breaks, objects and the closing mark. A state machine does the work: the current state
 * gathers characters up to its terminator and adds a box, then the run kind and the next character
 * pick the following state. Plain text and dashes go into a queue shared through the formatter and
 * get their bounds a batch at a time, while other boxes are added with a size at once. BeginFormat
 * must come before FormatBoxes, and a long paragraph leaves its formatter with the box collection
 * to be continued.
 */
#include "engine/layout/ParagraphCharacterFormatter.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/layout/Box.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/LayoutTypeChecks.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/layout/ParagraphIterator.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/Paragraph.h"
#include "engine/model/RunTypeChecks.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

namespace {

using TCharacterState = TdxCharacterFormatterState;

// Space, en space and em space. The no-break space 0x00A0 is not among them, so it stays inside a
// word and the text on both sides of it shares one box.
bool IsCharacterSpace(Char c) {
  return c == 0x0020 || c == 0x2002 || c == 0x2003;
}

// Hyphen-minus, en dash and em dash. The no-break hyphen 0x2011 is not among them and stays part
// of its word.
bool IsCharacterDash(Char c) {
  return c == 0x002D || c == 0x2013 || c == 0x2014;
}

// Tab, line, page and column break.
bool IsBreakOrTab(Char c) {
  return c == 0x0009 || c == 0x000B || c == 0x000C || c == 0x000E;
}

// One function per box type, so a state can hand over its address as a TdxBoxFactory and the box
// is created when AddBox calls it.
template <class T>
RefPtr<TdxBox> MakeCharacterBox() {
  return RefPtr<TdxBox>(new T());
}

// ---- The states --------------------------------------------------------------------

// Every character ends a box: one character per box.
class TdxSingleCharacterState : public TdxCharacterFormatterStateBase {
public:
  using TdxCharacterFormatterStateBase::TdxCharacterFormatterStateBase;
  bool IsTerminatorChar(Char) const override { return true; }
};

// Spaces, dashes, tabs and breaks end the box.
class TdxWordState : public TdxCharacterFormatterStateBase {
public:
  using TdxCharacterFormatterStateBase::TdxCharacterFormatterStateBase;
  bool IsTerminatorChar(Char c) const override {
    return IsCharacterSpace(c) || IsCharacterDash(c) || IsBreakOrTab(c);
  }
};

// Makes no box of its own. It looks at the first character and moves on, so an empty paragraph
// goes from here straight to Final, with its mark box added on the way.
class TdxCharacterFormatterStartState : public TdxSingleCharacterState {
public:
  using TdxSingleCharacterState::TdxSingleCharacterState;
  TCharacterState Type() const override { return TCharacterState::Start; }
  bool FormatNextBox() override {
    SwitchToNextState();
    return true;
  }
};

class TdxCharacterFormatterSpacesState : public TdxCharacterFormatterStateBase {
public:
  using TdxCharacterFormatterStateBase::TdxCharacterFormatterStateBase;
  TCharacterState Type() const override { return TCharacterState::Spaces; }
  bool IsTerminatorChar(Char c) const override { return !IsCharacterSpace(c); }
  void MeasureBoxContent(TdxBoxInfo* ABoxInfo) override { Measurer()->MeasureSpaces(ABoxInfo); }

protected:
  // One space and several spaces have different box types, so the answer depends on the end
  // position and is right only once the box has been walked to its end.
  TdxBoxFactory BoxClass(const TdxBoxInfo* ABoxInfo) const override {
    return TdxParagraphCharacterFormatter::GetSpaceBoxTemplate(ABoxInfo);
  }
};

class TdxCharacterFormatterTabState : public TdxSingleCharacterState {
public:
  using TdxSingleCharacterState::TdxSingleCharacterState;
  TCharacterState Type() const override { return TCharacterState::Tab; }
  void MeasureBoxContent(TdxBoxInfo* ABoxInfo) override { Measurer()->MeasureTab(ABoxInfo); }

protected:
  TdxBoxFactory BoxClass(const TdxBoxInfo*) const override {
    return MakeCharacterBox<TdxTabSpaceBox>;
  }
};

class TdxCharacterFormatterDashState : public TdxCharacterFormatterStateBase {
public:
  using TdxCharacterFormatterStateBase::TdxCharacterFormatterStateBase;
  TCharacterState Type() const override { return TCharacterState::Dash; }
  // Takes a whole run of dashes into one box, unlike the first-dash state derived from it.
  bool IsTerminatorChar(Char c) const override { return !IsCharacterDash(c); }

protected:
  TdxBoxFactory BoxClass(const TdxBoxInfo*) const override { return MakeCharacterBox<TdxTextBox>; }
  // A dash box is an ordinary text box and waits in the same queue as words.
  bool IsMeasuredLater() const override { return true; }
};

// The first dash of a row of dashes stands alone, so a line may break
// after it.
class TdxCharacterFormatterFirstDashState : public TdxCharacterFormatterDashState {
public:
  using TdxCharacterFormatterDashState::TdxCharacterFormatterDashState;
  TCharacterState Type() const override { return TCharacterState::FirstDash; }
  bool IsTerminatorChar(Char) const override { return true; }
  // GetNextState asks the current state where a dash leads, and here a further dash leads to Dash.
  // So "---" gives a box with the first dash and a second box with the other two.
  TCharacterState DashState() const override { return TCharacterState::Dash; }
};

class TdxCharacterFormatterSeparatorState : public TdxWordState {
public:
  using TdxWordState::TdxWordState;
  TCharacterState Type() const override { return TCharacterState::Separator; }
  void MeasureBoxContent(TdxBoxInfo* ABoxInfo) override { Measurer()->MeasureText(ABoxInfo); }

protected:
  TdxBoxFactory BoxClass(const TdxBoxInfo*) const override {
    return MakeCharacterBox<TdxSeparatorBox>;
  }
};

class TdxCharacterFormatterLineBreak : public TdxSingleCharacterState {
public:
  using TdxSingleCharacterState::TdxSingleCharacterState;
  TCharacterState Type() const override { return TCharacterState::LineBreak; }
  void MeasureBoxContent(TdxBoxInfo* ABoxInfo) override {
    Measurer()->MeasureLineBreakMark(ABoxInfo);
  }

protected:
  TdxBoxFactory BoxClass(const TdxBoxInfo*) const override {
    return MakeCharacterBox<TdxLineBreakBox>;
  }
};

class TdxCharacterFormatterPageBreak : public TdxSingleCharacterState {
public:
  using TdxSingleCharacterState::TdxSingleCharacterState;
  TCharacterState Type() const override { return TCharacterState::PageBreak; }
  void MeasureBoxContent(TdxBoxInfo* ABoxInfo) override {
    Measurer()->MeasurePageBreakMark(ABoxInfo);
  }

protected:
  TdxBoxFactory BoxClass(const TdxBoxInfo*) const override {
    return MakeCharacterBox<TdxPageBreakBox>;
  }
};

class TdxCharacterFormatterColumnBreak : public TdxSingleCharacterState {
public:
  using TdxSingleCharacterState::TdxSingleCharacterState;
  TCharacterState Type() const override { return TCharacterState::ColumnBreak; }
  void MeasureBoxContent(TdxBoxInfo* ABoxInfo) override {
    Measurer()->MeasureColumnBreakMark(ABoxInfo);
  }

protected:
  TdxBoxFactory BoxClass(const TdxBoxInfo*) const override {
    return MakeCharacterBox<TdxColumnBreakBox>;
  }
};

class TdxCharacterFormatterTextState : public TdxWordState {
public:
  using TdxWordState::TdxWordState;
  TCharacterState Type() const override { return TCharacterState::Text; }
  // Lets the length limit of the base class end a word, so a long stretch without spaces does not
  // have to become one huge box.
  bool IsBoxTooLong(const TdxBoxInfo* ABoxInfo) const override {
    return IsBoxLongerThanMax(ABoxInfo);
  }
  // AppendBoxCore calls this for special text, since plain text is measured from the queue by
  // MeasureTextBoxes.
  void MeasureBoxContent(TdxBoxInfo* ABoxInfo) override { Measurer()->MeasureText(ABoxInfo); }

protected:
  TdxBoxFactory BoxClass(const TdxBoxInfo* ABoxInfo) const override {
    // The same run test as in AppendBox below, so the box type and the time of measuring agree.
    if (RunAs<TdxSpecialTextRun>(ABoxInfo->GetRun(Formatter()->PieceTable())))
      return MakeCharacterBox<TdxSpecialTextBox>;
    return MakeCharacterBox<TdxTextBox>;
  }
  // Plain text waits for the batch; special text is measured at once.
  bool IsMeasuredLater() const override { return FMeasuredLater; }
  // One state object serves all words of the paragraph, so the flag is set afresh for each box. It
  // must be set before the base call, because AppendBoxCore reads it through IsMeasuredLater.
  TdxStateContinueFormatResult AppendBox(std::unique_ptr<TdxBoxInfo>& ABoxInfo) override {
    FMeasuredLater = !RunAs<TdxSpecialTextRun>(ABoxInfo->GetRun(Formatter()->PieceTable()));
    return TdxWordState::AppendBox(ABoxInfo);
  }

private:
  bool FMeasuredLater = true;
};

class TdxCharacterFormatterInlineObjectState : public TdxWordState {
public:
  using TdxWordState::TdxWordState;
  TCharacterState Type() const override { return TCharacterState::InlineObject; }
  void MeasureBoxContent(TdxBoxInfo* ABoxInfo) override { Measurer()->MeasureText(ABoxInfo); }

protected:
  TdxBoxFactory BoxClass(const TdxBoxInfo*) const override {
    return MakeCharacterBox<TdxInlinePictureBox>;
  }
};

class TdxCharacterFormatterLayoutDependentTextState : public TdxCharacterFormatterStateBase {
public:
  using TdxCharacterFormatterStateBase::TdxCharacterFormatterStateBase;
  TCharacterState Type() const override { return TCharacterState::LayoutDependentText; }
  // Dashes are left out on purpose of the terminators: a text such as "3-4" stays in one box here,
  // where the word states would cut it at the dash.
  bool IsTerminatorChar(Char c) const override { return IsCharacterSpace(c) || IsBreakOrTab(c); }

protected:
  TdxBoxFactory BoxClass(const TdxBoxInfo*) const override {
    return MakeCharacterBox<TdxLayoutDependentTextBox>;
  }
  // Its text is known only on its page.
  bool IsLayoutDependent() const override { return true; }
};

class TdxCharacterFormatterFloatingObjectState : public TdxWordState {
public:
  using TdxWordState::TdxWordState;
  TCharacterState Type() const override { return TCharacterState::FloatingObject; }
  // The anchor takes no room in the row. The zero size is written out because AddBox copies
  // whatever size the info holds.
  void MeasureBoxContent(TdxBoxInfo* ABoxInfo) override { ABoxInfo->SetSize(TSize{}); }

protected:
  TdxBoxFactory BoxClass(const TdxBoxInfo*) const override {
    return MakeCharacterBox<TdxFloatingObjectAnchorBox>;
  }
};

// Entered when GetNextState has already added the paragraph or section mark box. It makes nothing
// more, and its FormattingComplete ends the loop in FormatBoxes.
class TdxCharacterFormatterFinalState : public TdxSingleCharacterState {
public:
  using TdxSingleCharacterState::TdxSingleCharacterState;
  TCharacterState Type() const override { return TCharacterState::Final; }
  bool FormattingComplete() const override { return true; }
  bool FormatNextBox() override { return true; }
};

// Measures the queued text boxes inside one measuring bracket, closed also
// when measuring fails.
class TextMeasureScope {
public:
  explicit TextMeasureScope(TdxBoxMeasurer* AMeasurer) : FMeasurer(AMeasurer) {
    FMeasurer->BeginTextMeasure();
  }
  ~TextMeasureScope() { FMeasurer->EndTextMeasure(); }
  // A copy would close the measuring bracket a second time.
  TextMeasureScope(const TextMeasureScope&) = delete;
  TextMeasureScope& operator=(const TextMeasureScope&) = delete;

private:
  TdxBoxMeasurer* FMeasurer;
};

} // namespace

// ---- TdxCharacterFormatterStateBase ------------------------------------------------

TdxSimpleParagraph* TdxCharacterFormatterStateBase::Paragraph() const {
  return FFormatter->Paragraph();
}

TdxBoxMeasurer* TdxCharacterFormatterStateBase::Measurer() const {
  return FFormatter->Measurer();
}

TdxParagraphIteratorBase* TdxCharacterFormatterStateBase::Iterator() const {
  return FFormatter->Iterator();
}

bool TdxCharacterFormatterStateBase::FormatNextBox() {
  // Given back unless the text queue took it over.
  TdxBorrowedBoxInfo borrowed(FFormatter);
  std::unique_ptr<TdxBoxInfo>& boxInfo = borrowed.Info();
  // The start is taken before FormatBox moves the iterator on; afterwards the iterator no longer
  // stands there.
  boxInfo->SetStartPos(Iterator()->GetCurrentPosition());
  FormatBox(boxInfo, nullptr);
  return true;
}

void TdxCharacterFormatterStateBase::ChangeState(TdxCharacterFormatterState AStateType) {
  FFormatter->ChangeState(AStateType);
}

// Call it once per box. GetNextState is more than a query: at the end of the paragraph it also
// adds the mark box, so a second call there would add a second mark.
void TdxCharacterFormatterStateBase::SwitchToNextState() {
  ChangeState(GetNextState());
}

// Answers Success in all cases: rows and columns play no part in this pass, so a box cannot fail
// to fit.
TdxStateContinueFormatResult
TdxCharacterFormatterStateBase::AppendBox(std::unique_ptr<TdxBoxInfo>& ABoxInfo) {
  AppendBoxCore(BoxClass(ABoxInfo.get()), ABoxInfo);
  return TdxStateContinueFormatResult::Success;
}

void TdxCharacterFormatterStateBase::AppendBoxCore(TdxBoxFactory ABoxClass,
                                                   std::unique_ptr<TdxBoxInfo>& ABoxInfo) {
  // A state that gets this far must name a box type.
  if (!ABoxClass)
    RaiseInternalError();
  const bool later = IsMeasuredLater();
  // Queued boxes are measured with their batch. Layout-dependent text is skipped too, and the row
  // pass has MeasureLayoutDependentTextBox for it.
  if (!later && !IsLayoutDependent())
    MeasureBoxContent(ABoxInfo.get());
  // The box goes in before the state changes, because the change may add the paragraph mark, which
  // has to stand behind the last box of text.
  AddBox(ABoxClass, ABoxInfo, !later);
  SwitchToNextState();
}

void TdxCharacterFormatterStateBase::AddBox(TdxBoxFactory ABoxClass,
                                            std::unique_ptr<TdxBoxInfo>& ABoxInfo, bool AMeasured) {
  RefPtr<TdxBox> box = ABoxClass();
  box->SetStartPos(ABoxInfo->StartPos());
  box->SetEndPos(ABoxInfo->EndPos());
  if (AMeasured) {
    const TSize& size = ABoxInfo->Size();
    // The box starts at the origin with just its size; no position in a row is known at this
    // point.
    box->SetBounds(TRect{0, 0, size.cx, size.cy});
    // Justification starts every space from its natural width.
    if (box->HasSpaceBox())
      box->SetMinWidth(size.cx);
  } else {
    // This call may fill the batch and measure it at once, before the box is in the collection.
    // That works because the queue holds the box itself and not its index.
    FFormatter->AddTextBoxToQueue(box.Get(), ABoxInfo->StartPos(), ABoxInfo->EndPos());
  }
  // Boxes are added in text order whether measured or not, so a word still in the queue already
  // has its place among its neighbours.
  FFormatter->Boxes()->Add(box.Get());
}

bool TdxCharacterFormatterStateBase::IsParagraphMarkRun() const {
  return Iterator()->IsParagraphMarkRun();
}

bool TdxCharacterFormatterStateBase::IsSeparatorRun() const {
  return RunAs<TdxSeparatorTextRun>(
             FFormatter->PieceTable()->Runs()->GetItem(Iterator()->RunIndex())) != nullptr;
}

bool TdxCharacterFormatterStateBase::IsFloatingObjectRun() const {
  return Iterator()->IsFloatingObjectAnchorRun();
}

bool TdxCharacterFormatterStateBase::IsInlineObjectRun() const {
  return RunAs<TdxInlineObjectRun>(
             FFormatter->PieceTable()->Runs()->GetItem(Iterator()->RunIndex())) != nullptr;
}

// Picks the state for the character under the iterator, with the run kind taking precedence over
// the character. For "a b" and a paragraph mark the states are Start, Text, Spaces, Text, Final,
// which gives four boxes: the two words, the space and the mark.
TdxCharacterFormatterState TdxCharacterFormatterStateBase::GetNextState() {
  // A plain text run, most runs, is none of the kinds with a state of their
  // own: asked once instead of once per kind.
  if (!IsPlainTextRun(FFormatter->PieceTable()->Runs()->GetItem(Iterator()->RunIndex()))) {
    if (IsInlineObjectRun())
      return TCharacterState::InlineObject;
    if (IsSeparatorRun())
      return TCharacterState::Separator;
    if (IsFloatingObjectRun())
      return TCharacterState::FloatingObject;
    if (RunAs<TdxLayoutDependentTextRun>(
            FFormatter->PieceTable()->Runs()->GetItem(Iterator()->RunIndex())))
      return TCharacterState::LayoutDependentText;
  }
  // Special text runs have no state of their own and are sorted by character like plain text; the
  // text state tells them apart later.
  const Char c = Iterator()->CurrentChar();
  switch (c) {
  case 0x0009:
    return TCharacterState::Tab;
  case 0x000B:
    return TCharacterState::LineBreak;
  // Inside a table cell a page or column break only takes room.
  case 0x000C:
    return Paragraph()->IsInCell() ? TCharacterState::Spaces : TCharacterState::PageBreak;
  case 0x000E:
    return Paragraph()->IsInCell() ? TCharacterState::Spaces : TCharacterState::ColumnBreak;
  case 0x000D:
    // The character alone does not end the paragraph. A 0x000D in some other run is treated as
    // text.
    if (IsParagraphMarkRun()) {
      FinishParagraph();
      return TCharacterState::Final;
    }
    return TCharacterState::Text;
  case 0x001D:
    // The section end passes the same run test as the paragraph mark, and the character tells the
    // two apart.
    if (IsParagraphMarkRun()) {
      FinishSection();
      return TCharacterState::Final;
    }
    return TCharacterState::Text;
  default:
    break;
  }
  if (IsCharacterSpace(c))
    return TCharacterState::Spaces;
  if (IsCharacterDash(c))
    return DashState();
  return TCharacterState::Text;
}

// Adds the mark box directly, measured at once and past the queue. It uses an info of its own,
// since it can run while AppendBoxCore still holds the one of the last word. Start and end are
// equal because the mark is one character long.
void TdxCharacterFormatterStateBase::FinishParagraph() {
  auto boxInfo = std::make_unique<TdxBoxInfo>();
  boxInfo->SetStartPos(Iterator()->GetCurrentPosition());
  boxInfo->SetEndPos(boxInfo->StartPos());
  Measurer()->MeasureParagraphMark(boxInfo.get());
  AddBox(MakeCharacterBox<TdxParagraphMarkBox>, boxInfo, true);
}

// The counterpart of FinishParagraph for a paragraph that ends its section: it differs in the
// measuring call and the box type.
void TdxCharacterFormatterStateBase::FinishSection() {
  auto boxInfo = std::make_unique<TdxBoxInfo>();
  boxInfo->SetStartPos(Iterator()->GetCurrentPosition());
  boxInfo->SetEndPos(boxInfo->StartPos());
  Measurer()->MeasureSectionMark(boxInfo.get());
  AddBox(MakeCharacterBox<TdxSectionMarkBox>, boxInfo, true);
}

// ---- TdxParagraphCharacterFormatter ------------------------------------------------

struct TdxParagraphCharacterFormatter::TStateObjects {
  // The states live in one allocation and each is given the formatter's address, so the formatter
  // object must stay where it is. Handing over its unique_ptr, as FormatParagraph does, leaves
  // that address unchanged.
  explicit TStateObjects(TdxParagraphCharacterFormatter* AFormatter)
      : Start(AFormatter), Spaces(AFormatter), Tab(AFormatter), FirstDash(AFormatter),
        Dash(AFormatter), Separator(AFormatter), LineBreak(AFormatter), PageBreak(AFormatter),
        ColumnBreak(AFormatter), Text(AFormatter), InlineObject(AFormatter),
        LayoutDependentText(AFormatter), FloatingObject(AFormatter), Final(AFormatter) {}

  TdxCharacterFormatterStartState Start;
  TdxCharacterFormatterSpacesState Spaces;
  TdxCharacterFormatterTabState Tab;
  TdxCharacterFormatterFirstDashState FirstDash;
  TdxCharacterFormatterDashState Dash;
  TdxCharacterFormatterSeparatorState Separator;
  TdxCharacterFormatterLineBreak LineBreak;
  TdxCharacterFormatterPageBreak PageBreak;
  TdxCharacterFormatterColumnBreak ColumnBreak;
  TdxCharacterFormatterTextState Text;
  TdxCharacterFormatterInlineObjectState InlineObject;
  TdxCharacterFormatterLayoutDependentTextState LayoutDependentText;
  TdxCharacterFormatterFloatingObjectState FloatingObject;
  TdxCharacterFormatterFinalState Final;
};

TdxParagraphCharacterFormatter::TdxParagraphCharacterFormatter(TdxSimplePieceTable* APieceTable,
                                                               TdxBoxMeasurer* AMeasurer)
    : TdxParagraphFormatterBase(APieceTable, AMeasurer),
      FStateObjects(std::make_unique<TStateObjects>(this)) {
  // In the order of the state types.
  TStateObjects& states = *FStateObjects;
  // ChangeState uses the number of the state type as an index into this table. A new state type
  // needs its entry at the matching place; two swapped entries would run the wrong state without
  // any error.
  FStates = {
      &states.Start,          &states.Spaces,    &states.Tab,          &states.FirstDash,
      &states.Dash,           &states.Separator, &states.LineBreak,    &states.PageBreak,
      &states.ColumnBreak,    &states.Text,      &states.InlineObject, &states.LayoutDependentText,
      &states.FloatingObject, &states.Final,
  };
}

// Defined here because TStateObjects is complete only in this file, and the unique_ptr needs the
// complete type to delete it.
TdxParagraphCharacterFormatter::~TdxParagraphCharacterFormatter() = default;

TdxCustomDocumentModel* TdxParagraphCharacterFormatter::GetDocumentModel() const {
  return PieceTable()->DocumentModel();
}

// Comes from the iterator, so it can be asked only after BeginFormat has set one.
TdxSimpleParagraph* TdxParagraphCharacterFormatter::Paragraph() const {
  return Iterator()->Paragraph();
}

TdxParagraphBoxCollection* TdxParagraphCharacterFormatter::Boxes() const {
  return FBoxes;
}

void TdxParagraphCharacterFormatter::ChangeState(TdxCharacterFormatterState AStateType) {
  FState = FStates[size_t(AStateType)];
}

// The end position is that of the last character, not one past it. A lone space at offset 5 has
// start 5 and end 5 and gets the single-space box; three spaces run from 5 to 7 and get the other
// type.
TdxBoxFactory TdxParagraphCharacterFormatter::GetSpaceBoxTemplate(const TdxBoxInfo* ABoxInfo) {
  if (ABoxInfo->StartPos() == ABoxInfo->EndPos())
    return MakeCharacterBox<TdxSingleSpaceBox>;
  return MakeCharacterBox<TdxSpaceBoxa>;
}

void TdxParagraphCharacterFormatter::AddTextBoxToQueue(TdxBox* ABox,
                                                       const TdxFormatterPosition& AStartPos,
                                                       const TdxFormatterPosition& AEndPos) {
  // Clearing the queue keeps its storage, so after the first batch this reserve has nothing left
  // to do.
  if (FTextBoxes.empty())
    FTextBoxes.reserve(64);
  // The queue holds a reference of its own, which keeps the box alive until its bounds are set.
  FTextBoxes.push_back(TQueuedTextBox{RefPtr<TdxBox>(ABox), AStartPos, AEndPos, TSize{}});
  // A long paragraph is measured a batch at a time: its whole queue would
  // cost more than its boxes.
  if (FTextBoxes.size() >= MeasuredTextBatch)
    MeasureTextBoxes();
}

void TdxParagraphCharacterFormatter::BeginFormat(
    std::unique_ptr<TdxParagraphCharacterIterator> AIterator) {
  // The iterator comes first, since Paragraph() in the lines below is read from it.
  SetIterator(std::move(AIterator));
  // Asked for every box: looked up once for the paragraph.
  FBoxes = dynamic_cast<TdxParagraphBoxCollection*>(Paragraph()->BoxCollection());
  // The cast gives null for a paragraph whose collection is of another type, which cannot be
  // filled here.
  if (!FBoxes)
    RaiseInternalError();
  // Clears the collection through FBoxes, so it has to follow the lookup and the check.
  BeginParagraph(true, false);
  ChangeState(TdxCharacterFormatterState::Start);
}

// Adds about ACount more boxes and answers whether the paragraph is finished. It can be called
// again to go on, because the state and the iterator stay in the formatter.
bool TdxParagraphCharacterFormatter::FormatBoxes(int32_t ACount) {
  // Each step makes at most one box; the boxes kept do not shrink meanwhile.
  TdxBoxCollection* boxes = FBoxes->InnerCollection();
  // The sum is taken in 64 bits so that a very large ACount cannot overflow. The last step may add
  // the mark behind its own box and pass the target by one: with 10 boxes and an ACount of 5 the
  // target is 15, and a word and the mark added at 14 make 16.
  const int64_t target = int64_t(boxes->Count()) + ACount;
  while (!FState->FormattingComplete() && boxes->Count() < target)
    FState->FormatNextBox();
  // Empties a partly filled batch, so that no queued box is left without bounds when the caller
  // gets control back.
  MeasureTextBoxes();
  return FState->FormattingComplete();
}

// Both arguments are ignored: this pass starts from a cleared collection.
void TdxParagraphCharacterFormatter::BeginParagraph(bool, bool) {
  Boxes()->Clear();
  // A word and the space after it are two boxes, a word about five
  // characters: room for them at once instead of twenty growth steps.
  TdxBoxCollection* boxes = Boxes()->InnerCollection();
  // A long paragraph keeps a few batches at a time.
  const int32_t expected = std::min(std::max(Paragraph()->Length(), 0) / 3 + 2,
                                    4 * TdxParagraphBoxCollection::MeasuredBatch);
  // A paragraph of 300 characters asks for 300 / 3 + 2 = 102 places, unless the limit of four
  // batches is lower. Capacity is only raised here.
  if (boxes->Capacity() < expected)
    boxes->SetCapacity(expected);
  // Lists exist only for the full TdxParagraph; for a simple paragraph the cast gives null and the
  // numbering is skipped.
  if (auto paragraph = dynamic_cast<TdxParagraph*>(Paragraph()); paragraph && paragraph->IsInList())
    FormatNumberingListBoxes();
}

void TdxParagraphCharacterFormatter::FormatNumberingListBoxes() {
  // BeginParagraph has already checked this type with its dynamic_cast, and any new caller must do
  // the same.
  auto paragraph = static_cast<TdxParagraph*>(Paragraph());
  // The number is not part of the text, so its box borrows the position of the paragraph's first
  // character.
  const TdxFormatterPosition position =
      TdxFormatterPosition::Create(paragraph->FirstRunIndex(), 0, 0);
  TdxNumberingListBoxInfo boxInfo;
  boxInfo.SetStartPos(position);
  boxInfo.SetEndPos(position);
  const String text = paragraph->GetNumberingListText();
  boxInfo.SetSize(Measurer()->MeasureText(text, paragraph->GetNumerationFontInfo()));
  IdxListLevel* level = paragraph->GetListLevel();
  // A missing list level counts as having no separator, and the plain number box is used.
  const Char separator = level ? level->ListLevelProperties()->Separator() : Char(0);

  RefPtr<TdxNumberingListBox> box;
  if (separator == 0) {
    box = RefPtr<TdxNumberingListBox>(new TdxNumberingListBox());
  } else {
    auto withSeparator =
        RefPtr<TdxNumberingListBoxWithSeparator>(new TdxNumberingListBoxWithSeparator());
    // The separator hangs on the number box and does not become a box of the paragraph.
    withSeparator->SetSeparatorBox(CreateSeparatorBox(separator, position).Get());
    box = withSeparator;
  }
  box->SetStartPos(position);
  box->SetEndPos(position);
  box->SetNumberingListText(text);
  const TRect bounds{0, 0, boxInfo.Size().cx, boxInfo.Size().cy};
  box->SetInitialBounds(bounds);
  box->SetBounds(bounds);
  // The number is kept beside the box list and so does not count towards the target in
  // FormatBoxes.
  Boxes()->SetNumberingListBox(box.Get());
}

RefPtr<TdxBox>
TdxParagraphCharacterFormatter::CreateSeparatorBox(Char ASeparator,
                                                   const TdxFormatterPosition& APosition) {
  // A tab comes back without bounds. Any other separator character is given the size of a single
  // space.
  if (ASeparator == 0x0009) {
    // The tabs logic sets its width.
    RefPtr<TdxBox> tab(new TdxTabSpaceBox());
    tab->SetStartPos(APosition);
    tab->SetEndPos(APosition);
    return tab;
  }
  TdxBoxInfo boxInfo;
  boxInfo.SetStartPos(APosition);
  boxInfo.SetEndPos(APosition);
  Measurer()->MeasureSingleSpace(&boxInfo);
  RefPtr<TdxBox> space(new TdxSingleSpaceBox());
  space->SetStartPos(APosition);
  space->SetBounds(TRect{0, 0, boxInfo.Size().cx, boxInfo.Size().cy});
  // As in AddBox, the natural width is kept as the minimum from which justification starts.
  space->SetMinWidth(boxInfo.Size().cx);
  return space;
}

void TdxParagraphCharacterFormatter::MeasureTextBoxes() {
  // One info serves every queued box: measuring reads only its
  // positions and writes its size.
  TdxBoxInfo boxInfo;
  {
    TextMeasureScope scope(Measurer());
    // Sizes are first collected in the queue, and no box is touched while the measuring bracket is
    // open.
    for (TQueuedTextBox& queued : FTextBoxes) {
      boxInfo.SetStartPos(queued.StartPos);
      boxInfo.SetEndPos(queued.EndPos);
      Measurer()->MeasureText(&boxInfo);
      queued.Size = boxInfo.Size();
    }
  }
  // Runs after the bracket is closed. If measuring throws, this point is not reached: the boxes
  // keep the bounds they had and the queue stays full.
  for (const TQueuedTextBox& queued : FTextBoxes)
    queued.Box->SetBounds(TRect{0, 0, queued.Size.cx, queued.Size.cy});
  FTextBoxes.clear();
}

namespace {

// Every run of the paragraph is asked for its formatting (the visible-text
// filter first): runs not resolved yet resolve here, over one parent merge
// per character style instead of a merge of the paragraph's properties for
// each run. The model does not change while the paragraph is formatted.
void ResolveRunFormatting(TdxSimpleParagraph* AParagraph, TdxSimplePieceTable* APieceTable) {
  TdxRunCollection* runs = APieceTable->Runs();
  // The range is cut to runs that exist: a last index beyond the collection stops at its final
  // run, and a negative first index starts at 0.
  const int32_t last = std::min(AParagraph->LastRunIndex(), runs->Count() - 1);
  // Kept outside the loop so that a parent merge made for one run can serve the runs after it.
  TdxRunMergedCharacterPropertiesCachedResult parent;
  for (int32_t i = std::max(AParagraph->FirstRunIndex(), 0); i <= last; ++i)
    if (TdxTextRunBase* run = AsTextRun(runs->GetItem(i)))
      if (run->MergedCharacterFormattingCacheIndex() < 0)
        run->EnsureMergedCharacterFormattingCacheIndexCalculatedOverParent(parent);
}

} // namespace

void TdxParagraphCharacterFormatter::FormatParagraph(TdxSimpleParagraph* AParagraph,
                                                     TdxSimplePieceTable* APieceTable,
                                                     TdxBoxMeasurer* AMeasurer) {
  // Has to come before the iterator is created, because the visible-text filter handed to it asks
  // the runs for their formatting.
  ResolveRunFormatting(AParagraph, APieceTable);
  auto iterator = TdxParagraphCharacterIterator::Create(AParagraph, APieceTable,
                                                        APieceTable->VisibleTextFilter());
  TdxSimpleParagraphBoxCollection* boxes = AParagraph->BoxCollection();
  // The iterator already stands behind the last run, so the paragraph has no visible text. Old
  // boxes are dropped and no mark box is made.
  if (AParagraph->LastRunIndex() < iterator->RunIndex()) {
    boxes->Clear();
    return;
  }
  // Created on the heap because it may outlive this call.
  auto formatter = std::make_unique<TdxParagraphCharacterFormatter>(APieceTable, AMeasurer);
  formatter->BeginFormat(std::move(iterator));
  // Formats just the first batch; a short paragraph is finished by it.
  const bool complete = formatter->FormatBoxes(TdxParagraphBoxCollection::MeasuredBatch);
  boxes->SetParagraphStartRunIndex(AParagraph->FirstRunIndex());
  // An unfinished formatter, with its iterator and state, passes to the box collection, from where
  // FormatBoxes can go on. The static_cast relies on BeginFormat, which has raised an error by now
  // if the collection were of another type.
  if (!complete)
    static_cast<TdxParagraphBoxCollection*>(boxes)->SetWaitingPass(std::move(formatter));
}

} // namespace zendrel
