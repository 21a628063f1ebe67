/*
 * Turns a document model into a tree of web controls that hang below the parent handed to Export.
 * The base exporter walks paragraphs, runs, fields, bookmarks and tables; the overrides here add a
 * control for each to the top of FControlStack, let the base export the content into it, then pop
 * back to the depth they started from. Text and pictures join the last text span while their
 * formatting matches, so code that opens or closes a control resets FLastCreatedTextControl. List
 * levels, hyperlinks and note references keep state between paragraphs. Notes are gathered during
 * the walk and written after the main text.
 */
#include "formats/html/HtmlContentExporter.h"

#include "engine/fields/Field.h"
#include "engine/fields/FieldCalculatorService.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/fields/HyperlinkUri.h"
#include "engine/fields/TocField.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/model/Bookmark.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/NumberingList.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/tables/Table.h"
#include "engine/units/UnitConverter.h"
#include "formats/html/HtmlNames.h"
#include "formats/html/HtmlWebControls.h"
#include "formats/html/HtmlWriterUtils.h"
#include "formats/html/WebStyle.h"
#include "platform/core/Construct.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// A bookmark boundary moved for the HTML writer: it owns the boundary it
// stands for and keeps a log position of its own.
class TdxVisitableDocumentIntervalBoundaryProxy : public TdxVisitableDocumentIntervalBoundary {
public:
  // The initializers depend on member order: the base class and FLogPosition read ABoundary before
  // FBoundary takes it over. With FBoundary declared ahead of FLogPosition, the position would be
  // read through an emptied pointer.
  TdxVisitableDocumentIntervalBoundaryProxy(
      TdxPieceTable* APieceTable, std::unique_ptr<TdxVisitableDocumentIntervalBoundary> ABoundary)
      : TdxVisitableDocumentIntervalBoundary(ABoundary->VisitableInterval()),
        FPieceTable(APieceTable), FLogPosition(ABoundary->Position().LogPosition()),
        FBoundary(std::move(ABoundary)) {
    // Copied once, so the wrapped boundary must have its index before it goes into a proxy.
    SetIntervalIndex(FBoundary->IntervalIndex());
  }

  int32_t LogPosition() const { return FLogPosition; }
  void ChangePosition(int32_t AValue) { FLogPosition = AValue; }
  TdxBookmarkBoundaryOrder GetOrder() const override { return FBoundary->Order(); }
  // Worked out from FLogPosition at each call, so a ChangePosition made after construction counts;
  // the wrapped boundary keeps its old position.
  TdxDocumentModelPosition GetPosition() const override {
    return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable,
                                                                          FLogPosition);
  }
  void Export(IdxDocumentModelExporter* AExporter) override { FBoundary->Export(AExporter); }

private:
  TdxPieceTable* FPieceTable;
  // Starts as the wrapped boundary's position; AddBookmarkBoundaries moves it.
  int32_t FLogPosition;
  std::unique_ptr<TdxVisitableDocumentIntervalBoundary> FBoundary;
};

// Bookmarks do not overlap, and their anchors never sit inside a
// hyperlink's: a start inside a link moves after it, an end inside one
// before it.
class TdxHtmlVisitableDocumentIntervalBasedObjectBoundaryIterator
    : public TdxVisitableDocumentIntervalBasedObjectBoundaryIterator {
public:
  // ANamedLinks receives the links bookmarks span whole, with their names.
  TdxHtmlVisitableDocumentIntervalBasedObjectBoundaryIterator(
      ConstructKey AKey, TdxPieceTable* APieceTable, bool AIncludeHiddenIntervals,
      std::map<TdxField*, String>* ANamedLinks)
      : TdxVisitableDocumentIntervalBasedObjectBoundaryIterator(AKey, APieceTable,
                                                                AIncludeHiddenIntervals),
        FNamedLinks(ANamedLinks) {}

protected:
  // Wraps the start and end of each bookmark in proxies and shifts them before they join
  // Boundaries(). Take a link over positions 5 to 20: a bookmark from 8 to 30 becomes 20 to 30,
  // one from 2 to 10 becomes 2 to 5, and one from 8 to 15 ends up empty at 20.
  void AddBookmarkBoundaries() override {
    TdxPieceTable* pieceTable = PieceTable();
    const TdxBookmarkList bookmarks = pieceTable->GetBookmarks(IncludeHiddenIntervals());
    const TdxBookmarkBaseList intervals(bookmarks.begin(), bookmarks.end());
    std::unique_ptr<TdxVisitableDocumentIntervalStartBoundaryFactory> startFactory =
        CreateVisitableDocumentIntervalStartBoundaryFactory();
    std::unique_ptr<TdxVisitableDocumentIntervalEndBoundaryFactory> endFactory =
        CreateVisitableDocumentIntervalEndBoundaryFactory();
    const int32_t documentEnd = pieceTable->DocumentEndLogPosition();
    // Points at a proxy that Boundaries() has received by then. Moving a unique_ptr leaves the
    // object where it is, so the end of an earlier bookmark can still be changed from here.
    TdxVisitableDocumentIntervalBoundaryProxy* previousEnd = nullptr;
    for (size_t i = 0; i < intervals.size(); ++i) {
      intervals[i]->Visit(startFactory.get());
      intervals[i]->Visit(endFactory.get());
      // A factory may yield no boundary; such a bookmark is passed over whole, so a start is not
      // added without its end.
      if (!startFactory->Boundary() || !endFactory->Boundary())
        continue;
      // The start and the end share the bookmark's index in the list. It is set before the
      // wrapping because the proxy's constructor copies it.
      startFactory->Boundary()->SetIntervalIndex(int32_t(i));
      endFactory->Boundary()->SetIntervalIndex(int32_t(i));
      auto start = std::make_unique<TdxVisitableDocumentIntervalBoundaryProxy>(
          pieceTable, std::move(startFactory->Boundary()));
      auto end = std::make_unique<TdxVisitableDocumentIntervalBoundaryProxy>(
          pieceTable, std::move(endFactory->Boundary()));
      // Cuts the earlier bookmark where this one starts: with an earlier end at 12 and a start at
      // 10, that end becomes 10. The start is compared before a link moves it.
      if (previousEnd && start->LogPosition() < previousEnd->LogPosition())
        previousEnd->ChangePosition(start->LogPosition());
      if (FNamedLinks && IsWholeLink(*intervals[i])) {
        // A bookmark over exactly a link is the link's own name: an anchor
        // of its own beside the link would be empty.
        (*FNamedLinks)[HyperlinkAt(start->LogPosition())] =
            static_cast<TdxBookmark*>(intervals[i])->Name();
        // No boundaries are added, so this bookmark gets no anchor element, and previousEnd goes
        // on pointing at the bookmark before it.
        continue;
      }
      // An empty bookmark where a link starts stands before the link.
      TdxField* link = HyperlinkAt(start->LogPosition());
      // Clearing link keeps the start where it is. Without this exception the test below would
      // carry the bookmark to the far side of the link.
      if (link && intervals[i]->Start() == intervals[i]->End() &&
          intervals[i]->Start() ==
              TdxDocumentModelPosition::FromRunStart(pieceTable, link->FirstRunIndex())
                  .LogPosition())
        link = nullptr;
      if (link)
        start->ChangePosition(
            TdxDocumentModelPosition::FromRunEnd(pieceTable, link->LastRunIndex()).LogPosition());
      // Runs after the start has its final place. An end that the start has passed is pulled up to
      // it, which leaves an empty bookmark and not a reversed one. Only an end still beyond the
      // start is checked for a link, and it goes back to that link's first run.
      end->ChangePosition(std::min(end->LogPosition(), documentEnd));
      if (end->LogPosition() < start->LogPosition())
        end->ChangePosition(start->LogPosition());
      else if (end->LogPosition() > start->LogPosition())
        if (TdxField* field = HyperlinkAt(end->LogPosition()))
          end->ChangePosition(
              TdxDocumentModelPosition::FromRunStart(pieceTable, field->FirstRunIndex())
                  .LogPosition());
      previousEnd = end.get();
      Boundaries()->Add(std::move(start));
      Boundaries()->Add(std::move(end));
    }
  }

private:
  // Belongs to the exporter that creates the iterator; may be null, and then a bookmark over a
  // whole link is treated like the others.
  std::map<TdxField*, String>* FNamedLinks = nullptr;

  // The type test also covers the caller, which casts the interval to TdxBookmark to read its
  // name. For a field that starts at 5 and whose last run covers 19 to 20, bookmarks from 5 to 19
  // and from 5 to 20 both match, while 5 to 18 does not.
  bool IsWholeLink(const TdxBookmarkBase& AInterval) const {
    if (!dynamic_cast<const TdxBookmark*>(&AInterval))
      return false;
    TdxField* field = HyperlinkAt(AInterval.Start());
    if (!field)
      return false;
    // From the field's start to the end of its result, with the end mark
    // or without.
    TdxPieceTable* pieceTable = PieceTable();
    const auto at = [pieceTable](int32_t ARun, bool AEnd) {
      return (AEnd ? TdxDocumentModelPosition::FromRunEnd(pieceTable, ARun)
                   : TdxDocumentModelPosition::FromRunStart(pieceTable, ARun))
          .LogPosition();
    };
    return at(field->FirstRunIndex(), false) == AInterval.Start() &&
           (at(field->LastRunIndex(), false) == AInterval.End() ||
            at(field->LastRunIndex(), true) == AInterval.End());
  }

  // Goes from log position to run and asks for the hyperlink field of that run; null means the
  // position is not in a link.
  TdxField* HyperlinkAt(int32_t ALogPosition) const {
    const TdxDocumentModelPosition position =
        TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(PieceTable(), ALogPosition);
    return PieceTable()->GetHyperlinkField(position.RunIndex());
  }
};

} // namespace

