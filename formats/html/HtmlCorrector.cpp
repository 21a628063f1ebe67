/*
 * Repairs table markup in a flat list of HTML elements, so that rows stand in tables, cells in
 * rows and stray content in cells. A stack of states mirrors the open structures. Each element
 * goes to the top state, which writes it, drops it, or first forces missing tags open or closed
 * and hands the element to the new top. Tables and sections gather rows in lists of their own,
 * spliced into the parent's list on closing. Elements enter through Add; TakeOutput hands over the
 * result and, at the end of the input, closes what is still open.
 */
#include "formats/html/HtmlCorrector.h"

#include <unordered_map>

#include "platform/core/ReaderLimits.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

using TId = TdxHtmlTagNameID;

namespace {

// Columns and column groups are listed although no state handles them: this sends them to
// ProcessStructure, which drops them, instead of letting them pass as content.
bool IsTableStructure(TId AId) {
  switch (AId) {
  case TId::TD:
  case TId::TR:
  case TId::TH:
  case TId::Table:
  case TId::Caption:
  case TId::Thead:
  case TId::Tfoot:
  case TId::Tbody:
  case TId::Col:
  case TId::ColGroup:
    return true;
  default:
    return false;
  }
}

// Any element type other than content and comments is cast to TdxTag, so a new type without that
// base has to be excluded here.
const TdxTag* AsTag(const TdxHtmlElement* AElement) {
  const TdxHtmlElementType type = AElement->ElementType();
  if (type == TdxHtmlElementType::Content || type == TdxHtmlElementType::Comment)
    return nullptr;
  return static_cast<const TdxTag*>(AElement);
}

// Comments and content with empty text count as white space too. The fragment marks also rely on
// this when they look for an anchor.
bool IsWhiteSpaceElement(const TdxHtmlElement* AElement) {
  const TdxHtmlElementType type = AElement->ElementType();
  if (type == TdxHtmlElementType::Comment)
    return true;
  if (type != TdxHtmlElementType::Content)
    return false;
  for (const Char ch : AElement->RawText())
    if (!IsWhiteSpace(ch))
      return false;
  return true;
}

RefPtr<TdxTag> NewTag(TdxHtmlElementType AType, TId AId) {
  RefPtr<TdxTag> tag(new TdxTag(AType));
  tag->SetNameID(AId);
  return tag;
}

} // namespace

// ---- States -------------------------------------------------------------------

class TdxHtmlCorrectorStateBase {
public:
  TdxHtmlCorrectorStateBase(TdxHtmlCorrector& ACorrector, TdxHtmlCorrectorList* AOutput)
      : FCorrector(ACorrector), FOutput(AOutput) {}
  virtual ~TdxHtmlCorrectorStateBase() = default;

  void Process(TdxHtmlElement* AElement);
  TdxHtmlCorrectorList* Output() const { return FOutput; }
  virtual bool IsTable() const { return false; }
  virtual bool IsTableLevel() const { return false; }
  virtual bool IsRow() const { return false; }
  virtual bool IsCell() const { return false; }

  virtual void OpenTable(TdxHtmlElement* AElement) = 0;
  // A structure tag that a state does not override is dropped. In the default state this removes
  // rows, cells and captions met outside a table, while their content stays. Rows and cells ignore
  // section tags: if a tbody's end tag comes while a cell is open, it is skipped, and the table's
  // end tag later closes the cell, the row, the body and the table in turn.
  virtual void CloseTable(TdxHtmlElement*) {}
  virtual void OpenTableRow(TdxHtmlElement*) {}
  virtual void CloseTableRow(TdxHtmlElement*) {}
  virtual void OpenTableCell(TdxHtmlElement*) {}
  virtual void CloseTableCell(TdxHtmlElement*) {}
  virtual void ProcessOtherElement(TdxHtmlElement* AElement) = 0;
  virtual void OpenCaption(TdxHtmlElement*) {}
  virtual void CloseCaption(TdxHtmlElement*) {}
  // A header cell is handled like a data cell but keeps its own tag, whose name id later tells the
  // cell state which end tag to write.
  virtual void OpenTableHeaderCell(TdxHtmlElement* AElement) { OpenTableCell(AElement); }
  virtual void CloseTableHeaderCell(TdxHtmlElement* AElement) { CloseTableCell(AElement); }
  virtual void OpenSection(TId, TdxHtmlElement*) {}
  virtual void CloseSection(TId, TdxHtmlElement*) {}
  virtual void AddToOutput(TdxHtmlElement* AElement) { Write(AElement); }
  // Closes this state's structure (which pops it).
  virtual void ProcessEnd() = 0;

protected:
  void Write(TdxHtmlElement* AElement) { FOutput->emplace_back(AElement); }
  // The element goes to the state that is current now, not to this one: after a forced close that
  // is the parent, after a forced open the new child.
  void Reprocess(TdxHtmlElement* AElement) { FCorrector.ProcessElement(AElement); }

