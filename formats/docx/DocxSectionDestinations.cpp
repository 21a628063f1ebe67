// w:sectPr: the properties of the section being read (page, margins,
// columns, numbering, line numbering, start) written into the importer's
// current section, and the header and footer parts its references name,
// read at once into the section's new headers and footers.
#include <algorithm>
#include <memory>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/PaperSize.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/units/UnitConverter.h"
#include "formats/ImportInfos.h"
#include "formats/docx/DocxContentDestinations.h"
#include "formats/docx/DocxDestination.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlReader.h"
#include "platform/core/ScopeClose.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// Marks an attribute that was not given, as GetWpSTIntegerValue reports it when called without a
// default. Test for it before converting a value: past that point it would be taken for a real
// measure.
constexpr int32_t SectionNotGiven = TdxDestinationAndXmlBasedImporter::NotGiven;

// The namespace of the id attribute on header and footer references. The other attributes in this
// file are read without naming a namespace.
const String SectionRelationshipsNamespace =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The cast is unchecked, so a destination here may be created only by a TdxOpenXmlImporter. Any
// other importer type would make the use of the result undefined behaviour.
TdxOpenXmlImporter& SectionImporter(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return static_cast<TdxOpenXmlImporter&>(AImporter);
}

// Measures arrive in twips, 1440 to the inch, and the section stores model units. Call this once
// for each value, and not before SectionNotGiven has been ruled out or replaced.
int32_t SectionTwips(TdxRichEditDestinationAndXmlBasedImporter& AImporter, int32_t AValue) {
  return AImporter.DocumentModel()->UnitConverter()->TwipsToModelUnits(AValue);
}

// Gives a destination's constructor the signature the handler table expects. It fits types built
// from the importer alone. TdxColumnDestination also needs the parent's list, so it has a handler
// of its own.
template <class T>
TdxDestination* SectionNew(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
  return new T(AImporter);
}

// A leaf that writes into the current section.
class TdxSectionValueDestination : public TdxLeafElementDestination {
public:
  using TSetter = void (*)(TdxOpenXmlImporter&, TdxXmlReader&, TdxSection&);
  TdxSectionValueDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TSetter ASetter)
      : TdxLeafElementDestination(AImporter), FSetter(ASetter) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxOpenXmlImporter& importer = SectionImporter(Importer());
    FSetter(importer, AReader, *importer.CurrentSection());
  }

private:
  // A plain function pointer, so a setter cannot capture anything. All it works with comes in
  // through its three parameters.
  TSetter FSetter;
};

// Reads w:cols in two steps. The open writes the attributes and, for unequal columns, prepares a
// list; each w:col child adds to that list, and the close hands it to the section. Nothing is
// written to the section's column list before the close.
class TdxColumnsDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();

  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxOpenXmlImporter& importer = SectionImporter(Importer());
    TdxSectionColumns* columns = importer.CurrentSection()->Columns();
    // A missing equalWidth reads as false here, which is provisional. If no column has been
    // collected by the close, the flag is set back to true, so an element with only num="2" and
    // space="720" ends as equal columns when the section held no list before.
    columns->SetEqualWidthColumns(importer.GetWpSTOnOffValue(AReader, u"equalWidth", false));
    columns->SetDrawVerticalSeparator(importer.GetWpSTOnOffValue(AReader, u"sep", false));
    // Layout divides by the count: counts it cannot hold are ignored.
    const int32_t count = importer.GetWpSTIntegerValue(AReader, u"num");
    if (count > 0 && count <= MaxSectionColumnCount)
      columns->SetColumnCount(count);
    const int32_t space = importer.GetWpSTIntegerValue(AReader, u"space");
    // An absent space leaves the section's present spacing alone, while a space of 0 is a real
    // value and is written.
    if (space != SectionNotGiven)
      columns->SetSpace(SectionTwips(importer, space));
    // For equal columns FColumnInfos stays null. The w:col handler and the close both take that as
    // the sign that there is no list to build.
    if (columns->EqualWidthColumns())
      return;
    FColumnInfos = std::make_unique<TdxColumnInfoCollection>(true);
    // The working list starts with copies of the columns the section has now, and w:col children
    // are added behind them. Copies are needed because the collection returned here is gone when
    // this method ends.
    const std::unique_ptr<TdxColumnInfoCollection> current = columns->GetColumns();
    for (TdxColumnInfo* column : *current) {
      auto copy = std::make_unique<TdxColumnInfo>();
      copy->CopyFrom(column);
      FColumnInfos->Add(std::move(copy));
    }
  }

  // Without a list there is nothing to finish. An empty list means that no usable column was
  // found, and the section falls back to equal widths. Otherwise the whole list replaces the
  // section's columns in one call.
  void ProcessElementClose(TdxXmlReader&) override {
    if (!FColumnInfos)
      return;
    TdxSectionColumns* columns = Importer().CurrentSection()->Columns();
    if (FColumnInfos->Count() == 0) {
      columns->SetEqualWidthColumns(true);
    } else {
      TdxColumnInfoCollection copies(false);
      // SetColumns is given fresh copies, so the reset of FColumnInfos below cannot touch the
      // objects that were handed over.
      for (TdxColumnInfo* column : *FColumnInfos) {
        auto copy = std::make_unique<TdxColumnInfo>();
        copy->CopyFrom(column);
        copies.Add(copy.release());
      }
      columns->SetColumns(copies);
    }
    FColumnInfos.reset();
  }

  // Null between open and close when the columns are equal, and null again after the close.
  TdxColumnInfoCollection* ColumnInfos() const { return FColumnInfos.get(); }

