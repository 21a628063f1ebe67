// w:p and w:pPr: a paragraph's properties are collected in the input
// position while its children are read, and its mark (or a section mark)
// goes in when the element closes.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/FrameFormatting.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/ImportInfos.h"
#include "formats/docx/DocxContentDestinations.h"
#include "formats/docx/DocxDestination.h"
#include "formats/docx/DocxDrawingDestinations.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlReader.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Reads w:p and w:pPr as a stack of destinations, one per XML element, chosen through tables that
// map element names to factory functions. The elements of w:pPr write into the importer's shared
// input position, while list number and level go through pointers held by the enclosing paragraph
// or style. On close, TdxParagraphDestination inserts a paragraph or section mark and applies what
// was collected, or hands a deleted mark to the importer to settle later. Since the position is
// shared, constructors reset the parts they use. The same w:pPr reader serves styles and list
// levels, copying its result to targets the caller names.
const String ParagraphWordprocessingShapeNamespace =
    u"http://schemas.microsoft.com/office/word/2010/wordprocessingShape";

// An unchecked cast: these destinations must be created by an importer that derives from
// TdxWordProcessingMLBaseImporter.
TdxWordProcessingMLBaseImporter&
ParagraphImporter(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return static_cast<TdxWordProcessingMLBaseImporter&>(AImporter);
}

// The table entry for destinations that need nothing but the importer. It lets a class name stand
// in a handler table without a lambda of its own.
template <class T>
TdxDestination* ParagraphNew(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
  return new T(AImporter);
}

int32_t ParagraphTwips(TdxRichEditDestinationAndXmlBasedImporter& AImporter, int32_t AValue) {
  return AImporter.DocumentModel()->UnitConverter()->TwipsToModelUnits(AValue);
}

// The frame of the paragraph being read goes back to the default frame
// values with nothing used (so a frame never leaks into the next paragraph).
void ParagraphResetFrame(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  TdxDocumentModel* model = AImporter.DocumentModel();
  AImporter.Position().ParagraphFrameFormatting()->ReplaceInfo(
      model->Cache()->ParagraphFrameFormattingCache()->DefaultParagraphFrameFormattingInfo(),
      TdxParagraphFrameFormattingOptions::EmptyOptions());
}

// w:framePr: the paragraph's frame, in twips.
class TdxFramePropertiesDestination : public TdxLeafElementDestination {
public:
  // Resetting before the attributes are read means that what w:framePr leaves out has its default
  // value and counts as not used.
  explicit TdxFramePropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxLeafElementDestination(AImporter) {
    ParagraphResetFrame(AImporter);
  }
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    auto& importer = ParagraphImporter(Importer());
    importer.Position().SetIsContainsParagraphFrame(true);
    TdxParagraphFrameFormattingBase* frame = importer.Position().ParagraphFrameFormatting();
    // Calls the setter only when the attribute is present, so an absent one is not marked as used,
    // and reports whether it was there.
    auto twips = [&](StringView AName, void (TdxParagraphFrameFormattingBase::*ASetter)(int32_t)) {
      const int32_t value = importer.GetWpSTIntegerValue(AReader, AName);
      if (value != TdxDestinationAndXmlBasedImporter::NotGiven)
        (frame->*ASetter)(ParagraphTwips(importer, value));
      return value != TdxDestinationAndXmlBasedImporter::NotGiven;
    };
    auto text = [&](StringView AName) { return importer.ReadAttribute(AReader, AName); };
    using B = TdxParagraphFrameFormattingBase;
    twips(u"w", &B::SetWidth);
    // A height without a rule means "at least". The order matters, because hRule is read
    // afterwards and replaces this: h with hRule "exact" ends as Exact. A rule may also be given
    // without a height.
    if (twips(u"h", &B::SetHeight))
      frame->SetHorizontalRule(TdxParagraphFrameHorizontalRule::AtLeast);
    const String rule = text(u"hRule");
    if (rule == u"auto")
      frame->SetHorizontalRule(TdxParagraphFrameHorizontalRule::Auto);
    else if (rule == u"atLeast")
      frame->SetHorizontalRule(TdxParagraphFrameHorizontalRule::AtLeast);
    else if (rule == u"exact")
      frame->SetHorizontalRule(TdxParagraphFrameHorizontalRule::Exact);
    twips(u"vSpace", &B::SetVerticalPadding);
    twips(u"hSpace", &B::SetHorizontalPadding);
    using W = TdxParagraphFrameTextWrapType;
    const String wrap = text(u"wrap");
    // A missing or unknown name matches no entry and leaves the wrap type unset; the two
    // alignments below are read in the same way.
    for (const auto& [name, value] :
         {std::pair{u"auto", W::Auto}, std::pair{u"around", W::Around}, std::pair{u"none", W::None},
          std::pair{u"notBeside", W::NotBeside}, std::pair{u"through", W::Through},
          std::pair{u"tight", W::Tight}})
      if (wrap == name)
        frame->SetTextWrapType(value);
    using VT = TdxParagraphFrameVerticalPositionType;
    const String vAnchor = text(u"vAnchor");
    if (vAnchor == u"margin")
      frame->SetVerticalPositionType(VT::Margin);
    else if (vAnchor == u"page")
      frame->SetVerticalPositionType(VT::Page);
    else if (vAnchor == u"text")
      frame->SetVerticalPositionType(VT::Paragraph);
    using HT = TdxParagraphFrameHorizontalPositionType;
    // "text" means the column here, while for the vertical anchor above it means the paragraph.
    const String hAnchor = text(u"hAnchor");
    if (hAnchor == u"margin")
      frame->SetHorizontalPositionType(HT::Margin);
    else if (hAnchor == u"page")
      frame->SetHorizontalPositionType(HT::Page);
    else if (hAnchor == u"text")
      frame->SetHorizontalPositionType(HT::Column);
    twips(u"x", &B::SetX);
    using HA = TdxParagraphFrameHorizontalPositionAlignment;
    const String xAlign = text(u"xAlign");
    for (const auto& [name, value] :
         {std::pair{u"left", HA::Left}, std::pair{u"center", HA::Center},
          std::pair{u"right", HA::Right}, std::pair{u"inside", HA::Inside},
          std::pair{u"outside", HA::Outside}})
      if (xAlign == name)
        frame->SetHorizontalPositionAlignment(value);
    twips(u"y", &B::SetY);
    using VA = TdxParagraphFrameVerticalPositionAlignment;
    const String yAlign = text(u"yAlign");
    for (const auto& [name, value] :
         {std::pair{u"top", VA::Top}, std::pair{u"center", VA::Center},
          std::pair{u"bottom", VA::Bottom}, std::pair{u"inline", VA::Inline},
          std::pair{u"inside", VA::Inside}, std::pair{u"outside", VA::Outside}})
      if (yAlign == name)
        frame->SetVerticalPositionAlignment(value);
  }
};