  TdxHtmlCorrector& FCorrector;
  TdxHtmlCorrectorList* FOutput;

private:
  void ProcessStructure(TId AId, TdxHtmlElement* AElement, bool AOpen);
  // The open- and close-tag copies of an empty tag.
  RefPtr<TdxTag> FOpenTag;
  RefPtr<TdxTag> FCloseTag;
};

void TdxHtmlCorrectorStateBase::ProcessStructure(TId AId, TdxHtmlElement* AElement, bool AOpen) {
  switch (AId) {
  case TId::Table:
    return AOpen ? OpenTable(AElement) : CloseTable(AElement);
  case TId::TR:
    return AOpen ? OpenTableRow(AElement) : CloseTableRow(AElement);
  case TId::TD:
    return AOpen ? OpenTableCell(AElement) : CloseTableCell(AElement);
  case TId::TH:
    return AOpen ? OpenTableHeaderCell(AElement) : CloseTableHeaderCell(AElement);
  case TId::Caption:
    return AOpen ? OpenCaption(AElement) : CloseCaption(AElement);
  case TId::Thead:
  case TId::Tfoot:
  case TId::Tbody:
    return AOpen ? OpenSection(AId, AElement) : CloseSection(AId, AElement);
  default:
    // Columns and column groups are dropped everywhere.
    return;
  }
}

void TdxHtmlCorrectorStateBase::Process(TdxHtmlElement* AElement) {
  const TdxTag* tag = AsTag(AElement);
  if (tag && IsTableStructure(tag->NameID())) {
    const TdxHtmlElementType type = tag->ElementType();
    const TId id = tag->NameID();
    if (type == TdxHtmlElementType::EmptyTag) {
      // The copies are held here: the states write them into their lists.
      FOpenTag = NewTag(TdxHtmlElementType::OpenTag, id);
      FOpenTag->CopyFrom(*tag);
      FCloseTag = NewTag(TdxHtmlElementType::CloseTag, id);
      FCloseTag->CopyFrom(*tag);
      RefPtr<TdxTag> close = FCloseTag;
      // For an empty td in a row, the open copy pushes a cell state. The row would ignore the
      // close copy, as it already has a cell, so the copy must go to the new current state, which
      // writes the end tag and pops.
      ProcessStructure(id, FOpenTag.Get(), true);
      // The open tag may have changed the current state.
      FCorrector.CurrentState()->ProcessStructure(id, close.Get(), false);
      return;
    }
    ProcessStructure(id, AElement, type == TdxHtmlElementType::OpenTag);
    return;
  }
  // White space is not treated as misplaced content. In a table it goes straight to the parent's
  // list, ahead of the rows, which are spliced in only on closing; in a caption it leaves the
  // caption counted as empty.
  if (IsWhiteSpaceElement(AElement))
    AddToOutput(AElement);
  else
    ProcessOtherElement(AElement);
}

namespace {

class TdxHtmlCorrectorDefaultState final : public TdxHtmlCorrectorStateBase {
public:
  using TdxHtmlCorrectorStateBase::TdxHtmlCorrectorStateBase;
  void OpenTable(TdxHtmlElement* AElement) override {
    Write(AElement);
    FCorrector.StartNewTable(FOutput);
  }
  void ProcessOtherElement(TdxHtmlElement* AElement) override { Write(AElement); }
  void ProcessEnd() override {}
};

} // namespace

// Tables and their sections: they collect rows and take content that stands
// outside cells.
class TdxHtmlCorrectorTableStateBase : public TdxHtmlCorrectorStateBase {
public:
  TdxHtmlCorrectorTableStateBase(TdxHtmlCorrector& ACorrector, TdxHtmlCorrectorList* AOutput)
      : TdxHtmlCorrectorStateBase(ACorrector, AOutput), FInnerOutput(ACorrector.Nodes()) {}
  bool IsTableLevel() const override { return true; }

  // Content found between cells moves into the cell before it. After tr, td, A and the end of td,
  // the position is at A, so a stray B is inserted there and the list reads tr, td, A, B, end of
  // td. B becomes the new position, which keeps a following C behind it.
  void AddMisplacedCellContent(TdxHtmlElement* AElement) {
    if (!FHasCellPosition) {
      FDeferredCellContent.emplace_back(AElement);
      return;
    }
    // After the element the position follows, or first.
    const auto before = FCellPositionAtFront ? FInnerOutput.begin() : std::next(FLastCellElement);
    FLastCellElement = FInnerOutput.insert(before, TdxHtmlElementRef(AElement));
    FCellPositionAtFront = false;
  }
  void OnStartCell(TdxHtmlCorrectorList* AElements) {
    const size_t moved = FDeferredCellContent.size();
    // The cell's open tag is already the last element of the list, so content met before the first
    // cell becomes the start of that cell: an X between the table tag and its first row ends up
    // right after the td.
    AElements->insert(AElements->end(), FDeferredCellContent.begin(), FDeferredCellContent.end());
    FDeferredCellContent.clear();
    // As many elements into the list as were moved, as the cell's end will
    // set it anew.
    SetCellPosition(moved);
  }
  // From now on misplaced content follows what the list holds.
  void OnEndCell() { SetCellPosition(FInnerOutput.size()); }
  TdxHtmlCorrectorList& InnerOutput() { return FInnerOutput; }