private:
  std::unique_ptr<TdxColumnInfoCollection> FColumnInfos;
};

// Adds one w:col to the list of the enclosing w:cols. The list belongs to the parent destination,
// which therefore has to outlive this one.
class TdxColumnDestination : public TdxLeafElementDestination {
public:
  TdxColumnDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                       TdxColumnInfoCollection* AColumnInfos)
      : TdxLeafElementDestination(AImporter), FColumnInfos(AColumnInfos) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxOpenXmlImporter& importer = SectionImporter(Importer());
    const int32_t width = importer.GetWpSTIntegerValue(AReader, u"w");
    // A column without a positive width is dropped, so w="0" adds nothing. The count limit
    // includes the columns copied in when w:cols was opened, and further ones are dropped without
    // an error.
    if (width == SectionNotGiven || width <= 0 || FColumnInfos->Count() >= MaxSectionColumnCount)
      return;
    auto column = std::make_unique<TdxColumnInfo>();
    column->SetWidth(SectionTwips(importer, width));
    // A missing space counts as 0, and a negative one is raised to 0 after the conversion.
    column->SetSpace(
        std::max(SectionTwips(importer, importer.GetWpSTIntegerValue(AReader, u"space", 0)), 0));
    FColumnInfos->Add(std::move(column));
  }

private:
  TdxColumnInfoCollection* FColumnInfos;
};

// Defined below TdxColumnDestination because the handler creates one and needs the complete type.
const TdxElementHandlerTable& TdxColumnsDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(
        u"col",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          // While the handler runs, the destination on top of the stack is the w:cols that owns
          // this table, and the cast relies on that. Registering this handler in another table
          // would break it.
          auto* parent = static_cast<TdxColumnsDestination*>(AImporter.PeekDestination());
          if (!parent->ColumnInfos())
            return nullptr;
          return new TdxColumnDestination(AImporter, parent->ColumnInfos());
        });
    return result;
  }();
  return table;
}

// ---- Headers and footers ----

// The root of a header or footer part: its paragraphs and tables go to
// the header's or footer's piece table.
class TdxHeaderFooterDestination : public TdxElementDestination {
public:
  TdxHeaderFooterDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                             TdxSectionHeaderFooterBase* AHeaderFooter)
      : TdxElementDestination(AImporter) {
    // The root's own open is not dispatched: the piece table is taken now.
    AImporter.PushCurrentPieceTable(static_cast<TdxPieceTable*>(AHeaderFooter->PieceTable()));
  }
  // The content is read with the shared story table, so a header takes its paragraphs and tables
  // through the handlers defined there.
  const TdxElementHandlerTable& ElementHandlerTable() const override {
    return DocxStoryHandlerTable();
  }
  // The piece table has to be finished while it is still the current one, hence before the pop.
  // Clearing FPushed then keeps the destructor from popping a second time, which would remove the
  // table of the surrounding text.
  void ProcessElementClose(TdxXmlReader&) override {
    Importer().FinishCurrentPieceTable();
    Importer().PopCurrentPieceTable();
    FPushed = false;
  }
  ~TdxHeaderFooterDestination() override {
    // A part that broke off, or an empty root, ends without the close.
    if (FPushed)
      Importer().PopCurrentPieceTable();
  }