// ---- The paragraph ----

class TdxParagraphDestination : public TdxElementDestination {
public:
  // The input position still holds what the previous paragraph left, so formatting, styles, the
  // deleted flag and tabs go back to their starting values. A paragraph without w:pPr relies on
  // this. The frame is not touched here; it is cleared once it has been applied or dropped.
  explicit TdxParagraphDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter) {
    TdxImportInputPosition& position = AImporter.Position();
    TdxDocumentModel* model = AImporter.DocumentModel();
    model->ResetParagraphFormatting(position.ParagraphFormatting());
    position.SetParagraphStyleIndex(0);
    model->ResetCharacterFormatting(position.ParagraphMarkCharacterFormatting());
    position.SetParagraphMarkCharacterStyleIndex(0);
    position.SetParagraphMarkDeleted(false);
    position.ParagraphTabs()->Clear();
  }

  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  bool IsChoiceNamespaceSupported(const String& AUri) const override {
    // Among alternative contents, a choice that requires the wordprocessingShape namespace is
    // accepted within a paragraph. The comparison goes through SameText.
    return SameText(AUri, ParagraphWordprocessingShapeNamespace);
  }

  // Defined further down, because it creates a TdxHeldDeletedParagraphMark, which in turn needs
  // this class to be complete.
  void ProcessElementClose(TdxXmlReader&) override;

  // Puts the mark (or the section mark) in with what was read.
  void InsertMark() {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    TdxImportInputPosition& position = importer.Position();
    // The mark is inserted with the position's current character formatting, so the mark's own
    // formatting and style must be moved there first. Without this the mark would look like the
    // last run.
    position.CharacterFormatting()->CopyFrom(position.ParagraphMarkCharacterFormatting());
    position.SetCharacterStyleIndex(position.ParagraphMarkCharacterStyleIndex());
    if (FShouldInsertSection)
      InsertSection();
    else if (!importer.DocumentModel()->DocumentCapabilities()->ParagraphsAllowed())
      importer.PieceTable()->InsertTextCore(position, u" ", false);
    else
      InsertParagraph();
    // Keeps the mark's character style from passing on to text inserted afterwards.
    position.SetCharacterStyleIndex(0);
  }

  // The mark is dropped: its frame does not pass to the paragraph the text
  // joins.
  void DropMark() { ParagraphResetFrame(Importer()); }

  // Set by the w:sectPr handler while w:pPr is read, and looked at when the paragraph closes.
  void SetShouldInsertSection(bool AValue) { FShouldInsertSection = AValue; }
  // These pointers lead into this object. The w:pPr destination writes through them, so the
  // paragraph has to outlive it, which holds because it lies below it on the destination stack.
  int32_t* NumberingIdRef() { return &FNumberingId; }
  int32_t* ListLevelIndexRef() { return &FListLevelIndex; }