// Hidden bookmarks are included. The iterator gets the address of FNamedLinks and fills it while
// it collects the boundaries; ExportFieldCodeEndRun looks the names up when it opens a link's
// anchor.
std::unique_ptr<TdxVisitableDocumentIntervalBoundaryIterator>
TdxHtmlContentExporter::CreateVisitableDocumentIntervalBoundaryIterator() {
  return Construct<TdxHtmlVisitableDocumentIntervalBasedObjectBoundaryIterator>(PieceTable(), true,
                                                                                &FNamedLinks);
}

TdxHtmlContentExporter::TdxHtmlContentExporter(TdxDocumentModel* ADocumentModel,
                                               IdxScriptContainer* AScriptContainer,
                                               IdxOfficeImageRepository* AImageRepository,
                                               TdxHtmlDocumentExporterOptions* AOptions)
    : TdxDocumentModelExporter(ADocumentModel, AOptions), FOptions(AOptions),
      FExportHelper(ADocumentModel, AScriptContainer, AImageRepository, AOptions) {}

TdxHtmlContentExporter::~TdxHtmlContentExporter() = default;

// The parent becomes the bottom of the stack and stays there for the whole export, so a stack size
// of 1 means that no element is open. The guard empties the stack on the way out, also when an
// exception leaves the export.
void TdxHtmlContentExporter::Export(TdxWebControlBase* AParent) {
  FControlStack.push_back(AParent);
  const ScopeClose pop([this] { FControlStack.clear(); });
  TdxDocumentModelExporter::Export();
}

// The order matters: the base walk fills the two note lists, and open lists are closed before the
// notes, since note text would otherwise land inside the last list.
void TdxHtmlContentExporter::ExportDocument() {
  TdxDocumentModelExporter::ExportDocument();
  CloseAllLists();
  ExportNotes(FootNoteExportInfos());
  ExportNotes(EndNoteExportInfos());
}

// The parent's control collection takes ownership; the pointer returned, like those on the stack,
// does not own the control.
TdxWebControlBase* TdxHtmlContentExporter::AddChild(std::unique_ptr<TdxWebControlBase> AControl) {
  return Top()->Controls()->Add(std::move(AControl));
}

TdxWebControlBase* TdxHtmlContentExporter::AddAndPush(std::unique_ptr<TdxWebControlBase> AControl) {
  TdxWebControlBase* control = AddChild(std::move(AControl));
  FControlStack.push_back(control);
  return control;
}

// Undoes what OpenListLevel recorded, so a list must be popped through here and not straight off
// the stack. With lists opened at indents 0 and 720, the first pop sets the current indent back to
// 720 and the parent indent to 0 + 720 = 720; the second sets both to 0.
void TdxHtmlContentExporter::PopControl() {
  TdxWebControlBase* control = FControlStack.back();
  FControlStack.pop_back();
  if (dynamic_cast<TdxNumberingListWebControl*>(control)) {
    --FListControlNestingLevel;
    FCurrentListLeftIndent = FListLeftIndents.empty() ? 0 : FListLeftIndents.back();
    if (!FListLeftIndents.empty())
      FListLeftIndents.pop_back();
    FParentListLeftIndent = FListLeftIndents.empty() ? 0 : FListLeftIndents.back() + 720;
  }
}

// Callers note the depth just after their own push and pass that depth minus one. This closes
// their control and whatever was left open above it, such as the anchor of a link or bookmark that
// runs on. The bottom control is never popped.
void TdxHtmlContentExporter::PopTo(size_t ADepth) {
  while (FControlStack.size() > ADepth && FControlStack.size() > 1)
    PopControl();
}

// True between items, when the list itself is on top. While an item's content is being written the
// item or something in it is on top, and the answer is false.
bool TdxHtmlContentExporter::TopIsList() const {
  return dynamic_cast<TdxNumberingListWebControl*>(Top()) != nullptr;
}