  // A table directly in a table, outside any cell, does not nest: the open one is closed and the
  // new one follows it. From a section, the forced end tag closes the section first and then the
  // table.
  void OpenTable(TdxHtmlElement* AElement) override {
    FCorrector.ForceCloseTag(TId::Table);
    Reprocess(AElement);
  }
  void OpenTableRow(TdxHtmlElement* AElement) override {
    FInnerOutput.emplace_back(AElement);
    // The flag is passed on before it is set, since CloseTableRow fills an empty row only when it
    // is the first.
    FCorrector.StartNewRow(&FInnerOutput, !FHasRows);
    FHasRows = true;
  }
  void CloseTableRow(TdxHtmlElement* AElement) override { StrayRowOrCellClose(AElement); }
  void CloseTableCell(TdxHtmlElement* AElement) override { StrayRowOrCellClose(AElement); }
  void OpenTableCell(TdxHtmlElement* AElement) override {
    FCorrector.ForceOpenTag(TId::TR);
    Reprocess(AElement);
  }
  void ProcessOtherElement(TdxHtmlElement* AElement) override { AddMisplacedCellContent(AElement); }
  // Must run before the rows are spliced into the parent's list. An empty table comes out with one
  // row and one cell, because the row forced below counts as the first and CloseTableRow gives it
  // a cell.
  void EnsureTableHasRow() {
    if (!FDeferredCellContent.empty()) {
      // Content met before any cell of a table whose rows came in sections
      // or a caption: a row of its own keeps it.
      FCorrector.ForceOpenTag(TId::TR);
      // Opening the cell is what empties the deferred list, through OnStartCell; a row alone would
      // leave the content waiting.
      FCorrector.ForceOpenTag(TId::TD);
      FCorrector.ForceCloseTag(TId::TD);
      FCorrector.ForceCloseTag(TId::TR);
    }
    if (FHasRows)
      return;
    FCorrector.ForceOpenTag(TId::TR);
    FCorrector.ForceCloseTag(TId::TR);
  }

protected:
  // Before any row, a stray end tag opens the row it lacks. In a table holding nothing but the end
  // of a td, the row then opens a cell and the tag closes it. Once there are rows, such a tag is
  // dropped.
  void StrayRowOrCellClose(TdxHtmlElement* AElement) {
    if (FHasRows)
      return;
    FCorrector.ForceOpenTag(TId::TR);
    Reprocess(AElement);
  }

  TdxHtmlCorrectorList FInnerOutput;
  TdxHtmlElementList FDeferredCellContent;
  // A caption or a section sets this as well, so a table that has one is not given an empty row.
  bool FHasRows = false;

private:
  // Misplaced content goes after the first ACount elements.
  void SetCellPosition(size_t ACount) {
    FHasCellPosition = true;
    // The front needs a flag of its own, because the iterator names the element that misplaced
    // content follows and here there is none.
    FCellPositionAtFront = ACount == 0 || FInnerOutput.empty();
    if (FCellPositionAtFront)
      return;
    if (ACount >= FInnerOutput.size()) {
      FLastCellElement = std::prev(FInnerOutput.end());
      return;
    }
    FLastCellElement = std::next(FInnerOutput.begin(), static_cast<std::ptrdiff_t>(ACount - 1));
  }

  // No cell seen yet: misplaced content waits for the first one.
  bool FHasCellPosition = false;
  bool FCellPositionAtFront = false;
  // Meaningful only when there is a position and it is not at the front. Later insertions leave it
  // valid, as the elements are in a linked list.
  TdxHtmlCorrectorList::iterator FLastCellElement;
};

namespace {

// A closed structure's list is not read again: its elements move.
void Append(TdxHtmlCorrectorList& ATarget, TdxHtmlCorrectorList& ASource) {
  // Splicing requires both lists to use the same allocator, so a new list has to be built on the
  // corrector's node storage like the others. The source is empty afterwards.
  ATarget.splice(ATarget.end(), ASource);
}

class TdxHtmlCorrectorTableState final : public TdxHtmlCorrectorTableStateBase {
public:
  TdxHtmlCorrectorTableState(TdxHtmlCorrector& ACorrector, TdxHtmlCorrectorList* AOutput)
      : TdxHtmlCorrectorTableStateBase(ACorrector, AOutput), FCaptionOutput(ACorrector.Nodes()),
        FHeaderOutput(ACorrector.Nodes()), FFooterOutput(ACorrector.Nodes()) {}
  bool IsTable() const override { return true; }