private:
  void InsertParagraph() {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    TdxImportInputPosition& position = importer.Position();
    // The index is taken before the insert, so that it names the paragraph being ended when the
    // properties and the numbering are applied to it.
    const int32_t index = position.ParagraphIndex();
    importer.PieceTable()->InsertParagraphCore(position);
    // Must run before AssignNumbering, which looks at the style's list and at the indents the
    // paragraph sets itself; both are put in place here.
    ApplyParagraphProperties(index);
    if (ImportAllowsNumbering(importer.DocumentModel()))
      AssignNumbering(index);
  }

  void AssignNumbering(int32_t AIndex) {
    auto& importer = ParagraphImporter(Importer());
    // Numbering without a level counts as the first level.
    int32_t level = std::max(FListLevelIndex, 0);
    // Neither a list nor an explicit "no list" was read, so the paragraph gets no numbering entry
    // and whatever its style says stays in force.
    if (FNumberingId == TdxDestinationAndXmlBasedImporter::NotGiven)
      return;
    const int32_t listIndex = importer.LookupNumberingListIndex(FNumberingId);
    TdxDocumentModel* model = importer.DocumentModel();
    // Where several levels are not allowed, the paragraph still joins the list, but at level 0.
    if (!ImportAllowsMultiLevelNumbering(model))
      level = 0;
    TdxPieceTable* pieceTable = importer.PieceTable();
    TdxSimpleParagraph* paragraph = pieceTable->Paragraphs()->GetItem(AIndex);
    if (listIndex >= 0) {
      pieceTable->AddNumberingListToParagraph(paragraph, listIndex, level);
      return;
    }
    // -2 stands for w:numId 0, which takes a paragraph out of its style's list. It matters only
    // when the style has a list; an identifier that is not found is ignored.
    if (FNumberingId != -2 || paragraph->ParagraphStyle()->GetNumberingListIndex() < 0)
      return;
    pieceTable->AddNumberingListToParagraph(paragraph, -2, level);
    // The style's list indentation does not apply without its number.
    TdxParagraphProperties* properties = paragraph->ParagraphProperties();
    // Only indents the paragraph does not set itself are cleared, so a left indent given in its
    // own w:pPr survives the removal of the number.
    if (!properties->UseFirstLineIndentType())
      properties->SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::None);
    if (!properties->UseFirstLineIndent())
      properties->SetFirstLineIndent(0);
    if (!properties->UseLeftIndent())
      properties->SetLeftIndent(0);
  }

  void InsertSection() {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    TdxDocumentModel* model = importer.DocumentModel();
    TdxImportInputPosition& position = importer.Position();
    // Groups the steps below into one history transaction, which stays open until the method
    // returns.
    TdxHistoryTransaction transaction(model->History());
    const int32_t index = position.ParagraphIndex();
    // The section paragraph goes in and gets its properties first; the section itself is split off
    // afterwards at the same index.
    importer.PieceTable()->InsertSectionParagraphCore(position);
    ApplyParagraphProperties(index);
    // A paragraph that ends a section is numbered like any other.
    if (ImportAllowsNumbering(model))
      AssignNumbering(index);
    model->SafeEditor()->PerformInsertSectionCore(index);
    // Read after the split, so that it is the section that follows the mark. It becomes the
    // importer's current section and is reset, so that it does not keep the settings of the one
    // before it.
    TdxSection* section = model->Sections()->Last();
    importer.SetCurrentSection(section);
    section->Reset();
  }

  // Moves the collected state from the input position to the inserted paragraph. It is shared by
  // ordinary paragraphs and by those that end a section.
  void ApplyParagraphProperties(int32_t AIndex) {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    TdxImportInputPosition& position = importer.Position();
    TdxSimpleParagraph* paragraph = importer.PieceTable()->Paragraphs()->GetItem(AIndex);
    paragraph->SetParagraphStyleIndex(position.ParagraphStyleIndex());
    TdxParagraphProperties* properties = paragraph->ParagraphProperties();
    properties->ReplaceInfo(position.ParagraphFormatting(), properties->BatchUpdateChangeActions());
    // Frame properties are created only when at least one frame value was set, the paragraph has
    // none yet and the document allows frames.
    TdxParagraphFrameFormattingBase* frame = position.ParagraphFrameFormatting();
    if (frame->Options().Value() != TdxParagraphFrameFormattingOptions::EmptyOptions().Value() &&
        !paragraph->HasFrameProperties() &&
        importer.DocumentModel()->DocumentCapabilities()->ParagraphFramesAllowed()) {
      paragraph->CreateFrameProperties();
      TdxFrameProperties* frameProperties = paragraph->FrameProperties();
      frameProperties->ReplaceInfo(frame, frameProperties->BatchUpdateChangeActions());
    }
    // Done whether or not the frame was applied, because the constructor for the next paragraph
    // does not clear it.
    ParagraphResetFrame(importer);
    // A paragraph without tabs of its own is left alone instead of being given an empty set.
    if (position.ParagraphTabs()->Count() > 0)
      paragraph->SetOwnTabs(*position.ParagraphTabs());
  }

  bool FShouldInsertSection = false;
  // NotGiven keeps "no w:numPr was read" apart from an explicit identifier, including the -2 that
  // stands for no list.
  int32_t FNumberingId = TdxDestinationAndXmlBasedImporter::NotGiven;
  int32_t FListLevelIndex = TdxDestinationAndXmlBasedImporter::NotGiven;
};

// The mark of a paragraph whose mark is deleted waits with the paragraph's
// destination, which it keeps alive.
class TdxHeldDeletedParagraphMark : public TdxHeldParagraphMark {
public:
  // Counts as one more owner of the paragraph destination, which would otherwise go away once its
  // element is closed, before the mark is settled.
  explicit TdxHeldDeletedParagraphMark(TdxParagraphDestination* AParagraph)
      : FParagraph(AParagraph) {
    ++FParagraph->FRefCount;
  }
  // Gives up the extra reference first and then calls Release, which has to see the lowered count
  // to decide about the object.
  ~TdxHeldDeletedParagraphMark() override {
    --FParagraph->FRefCount;
    TdxDestination::Release(FParagraph);
  }
  // InsertMark takes the formatting from the input position as it is when the mark goes in, while
  // the list number and the section flag come from the destination kept here.
  void Insert() override { FParagraph->InsertMark(); }
  void Join() override { FParagraph->DropMark(); }

private:
  TdxParagraphDestination* FParagraph;
};

// Inserts the mark at once, or hands it to the importer when it is marked as deleted. The importer
// then calls either Insert, which puts it in after all, or Join, which lets the text run into
// another paragraph. Where paragraphs are not allowed nothing is held, and the mark becomes a
// space.
void TdxParagraphDestination::ProcessElementClose(TdxXmlReader&) {
  TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
  // A deleted mark that ends a section stays: the sections do not join.
  if (importer.Position().ParagraphMarkDeleted() && !FShouldInsertSection &&
      importer.DocumentModel()->DocumentCapabilities()->ParagraphsAllowed()) {
    importer.HoldParagraphMark(std::make_unique<TdxHeldDeletedParagraphMark>(this));
    return;
  }
  InsertMark();
}

// ---- w:pPr ----

// What a w:pPr is read for: a paragraph of a story, a paragraph style (its
// numbering goes to the style's record) or a list level and the document
// defaults (no numbering).
enum class TdxParagraphPropertiesKind : uint8_t { Paragraph, Style, Plain };

