// The footnotes and endnotes parts, the note references in runs, the note
// properties of a section or of the settings, and the comments part, whose
// comments are consumed without reaching the model.
#include <memory>
#include <vector>

#include "engine/model/DocumentModel.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/PieceTable.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "formats/ImportInfos.h"
#include "formats/docx/DocxContentDestinations.h"
#include "formats/docx/DocxDestination.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlReader.h"

namespace zendrel {

namespace {

// Reads footnotes and endnotes into the document model and ties the references in the text to
// them. A destination for the part creates one TdxNoteDestination per note, which makes the note's
// piece table the importer's current one while its children are read and registers the note under
// its id when the element closes. A reference in the main text looks that id up, so the notes have
// to be registered before the text that refers to them is read. Note properties take a separate
// path: the parent destination holds the model object, and small leaf destinations write single
// values into it.
TdxOpenXmlImporter& NoteImporter(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return static_cast<TdxOpenXmlImporter&>(AImporter);
}

// Handler for elements whose destination needs nothing but the importer. The reader is ignored
// here, as attributes are read in ProcessElementOpen.
template <class T>
TdxDestination* NoteNew(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
  return new T(AImporter);
}

// One w:footnote or w:endnote: a note of the model whose piece table takes
// the children.
class TdxNoteDestination : public TdxElementDestination {
public:
  TdxNoteDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter, bool AEndNote)
      : TdxElementDestination(AImporter), FEndNote(AEndNote) {}
  // The children are read with the ordinary story handlers. What sends their content into the note
  // is the piece table that ProcessElementOpen pushes.
  const TdxElementHandlerTable& ElementHandlerTable() const override {
    return DocxStoryHandlerTable();
  }
  // Restores the importer's piece table when the destination goes away without ProcessElementClose
  // having run; otherwise later content would still be written into this note.
  ~TdxNoteDestination() override {
    if (FPushed)
      Importer().PopCurrentPieceTable();
  }

  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxDocumentModel* model = Importer().DocumentModel();
    // The cast gives both branches of the conditional a common type, the base class through which
    // the note is handled from here on.
    FNote = FEndNote ? static_cast<TdxFootNoteBase*>(TdxContentTypeBase::Create<TdxEndNote>(model))
                     : TdxContentTypeBase::Create<TdxFootNote>(model);
    auto* pieceTable = static_cast<TdxPieceTable*>(FNote->PieceTable());
    // The first paragraph is inserted before the piece table becomes current, so the children find
    // one to write into.
    model->UnsafeEditor()->InsertFirstParagraph(pieceTable);
    Importer().PushCurrentPieceTable(pieceTable);
    FPushed = true;
    FId = Importer().ReadAttribute(AReader, u"id");
  }

  void ProcessElementClose(TdxXmlReader&) override {
    // FinishCurrentPieceTable works on whichever piece table is current, so it has to run before
    // the pop. Clearing FPushed afterwards keeps the destructor from popping a second time, which
    // would take away the piece table of the surrounding content.
    Importer().FinishCurrentPieceTable();
    Importer().PopCurrentPieceTable();
    FPushed = false;
    TdxOpenXmlImporter& importer = NoteImporter(Importer());
    // The note gets its index only here, after its content has been read. That is why the
    // references inside it are inserted without one and completed below.
    const int32_t index =
        FEndNote ? importer.RegisterEndNote(FNote, FId) : importer.RegisterFootNote(FNote, FId);
    // A note may hold several references to itself; if it is registered as 3, each of the
    // collected runs changes from -1 to 3.
    for (TdxFootNoteRunBase* run : FSelfReferenceRuns)
      run->SetNoteIndex(index);
  }

  bool IsEndNote() const { return FEndNote; }
  // Inserts the note's own mark at the current position, which lies in the note's piece table
  // while its children are read. The index -1 is provisional, and the run is remembered so that
  // ProcessElementClose can set the real one.
  void InsertSelfReference() {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    TdxPieceTable* pieceTable = importer.PieceTable();
    TdxTextRunBase* run = FEndNote ? pieceTable->InsertEndNoteRun(importer.Position(), -1)
                                   : pieceTable->InsertFootNoteRun(importer.Position(), -1);
    FSelfReferenceRuns.push_back(static_cast<TdxFootNoteRunBase*>(run));
  }

private:
  bool FEndNote;
  // True while this note's piece table is on the importer's stack, that is, between
  // ProcessElementOpen and the pop in ProcessElementClose.
  bool FPushed = false;
  TdxFootNoteBase* FNote = nullptr;
  String FId;
  // Runs owned by the piece table, not by this list. The pointers are used once more, when the
  // note closes.
  std::vector<TdxFootNoteRunBase*> FSelfReferenceRuns;
};