  void CloseTable(TdxHtmlElement* AElement) override {
    // The missing row has to be added before the parts are joined. Caption, header, body and
    // footer leave in this order however they came in, so a tfoot that stood ahead of the tbody
    // moves behind it.
    EnsureTableHasRow();
    Append(*FOutput, FCaptionOutput);
    Append(*FOutput, FHeaderOutput);
    Append(*FOutput, FInnerOutput);
    Append(*FOutput, FFooterOutput);
    Write(AElement);
    TdxHtmlCorrector& corrector = FCorrector;
    TdxHtmlCorrectorList* output = FOutput;
    corrector.ReturnToPrevState();
    if (corrector.CurrentState()->Output() == output) {
      if (TdxHtmlCorrectorTableStateBase* table = corrector.LastOpenedTableState())
        table->OnEndCell();
    } else {
      // The table stood directly in a row: it moves into a cell.
      corrector.AddMisplacedCellContent(*output);
    }
  }
  void OpenCaption(TdxHtmlElement* AElement) override {
    FCaptionOutput.emplace_back(AElement);
    FCorrector.StartCaption(&FCaptionOutput);
    FHasRows = true;
  }
  void CloseCaption(TdxHtmlElement* AElement) override {
    // The forced caption is empty, so closing it takes its open tag out again and the stray end
    // tag leaves no caption behind.
    FCorrector.ForceOpenTag(TId::Caption);
    Reprocess(AElement);
  }
  void OpenSection(TId AId, TdxHtmlElement* AElement) override {
    TdxHtmlCorrectorList& list = AId == TId::Thead   ? FHeaderOutput
                                 : AId == TId::Tfoot ? FFooterOutput
                                                     : FInnerOutput;
    list.emplace_back(AElement);
    FCorrector.StartSection(AId, &list);
    FHasRows = true;
  }
  void ProcessEnd() override { FCorrector.ForceCloseTag(TId::Table); }

private:
  TdxHtmlCorrectorList FCaptionOutput;
  TdxHtmlCorrectorList FHeaderOutput;
  TdxHtmlCorrectorList FFooterOutput;
};

// tbody, thead or tfoot.
class TdxHtmlCorrectorTableSectionState : public TdxHtmlCorrectorTableStateBase {
public:
  TdxHtmlCorrectorTableSectionState(TdxHtmlCorrector& ACorrector, TdxHtmlCorrectorList* AOutput,
                                    TId AId)
      : TdxHtmlCorrectorTableStateBase(ACorrector, AOutput), FId(AId) {}