// Collects the children of w:pPr in the input position's paragraph formatting. For a paragraph
// they stay there until its mark is inserted; for other uses they are copied to targets when the
// element closes.
class TdxParagraphPropertiesDestination : public TdxElementDestination {
public:
  // For a paragraph of a story, the list number and level go straight into the paragraph's own
  // fields, and the w:sectPr handler can reach the paragraph through FParagraph.
  TdxParagraphPropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                    TdxParagraphDestination* AParagraph)
      : TdxParagraphPropertiesDestination(AImporter, TdxParagraphPropertiesKind::Paragraph,
                                          AParagraph->NumberingIdRef(),
                                          AParagraph->ListLevelIndexRef()) {
    FParagraph = AParagraph;
  }
  TdxParagraphPropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                    TdxParagraphPropertiesKind AKind, int32_t* ANumberingId,
                                    int32_t* AListLevelIndex)
      : TdxElementDestination(AImporter), FKind(AKind), FNumberingId(ANumberingId),
        FListLevelIndex(AListLevelIndex) {
    // Clears the mark's formatting, the style and the tabs in the shared position. Without this,
    // reading a style or a list level would pick up values from whatever was read before. The
    // paragraph formatting is reset by the callers.
    TdxImportInputPosition& position = AImporter.Position();
    AImporter.DocumentModel()->ResetCharacterFormatting(
        position.ParagraphMarkCharacterFormatting());
    position.SetParagraphMarkCharacterStyleIndex(0);
    position.SetParagraphMarkDeleted(false);
    position.SetParagraphStyleIndex(0);
    position.ParagraphTabs()->Clear();
  }
  // The kind limits which children are understood: list levels and defaults have no numbering,
  // styles add w:numPr, and paragraphs also add w:pStyle and w:sectPr.
  const TdxElementHandlerTable& ElementHandlerTable() const override {
    return FKind == TdxParagraphPropertiesKind::Paragraph ? Table()
           : FKind == TdxParagraphPropertiesKind::Style   ? StyleTable()
                                                          : BaseTable();
  }
  static const TdxElementHandlerTable& BaseTable();
  static const TdxElementHandlerTable& StyleTable();
  static const TdxElementHandlerTable& Table();
  // The children's changes are collected as one batch. The matching EndUpdate is in
  // ProcessElementClose.
  void ProcessElementOpen(TdxXmlReader&) override { Formatting()->BeginUpdate(); }
  void ProcessElementClose(TdxXmlReader&) override {
    // The batch has to end before the copy, so that the target receives the finished values. Both
    // targets are null for a paragraph of a story, which reads the position directly.
    Formatting()->EndUpdate();
    if (FTarget)
      FTarget->CopyFrom(Formatting());
    if (FTargetTabs)
      FTargetTabs->CopyFrom(Importer().Position().ParagraphTabs());
  }

  TdxParagraphFormattingBase* Formatting() const {
    return Importer().Position().ParagraphFormatting();
  }
  TdxParagraphDestination* Paragraph() const { return FParagraph; }
  int32_t* NumberingId() const { return FNumberingId; }
  int32_t* ListLevelIndex() const { return FListLevelIndex; }
  // Either target may be null and is then skipped. Both are used when the element closes, so they
  // must live at least that long.
  void SetTargets(TdxParagraphFormattingBase* ATarget, TdxTabFormattingInfo* ATargetTabs) {
    FTarget = ATarget;
    FTargetTabs = ATargetTabs;
  }

private:
  TdxParagraphPropertiesKind FKind;
  TdxParagraphFormattingBase* FTarget = nullptr;
  TdxTabFormattingInfo* FTargetTabs = nullptr;
  TdxParagraphDestination* FParagraph = nullptr;
  // Both pointers are null for the Plain kind. That does no harm, because its table has no w:numPr
  // entry and so nothing writes through them.
  int32_t* FNumberingId;
  int32_t* FListLevelIndex;
};

// w:numPr: the list and level of a paragraph or a paragraph style.
class TdxParagraphNumberingReferenceDestination : public TdxElementDestination {
public:
  // The constructor runs before this object is on the stack, so the top destination is the
  // enclosing w:pPr. The cast is unchecked, which limits this class to the tables of
  // TdxParagraphPropertiesDestination.
  explicit TdxParagraphNumberingReferenceDestination(
      TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter),
        FProperties(static_cast<TdxParagraphPropertiesDestination*>(AImporter.PeekDestination())) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  TdxParagraphPropertiesDestination* Properties() const { return FProperties; }

private:
  TdxParagraphPropertiesDestination* FProperties;
};

class TdxParagraphNumberingReferenceValueDestination : public TdxLeafElementDestination {
public:
  // One class reads both w:ilvl and w:numId; ALevel tells which. As with its parent, the top of
  // the stack must be the w:numPr destination at this moment.
  TdxParagraphNumberingReferenceValueDestination(
      TdxRichEditDestinationAndXmlBasedImporter& AImporter, bool ALevel)
      : TdxLeafElementDestination(AImporter), FLevel(ALevel),
        FProperties(
            static_cast<TdxParagraphNumberingReferenceDestination*>(AImporter.PeekDestination())
                ->Properties()) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    auto& importer = ParagraphImporter(Importer());
    if (FLevel) {
      // Levels are held in the range 0 to 8: a missing value is read as -1 and becomes 0, and 12
      // becomes 8.
      const int32_t level = importer.GetWpSTIntegerValue(AReader, u"val", -1);
      *FProperties->ListLevelIndex() = std::clamp(level, 0, 8);
      return;
    }
    // w:numId 0 says that the paragraph has no list. It is stored as -2, so that AssignNumbering
    // can tell it from a missing value, which stays NotGiven.
    const int32_t id =
        importer.GetWpSTIntegerValue(AReader, u"val", TdxDestinationAndXmlBasedImporter::NotGiven);
    *FProperties->NumberingId() = id == 0 ? -2 : id;
  }

private:
  bool FLevel;
  TdxParagraphPropertiesDestination* FProperties;
};

// The table is built on the first call and shared from then on, as are the other tables here. C++
// guarantees that a local static is initialized once, even when several threads arrive together.
const TdxElementHandlerTable& TdxParagraphNumberingReferenceDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(
        u"ilvl",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxParagraphNumberingReferenceValueDestination(AImporter, true);
        });
    result.Add(
        u"numId",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxParagraphNumberingReferenceValueDestination(AImporter, false);
        });
    return result;
  }();
  return table;
}

// A leaf writes into the paragraph formatting of the input position.
class TdxParagraphFormattingLeafElementDestination : public TdxLeafElementDestination {
public:
  using TdxLeafElementDestination::TdxLeafElementDestination;

protected:
  TdxParagraphFormattingBase* Properties() const {
    return Importer().Position().ParagraphFormatting();
  }
  TdxWordProcessingMLBaseImporter& WordImporter() const { return ParagraphImporter(Importer()); }
  // Returns NotGiven for a missing attribute, so callers compare with it before they convert the
  // number.
  int32_t Integer(TdxXmlReader& AReader, StringView AName) const {
    return WordImporter().GetWpSTIntegerValue(AReader, AName);
  }
  int32_t Twips(int32_t AValue) const { return ParagraphTwips(Importer(), AValue); }
};