class TdxNotesDestination : public TdxElementDestination {
public:
  TdxNotesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter, bool AEndNote)
      : TdxElementDestination(AImporter), FEndNote(AEndNote) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override {
    // The kind chosen at construction selects the table, and the handler in that table passes the
    // same kind on to each note. The two tables must therefore stay in step with FEndNote.
    return FEndNote ? EndNoteTable() : FootNoteTable();
  }
  static const TdxElementHandlerTable& FootNoteTable() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"footnote",
                 [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&)
                     -> TdxDestination* { return new TdxNoteDestination(AImporter, false); });
      return result;
    }();
    return table;
  }
  static const TdxElementHandlerTable& EndNoteTable() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"endnote",
                 [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&)
                     -> TdxDestination* { return new TdxNoteDestination(AImporter, true); });
      return result;
    }();
    return table;
  }

private:
  bool FEndNote;
};

class TdxNoteReferenceDestination : public TdxLeafElementDestination {
public:
  TdxNoteReferenceDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter, bool AEndNote)
      : TdxLeafElementDestination(AImporter), FEndNote(AEndNote) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxOpenXmlImporter& importer = NoteImporter(Importer());
    const String id = importer.ReadAttribute(AReader, u"id");
    // The index is the one the note received from registration, looked up by the id text. A
    // negative result means that no note is known under that id, and no run is inserted.
    const int32_t index =
        FEndNote ? importer.LookupEndNoteIndex(id) : importer.LookupFootNoteIndex(id);
    // Notes are referred to from the main text only, as the RTF reader
    // does: a reference in a header or a note is dropped.
    TdxPieceTable* pieceTable = importer.PieceTable();
    if (index < 0 || pieceTable != importer.DocumentModel()->MainPieceTable())
      return;
    if (FEndNote)
      pieceTable->InsertEndNoteRun(importer.Position(), index);
    else
      pieceTable->InsertFootNoteRun(importer.Position(), index);
  }

private:
  bool FEndNote;
};

class TdxCommentsDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"comment", NoteNew<TdxEmptyDestination>);
      return result;
    }();
    return table;
  }
};

// ---- Note properties ----

class TdxNotePropertiesDestination : public TdxElementDestination {
public:
  // ANote is the model object the child elements write to. It is not owned, is used without a null
  // check and has to live as long as this destination.
  TdxNotePropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                               TdxSectionFootNote* ANote, bool AEndNote)
      : TdxElementDestination(AImporter), FNote(ANote), FEndNote(AEndNote) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  TdxSectionFootNote* Note() const { return FNote; }
  // Position used when the text of w:pos is not in the value table. It depends on the kind of
  // note: the end of the document for endnotes, the bottom of the page for footnotes.
  TdxFootNotePosition DefaultPosition() const {
    return FEndNote ? TdxFootNotePosition::EndOfDocument : TdxFootNotePosition::BottomOfPage;
  }
  TdxRichEditNumberingFormat DefaultFormat() const {
    return FEndNote ? TdxRichEditNumberingFormat::LowerRoman : TdxRichEditNumberingFormat::Decimal;
  }

private:
  TdxSectionFootNote* FNote;
  bool FEndNote;
};

class TdxNotePropertyDestination : public TdxLeafElementDestination {
public:
  using TSetter = void (*)(TdxOpenXmlImporter&, TdxXmlReader&, TdxNotePropertiesDestination&);
  // While the constructor runs, the new leaf is not on the stack yet, so the top is still the
  // properties destination that supplied the handler. The cast relies on this, and these leaves
  // may be created only from that destination's table.
  TdxNotePropertyDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TSetter ASetter)
      : TdxLeafElementDestination(AImporter),
        FProperties(*static_cast<TdxNotePropertiesDestination*>(AImporter.PeekDestination())),
        FSetter(ASetter) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    FSetter(NoteImporter(Importer()), AReader, FProperties);
  }