// ---- Paragraphs ------------------------------------------------------------------

int32_t TdxHtmlContentExporter::ExportParagraph(TdxParagraph* AParagraph) {
  // The core's scope guards have popped the paragraph's control by the time ContentFinished tests
  // the stack.
  const int32_t result = ExportParagraphCore(AParagraph);
  ContentFinished();
  return result;
}

// Hands over the parent's finished controls when nothing is open above the parent. In a table
// cell, a text box or a list that may still grow the stack is deeper and the call does nothing; a
// list is thus handed over together with the first content that follows it.
void TdxHtmlContentExporter::ContentFinished() {
  if (!FOnFinishedContent || FControlStack.size() != 1)
    return;
  // Nothing may point into the controls that go: the bookmarks whose
  // anchors are closed can no longer end one.
  FLastCreatedTextControl = nullptr;
  FExportedBookmarks.clear();
  FOnFinishedContent(*FControlStack[0]);
}

// Sends numbered paragraphs to the list code and wraps the others in a paragraph control. A list
// stays open from one item to the next, since the next paragraph may continue it; a paragraph
// without a number or the last paragraph of the piece table closes it.
int32_t TdxHtmlContentExporter::ExportParagraphCore(TdxParagraph* AParagraph) {
  if (AParagraph->IsInList() && AParagraph->ShouldExportNumbering()) {
    ExportListParagraph(AParagraph);
    if (AParagraph->Index() == PieceTable()->Paragraphs()->Count() - 1)
      CloseAllLists();
    return AParagraph->Index();
  }
  // Comes before CreateParagraphControl, which is passed the nesting level and parent indent that
  // closing the lists changes.
  if (TopIsList())
    CloseAllLists();
  std::unique_ptr<TdxHtmlGenericControl> control =
      FExportHelper.CreateParagraphControl(AParagraph, FOptions->IgnoreParagraphOutlineLevel(),
                                           FListControlNestingLevel, FParentListLeftIndent);
  // OpenListLevel reads this value, so a list opened within the paragraph's content, as in a text
  // box, starts from the paragraph's margin. The guard sets it back to 0 for a list that comes
  // after.
  FCurrentListLeftIndent = AParagraph->LeftIndent();
  const ScopeClose reset([this] { FCurrentListLeftIndent = 0; });
  return ExportParagraphContent(AParagraph, std::move(control));
}

int32_t
TdxHtmlContentExporter::ExportParagraphContent(TdxParagraph* AParagraph,
                                               std::unique_ptr<TdxWebControlBase> AControl) {
  // The control is pushed before anything is written, so boundaries, links and text become its
  // children. The depth noted next includes it.
  AddAndPush(std::move(AControl));
  const size_t depth = FControlStack.size();
  const ScopeClose pop([this, depth] { PopTo(depth - 1); });
  FLastCreatedTextControl = nullptr;
  // The anchor of a link that runs over a paragraph end was closed with the earlier paragraph, but
  // the flag is still set. A new anchor with the same target opens here; the link's formatting is
  // not passed again.
  if (FIsHyperlinkContentExporting)
    StartHyperlink(FCurrentHyperlinkInfo, nullptr);
  // An empty paragraph, whose first run is also its last, does not go through the base walk. Its
  // bookmark boundaries are therefore exported by hand, and a non-breaking space keeps the
  // paragraph from collapsing in a browser. Underline, strikeout and script are cleared so that
  // the placeholder shows no line and goes through the plain text path.
  if (AParagraph->FirstRunIndex() == AParagraph->LastRunIndex()) {
    TdxTextRunBase* run = PieceTable()->Runs()->GetItem(AParagraph->FirstRunIndex());
    ExportBoundariesAt(AParagraph->FirstRunIndex(), 0);
    TdxHtmlExporterTextProperties properties = CreateTextProperties(run);
    properties.Underline = false;
    properties.Strikeout = false;
    properties.Script = 0;
    ExportTextCore(properties, u"<o:p>&nbsp;</o:p>");
    return AParagraph->Index();
  }
  // The qualified call goes to the base walk; a plain ExportParagraph would come back to this
  // class and recurse.
  return TdxDocumentModelExporter::ExportParagraph(AParagraph);
}

// ---- Lists -----------------------------------------------------------------------

void TdxHtmlContentExporter::ExportListParagraph(TdxParagraph* AParagraph) {
  // Computed once per paragraph and passed on from here. The last entry is the number of the
  // item's own level: counters of 2 and 3 give 3. Without counters the number is 1.
  const std::vector<int32_t> counters =
      GetPieceTableNumberingListCounters()->CalculateNextCounters(AParagraph);
  TdxNumberingList* list = AParagraph->GetNumberingList();
  const int32_t counter = counters.empty() ? 1 : counters.back();
  // The plain route writes the number as text at the head of an ordinary paragraph. It is taken
  // when the options ask for it, and also for a single item whose label a list element would not
  // show. Any open list ends first, as the paragraph is no item of it.
  if (FOptions->HtmlNumberingListExportFormat() ==
          TdxHtmlNumberingListExportFormat::PlainTextFormat ||
      !TdxHtmlExportHelper::ListElementShowsLabel(AParagraph, counters)) {
    if (TopIsList())
      CloseAllLists();
    std::unique_ptr<TdxHtmlGenericControl> control =
        FExportHelper.CreateParagraphControl(AParagraph, FOptions->IgnoreParagraphOutlineLevel(),
                                             FListControlNestingLevel, FParentListLeftIndent);
    AddAndPush(std::move(control));
    const size_t depth = FControlStack.size();
    FCurrentListLeftIndent = AParagraph->LeftIndent();
    const ScopeClose pop([this, depth] {
      PopTo(depth - 1);
      FCurrentListLeftIndent = 0;
    });
    // The number has formatting of its own, merged from the numbering and not read from the
    // paragraph's first run. When the two are equal, ExportTextCore puts the number and the text
    // after it into one span.
    TdxHtmlExporterTextProperties properties;
    const std::unique_ptr<TdxMergedCharacterProperties> numbering =
        AParagraph->GetNumerationCharacterProperties();
    const TdxCharacterFormattingInfo& info = *numbering->Info();
    properties.FontName = info.FontName();
    properties.Bold = info.FontBold();
    properties.Italic = info.FontItalic();
    properties.ForeColor = info.ForeColor();
    properties.BackColor = info.BackColor() == 0 ? 0x00FFFFFF : info.BackColor();
    properties.DoubleFontSize = info.DoubleFontSize();
    properties.AllCaps = info.AllCaps();
    properties.Underline = info.FontUnderlineType() != TdxRichEditUnderlineType::None;
    properties.Strikeout = info.FontStrikeoutType() != TdxRichEditStrikeoutType::None;
    properties.Script = static_cast<uint8_t>(info.Script());
    // The counters above: counting the paragraph again would skip a number.
    ExportTextCore(properties, AParagraph->GetNumberingListText(counters) +
                                   AParagraph->GetListLevelSeparator());
    // After the number, so that a link continued from the paragraph before does not take the
    // number in.
    if (FIsHyperlinkContentExporting)
      StartHyperlink(FCurrentHyperlinkInfo, nullptr);
    TdxDocumentModelExporter::ExportParagraph(AParagraph);
    return;
  }
  // Has to come before CreateListLevelControl, which reads the nesting level and parent indent set
  // here and is added to the list this leaves on top.
  EnsureListLevelControls(AParagraph, list, counters);
  // Not reset after the item, unlike for other paragraphs: if the next item is deeper,
  // OpenListLevel starts from this indent. An item at 720 followed by a deeper one gives that list
  // a parent indent of 1440.
  FCurrentListLeftIndent = AParagraph->LeftIndent();
  ExportParagraphContent(
      AParagraph, FExportHelper.CreateListLevelControl(AParagraph, list, FListControlNestingLevel,
                                                       FParentListLeftIndent, counter));
}