constexpr int32_t ParagraphNotGiven = TdxDestinationAndXmlBasedImporter::NotGiven;

class TdxParagraphSpacingDestination : public TdxParagraphFormattingLeafElementDestination {
public:
  using TdxParagraphFormattingLeafElementDestination::TdxParagraphFormattingLeafElementDestination;
  // Spacing values are set only when given. The two automatic flags are written each time, so
  // leaving one out turns it off.
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxParagraphFormattingBase* properties = Properties();
    // The model holds no negative spacing; a negative one would fail the
    // load.
    const int32_t after = Integer(AReader, u"after");
    if (after != ParagraphNotGiven)
      properties->SetSpacingAfter(std::max(Twips(after), 0));
    const int32_t before = Integer(AReader, u"before");
    if (before != ParagraphNotGiven)
      properties->SetSpacingBefore(std::max(Twips(before), 0));
    TdxWordProcessingMLBaseImporter& importer = WordImporter();
    properties->SetBeforeAutoSpacing(
        importer.GetWpSTOnOffValue(AReader, u"beforeAutospacing", false));
    properties->SetAfterAutoSpacing(
        importer.GetWpSTOnOffValue(AReader, u"afterAutospacing", false));
    // Without w:line the line spacing is left as it is, and w:lineRule alone has no effect.
    const int32_t line = Integer(AReader, u"line");
    if (line == ParagraphNotGiven)
      return;
    // A line value of zero or less gives single spacing, whatever the rule says.
    if (line <= 0)
      properties->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
    else
      ApplyLineSpacing(line, importer.ReadAttribute(AReader, u"lineRule"));
  }

private:
  // The rule decides the unit. With "exact" or "atLeast" the number is a length in twips;
  // otherwise it counts 240ths of a line.
  void ApplyLineSpacing(int32_t ALine, const String& ARule) {
    TdxParagraphFormattingBase* properties = Properties();
    using T = TdxRichEditParagraphLineSpacing;
    // Two spellings of the minimum rule are accepted.
    if (ARule == u"atLeast" || ARule == u"at-least" || ARule == u"exact") {
      properties->SetLineSpacingType(ARule == u"exact" ? T::Exactly : T::AtLeast);
      properties->SetLineSpacing(static_cast<float>(Twips(ALine)));
    } else if (ALine == 240) {
      // The three common factors have types of their own and need no number, so 240, 360 and 480
      // are taken out before the general case.
      properties->SetLineSpacingType(T::Single);
    } else if (ALine == 360) {
      properties->SetLineSpacingType(T::Sesquialteral);
    } else if (ALine == 480) {
      properties->SetLineSpacingType(T::Double);
    } else {
      properties->SetLineSpacingType(T::Multiple);
      // For example, 276 divided by 240 gives a factor of 1.15. The division is done in floating
      // point; with integers it would be 1.
      properties->SetLineSpacing(static_cast<float>(ALine) / 240.0f);
    }
  }
};

class TdxParagraphIndentsDestination : public TdxParagraphFormattingLeafElementDestination {
public:
  using TdxParagraphFormattingLeafElementDestination::TdxParagraphFormattingLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxParagraphFormattingBase* properties = Properties();
    // The Strict form's "start" and "end" stand for "left" and "right".
    int32_t left = Integer(AReader, u"left");
    if (left == ParagraphNotGiven)
      left = Integer(AReader, u"start");
    if (left != ParagraphNotGiven)
      properties->SetLeftIndent(Twips(left));
    int32_t right = Integer(AReader, u"right");
    if (right == ParagraphNotGiven)
      right = Integer(AReader, u"end");
    if (right != ParagraphNotGiven)
      properties->SetRightIndent(Twips(right));
    using T = TdxRichEditParagraphFirstLineIndent;
    const int32_t firstLine = Integer(AReader, u"firstLine");
    if (firstLine != ParagraphNotGiven) {
      // The model keeps the direction in the type and the size as a positive number: -360 becomes
      // Hanging with the length of 360 twips, and 0 becomes None.
      properties->SetFirstLineIndentType(firstLine > 0   ? T::Indented
                                         : firstLine < 0 ? T::Hanging
                                                         : T::None);
      properties->SetFirstLineIndent(std::abs(Twips(firstLine)));
    }
    // Read after firstLine on purpose of order: when both attributes are present, hanging replaces
    // the type and the size set above.
    const int32_t hanging = Integer(AReader, u"hanging");
    if (hanging != ParagraphNotGiven) {
      properties->SetFirstLineIndentType(T::Hanging);
      properties->SetFirstLineIndent(std::abs(Twips(hanging)));
    }
  }
};

class TdxParagraphAlignmentDestination : public TdxParagraphFormattingLeafElementDestination {
public:
  using TdxParagraphFormattingLeafElementDestination::TdxParagraphFormattingLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    // A missing or empty value leaves the alignment unset, while a name that the table does not
    // know becomes Left.
    const String value = LeftRightOfSide(WordImporter().ReadAttribute(AReader, u"val"));
    if (!value.empty())
      Properties()->SetAlignment(
          ParagraphAlignmentTable().GetKeyByStringDef(value, TdxRichEditParagraphAlignment::Left));
  }
};

// Defines a destination for an on/off element: its w:val is read and passed to the given setter.
// The macro is undefined again after the classes below.
#define ZENDREL_DOCX_PARAGRAPH_ON_OFF(CLASS, SETTER)                                               \
  class CLASS : public TdxParagraphFormattingLeafElementDestination {                              \
  public:                                                                                          \
    using TdxParagraphFormattingLeafElementDestination::                                           \
        TdxParagraphFormattingLeafElementDestination;                                              \
    void ProcessElementOpen(TdxXmlReader& AReader) override {                                      \
      Properties()->SETTER(WordImporter().GetWpSTOnOffValue(AReader, u"val"));                     \
    }                                                                                              \
  };