private:
  // True from the constructor's push until the matching pop. It ensures one pop for each push,
  // whether the part ends normally or by an exception.
  bool FPushed = true;
};

// w:headerReference and w:footerReference: the part is read when the
// reference is met.
class TdxHeaderFooterReferenceDestination : public TdxLeafElementDestination {
public:
  TdxHeaderFooterReferenceDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                      bool AHeader)
      : TdxLeafElementDestination(AImporter), FHeader(AHeader) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxOpenXmlImporter& importer = SectionImporter(Importer());
    // A kind the format does not name ("odd") gives no page a header:
    // the reference is passed over, as other readers do, rather than the
    // whole document refused.
    const String type = importer.ReadAttribute(AReader, u"type");
    using T = TdxRichEditHeaderFooterType;
    // An absent type and "default" both keep Odd, so the header for ordinary pages sits in the Odd
    // slot. Only "first" and "even" choose another one.
    T kind = T::Odd;
    if (type == u"first")
      kind = T::First;
    else if (type == u"even")
      kind = T::Even;
    else if (!type.empty() && type != u"default")
      return;
    // The id lives in the relationships namespace, so it must be asked for there. Since the type
    // was checked first, a reference of an unknown kind returns before a missing id can raise an
    // error.
    const String id = importer.ReadAttribute(AReader, u"id", SectionRelationshipsNamespace);
    if (id.empty())
      importer.ThrowInvalidFile();
    // The id is looked up in the main document's relations. This has to come before the part's own
    // relations are pushed, which serve the ids inside the header.
    const String target = importer.LookupRelationTargetById(
        importer.DocumentRelations(), id, importer.DocumentRootFolder(), String());
    std::unique_ptr<MemoryStream> stream = importer.CopyPackageFile(target);
    if (!stream)
      importer.ThrowInvalidFile();
    importer.PushPartRelations(target);
    // Pops the relations on each way out, including the throws below. Otherwise later ids in the
    // main text would be looked up in the header's relations.
    ScopeClose pop([&importer] { importer.PopRelations(); });
    // The reader works on the stream, which is declared earlier and so destroyed later. The size
    // passed is at least 1, even for an empty part.
    std::unique_ptr<TdxXmlReader> reader =
        importer.CreateXmlReader(stream.get(), std::max<int64_t>(stream->Size(), 1));
    // The root must match the kind of reference: a footer reference that leads to a part with an
    // hdr root is refused. A reader in the error state is reported as a broken part by name, other
    // mismatches as an invalid file.
    if (!importer.ReadToRootElement(*reader, FHeader ? u"hdr" : u"ftr")) {
      if (reader->ReadState() == TdxXmlReadState::Error)
        importer.ThrowBrokenPart(target, u"not well-formed XML");
      importer.ThrowInvalidFile();
    }
    TdxSection* section = importer.CurrentSection();
    TdxSectionHeadersFootersBase* slots =
        FHeader ? static_cast<TdxSectionHeadersFootersBase*>(section->Headers())
                : static_cast<TdxSectionHeadersFootersBase*>(section->Footers());
    // The slot is filled only after the root was found, so a part that cannot be opened leaves no
    // empty header behind. GetObjectCore must follow Add, as it fetches the object for this kind.
    slots->Add(kind);
    // The constructor already switches the current piece table, so nothing that writes to the main
    // text may come between this line and the import.
    auto* destination = new TdxHeaderFooterDestination(importer, slots->GetObjectCore(kind));
    importer.ImportContent(*reader, destination, target);
  }

private:
  bool FHeader;
};