// Leaves a list of the item's level on top of the stack, ready for the item. An open list with the
// same abstract index is deepened, cut back or, where the numbering starts anew, replaced at that
// level; a list with another index is closed first.
void TdxHtmlContentExporter::EnsureListLevelControls(TdxParagraph* AParagraph,
                                                     TdxNumberingList* AList,
                                                     const std::vector<int32_t>& ACounters) {
  const int32_t level = AParagraph->GetListLevelIndex();
  const int32_t counter = ACounters.empty() ? 1 : ACounters.back();
  // A level beyond the counters takes the last one: with counters 2 and 3, level 0 gives 2 and
  // levels 1 and up give 3.
  const auto counterAt = [&ACounters](int32_t AIndex) {
    if (ACounters.empty())
      return 1;
    return ACounters[static_cast<size_t>(std::min<int32_t>(AIndex, int32_t(ACounters.size()) - 1))];
  };
  // Levels between the open one and the item's are opened as lists of
  // their own levels, without items, so that each level reads back at its
  // depth and a later item of an outer level goes into its own list. Such a
  // list indents what it holds as an item at its own margin would: each
  // list read back adds its indent, so the next one starts from there.
  const auto openLevelsFrom = [&](int32_t AFirst) {
    // With level 0 open and an item at level 2, this opens level 1 and then level 2. The indent is
    // moved on between the two because OpenListLevel derives the next parent indent from it.
    for (int32_t i = AFirst; i < level; ++i) {
      OpenListLevel(AParagraph, AList, counterAt(i), i);
      FCurrentListLeftIndent = FParentListLeftIndent;
    }
    OpenListLevel(AParagraph, AList, counter, level);
  };
  const auto openFromNothing = [&] { openLevelsFrom(0); };
  auto* top = dynamic_cast<TdxNumberingListWebControl*>(Top());
  if (!top) {
    openFromNothing();
    return;
  }
  if (top->AbstractListIndex() == AList->AbstractNumberingListIndex()) {
    if (top->CurrentLevelIndex() < level) {
      openLevelsFrom(top->CurrentLevelIndex() + 1);
      return;
    }
    if (level < top->CurrentLevelIndex())
      CloseListLevelsDownTo(level);
    // Another list over the same definition (one that restarts the
    // numbering, say) gets a list element of its own, which says where it
    // starts; in the open one the page would go on counting.
    const auto* open = dynamic_cast<TdxNumberingListWebControl*>(Top());
    // Looked up again, since closing levels may have changed the top. If closing this level leaves
    // an outer list, the new one opens inside it; if nothing is left, the test below opens all
    // levels from 0.
    if (open && open->CurrentLevelIndex() == level &&
        TdxHtmlExportHelper::ShouldAddNumberingListStartAttribute(AParagraph, AList)) {
      CloseListLevel();
      if (TopIsList())
        OpenListLevel(AParagraph, AList, counter, level);
    }
    if (!TopIsList())
      openFromNothing();
    return;
  }
  // An item of another list nests only in the levels above its own.
  CloseListLevel();
  // With levels 0 and 1 open, an item of another list at level 1 closes level 1 and opens its own
  // list within level 0. With level 0 alone open, the same item closes it and opens levels 0 and 1
  // anew.
  while (TopIsList() &&
         static_cast<TdxNumberingListWebControl*>(Top())->CurrentLevelIndex() >= level)
    CloseListLevel();
  if (const auto* open = dynamic_cast<TdxNumberingListWebControl*>(Top()))
    openLevelsFrom(open->CurrentLevelIndex() + 1);
  else
    openFromNothing();
}

// A nested list belongs inside the last item of the outer one, so that item goes back on the stack
// first. An outer list without items takes the new list directly. The indent in force is saved for
// PopControl, and the parent indent is set 720 beyond it.
void TdxHtmlContentExporter::OpenListLevel(TdxParagraph* AParagraph, TdxNumberingList* AList,
                                           int32_t ACounter, int32_t ALevel) {
  if (TopIsList()) {
    TdxWebControlBase* last = Top()->HasControls() ? Top()->Controls()->Last() : nullptr;
    if (dynamic_cast<TdxListItemWebControl*>(last))
      FControlStack.push_back(last);
  }
  AddAndPush(FExportHelper.CreateNumberingListControl(AParagraph, AList, ACounter, ALevel));
  ++FListControlNestingLevel;
  FListLeftIndents.push_back(FCurrentListLeftIndent);
  FParentListLeftIndent = FCurrentListLeftIndent + 720;
}

// The counterpart of OpenListLevel: takes off the list and then the item pushed for it, so that
// the outer list is on top again and TopIsList holds for loops that go on closing. Does nothing
// when no list is on top.
void TdxHtmlContentExporter::CloseListLevel() {
  if (!TopIsList())
    return;
  PopControl();
  if (FControlStack.size() > 1 && dynamic_cast<TdxListItemWebControl*>(Top()))
    FControlStack.pop_back();
}

// Closes the top list without looking at its level, so the caller must know that it is deeper than
// ALevel. With levels 0, 1 and 2 open and ALevel 0, it closes 2, then 1, and stops at 0.
void TdxHtmlContentExporter::CloseListLevelsDownTo(int32_t ALevel) {
  if (!TopIsList())
    return;
  CloseListLevel();
  while (TopIsList() &&
         static_cast<TdxNumberingListWebControl*>(Top())->CurrentLevelIndex() > ALevel)
    CloseListLevel();
}

// Stops at the first control that is not a list. Called inside a table cell, it leaves the lists
// around the table open.
void TdxHtmlContentExporter::CloseAllLists() {
  while (TopIsList())
    CloseListLevel();
}

// ---- Text ------------------------------------------------------------------------