ZENDREL_DOCX_PARAGRAPH_ON_OFF(TdxSuppressHyphenationDestination, SetSuppressHyphenation)
ZENDREL_DOCX_PARAGRAPH_ON_OFF(TdxSuppressLineNumbersDestination, SetSuppressLineNumbers)
ZENDREL_DOCX_PARAGRAPH_ON_OFF(TdxContextualSpacingDestination, SetContextualSpacing)
ZENDREL_DOCX_PARAGRAPH_ON_OFF(TdxPageBreakBeforeDestination, SetPageBreakBefore)
ZENDREL_DOCX_PARAGRAPH_ON_OFF(TdxKeepWithNextDestination, SetKeepWithNext)
ZENDREL_DOCX_PARAGRAPH_ON_OFF(TdxKeepLinesTogetherDestination, SetKeepLinesTogether)
ZENDREL_DOCX_PARAGRAPH_ON_OFF(TdxWidowOrphanControlDestination, SetWidowOrphanControl)
#undef ZENDREL_DOCX_PARAGRAPH_ON_OFF

class TdxOutlineLevelDestination : public TdxParagraphFormattingLeafElementDestination {
public:
  using TdxParagraphFormattingLeafElementDestination::TdxParagraphFormattingLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    const int32_t level = WordImporter().GetWpSTIntegerValue(AReader, u"val", 9);
    // The file counts levels from 0 and the model from 1, with 0 for body text. So 0 becomes 1, 8
    // becomes 9, and 9, a missing value or anything out of range becomes 0.
    Properties()->SetOutlineLevel(level >= 0 && level <= 8 ? level + 1 : 0);
  }
};

class TdxParagraphBackgroundDestination : public TdxParagraphFormattingLeafElementDestination {
public:
  using TdxParagraphFormattingLeafElementDestination::TdxParagraphFormattingLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxWordProcessingMLBaseImporter& importer = WordImporter();
    const TdxShadingPattern pattern =
        importer.GetShadingPatternDef(AReader, u"val", TdxShadingPattern::Clear);
    const TdxAlphaColor fill = importer.GetWpSTColorValue(AReader, u"fill", 0x00FFFFFF);
    const TdxAlphaColor color = importer.GetWpSTColorValue(AReader, u"color", 0x00FFFFFF);
    // Fill, color and pattern are combined into the one background color the model holds. A result
    // of 0 means no color, and the property is then not marked as set.
    const TdxAlphaColor background = GetShadingBackgroundColor(fill, color, pattern);
    if (background != 0)
      Properties()->SetBackColor(background);
  }
};

// One side of w:pBdr.
class TdxParagraphBorderDestination : public TdxBorderDestination {
public:
  enum class TSide { Top, Left, Bottom, Right };

  TdxParagraphBorderDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TSide ASide)
      : TdxBorderDestination(AImporter), FSide(ASide) {}

  void ProcessElementOpen(TdxXmlReader& AReader) override {
    auto& importer = ParagraphImporter(Importer());
    TdxParagraphFormattingBase* properties = importer.Position().ParagraphFormatting();
    const TdxParagraphFormattingInfo& values = *properties->Info();
    // Works on a copy of the side's present border and stores it back at the end through the
    // setter, so parts that are not given keep the values they had.
    TdxBorderInfo border;
    border.CopyFrom(FSide == TSide::Top      ? &values.TopBorder()
                    : FSide == TSide::Left   ? &values.LeftBorder()
                    : FSide == TSide::Bottom ? &values.BottomBorder()
                                             : &values.RightBorder());
    const TdxBorderLineStyle style = BorderLineStyleTable().GetKeyByStringDef(
        importer.ReadAttribute(AReader, u"val"), TdxBorderLineStyle::None);
    const TdxAlphaColor color = importer.GetWpSTColorValue(AReader, u"color");
    const bool frame = importer.GetWpSTOnOffValue(AReader, u"frame", false);
    const bool shadow = importer.GetWpSTOnOffValue(AReader, u"shadow", false);
    // When style, color, frame and shadow all have their empty values, nothing is overwritten. As
    // soon as one of them is given, all four are set together.
    if (style != TdxBorderLineStyle::None || color != 0 || frame || shadow) {
      border.SetStyle(style);
      border.SetColor(color);
      border.SetFrame(frame);
      border.SetShadow(shadow);
    }
    TdxDocumentModelUnitConverter* converter = importer.DocumentModel()->UnitConverter();
    // The distance to the text is given in whole points, unlike the width below.
    const int32_t space = importer.GetWpSTIntegerValue(AReader, u"space");
    if (space != ParagraphNotGiven)
      border.SetOffset(converter->PointsToModelUnits(space));
    const int32_t size = importer.GetWpSTIntegerValue(AReader, u"sz");
    // The width is given in eighths of a point: 4 is half a point and 12 is one and a half. The
    // cast to an integer drops any fraction of a model unit.
    if (size != ParagraphNotGiven)
      border.SetWidth(static_cast<int32_t>(converter->PointsToModelUnitsF(size * 0.125f)));
    switch (FSide) {
    case TSide::Top:
      properties->SetTopBorder(border);
      break;
    case TSide::Left:
      properties->SetLeftBorder(border);
      break;
    case TSide::Bottom:
      properties->SetBottomBorder(border);
      break;
    case TSide::Right:
      properties->SetRightBorder(border);
      break;
    }
  }

private:
  TSide FSide;
};

// Turns the side into a template argument, so that a plain function with the handler's signature
// exists for each side and can be put in the table.
template <TdxParagraphBorderDestination::TSide ASide>
TdxDestination* ParagraphBorderSide(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                    TdxXmlReader&) {
  return new TdxParagraphBorderDestination(AImporter, ASide);
}