  // The section closes itself first, and the table state under it then gets the tag.
  void CloseTable(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  void OpenCaption(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  void OpenSection(TId AId, TdxHtmlElement* AElement) override {
    // A body gives way to a header or footer, a header or footer to a body;
    // anything else is dropped.
    const bool givesWay = FId == TId::Tbody ? AId != TId::Tbody : AId == TId::Tbody;
    if (givesWay)
      CloseSelfAndReprocess(AElement);
  }
  void CloseSection(TId AId, TdxHtmlElement* AElement) override {
    if (AId != FId)
      return;
    EnsureTableHasRow();
    Append(*FOutput, FInnerOutput);
    Write(AElement);
    FCorrector.ReturnToPrevState();
  }
  void ProcessEnd() override { FCorrector.ForceCloseTag(FId); }

private:
  void CloseSelfAndReprocess(TdxHtmlElement* AElement) {
    FCorrector.ForceCloseTag(FId);
    Reprocess(AElement);
  }

  TId FId;
};

// The states of tbody, thead and tfoot.
class TdxHtmlCorrectorTableBodyState final : public TdxHtmlCorrectorTableSectionState {
public:
  TdxHtmlCorrectorTableBodyState(TdxHtmlCorrector& ACorrector, TdxHtmlCorrectorList* AOutput)
      : TdxHtmlCorrectorTableSectionState(ACorrector, AOutput, TId::Tbody) {}
};
class TdxHtmlCorrectorTableHeaderState final : public TdxHtmlCorrectorTableSectionState {
public:
  TdxHtmlCorrectorTableHeaderState(TdxHtmlCorrector& ACorrector, TdxHtmlCorrectorList* AOutput)
      : TdxHtmlCorrectorTableSectionState(ACorrector, AOutput, TId::Thead) {}
};
class TdxHtmlCorrectorTableFooterState final : public TdxHtmlCorrectorTableSectionState {
public:
  TdxHtmlCorrectorTableFooterState(TdxHtmlCorrector& ACorrector, TdxHtmlCorrectorList* AOutput)
      : TdxHtmlCorrectorTableSectionState(ACorrector, AOutput, TId::Tfoot) {}
};

class TdxHtmlCorrectorTableRowState final : public TdxHtmlCorrectorStateBase {
public:
  TdxHtmlCorrectorTableRowState(TdxHtmlCorrector& ACorrector, TdxHtmlCorrectorList* AOutput,
                                bool AFirstRow)
      : TdxHtmlCorrectorStateBase(ACorrector, AOutput), FFirstRow(AFirstRow) {}
  bool IsRow() const override { return true; }

  void OpenTable(TdxHtmlElement* AElement) override {
    // Outside cells: the table gets a list of its own and moves into a cell
    // when it closes.
    TdxHtmlCorrectorList* list = FCorrector.NewList();
    list->emplace_back(AElement);
    FCorrector.StartNewTable(list);
  }
  void CloseTable(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  void OpenTableRow(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  void OpenCaption(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  void CloseCaption(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  void CloseTableRow(TdxHtmlElement* AElement) override {
    // An empty first row gets an empty cell; later rows may stay empty. Both forced tags are
    // handled before the row's own end tag is written: the first pushes a cell state on this row,
    // the second pops it.
    if (!FHasCells && FFirstRow) {
      FCorrector.ForceOpenTag(TId::TD);
      FCorrector.ForceCloseTag(TId::TD);
    }
    Write(AElement);
    FCorrector.ReturnToPrevState();
  }
  void OpenTableCell(TdxHtmlElement* AElement) override {
    FHasCells = true;
    Write(AElement);
    FCorrector.StartNewCell(FOutput, AsTag(AElement)->NameID());
  }
  void CloseTableCell(TdxHtmlElement* AElement) override {
    // If the row has cells, the last one is already closed and this tag is surplus. Without cells,
    // it yields an empty one.
    if (FHasCells)
      return;
    FCorrector.ForceOpenTag(TId::TD);
    Reprocess(AElement);
  }
  void ProcessOtherElement(TdxHtmlElement* AElement) override {
    FCorrector.AddMisplacedCellContent(AElement);
  }
  void ProcessEnd() override { FCorrector.ForceCloseTag(TId::TR); }

private:
  void CloseSelfAndReprocess(TdxHtmlElement* AElement) {
    FCorrector.ForceCloseTag(TId::TR);
    Reprocess(AElement);
  }

  bool FFirstRow;
  bool FHasCells = false;
};

class TdxHtmlCorrectorTableCellState final : public TdxHtmlCorrectorStateBase {
public:
  TdxHtmlCorrectorTableCellState(TdxHtmlCorrector& ACorrector, TdxHtmlCorrectorList* AOutput,
                                 TId ACellId)
      : TdxHtmlCorrectorStateBase(ACorrector, AOutput), FCellId(ACellId) {}
  bool IsCell() const override { return true; }

  void OpenTable(TdxHtmlElement* AElement) override {
    Write(AElement);
    FCorrector.StartNewTable(FOutput);
  }
  // A tag that cannot stand in a cell ends it and then goes to the row. This supplies a missing
  // end tag: after td, A and another td, the first cell is closed before the second opens.
  void CloseTable(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  void OpenTableRow(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  void CloseTableRow(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  void OpenTableCell(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  void OpenCaption(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  void CloseCaption(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  // The cell closes with its own kind: a header cell that a data cell's end
  // (or the end of the structure) closes still ends as a header cell.
  void CloseTableCell(TdxHtmlElement* AElement) override {
    TdxHtmlCorrectorList* output = FOutput;
    const TId id = FCellId;
    // This records the cell's end position before the end tag is written, which is why content
    // misplaced after the cell lands inside it and not behind its end tag.
    FCorrector.ReturnToPrevStateFromCellState();
    if (AsTag(AElement)->NameID() == id)
      output->emplace_back(AElement);
    else
      output->emplace_back(NewTag(TdxHtmlElementType::CloseTag, id));
  }
  void ProcessOtherElement(TdxHtmlElement* AElement) override { Write(AElement); }
  void ProcessEnd() override { FCorrector.ForceCloseTag(TId::TD); }

private:
  void CloseSelfAndReprocess(TdxHtmlElement* AElement) {
    FCorrector.ForceCloseTag(TId::TD);
    Reprocess(AElement);
  }

  TId FCellId;
};

class TdxHtmlCorrectorTableCaptionState final : public TdxHtmlCorrectorStateBase {
public:
  // The content goes into a list of its own, while the caption's open tag already stands last in
  // the parent's list. On closing, either that tag is taken back or the content is placed after
  // it.
  TdxHtmlCorrectorTableCaptionState(TdxHtmlCorrector& ACorrector,
                                    TdxHtmlCorrectorList* AParentOutput)
      : TdxHtmlCorrectorStateBase(ACorrector, ACorrector.NewList()), FParentOutput(AParentOutput) {}

  void ProcessOtherElement(TdxHtmlElement* AElement) override {
    Write(AElement);
    FEmpty = false;
  }
  void OpenTable(TdxHtmlElement* AElement) override {
    Write(AElement);
    // A caption holding a table is not empty: removing it would lose the
    // table's content.
    FEmpty = false;
    FCorrector.StartNewTable(FOutput);
  }
  void CloseTable(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  void OpenTableRow(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  void CloseTableRow(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  void OpenTableCell(TdxHtmlElement* AElement) override { CloseSelfAndReprocess(AElement); }
  void CloseTableCell(TdxHtmlElement*) override { FCorrector.ForceCloseTag(TId::Caption); }
  void CloseCaption(TdxHtmlElement* AElement) override {
    if (FEmpty) {
      // Takes the caption's open tag back. White space met inside stays in the caption's own list
      // and is lost with it.
      FParentOutput->pop_back();
    } else {
      Write(AElement);
      Append(*FParentOutput, *FOutput);
    }
    FCorrector.ReturnToPrevState();
  }
  void ProcessEnd() override { FCorrector.ForceCloseTag(TId::Caption); }

private:
  void CloseSelfAndReprocess(TdxHtmlElement* AElement) {
    FCorrector.ForceCloseTag(TId::Caption);
    Reprocess(AElement);
  }

  bool FEmpty = true;
  TdxHtmlCorrectorList* FParentOutput;
};

} // namespace

// ---- The corrector ------------------------------------------------------------

TdxHtmlCorrector::TdxHtmlCorrector() : FOutput(&FNodes) {}
TdxHtmlCorrector::~TdxHtmlCorrector() = default;

// States hold these lists by plain pointer. Each list is allocated separately, so a growing FLists
// does not move them.
TdxHtmlCorrectorList* TdxHtmlCorrector::NewList() {
  FLists.push_back(std::make_unique<TdxHtmlCorrectorList>(&FNodes));
  return FLists.back().get();
}

// FStatesStorage owns the states and FStates points to them in the same order, so both must grow
// and shrink together. Sections are a table level too, but only real tables count in FTableDepth.
void TdxHtmlCorrector::Push(std::unique_ptr<TdxHtmlCorrectorStateBase> AState) {
  FStates.push_back(AState.get());
  if (AState->IsTable())
    ++FTableDepth;
  if (AState->IsTableLevel())
    FLastOpenedTableState = static_cast<TdxHtmlCorrectorTableStateBase*>(AState.get());
  FStatesStorage.push_back(std::move(AState));
}

void TdxHtmlCorrector::StartNewTable(TdxHtmlCorrectorList* AOutput) {
  Push(std::make_unique<TdxHtmlCorrectorTableState>(*this, AOutput));
}

void TdxHtmlCorrector::StartSection(TdxHtmlTagNameID AId, TdxHtmlCorrectorList* AOutput) {
  if (AId == TdxHtmlTagNameID::Thead)
    Push(std::make_unique<TdxHtmlCorrectorTableHeaderState>(*this, AOutput));
  else if (AId == TdxHtmlTagNameID::Tfoot)
    Push(std::make_unique<TdxHtmlCorrectorTableFooterState>(*this, AOutput));
  else
    Push(std::make_unique<TdxHtmlCorrectorTableBodyState>(*this, AOutput));
}

void TdxHtmlCorrector::StartNewRow(TdxHtmlCorrectorList* AOutput, bool AFirstRow) {
  Push(std::make_unique<TdxHtmlCorrectorTableRowState>(*this, AOutput, AFirstRow));
}

void TdxHtmlCorrector::StartCaption(TdxHtmlCorrectorList* AOutput) {
  Push(std::make_unique<TdxHtmlCorrectorTableCaptionState>(*this, AOutput));
}

void TdxHtmlCorrector::StartNewCell(TdxHtmlCorrectorList* AOutput, TdxHtmlTagNameID ACellId) {
  Push(std::make_unique<TdxHtmlCorrectorTableCellState>(*this, AOutput, ACellId));
  if (FLastOpenedTableState)
    FLastOpenedTableState->OnStartCell(AOutput);
}

void TdxHtmlCorrector::ReturnToPrevState() {
  TdxHtmlCorrectorStateBase* popped = FStates.back();
  if (popped->IsTable())
    --FTableDepth;
  FStates.pop_back();
  // A state pops itself from inside its own methods, which are still running at this point. It is
  // therefore parked here and freed only by Add or ProcessEnd, once those calls have returned.
  FPoppedStates.push_back(std::move(FStatesStorage.back()));
  FStatesStorage.pop_back();
  if (FStates.size() == 1) {
    FLastOpenedTableState = nullptr;
    return;
  }
  TdxHtmlCorrectorStateBase* top = FStates.back();
  TdxHtmlCorrectorStateBase* tableLevel = nullptr;
  // The table level lies two below a cell and one below a row. With the default state, a table, a
  // row and a cell on the stack, the size is 4 and index 1 is the table.
  if (top->IsCell() && FStates.size() >= 3)
    tableLevel = FStates[FStates.size() - 3];
  else if (top->IsRow())
    tableLevel = FStates[FStates.size() - 2];
  else if (top->IsTableLevel())
    tableLevel = top;
  if (tableLevel && tableLevel->IsTableLevel())
    FLastOpenedTableState = static_cast<TdxHtmlCorrectorTableStateBase*>(tableLevel);
  // A closed table takes no more content: the nearest open one does.
  if (FLastOpenedTableState == popped) {
    FLastOpenedTableState = nullptr;
    // Needed when no case above matched, as for a table closed inside a caption: the search then
    // finds the table that holds the caption.
    for (auto state = FStates.rbegin(); state != FStates.rend() && !FLastOpenedTableState; ++state)
      if ((*state)->IsTableLevel())
        FLastOpenedTableState = static_cast<TdxHtmlCorrectorTableStateBase*>(*state);
  }
}

// The position has to be set before popping, which works out the last opened table anew.
void TdxHtmlCorrector::ReturnToPrevStateFromCellState() {
  if (FLastOpenedTableState)
    FLastOpenedTableState->OnEndCell();
  ReturnToPrevState();
}

void TdxHtmlCorrector::AddMisplacedCellContent(TdxHtmlElement* AElement) {
  if (FLastOpenedTableState)
    FLastOpenedTableState->AddMisplacedCellContent(AElement);
}

void TdxHtmlCorrector::AddMisplacedCellContent(const TdxHtmlCorrectorList& AElements) {
  for (const TdxHtmlElementRef& element : AElements)
    AddMisplacedCellContent(element.Get());
}

void TdxHtmlCorrector::ProcessElement(TdxHtmlElement* AElement) {
  CurrentState()->Process(AElement);
}

// Runs while another element is being processed, so the tag goes to ProcessElement and not to Add,
// which would free popped states still in use. The local reference keeps the tag alive even if no
// state writes it to a list.
void TdxHtmlCorrector::ForceOpenTag(TdxHtmlTagNameID AId) {
  const RefPtr<TdxTag> tag = NewTag(TdxHtmlElementType::OpenTag, AId);
  ProcessElement(tag.Get());
}

void TdxHtmlCorrector::ForceCloseTag(TdxHtmlTagNameID AId) {
  const RefPtr<TdxTag> tag = NewTag(TdxHtmlElementType::CloseTag, AId);
  ProcessElement(tag.Get());
}

void TdxHtmlCorrector::ProcessEnd() {
  // Inside out, one structure a step: a loop, so that deep nesting costs no
  // stack.
  while (FStates.size() > 1) {
    const size_t depth = FStates.size();
    // If the input stops after table, tr, td and A, three steps write the ends of the cell, the
    // row and the table.
    FStates.back()->ProcessEnd();
    FPoppedStates.clear();
    // A step that closed nothing would repeat forever, so the loop gives up.
    if (FStates.size() >= depth)
      break;
  }
}

// Tables nested beyond the limit are flattened: their structure tags are dropped and their content
// runs on in the structure around them. FDroppedTables counts the dropped open tags so that the
// matching end tags go too. At the limit, two nested open tags raise it to 2, and two end tags
// bring it back to 0, after which structure tags are accepted again.
bool TdxHtmlCorrector::AcceptsStructure(const TdxHtmlElement* AElement) {
  const TdxTag* tag = AsTag(AElement);
  if (!tag || !IsTableStructure(tag->NameID()))
    return true;
  const TdxHtmlElementType type = tag->ElementType();
  if (tag->NameID() == TId::Table) {
    if (type != TdxHtmlElementType::CloseTag &&
        (FDroppedTables > 0 || FTableDepth >= ReaderLimits::TableDepth)) {
      // An empty table tag is dropped without being counted, since it has no end tag to lower the
      // count again.
      if (type == TdxHtmlElementType::OpenTag) {
        ++FDroppedTables;
        FFlattenedTables = true;
      }
      return false;
    }
    if (type == TdxHtmlElementType::CloseTag && FDroppedTables > 0) {
      --FDroppedTables;
      return false;
    }
    return true;
  }
  // A row or cell tag of a dropped table would otherwise close the cell around it.
  return FDroppedTables == 0;
}

void TdxHtmlCorrector::Add(TdxHtmlElement* AElement) {
  // The default state stays at the bottom, so a stack of one means that no structure is open.
  if (FStates.empty())
    Push(std::make_unique<TdxHtmlCorrectorDefaultState>(*this, &FOutput));
  if (AElement->ElementType() == TdxHtmlElementType::Comment)
    return;
  if (AcceptsStructure(AElement))
    ProcessElement(AElement);
  FPoppedStates.clear();
}

// Without AInputEnded, open structures stay open and only what has reached the main list is handed
// over; the rows of an open table follow in a later call, after it closes.
TdxHtmlElementList TdxHtmlCorrector::TakeOutput(bool AInputEnded) {
  if (AInputEnded)
    ProcessEnd();
  TdxHtmlElementList result;
  result.reserve(FOutput.size() + 2);
  std::move(FOutput.begin(), FOutput.end(), std::back_inserter(result));
  FOutput.clear();
  return result;
}

bool TdxHtmlCorrector::IsTableStructureTag(const TdxHtmlElement& AElement) {
  const TdxTag* tag = AsTag(&AElement);
  return tag && IsTableStructure(tag->NameID());
}

// The fragment marks are comments, which Add drops, so they are noted on the way in and put back
// afterwards. Take p, start mark, text, end mark, end of p: correction leaves p, text, end of p.
// The start mark then goes right after the p and the end mark right before the end of p.
TdxHtmlElementList
TdxHtmlCorrector::GetCorrectedHtmlElements(const TdxHtmlElementList& AHtmlElements,
                                           bool& AHtmlTagPresent) {
  AHtmlTagPresent = false;
  struct TMark {
    TdxHtmlElementRef Mark;
    // In the input: the mark's own index and its anchor's (-1 for none).
    int32_t Index = -1;
    int32_t Anchor = -1;
  } start, end;
  const auto count = static_cast<int32_t>(AHtmlElements.size());
  for (int32_t i = 0; i < count; ++i) {
    TdxHtmlElement* element = AHtmlElements[static_cast<size_t>(i)].Get();
    if (element->ElementType() == TdxHtmlElementType::Comment) {
      const String& text = static_cast<const TdxHtmlComment*>(element)->CommentText();
      if (text == u"StartFragment") {
        // The start mark is anchored to the nearest element before it and the end mark to the
        // nearest one after it, passing over white space and comments. A repeated mark replaces
        // the earlier one.
        start = {element, i, -1};
        for (int32_t j = i - 1; j >= 0 && start.Anchor < 0; --j)
          if (!IsWhiteSpaceElement(AHtmlElements[static_cast<size_t>(j)].Get()))
            start.Anchor = j;
      } else if (text == u"EndFragment") {
        end = {element, i, -1};
        for (int32_t j = i + 1; j < count && end.Anchor < 0; ++j)
          if (!IsWhiteSpaceElement(AHtmlElements[static_cast<size_t>(j)].Get()))
            end.Anchor = j;
      }
      continue;
    }
    if (element->ElementType() == TdxHtmlElementType::OpenTag &&
        static_cast<const TdxTag*>(element)->NameID() == TId::Html)
      AHtmlTagPresent = true;
    Add(element);
  }
  TdxHtmlElementList result = TakeOutput(true);

  // A mark goes next to its anchor; when the corrector dropped the anchor,
  // before the next element it kept, else at the end.
  auto place = [&](const TMark& AMark, bool AAfterAnchor) {
    // Built anew for each mark, because inserting the start mark shifts the elements after it.
    // Elements are matched by address, so a tag that was replaced by a copy counts as dropped.
    std::unordered_map<const TdxHtmlElement*, size_t> positions;
    positions.reserve(result.size());
    for (size_t i = 0; i < result.size(); ++i)
      positions.emplace(result[i].Get(), i);
    auto at = [&](int32_t AIndex) {
      const auto found = positions.find(AHtmlElements[static_cast<size_t>(AIndex)].Get());
      return found == positions.end() ? -1 : static_cast<int64_t>(found->second);
    };
    size_t position = result.size();
    const int64_t anchor = AMark.Anchor < 0 ? -1 : at(AMark.Anchor);
    if (anchor >= 0) {
      position = static_cast<size_t>(anchor) + (AAfterAnchor ? 1 : 0);
    } else if (AAfterAnchor && AMark.Anchor < 0) {
      position = 0;
    } else {
      // The search begins behind both the mark and its anchor: for the start mark with what
      // follows the mark, for the end mark with what follows its dropped anchor.
      for (int32_t j = std::max(AMark.Index, AMark.Anchor) + 1; j < count; ++j)
        if (const int64_t kept = at(j); kept >= 0) {
          position = static_cast<size_t>(kept);
          break;
        }
    }
    result.insert(result.begin() + static_cast<std::ptrdiff_t>(position), AMark.Mark);
  };
  if (start.Mark)
    place(start, true);
  if (end.Mark)
    place(end, false);
  return result;
}

} // namespace zendrel