TdxHtmlExporterTextProperties
TdxHtmlContentExporter::CreateTextProperties(TdxTextRunBase* ARun) const {
  // These values decide whether neighbouring runs share a span, so a property that is not copied
  // here can neither be written nor keep two runs apart.
  TdxHtmlExporterTextProperties result;
  result.FontName = ARun->FontName();
  result.Bold = ARun->FontBold();
  result.Italic = ARun->FontItalic();
  result.ForeColor = ARun->ForeColor();
  result.BackColor = ARun->BackColor() == 0 ? 0x00FFFFFF : ARun->BackColor();
  result.Underline = ARun->FontUnderlineType() != TdxRichEditUnderlineType::None;
  result.UnderlineType = ARun->FontUnderlineType();
  // Tied to the underline, so that a run without one does not differ from its neighbours through
  // this flag alone.
  result.UnderlineWordsOnly = result.Underline && ARun->UnderlineWordsOnly();
  result.Strikeout = ARun->FontStrikeoutType() != TdxRichEditStrikeoutType::None;
  result.DoubleStrikeout = ARun->FontStrikeoutType() == TdxRichEditStrikeoutType::Double;
  result.AllCaps = ARun->AllCaps();
  result.Hidden = ARun->Hidden();
  result.Script = static_cast<uint8_t>(ARun->Script());
  result.DoubleFontSize = ARun->DoubleFontSize();
  return result;
}

void TdxHtmlContentExporter::ExportRun(int32_t ARunIndex) {
  // Set before the base dispatches the run: the field handlers find their field by this index, and
  // ExportTextRun uses it to see whether the paragraph's last run comes next.
  FCurrentRunIndex = ARunIndex;
  TdxDocumentModelExporter::ExportRun(ARunIndex);
}

void TdxHtmlContentExporter::ExportTextRun(TdxTextRun* ARun, int32_t AOffset, int32_t ALength) {
  // Kept beside the processed text, because the test below looks for the line break character
  // itself. If the paragraph's last run is number 9, the test holds for a text in run 8 that ends
  // in a break.
  const String plain = TextRunText(ARun, AOffset, ALength);
  String text =
      FExportHelper.HtmlStyleHelper().PreprocessHtmlContentText(plain, FOptions->TabMarker());
  // A reader drops the last two line breaks of a paragraph (a browser shows
  // no line for the last one): the paragraph's own breaks at its end stay
  // when two more follow them.
  if (!plain.empty() && plain.back() == u'\v' &&
      FCurrentRunIndex + 1 == ARun->SimpleParagraph()->LastRunIndex())
    text += u"<br/><br/>";
  if (!text.empty())
    ExportTextCore(CreateTextProperties(ARun), text);
}

// Places text in one of three ways: in a new span with a sup or sub element inside, at the end of
// the last span, or in a new span that later text may join. The text must already be HTML, as
// callers pass markup such as breaks and entities.
void TdxHtmlContentExporter::ExportTextCore(const TdxHtmlExporterTextProperties& AProperties,
                                            const String& AText) {
  TdxWebControlBase* top = Top();
  auto* topControl = dynamic_cast<TdxHtmlControl*>(top);
  // Directly in a list item the span is asked to state its formatting in full, as StartHyperlink
  // does for an anchor inside a formatted span, so that nothing is left to the surrounding
  // element.
  const bool force = topControl && topControl->TagKey() == TdxHtmlTextWriterTag::Li;
  const auto script = static_cast<TdxCharacterFormattingScript>(AProperties.Script);
  if (script != TdxCharacterFormattingScript::Normal) {
    auto scripted = std::make_unique<TdxHtmlGenericControl>(
        script == TdxCharacterFormattingScript::Superscript ? TdxHtmlTextWriterTag::Sup
                                                            : TdxHtmlTextWriterTag::Sub);
    FExportHelper.AppendText(scripted.get(), AText);
    auto span = std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Span);
    FExportHelper.SetTextProperties(span.get(), AProperties, force);
    span->Controls()->Add(std::move(scripted));
    AddChild(std::move(span));
    // Text that follows must not join this span: it would be appended to the span, beside the sup
    // or sub element. The next call therefore starts a new one.
    FLastCreatedTextControl = nullptr;
    FLastExportedTextProperties = {};
    return;
  }
  // Equal formatting is not enough. The span must also still be the last child of the top control;
  // after an anchor or a picture has been added, text appended to the earlier span would show up
  // before it.
  if (FLastCreatedTextControl && top->HasControls() &&
      top->Controls()->Last() == FLastCreatedTextControl &&
      AProperties == FLastExportedTextProperties) {
    FExportHelper.AppendText(FLastCreatedTextControl, AText);
    return;
  }
  std::unique_ptr<TdxHtmlGenericControl> span = FExportHelper.CreateTextControl(AText);
  // Text directly in a link with the formatting StartHyperlink last recorded gets a bare span.
  // Text that differs, such as one bold word in the link, states its own.
  if (!(dynamic_cast<TdxHtmlAnchor*>(top) && AProperties == FLastExportedHyperLinkTextProperties))
    FExportHelper.SetTextProperties(span.get(), AProperties, force);
  FLastCreatedTextControl = AddChild(std::move(span));
  FLastExportedTextProperties = AProperties;
}

// ---- Hyperlinks ------------------------------------------------------------------

void TdxHtmlContentExporter::ExportFieldCodeStartRun(TdxFieldCodeStartRun* ARun) {
  TdxDocumentModelExporter::ExportFieldCodeStartRun(ARun);
  // A new hyperlink field ends a link that is still open. The empty text gives a span of its own
  // or joins the one before it; StartHyperlink removes it if it is still empty.
  TdxField* field = PieceTable()->FindFieldByRunIndex(FCurrentRunIndex);
  if (field && PieceTable()->IsHyperlinkField(field)) {
    EndHyperlink();
    ExportTextCore(CreateTextProperties(PieceTable()->Runs()->GetItem(FCurrentRunIndex)), String());
  }
}