class TdxParagraphBordersDestination : public TdxElementDestination {
public:
  explicit TdxParagraphBordersDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter) {
    // A side w:pBdr does not list has no border.
    TdxParagraphFormattingBase* properties = AImporter.Position().ParagraphFormatting();
    // The sides are cleared in the constructor, before any child is read; the child destinations
    // then fill in those that are listed.
    const TdxBorderInfo empty;
    properties->SetTopBorder(empty);
    properties->SetLeftBorder(empty);
    properties->SetBottomBorder(empty);
    properties->SetRightBorder(empty);
  }
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    using TSide = TdxParagraphBorderDestination::TSide;
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"top", ParagraphBorderSide<TSide::Top>);
      result.Add(u"left", ParagraphBorderSide<TSide::Left>);
      result.Add(u"bottom", ParagraphBorderSide<TSide::Bottom>);
      result.Add(u"right", ParagraphBorderSide<TSide::Right>);
      // The Strict form's names of the sides.
      result.Add(u"start", ParagraphBorderSide<TSide::Left>);
      // "start" and "end" map to fixed sides, left and right, whatever the direction of the text.
      result.Add(u"end", ParagraphBorderSide<TSide::Right>);
      return result;
    }();
    return table;
  }
};

class TdxTabDestination : public TdxLeafElementDestination {
public:
  using TdxLeafElementDestination::TdxLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    auto& importer = ParagraphImporter(Importer());
    // A tab without a position cannot be placed and is skipped.
    const int32_t position = importer.GetWpSTIntegerValue(AReader, u"pos");
    if (position == ParagraphNotGiven)
      return;
    const TdxRichEditTabLeaderType leader = TabLeaderTable().GetKeyByStringDef(
        importer.ReadAttribute(AReader, u"leader"), TdxRichEditTabLeaderType::None);
    const String value = LeftRightOfSide(importer.ReadAttribute(AReader, u"val"));
    // "clear" removes a tab inherited from a style. It is stored as a deleted tab at that
    // position, and its alignment is simply Left, as there is no other to read.
    const bool deleted = value == u"clear";
    const TdxRichEditTabAlignmentType alignment =
        deleted ? TdxRichEditTabAlignmentType::Left
                : TabAlignmentTable().GetKeyByStringDef(value, TdxRichEditTabAlignmentType::Left);
    importer.Position().ParagraphTabs()->Add(
        TdxTabInfo(ParagraphTwips(importer, position), alignment, leader, deleted, false));
  }
};

class TdxTabsDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"tab", ParagraphNew<TdxTabDestination>);
      return result;
    }();
    return table;
  }
};

class TdxParagraphStyleReferenceDestination : public TdxLeafElementDestination {
public:
  using TdxLeafElementDestination::TdxLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    auto& importer = ParagraphImporter(Importer());
    const String value = importer.ReadAttribute(AReader, u"val");
    if (value.empty())
      return;
    // An empty or unknown style name leaves the index alone; it is 0 since the w:pPr destination
    // was created.
    const int32_t index = importer.LookupParagraphStyleIndex(value);
    if (index >= 0)
      importer.Position().SetParagraphStyleIndex(index);
  }
};

TdxDestination* ParagraphRunHandler(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                    TdxXmlReader& AReader) {
  return ParagraphImporter(AImporter).CreateRunDestination(AReader);
}

// The children that paragraphs, styles and list levels have in common. StyleTable and Table are
// built on top of it, so an entry added here applies to all three.
const TdxElementHandlerTable& TdxParagraphPropertiesDestination::BaseTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(
        u"rPr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          // w:rPr inside w:pPr describes the paragraph mark, not the text. The mark's formatting
          // and deleted flag are reset first, and the run-properties destination is then given
          // that formatting to write into.
          TdxImportInputPosition& position = AImporter.Position();
          AImporter.DocumentModel()->ResetCharacterFormatting(
              position.ParagraphMarkCharacterFormatting());
          position.SetParagraphMarkDeleted(false);
          return CreateDocxRunPropertiesDestination(
              AImporter, position.ParagraphMarkCharacterFormatting(), true);
        });
    result.Add(u"spacing", ParagraphNew<TdxParagraphSpacingDestination>);
    result.Add(u"ind", ParagraphNew<TdxParagraphIndentsDestination>);
    result.Add(u"suppressAutoHyphens", ParagraphNew<TdxSuppressHyphenationDestination>);
    result.Add(u"suppressLineNumbers", ParagraphNew<TdxSuppressLineNumbersDestination>);
    // The spelling with a single "p" is accepted as well and sets the same property.
    result.Add(u"supressLineNumbers", ParagraphNew<TdxSuppressLineNumbersDestination>);
    result.Add(u"contextualSpacing", ParagraphNew<TdxContextualSpacingDestination>);
    result.Add(u"pageBreakBefore", ParagraphNew<TdxPageBreakBeforeDestination>);
    result.Add(u"keepNext", ParagraphNew<TdxKeepWithNextDestination>);
    result.Add(u"keepLines", ParagraphNew<TdxKeepLinesTogetherDestination>);
    result.Add(u"widowControl", ParagraphNew<TdxWidowOrphanControlDestination>);
    result.Add(u"jc", ParagraphNew<TdxParagraphAlignmentDestination>);
    result.Add(u"tabs", ParagraphNew<TdxTabsDestination>);
    result.Add(u"outlineLvl", ParagraphNew<TdxOutlineLevelDestination>);
    result.Add(u"shd", ParagraphNew<TdxParagraphBackgroundDestination>);
    result.Add(u"pBdr", ParagraphNew<TdxParagraphBordersDestination>);
    result.Add(u"framePr", ParagraphNew<TdxFramePropertiesDestination>);
    return result;
  }();
  return table;
}

// Extends the common children with w:numPr, which a paragraph style may have but a list level may
// not.
const TdxElementHandlerTable& TdxParagraphPropertiesDestination::StyleTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.AddRange(BaseTable());
    result.Add(u"numPr", ParagraphNew<TdxParagraphNumberingReferenceDestination>);
    return result;
  }();
  return table;
}