TdxDestination* SectionHeaderFooterReference(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                             bool AHeader) {
  // When the model does not allow headers and footers, the reference is skipped before its part is
  // looked up, so a missing part raises no error in that case.
  if (!AImporter.DocumentModel()->DocumentCapabilities()->HeadersFootersAllowed())
    return new TdxEmptyDestination(AImporter);
  return new TdxHeaderFooterReferenceDestination(AImporter, AHeader);
}

// Registers a child element whose handling is the statement BODY. BODY sees AWord, AReader,
// ASection and the helpers given and twips, and a return in it leaves only the setter. The
// preprocessor splits arguments at commas outside parentheses, and braces do not protect them, so
// declare variables one by one.
#define ZENDREL_DOCX_SECTION_VALUE(NAME, BODY)                                                     \
  result.Add(                                                                                      \
      NAME,                                                                                        \
      [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* { \
        return new TdxSectionValueDestination(                                                     \
            AImporter,                                                                             \
            [](TdxOpenXmlImporter& AWord, TdxXmlReader& AReader, TdxSection& ASection) {           \
              auto given = [&](StringView AName) {                                                 \
                return AWord.GetWpSTIntegerValue(AReader, AName);                                  \
              };                                                                                   \
              auto twips = [&](int32_t AValue) { return SectionTwips(AWord, AValue); };            \
              (void)given;                                                                         \
              (void)twips;                                                                         \
              BODY;                                                                                \
            });                                                                                    \
      })

// The destination of w:sectPr itself. Its children write straight into the importer's current
// section as they are met, so there is no step at the close, and what was set before a failure
// stays set.
class TdxSectionDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"cols", SectionNew<TdxColumnsDestination>);
      // A start below 1 becomes 1 and a negative countBy becomes 0. The distance is clamped before
      // the conversion and again after it, so neither the converter nor the section gets a
      // negative one.
      ZENDREL_DOCX_SECTION_VALUE(u"lnNumType", {
        TdxSectionLineNumbering* numbering = ASection.LineNumbering();
        numbering->SetStartingLineNumber(std::max(given(u"start"), 1));
        numbering->SetStep(std::max(given(u"countBy"), 0));
        numbering->SetDistance(std::max(twips(std::max(given(u"distance"), 0)), 0));
        numbering->SetNumberingRestartType(LineNumberingRestartTable().GetKeyByStringDef(
            AWord.ReadAttribute(AReader, u"restart"), TdxRichEditLineNumberingRestart::NewPage));
      });
      ZENDREL_DOCX_SECTION_VALUE(u"pgNumType", {
        TdxSectionPageNumbering* numbering = ASection.PageNumbering();
        const int32_t start = given(u"start");
        if (start != SectionNotGiven) {
          // A given start also ends continued numbering: start="5" sets 5 and clears the flag, and
          // start="-3" is stored as 0. Without the attribute both settings keep their values.
          numbering->SetFirstPageNumber(std::max(start, 0));
          numbering->SetContinueNumbering(false);
        }
        numbering->SetNumberingFormat(NumberingFormatTable().GetKeyByStringDef(
            AWord.ReadAttribute(AReader, u"fmt"), TdxRichEditNumberingFormat::Decimal));
        numbering->SetChapterSeparator(ChapterSeparatorTable().GetKeyByStringDef(
            AWord.ReadAttribute(AReader, u"chapSep"), u'.'));
      });
      ZENDREL_DOCX_SECTION_VALUE(u"paperSrc", {
        ASection.GeneralSettings()->SetFirstPagePaperSource(std::max(given(u"first"), 1));
        ASection.GeneralSettings()->SetOtherPagePaperSource(std::max(given(u"other"), 1));
      });
      // Each margin is written only when its attribute is given, so a partial pgMar changes just
      // the sides it names. The pairs must all deduce to the same type, which requires setters of
      // the same signature.
      ZENDREL_DOCX_SECTION_VALUE(u"pgMar", {
        TdxSectionMargins* margins = ASection.Margins();
        using M = TdxSectionMargins;
        for (const auto& [name, setter] :
             {std::pair{u"left", &M::SetLeft}, std::pair{u"right", &M::SetRight},
              std::pair{u"top", &M::SetTop}, std::pair{u"bottom", &M::SetBottom},
              std::pair{u"header", &M::SetHeaderOffset}, std::pair{u"footer", &M::SetFooterOffset},
              std::pair{u"gutter", &M::SetGutter}}) {
          const int32_t value = given(name);
          if (value != SectionNotGiven)
            (margins->*setter)(twips(value));
        }
      });
      // The page is put together in a local object and copied to the section in one step.
      // ValidatePaperKind comes after size, kind and orientation are set, because it judges the
      // finished page.
      ZENDREL_DOCX_SECTION_VALUE(u"pgSz", {
        TdxPageInfo page;
        page.SetWidth(0);
        page.SetHeight(0);
        page.SetPaperKind(TdxRichEditPaperKind::Custom);
        page.SetLandscape(false);
        const int32_t width = given(u"w");
        if (width != SectionNotGiven)
          page.SetWidth(twips(width));
        const int32_t height = given(u"h");
        if (height != SectionNotGiven)
          page.SetHeight(twips(height));
        // A paper kind outside the enumeration is ignored.
        const int32_t code = given(u"code");
        if (code >= 0 &&
            code <= static_cast<int32_t>(TdxRichEditPaperKind::PrcEnvelopeNumber10Rotated))
          page.SetPaperKind(static_cast<TdxRichEditPaperKind>(code));
        page.SetLandscape(AWord.ReadAttribute(AReader, u"orient") == u"landscape");
        page.ValidatePaperKind(*AWord.DocumentModel()->UnitConverter());
        ASection.Page()->CopyFrom(&page);
      });
      ZENDREL_DOCX_SECTION_VALUE(
          u"textDirection",
          ASection.GeneralSettings()->SetTextDirection(TextDirectionTable().GetKeyByStringDef(
              AWord.ReadAttribute(AReader, u"val"), TdxTextDirection::LeftToRightTopToBottom)));
      ZENDREL_DOCX_SECTION_VALUE(
          u"vAlign", ASection.GeneralSettings()->SetVerticalTextAlignment(
                         VerticalAlignmentTable().GetKeyByStringDef(
                             AWord.ReadAttribute(AReader, u"val"), TdxVerticalAlignment::Top)));
      ZENDREL_DOCX_SECTION_VALUE(
          u"type",
          ASection.GeneralSettings()->SetStartType(SectionStartTypeTable().GetKeyByStringDef(
              AWord.ReadAttribute(AReader, u"val"), TdxRichEditSectionStartType::NextPage)));
      ZENDREL_DOCX_SECTION_VALUE(u"titlePg", ASection.GeneralSettings()->SetDifferentFirstPage(
                                                 AWord.GetWpSTOnOffValue(AReader, u"val")));
      result.Add(u"headerReference",
                 [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
                   return SectionHeaderFooterReference(AImporter, true);
                 });
      result.Add(u"footerReference",
                 [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
                   return SectionHeaderFooterReference(AImporter, false);
                 });
      // Note properties have children of their own, so they go to a container destination instead
      // of the value macro. It is handed the current section's holder, and the flag tells endnotes
      // from footnotes.
      result.Add(u"footnotePr",
                 [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
                   return CreateDocxNotePropertiesDestination(
                       AImporter, AImporter.CurrentSection()->FootNote(), false);
                 });
      result.Add(u"endnotePr",
                 [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
                   return CreateDocxNotePropertiesDestination(
                       AImporter, AImporter.CurrentSection()->EndNote(), true);
                 });
      return result;
    }();
    return table;
  }
};

#undef ZENDREL_DOCX_SECTION_VALUE

} // namespace

TdxDestination* CreateDocxSectionDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  // Only the main text ends sections and names headers: a w:sectPr in a
  // header, a note or a text box is skipped (a header could otherwise name
  // itself without end).
  if (AImporter.PieceTable() != AImporter.DocumentModel()->MainPieceTable())
    return new TdxEmptyDestination(AImporter);
  return new TdxSectionDestination(AImporter);
}

// Calling each Table() runs its static initializer now instead of at the first w:sectPr. A new
// destination with its own table should be added here, or its table is built on first use.
void CreateDocxSectionHandlerTables() {
  TdxSectionDestination::Table();
  TdxColumnsDestination::Table();
}

} // namespace zendrel