// The link opens at the end of the field's code, since the result that follows is what the reader
// clicks. The anchor takes the formatting of the code's end mark, and the formatting of the
// field's last run is passed as that of its surroundings.
void TdxHtmlContentExporter::ExportFieldCodeEndRun(TdxFieldCodeEndRun* ARun) {
  TdxDocumentModelExporter::ExportFieldCodeEndRun(ARun);
  TdxField* field = PieceTable()->FindFieldByRunIndex(FCurrentRunIndex);
  if (!field || !PieceTable()->IsHyperlinkField(field))
    return;
  TdxHtmlExporterTextProperties properties =
      CreateTextProperties(PieceTable()->Runs()->GetItem(FCurrentRunIndex));
  // The entries of a table of contents show as links.
  if (!properties.Underline && FOptions->UnderlineTocHyperlinks() && field->Parent()) {
    TdxFieldCalculatorService calculator;
    std::unique_ptr<TdxCalculatedFieldBase> parent =
        calculator.ParseField(PieceTable(), field->Parent());
    properties.Underline = dynamic_cast<TdxTocField*>(parent.get()) != nullptr;
  }
  const TdxHtmlExporterTextProperties outside =
      CreateTextProperties(PieceTable()->Runs()->GetItem(field->LastRunIndex()));
  StartHyperlink(PieceTable()->GetHyperlinkInfo(field), &properties, &outside);
  // The name comes from a bookmark that spans the whole link. The cast of Top() relies on
  // StartHyperlink having just pushed the anchor.
  const auto named = FNamedLinks.find(field);
  if (named != FNamedLinks.end())
    static_cast<TdxHtmlAnchor*>(Top())->SetAttribute(FOptions->UseHtml5() ? u"id" : u"name",
                                                     named->second);
}

void TdxHtmlContentExporter::ExportFieldResultEndRun(TdxFieldResultEndRun* ARun) {
  TdxDocumentModelExporter::ExportFieldResultEndRun(ARun);
  TdxField* field = PieceTable()->FindFieldByRunIndex(FCurrentRunIndex);
  if (field && PieceTable()->IsHyperlinkField(field))
    EndHyperlink();
}

// Opens an anchor on the stack and records the link, so that it can be opened again in the next
// paragraph. AProperties and AOutside are null in that case, and the anchor then gets no
// formatting and no outer span.
void TdxHtmlContentExporter::StartHyperlink(const TdxHyperlinkInfo* AInfo,
                                            const TdxHtmlExporterTextProperties* AProperties,
                                            const TdxHtmlExporterTextProperties* AOutside) {
  // A span of the end mark's formatting around the anchor, when that is not
  // the default: a reader gives the mark the formatting around "</a>". The
  // anchor then states all of its own, so that none comes from the span.
  const bool wrapped = AOutside && !FExportHelper.IsDefaultCharacterProperties(*AOutside);
  auto anchor = std::make_unique<TdxHtmlAnchor>();
  // A URI "page.htm" with anchor "part" gives "page.htm#part"; an anchor alone gives "#part", and
  // the top-of-document anchor a bare "#". With neither, the anchor has no address.
  if (!AInfo->NavigateUri().empty()) {
    const String address = AInfo->Anchor().empty() ? AInfo->NavigateUri()
                                                   : AInfo->NavigateUri() + u"#" + AInfo->Anchor();
    anchor->SetHRef(ConvertPathToFileUrl(address));
  } else if (AInfo->Anchor() == TopOfDocumentAnchor) {
    anchor->SetHRef(u"#");
  } else if (!AInfo->Anchor().empty()) {
    anchor->SetHRef(u"#" + AInfo->Anchor());
  }
  if (!AInfo->Target().empty())
    anchor->SetTarget(AInfo->Target());
  if (!AInfo->ToolTip().empty())
    anchor->SetTitle(AInfo->ToolTip());
  if (AProperties) {
    FExportHelper.SetTextProperties(anchor.get(), *AProperties, wrapped);
    FLastExportedHyperLinkTextProperties = *AProperties;
  }
  // The anchor stands beside the text before it, not inside its span: a
  // reader gives what follows "</a>" the formatting around the anchor, and a
  // span around it would lend the link's colour and underline to the end of
  // the link. The empty span of the field's code start goes.
  TdxWebControlBase* top = Top();
  if (FLastCreatedTextControl && top->HasControls() &&
      top->Controls()->Last() == FLastCreatedTextControl && !FLastCreatedTextControl->HasControls())
    top->Controls()->Remove(FLastCreatedTextControl);
  FLastCreatedTextControl = nullptr;
  if (wrapped) {
    auto span = std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Span);
    FExportHelper.SetTextProperties(span.get(), *AOutside, false);
    // The outer span is not pushed on the stack. Only the anchor is, so the single pop in
    // EndHyperlink leads back to the control that was on top before the link.
    top = top->Controls()->Add(std::move(span));
  }
  FControlStack.push_back(top->Controls()->Add(std::move(anchor)));
  // Both stay set when the paragraph's end closes the anchor; ExportParagraphContent and
  // ExportListParagraph reopen the link from them until EndHyperlink clears them.
  FIsHyperlinkContentExporting = true;
  FCurrentHyperlinkInfo = AInfo;
}

void TdxHtmlContentExporter::EndHyperlink() {
  // Makes the call harmless when no link is open, which is the usual case at the start of a field.
  if (FControlStack.size() <= 1 || !FIsHyperlinkContentExporting)
    return;
  // If something else is on top, such as a bookmark's anchor opened within the link, nothing is
  // popped here and the enclosing element's PopTo closes both. The state below is cleared either
  // way, so the next paragraph does not reopen the link.
  if (dynamic_cast<TdxHtmlAnchor*>(Top()))
    PopControl();
  FIsHyperlinkContentExporting = false;
  FCurrentHyperlinkInfo = nullptr;
  FLastCreatedTextControl = nullptr;
}

// ---- Bookmarks -------------------------------------------------------------------

void TdxHtmlContentExporter::ExportBookmarkStart(TdxBookmark* ABookmark) {
  // A generic control with the A tag and not a TdxHtmlAnchor, so that the casts in EndHyperlink
  // and ExportTextCore do not take a bookmark for a link.
  auto anchor = std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::A);
  anchor->SetAttribute(FOptions->UseHtml5() ? u"id" : u"name", ABookmark->Name());
  // Stays on the stack, so what follows becomes its content until the bookmark ends or the
  // enclosing element closes.
  FExportedBookmarks[ABookmark] = AddAndPush(std::move(anchor));
  FLastCreatedTextControl = nullptr;
}

// Closes the anchor only if it is still on top. For a bookmark that started in an earlier
// paragraph the anchor went with that paragraph, and one with a link still open above it has to
// wait for the enclosing element. The pointer is compared, not followed.
void TdxHtmlContentExporter::ExportBookmarkEnd(TdxBookmark* ABookmark) {
  const auto found = FExportedBookmarks.find(ABookmark);
  if (found == FExportedBookmarks.end())
    return;
  TdxWebControlBase* anchor = found->second;
  FExportedBookmarks.erase(found);
  if (FControlStack.size() > 1 && Top() == anchor) {
    PopControl();
    FLastCreatedTextControl = nullptr;
  }
}

// ---- Tables ----------------------------------------------------------------------