// Extends the style's children with the two that make sense only for a real paragraph: its style
// and the section it ends.
const TdxElementHandlerTable& TdxParagraphPropertiesDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.AddRange(StyleTable());
    result.Add(u"pStyle", ParagraphNew<TdxParagraphStyleReferenceDestination>);
    result.Add(
        u"sectPr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          // At this moment the top of the stack is the enclosing w:pPr destination, and this table
          // is used only for the Paragraph kind. That is why Paragraph() can be used below without
          // a null check.
          auto* properties =
              static_cast<TdxParagraphPropertiesDestination*>(AImporter.PeekDestination());
          auto& importer = ParagraphImporter(AImporter);
          TdxDocumentModel* model = importer.DocumentModel();
          // Only the main text ends sections.
          if (model->DocumentCapabilities()->SectionsAllowed() && !importer.InsideTable() &&
              importer.PieceTable() == model->MainPieceTable())
            properties->Paragraph()->SetShouldInsertSection(true);
          // The section properties are read in any case. The flag above only decides whether the
          // paragraph's mark also ends the section.
          return CreateDocxSectionDestination(AImporter);
        });
    return result;
  }();
  return table;
}

TdxDestination* ParagraphBookmarkStartHandler(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                              TdxXmlReader& AReader) {
  return ParagraphImporter(AImporter).CreateBookmarkStartElementDestination(AReader);
}

TdxDestination* ParagraphBookmarkEndHandler(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                            TdxXmlReader& AReader) {
  return ParagraphImporter(AImporter).CreateBookmarkEndElementDestination(AReader);
}

const TdxElementHandlerTable& TdxParagraphDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(
        u"pPr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          // Starts from clean formatting, so a w:pPr does not add to values that are already in
          // the position.
          AImporter.DocumentModel()->ResetParagraphFormatting(
              AImporter.Position().ParagraphFormatting());
          // The paragraph itself is on top of the stack here, which holds because this handler
          // stands in its own table.
          auto* paragraph = static_cast<TdxParagraphDestination*>(AImporter.PeekDestination());
          return new TdxParagraphPropertiesDestination(AImporter, paragraph);
        });
    result.Add(u"r", ParagraphRunHandler);
    result.Add(u"fldSimple",
               [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
                 return CreateDocxFieldSimpleDestination(AImporter);
               });
    result.Add(u"hyperlink",
               [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
                 return CreateDocxHyperlinkDestination(AImporter);
               });
    result.Add(u"fldChar", [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
      return CreateDocxFieldCharDestination(AImporter);
    });
    result.Add(u"bookmarkStart", ParagraphBookmarkStartHandler);
    result.Add(u"bookmarkEnd", ParagraphBookmarkEndHandler);
    result.Add(u"permStart",
               [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
                 return CreateDocxRangePermissionDestination(AImporter, true);
               });
    result.Add(u"permEnd", [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
      return CreateDocxRangePermissionDestination(AImporter, false);
    });
    // Comment ranges go to an empty destination, so the elements are accepted without adding
    // anything to the paragraph.
    result.Add(u"commentRangeStart", ParagraphNew<TdxEmptyDestination>);
    result.Add(u"commentRangeEnd", ParagraphNew<TdxEmptyDestination>);
    result.Add(u"sdt", ParagraphNew<TdxStructuredDocumentDestination>);
    result.Add(u"customXml", ParagraphNew<TdxCustomXmlDestination>);
    // Adds the handlers for elements that wrap runs to this table, so it must be called while the
    // table is still being built.
    AddDocxRunWrapperHandlers(result);
    result.Add(u"pict", [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
      return CreateDocxInlineObjectDestination(AImporter, true);
    });
    result.Add(u"drawing", [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
      return CreateDocxDrawingDestination(AImporter);
    });
    return result;
  }();
  return table;
}

} // namespace

// Reads a w:pPr outside a paragraph. With a number pointer it is read as a style's, without one as
// a list level's or the defaults', and then w:numPr is not recognized. The pointers and targets
// belong to the caller and must stay valid until the element closes.
TdxDestination* CreateDocxParagraphPropertiesDestination(
    TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxParagraphFormattingBase* ATarget,
    TdxTabFormattingInfo* ATargetTabs, int32_t* ANumberingId, int32_t* AListLevelIndex) {
  // This reader borrows the shared input position, so the paragraph formatting and the frame are
  // cleared first; the destination's constructor clears the rest.
  AImporter.DocumentModel()->ResetParagraphFormatting(AImporter.Position().ParagraphFormatting());
  ParagraphResetFrame(AImporter);
  auto* result = new TdxParagraphPropertiesDestination(
      AImporter,
      ANumberingId ? TdxParagraphPropertiesKind::Style : TdxParagraphPropertiesKind::Plain,
      ANumberingId, AListLevelIndex);
  result->SetTargets(ATarget, ATargetTabs);
  return result;
}

TdxDestination* TdxWordProcessingMLBaseImporter::CreateParagraphDestination(TdxXmlReader&) {
  return new TdxParagraphDestination(*this);
}

// Calls each accessor so that its static table exists afterwards. The base and style tables are
// not named, because building the paragraph properties table creates them too.
void CreateDocxParagraphHandlerTables() {
  TdxParagraphDestination::Table();
  TdxParagraphPropertiesDestination::Table();
  TdxParagraphNumberingReferenceDestination::Table();
  TdxParagraphBordersDestination::Table();
  TdxTabsDestination::Table();
}

void CreateDocxHandlerTables() {
  // The lambda runs on the first call only; later calls find the static already set and return at
  // once. A new group of handler tables has to be added to this list to be built ahead of time.
  static const bool built = [] {
    CreateWordProcessingMLValueTables();
    CreateDocxBodyHandlerTables();
    CreateDocxParagraphHandlerTables();
    CreateDocxRunPropertiesHandlerTables();
    CreateDocxPackageHandlerTables();
    CreateDocxStyleHandlerTables();
    CreateDocxNumberingHandlerTables();
    CreateDocxSectionHandlerTables();
    CreateDocxNoteHandlerTables();
    CreateDocxTableHandlerTables();
    CreateDocxFieldHandlerTables();
    CreateDocxSettingsHandlerTables();
    CreateDocxDrawingHandlerTables();
    CreateDocxPictureHandlerTables();
    return true;
  }();
  (void)built;
}

} // namespace zendrel