private:
  TdxNotePropertiesDestination& FProperties;
  TSetter FSetter;
};

// Registers a leaf whose BODY runs with value, AWord and AProperties in scope. The inner lambda
// has to stay free of captures, because it is stored as the plain function pointer TSetter.
#define ZENDREL_DOCX_NOTE_PROPERTY(NAME, BODY)                                                     \
  result.Add(                                                                                      \
      NAME,                                                                                        \
      [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* { \
        return new TdxNotePropertyDestination(                                                     \
            AImporter, [](TdxOpenXmlImporter& AWord, TdxXmlReader& AReader,                        \
                          TdxNotePropertiesDestination& AProperties) {                             \
              const String value = AWord.ReadAttribute(AReader, u"val");                           \
              BODY;                                                                                \
            });                                                                                    \
      })

const TdxElementHandlerTable& TdxNotePropertiesDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    // An unknown or missing value does not leave the property alone: it sets the default for the
    // kind of note. An unreadable w:numFmt, for instance, gives lower roman for endnotes and
    // decimal for footnotes.
    ZENDREL_DOCX_NOTE_PROPERTY(
        u"pos", AProperties.Note()->SetPosition(FootNotePositionTable().GetKeyByStringDef(
                    value, AProperties.DefaultPosition())));
    ZENDREL_DOCX_NOTE_PROPERTY(
        u"numFmt", AProperties.Note()->SetNumberingFormat(NumberingFormatTable().GetKeyByStringDef(
                       value, AProperties.DefaultFormat())));
    ZENDREL_DOCX_NOTE_PROPERTY(
        u"numStart", AProperties.Note()->SetStartingNumber(AWord.GetIntegerValue(value, 1)));
    ZENDREL_DOCX_NOTE_PROPERTY(
        u"numRestart",
        AProperties.Note()->SetNumberingRestartType(LineNumberingRestartTable().GetKeyByStringDef(
            value, TdxRichEditLineNumberingRestart::Continuous)));
    return result;
  }();
  return table;
}

#undef ZENDREL_DOCX_NOTE_PROPERTY

} // namespace

TdxDestination*
CreateDocxFootNotesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return new TdxNotesDestination(AImporter, false);
}

TdxDestination*
CreateDocxEndNotesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return new TdxNotesDestination(AImporter, true);
}

TdxDestination*
CreateDocxCommentsDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return new TdxCommentsDestination(AImporter);
}

TdxDestination*
CreateDocxNotePropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                    TdxSectionFootNote* ANote, bool AEndNote) {
  return new TdxNotePropertiesDestination(AImporter, ANote, AEndNote);
}

TdxDestination*
CreateDocxNoteReferenceDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                   bool AEndNote) {
  return new TdxNoteReferenceDestination(AImporter, AEndNote);
}

// Does its work while the handler is being called rather than through a destination: the run is
// inserted at once, so nullptr is returned even on success.
TdxDestination*
CreateDocxNoteSelfReferenceDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                       bool AEndNote) {
  // The note of that kind the reference stands in, from the bottom of the
  // stack; none: the element is skipped.
  TdxDestinationStack& stack = AImporter.DestinationStack();
  for (int32_t i = 0; i < stack.Count(); ++i)
    if (auto* note = dynamic_cast<TdxNoteDestination*>(stack[i])) {
      // A note of the other kind does not count, so an endnote mark inside a footnote inserts
      // nothing unless an endnote is also on the stack.
      if (note->IsEndNote() != AEndNote)
        continue;
      note->InsertSelfReference();
      return nullptr;
    }
  return nullptr;
}

// Each Table function builds its table on the first call and returns the same one afterwards.
// Calling them here builds them before the first element needs them; a new table in this file
// belongs in this list too.
void CreateDocxNoteHandlerTables() {
  TdxNotesDestination::FootNoteTable();
  TdxNotesDestination::EndNoteTable();
  TdxCommentsDestination::Table();
  TdxNotePropertiesDestination::Table();
}

} // namespace zendrel