int32_t TdxHtmlContentExporter::ExportTable(TdxTableInfo& ATableInfo) {
  TdxTable* table = ATableInfo.Table();
  // The first paragraph of the first cell decides: if it is numbered, an open list stays open and
  // the table goes into it; otherwise the lists end before the table.
  if (TopIsList()) {
    TdxParagraph* first = static_cast<TdxParagraph*>(PieceTable()->Paragraphs()->GetItem(
        table->Rows().GetItem(0)->Cells().GetItem(0)->StartParagraphIndex()));
    if (!(first->IsInList() && first->ShouldExportNumbering()))
      CloseAllLists();
  }
  AddAndPush(FExportHelper.CreateTableControl(table));
  int32_t result;
  {
    // This inner scope pops the table before ContentFinished runs; with the table still on the
    // stack the content would not count as finished.
    const size_t depth = FControlStack.size();
    const ScopeClose pop([this, depth] { PopTo(depth - 1); });
    FLastCreatedTextControl = nullptr;
    result = TdxDocumentModelExporter::ExportTable(ATableInfo);
  }
  ContentFinished();
  return result;
}

void TdxHtmlContentExporter::ExportTableRow(TdxTableRow* ARow, TdxTableInfo& ATableInfo) {
  AddAndPush(FExportHelper.CreateTableRowControl(ARow));
  const size_t depth = FControlStack.size();
  const ScopeClose pop([this, depth] { PopTo(depth - 1); });
  TdxDocumentModelExporter::ExportTableRow(ARow, ATableInfo);
}

void TdxHtmlContentExporter::ExportTableCell(TdxTableCell* ACell, TdxTableInfo& ATableInfo) {
  const TdxVerticalMergeCellProperties merged = ATableInfo.GetMergedCellProperties(ACell);
  // The cell and its content are skipped: in HTML a cell that spans down from a row above already
  // fills this place, and a further element would push the rest of the row to the right.
  if (merged.RowSpan == 0)
    return;
  AddAndPush(FExportHelper.CreateTableCellControl(ACell, merged));
  const size_t depth = FControlStack.size();
  const ScopeClose pop([this, depth] { PopTo(depth - 1); });
  FLastCreatedTextControl = nullptr;
  TdxDocumentModelExporter::ExportTableCell(ACell, ATableInfo);
  // Ends the lists begun in this cell, so that the next cell starts without one. Lists around the
  // table lie below the cell on the stack and are not reached.
  CloseAllLists();
}

// ---- Pictures and floating objects -----------------------------------------------

void TdxHtmlContentExporter::ExportInlinePictureRun(TdxInlinePictureRun* ARun) {
  const TdxHtmlExporterTextProperties properties = CreateTextProperties(ARun);
  TdxWebControlBase* top = Top();
  // A picture formatted like the text before it goes into that text's span, which stays the last
  // text control, so text after the picture can join it too. No image control means that nothing
  // is added.
  if (FLastCreatedTextControl && top->HasControls() &&
      top->Controls()->Last() == FLastCreatedTextControl &&
      properties == FLastExportedTextProperties) {
    if (auto image = FExportHelper.CreateImageControlInternal(ARun->Image(), ARun->ActualSize()))
      FLastCreatedTextControl->Controls()->Add(std::move(image));
    return;
  }
  // No span is needed when the formatting is the default or the link's own. The last text control
  // is reset because the picture now stands after it.
  if (FExportHelper.IsDefaultCharacterProperties(properties) ||
      (dynamic_cast<TdxHtmlAnchor*>(top) && properties == FLastExportedHyperLinkTextProperties)) {
    AddChild(FExportHelper.CreateImageControl(ARun->Image(), ARun->ActualSize()));
    FLastCreatedTextControl = nullptr;
    return;
  }
  // Otherwise the picture gets a span with the run's formatting, recorded as the last text control
  // so that following text with the same formatting continues in it.
  std::unique_ptr<TdxHtmlGenericControl> span = FExportHelper.CreateTextControl(String());
  if (auto image = FExportHelper.CreateImageControlInternal(ARun->Image(), ARun->ActualSize()))
    span->Controls()->Add(std::move(image));
  FExportHelper.SetTextProperties(span.get(), properties, false);
  FLastCreatedTextControl = AddChild(std::move(span));
  FLastExportedTextProperties = properties;
}

// Writes the object as a styled div at the point of its anchor. The div stays on top while the
// content is exported, so a text box's paragraphs and lists land inside it. Content that is
// neither a picture nor a text box leaves an empty div.
void TdxHtmlContentExporter::ExportFloatingObjectAnchorRun(TdxFloatingObjectAnchorRun* ARun) {
  if (ARun->Hidden())
    return;
  TdxWebControlBase* div =
      AddAndPush(std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Div));
  const size_t depth = FControlStack.size();
  const ScopeClose pop([this, depth] { PopTo(depth - 1); });
  FLastCreatedTextControl = nullptr;
  ApplyFloatingObjectStyle(ARun, static_cast<TdxHtmlControl*>(div));
  const TSize size = ARun->FloatingObjectProperties()->ActualSize();
  if (auto* picture = dynamic_cast<TdxPictureFloatingObjectContent*>(ARun->Content()))
    AddChild(FExportHelper.CreateImageControl(picture->Image(), size));
  else if (auto* textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(ARun->Content()))
    // The text box's own text: its content's piece table is the anchor's,
    // which holds the anchor again.
    PerformExportPieceTable(static_cast<TdxPieceTable*>(textBox->TextBox()->PieceTable()),
                            &TdxDocumentModelExporter::ExportPieceTableContent);
}

// Builds the div's CSS from the object's shape, distances, size and wrapping. Lengths are
// converted from model units to points.
void TdxHtmlContentExporter::ApplyFloatingObjectStyle(TdxFloatingObjectAnchorRun* ARun,
                                                      TdxHtmlControl* AControl) {
  TdxCssStyleCollection* style = AControl->Style();
  TdxDocumentModelUnitConverter* converter = DocumentModel()->UnitConverter();
  const auto points = [converter](int32_t AValue) {
    return FloatToStr(
               static_cast<double>(converter->ModelUnitsToPointsF(static_cast<float>(AValue))),
               FormatSettings{}) +
           u"pt";
  };
  // Top, right, bottom, left is the order CSS reads four values in for margin and padding.
  const auto four = [&points](int32_t ATop, int32_t ARight, int32_t ABottom, int32_t ALeft) {
    return points(ATop) + u" " + points(ARight) + u" " + points(ABottom) + u" " + points(ALeft);
  };
  // Colours with either of these values are left out of the style.
  const auto visible = [](TdxAlphaColor AColor) { return AColor != 0 && AColor != 0x00FFFFFF; };
  TdxFloatingObjectProperties* properties = ARun->FloatingObjectProperties();
  TdxShape* shape = ARun->Shape();
  const int32_t outline = shape ? shape->OutlineWidth() : 0;
  if (shape && outline > 0 && visible(shape->OutlineColor())) {
    style->Add(TdxHtmlTextWriterStyle::BorderWidth, points(outline));
    style->Add(TdxHtmlTextWriterStyle::BorderStyle, u"solid");
    style->Add(TdxHtmlTextWriterStyle::BorderColor, ColorToHtmlNamedString(shape->OutlineColor()));
  }
  if (shape && visible(shape->FillColor()))
    style->Add(TdxHtmlTextWriterStyle::BackgroundColor, ColorToHtmlNamedString(shape->FillColor()));
  // One positive distance is enough to write all four, as the shorthand sets every side.
  if (properties->LeftDistance() > 0 || properties->RightDistance() > 0 ||
      properties->TopDistance() > 0 || properties->BottomDistance() > 0)
    style->Add(TdxHtmlTextWriterStyle::Margin,
               four(properties->TopDistance(), properties->RightDistance(),
                    properties->BottomDistance(), properties->LeftDistance()));
  TSize size = properties->ActualSize();
  if (auto* textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(ARun->Content())) {
    const TdxTextBoxProperties& box = *textBox->TextBoxProperties();
    if (box.LeftMargin() > 0 || box.RightMargin() > 0 || box.TopMargin() > 0 ||
        box.BottomMargin() > 0)
      style->Add(TdxHtmlTextWriterStyle::Padding,
                 four(box.TopMargin(), box.RightMargin(), box.BottomMargin(), box.LeftMargin()));
    // CSS width and height cover the content alone, with padding and border added outside, so both
    // sides of each come off. A width of 3000 with margins of 144 and an outline of 20 gives 3000
    // - 288 - 40 = 2672.
    size.cx -= box.LeftMargin() + box.RightMargin() + 2 * outline;
    size.cy -= box.TopMargin() + box.BottomMargin() + 2 * outline;
  }
  style->Add(TdxHtmlTextWriterStyle::Width, points(size.cx));
  style->Add(TdxHtmlTextWriterStyle::Height, points(size.cy));
  const TdxDrawingObjectTextWrapType wrap = properties->TextWrapType();
  // Left and right alignment become a CSS float for these two wrap types. Other wrap types and
  // alignments add nothing here.
  if (wrap == TdxDrawingObjectTextWrapType::Square || wrap == TdxDrawingObjectTextWrapType::Tight) {
    const TdxRichEditShapeHorizontalAlignment alignment = properties->HorizontalPositionAlignment();
    if (alignment == TdxRichEditShapeHorizontalAlignment::Left)
      style->Add(u"float", u"left");
    else if (alignment == TdxRichEditShapeHorizontalAlignment::Right)
      style->Add(u"float", u"right");
  }
}

// ---- Notes -----------------------------------------------------------------------

void TdxHtmlContentExporter::ExportNoteReference(const TdxFootNoteExportInfo& AInfo,
                                                 TdxTextRunBase* ARun, const String& AFormat,
                                                 const String& APrefix, bool AInMain) {
  // The mark in the text and the mark in the note link to each other. With prefix "n" and id 3,
  // the main text gets the address "#n3" and the name "n_GoBack3", and the note gets "#n_GoBack3"
  // and "n3". Both calls must therefore use the same prefix and id.
  const String id = IntToStr(AInfo.FId);
  auto anchor = std::make_unique<TdxHtmlAnchor>();
  anchor->SetHRef(u"#" + (AInMain ? APrefix + id : APrefix + u"_GoBack" + id));
  anchor->SetName(AInMain ? APrefix + u"_GoBack" + id : APrefix + id);
  AddAndPush(std::move(anchor));
  const size_t depth = FControlStack.size();
  const ScopeClose pop([this, depth] { PopTo(depth - 1); });
  FLastCreatedTextControl = nullptr;
  ExportTextCore(CreateTextProperties(ARun),
                 FExportHelper.HtmlStyleHelper().PreprocessHtmlContentText(
                     Format(AFormat, {AInfo.FNumberText, AInfo.FNumber, AInfo.FId}), u"\t"));
}

// A hidden note reference, object or picture frame is left out: a page has
// no hidden form of the note text or the frame that follows from it.
void TdxHtmlContentExporter::ExportFootNoteRun(TdxFootNoteRun* ARun) {
  // In the main text the run registers its note and writes the mark that leads to it. In the
  // note's own piece table, exported later by ExportNotes, the run finds that entry again and
  // writes the mark that leads back. In any other piece table nothing is written.
  if (ARun->Hidden() || !DocumentModel()->DocumentCapabilities()->FootNotesAllowed())
    return;
  const String format = FOptions->ActualFootNoteNumberStringFormat();
  const String prefix = FOptions->ActualFootNoteNamePrefix();
  if (PieceTable()->IsMain()) {
    TdxDocumentModelExporter::ExportFootNoteRun(ARun);
    TdxFootNoteExportInfo info = CreateFootNoteExportInfo(ARun);
    // Taken before the entry is added, so the id is the entry's index: the first note gets 0.
    info.FId = static_cast<int32_t>(FootNoteExportInfos().size());
    FootNoteExportInfos().push_back(info);
    ExportNoteReference(info, ARun, format, prefix, true);
  } else if (const TdxFootNoteExportInfo* info =
                 FindNoteExportInfo(FootNoteExportInfos(), PieceTable())) {
    ExportNoteReference(*info, ARun, format, prefix, false);
  }
}

// Works like ExportFootNoteRun but with a list of its own. Ids start from 0 in both lists, so only
// the prefixes from the options keep the names of footnotes and endnotes apart.
void TdxHtmlContentExporter::ExportEndNoteRun(TdxEndNoteRun* ARun) {
  if (ARun->Hidden() || !DocumentModel()->DocumentCapabilities()->EndNotesAllowed())
    return;
  const String format = FOptions->ActualEndNoteNumberStringFormat();
  const String prefix = FOptions->ActualEndNoteNamePrefix();
  if (PieceTable()->IsMain()) {
    TdxDocumentModelExporter::ExportEndNoteRun(ARun);
    TdxFootNoteExportInfo info = CreateEndNoteExportInfo(ARun);
    info.FId = static_cast<int32_t>(EndNoteExportInfos().size());
    EndNoteExportInfos().push_back(info);
    ExportNoteReference(info, ARun, format, prefix, true);
  } else if (const TdxFootNoteExportInfo* info =
                 FindNoteExportInfo(EndNoteExportInfos(), PieceTable())) {
    ExportNoteReference(*info, ARun, format, prefix, false);
  }
}

// Exports the notes in the order their references were met. While a note is exported its piece
// table is the current one, which is how its reference run finds its entry. Lists close after each
// note, so the next cannot continue them.
void TdxHtmlContentExporter::ExportNotes(const TdxFootNoteExportInfoList& AInfos) {
  for (size_t i = 0; i < AInfos.size(); ++i) {
    PerformExportPieceTable(AInfos[i].FNote, &TdxDocumentModelExporter::ExportPieceTableContent);
    CloseAllLists();
  }
}

} // namespace zendrel
