// Fields: w:fldSimple, the field characters of complex fields (w:fldChar)
// and w:hyperlink become fields of the piece table being filled, through
// one stack of open fields per piece table.
#include <memory>

#include "engine/fields/FormCheckBox.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "formats/ImportFieldHelper.h"
#include "formats/ImportInfos.h"
#include "formats/docx/DocxContentDestinations.h"
#include "formats/docx/DocxDestination.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/xml/XmlReader.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Puts a begin mark, a code, a separator, a result and an end mark into the piece table for each
// field the XML describes. Simple fields and hyperlinks do this within one element: opening writes
// everything up to the separator, the children supply the result, and closing writes the end.
// Complex fields spread the same steps over separate elements, so the open fields live on a stack
// in the piece table info, not in the destinations. Separators, ends and check box states apply to
// the innermost open field. The casts to a concrete importer are unchecked, so these destinations
// need an importer of that type.
TdxOpenXmlImporter& FieldImporter(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return static_cast<TdxOpenXmlImporter&>(AImporter);
}

// Opens a field at the input position and makes it the innermost one. The depth check comes before
// any change, so a refused field leaves no begin mark behind. As many fields as the limit may be
// open at once; the next one throws.
void DocxStartField(TdxRichEditDestinationAndXmlBasedImporter& AImporter, bool ADisableUpdate,
                    bool ALocked = false) {
  auto& stack = AImporter.PieceTableInfo().FieldInfoStack();
  // Said as the XML's own depth limit is: what the field character stands
  // in says nothing of why it was refused.
  if (stack.size() >= ReaderLimits::DocxFieldDepth) {
    const auto* part = AImporter.PartBeingRead();
    AImporter.ThrowBrokenPart(part ? part->Name : String(),
                              u"fields are nested more than " +
                                  IntToStr(static_cast<int64_t>(ReaderLimits::DocxFieldDepth)) +
                                  u" levels deep");
  }
  auto info = std::make_unique<TdxImportFieldInfo>(AImporter.PieceTable());
  info->FDisableUpdate = ADisableUpdate;
  info->FLocked = ALocked;
  TdxImportFieldHelper(AImporter.PieceTable()).ProcessFieldBegin(*info, AImporter.Position());
  // Pushed only after the begin mark went in. If that throws, the stack does not name a field that
  // was never begun.
  stack.push_back(std::move(info));
}

// A separator or an end without an open field is ignored.
void DocxSeparateField(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  // The stack belongs to the current piece table's info, so a separator cannot reach a field
  // opened in another piece table.
  auto& stack = AImporter.PieceTableInfo().FieldInfoStack();
  if (stack.empty())
    return;
  TdxImportFieldHelper(AImporter.PieceTable())
      .ProcessFieldSeparator(*stack.back(), AImporter.Position());
}

void DocxEndField(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  auto& stack = AImporter.PieceTableInfo().FieldInfoStack();
  if (stack.empty())
    return;
  TdxImportFieldInfo& info = *stack.back();
  TdxImportFieldHelper helper(AImporter.PieceTable());
  // The file leaves a check box's result empty: the box is its state.
  if (info.FCheckBox) {
    // A code end that does not lie past the code start means no separator has been handled yet.
    // One is added here, otherwise the box character would land in the field's code rather than in
    // its result.
    if (info.FCodeStartIndex >= info.FCodeEndIndex)
      helper.ProcessFieldSeparator(info, AImporter.Position());
    // Goes in before the field end, so that the box is part of the result. An unset state skips
    // this whole block; a state of false still draws the unchecked box.
    AImporter.PieceTable()->InsertTextCore(
        AImporter.Position(), String(1, *info.FCheckBox ? CheckedBox : UncheckedBox), false);
  }
  helper.ProcessFieldEnd(info, AImporter.Position());
  // Comes last because info refers to the object the stack owns, and popping destroys it.
  stack.pop_back();
}

template <class T>
TdxDestination* FieldNew(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
  return new T(AImporter);
}

// The children of a simple field and of a hyperlink.
const TdxElementHandlerTable& FieldContentTable(bool AHyperlink);

class TdxFieldSimpleDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override {
    return FieldContentTable(false);
  }
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    FFieldCode = DocxRunText(importer.ReadAttribute(AReader, u"instr"));
    // Without an instruction no field is made, and the children are read as ordinary content.
    if (FFieldCode.empty())
      return;
    // The order of the three calls makes the field: text inserted after the begin is its code, and
    // what follows the separator is its result. For the instruction PAGE with a child run reading
    // 3, PAGE becomes the code and 3 the result, until closing adds the end.
    DocxStartField(importer, false);
    importer.PieceTable()->InsertTextCore(importer.Position(), FFieldCode, false);
    DocxSeparateField(importer);
  }
  void ProcessElementClose(TdxXmlReader&) override {
    if (FFieldCode.empty())
      return;
    // The end mark stands outside the result's runs: it takes none of
    // their formatting.
    Importer().ResetPositionCharacterProperties();
    DocxEndField(Importer());
  }

private:
  // Kept from opening to closing, so that an element that started no field does not end one that
  // encloses it.
  String FFieldCode;
};

const TdxElementHandlerTable& CheckBoxTable();
const TdxElementHandlerTable& FormFieldDataTable();
const TdxElementHandlerTable& FieldCharTable();

// The open field's check box state: w:checkBox an unchecked box, then its
// w:default and w:checked (which follows it) with their values.
class TdxCheckBoxStateDestination : public TdxLeafElementDestination {
public:
  using TdxLeafElementDestination::TdxLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    auto& stack = Importer().PieceTableInfo().FieldInfoStack();
    if (stack.empty())
      return;
    // A missing or empty value means true, as is usual for on/off elements. Since each element
    // overwrites the state, a default of 0 followed by a bare w:checked gives a checked box.
    const String value = Importer().ReadAttribute(AReader, u"val");
    stack.back()->FCheckBox = value.empty() || Importer().ConvertToBool(value);
  }
};

class TdxCheckBoxDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return CheckBoxTable(); }
  // Sets the state before the children are read, so a check box with neither child still counts as
  // one and is drawn unchecked. The field it belongs to is already on the stack, pushed when the
  // enclosing begin character was opened.
  void ProcessElementOpen(TdxXmlReader&) override {
    auto& stack = Importer().PieceTableInfo().FieldInfoStack();
    if (!stack.empty())
      stack.back()->FCheckBox = false;
  }
};

class TdxFormFieldDataDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override {
    return FormFieldDataTable();
  }
};

// Keeps no state of its own: the begin, separator and end of one field are three elements, each
// with a new destination, and only the stack links them.
class TdxFieldCharDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  // A begin's form-field data.
  const TdxElementHandlerTable& ElementHandlerTable() const override { return FieldCharTable(); }
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    const String type = importer.ReadAttribute(AReader, u"fldCharType");
    const String disable = importer.ReadAttribute(AReader, u"disableUpdate");
    // Here a missing attribute means false, unlike a check box value. Both flags matter only for a
    // begin; other types ignore them, and an unknown type does nothing.
    const bool disableUpdate = !disable.empty() && importer.ConvertToBool(disable);
    const String lock = importer.ReadAttribute(AReader, u"fldLock");
    const bool locked = !lock.empty() && importer.ConvertToBool(lock);
    if (type == u"begin")
      DocxStartField(importer, disableUpdate, locked);
    else if (type == u"separate")
      DocxSeparateField(importer);
    else if (type == u"end")
      DocxEndField(importer);
  }
};

class TdxHyperlinkDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override {
    return FieldContentTable(true);
  }
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    // When the options forbid hyperlinks, no field is made, but the children are still read, so
    // the link's text stays in the document.
    FAllowed = ImportAllowsHyperlinks(importer.DocumentModel());
    if (!FAllowed)
      return;
    DocxStartField(importer, false);
    const std::unique_ptr<TdxHyperlinkInfo> info = CreateHyperlinkInfo(AReader);
    // The instruction has to stand between the begin and the separator, as it is the field's code.
    // The link's runs follow as its result.
    TdxImportFieldHelper(importer.PieceTable())
        .InsertHyperlinkInstruction(*info, importer.Position());
    DocxSeparateField(importer);
  }
  void ProcessElementClose(TdxXmlReader&) override {
    if (!FAllowed)
      return;
    Importer().ResetPositionCharacterProperties();
    DocxEndField(Importer());
  }

private:
  // Attributes this reader does not know are ignored.
  std::unique_ptr<TdxHyperlinkInfo> CreateHyperlinkInfo(TdxXmlReader& AReader) {
    TdxOpenXmlImporter& importer = FieldImporter(Importer());
    auto info = std::make_unique<TdxHyperlinkInfo>();
    while (AReader.MoveToNextAttribute()) {
      const String name = AReader.LocalName();
      const String value = AReader.Value();
      // An empty attribute counts as absent and does not overwrite the default of the info.
      if (value.empty())
        continue;
      if (name == u"id") {
        // The id leads to a relation of the part, whose target is the address. An id with no
        // relation sets no address, but an anchor given beside it is still kept.
        const TdxOpenXmlRelation* relation = importer.DocumentRelations().LookupRelationById(value);
        if (relation)
          info->SetNavigateUri(relation->Target);
      } else if (name == u"anchor") {
        info->SetAnchor(value);
      } else if (name == u"tgtFrame") {
        info->SetTarget(value);
      } else if (name == u"tooltip") {
        info->SetToolTip(DocxRunText(value));
      } else if (name == u"history") {
        info->SetVisited(!importer.ConvertToBool(value));
      }
    }
    // The loop leaves the reader on an attribute. It must stand on the element again before the
    // children are read.
    AReader.MoveToElement();
    return info;
  }

  // Decided once on opening and reused on closing, so that the end is written exactly when a begin
  // was.
  bool FAllowed = false;
};

TdxDestination* FieldRunHandler(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                TdxXmlReader& AReader) {
  return static_cast<TdxWordProcessingMLBaseImporter&>(AImporter).CreateRunDestination(AReader);
}

// Both tables are built on the first call, whichever is asked for. The hyperlink table copies the
// field table, so field has to be initialised first. Building them must not lead back into this
// function, as re-entering the initialisation of a local static is undefined; nested fields are no
// problem, since the tables hold only handler functions that look up their table when they run.
const TdxElementHandlerTable& FieldContentTable(bool AHyperlink) {
  static const TdxElementHandlerTable field = [] {
    TdxElementHandlerTable result;
    result.Add(u"r", FieldRunHandler);
    result.Add(u"fldSimple", FieldNew<TdxFieldSimpleDestination>);
    result.Add(u"hyperlink", FieldNew<TdxHyperlinkDestination>);
    result.Add(u"sdt", FieldNew<TdxStructuredDocumentDestination>);
    result.Add(u"customXml", FieldNew<TdxCustomXmlDestination>);
    AddDocxRunWrapperHandlers(result);
    return result;
  }();
  static const TdxElementHandlerTable hyperlink = [] {
    TdxElementHandlerTable result;
    result.AddRange(field);
    const TdxElementHandlerTable& story = DocxStoryHandlerTable();
    // Bookmark and permission marks may stand inside a hyperlink, and they use the same handlers
    // as in the story. A simple field's table has no entries for them.
    for (const char16_t* name : {u"bookmarkStart", u"bookmarkEnd", u"permStart", u"permEnd"})
      result.Add(name, story.Find(name));
    return result;
  }();
  return AHyperlink ? hyperlink : field;
}

// Both elements share one destination, as they differ only in their order: the later one wins.
const TdxElementHandlerTable& CheckBoxTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(u"default", FieldNew<TdxCheckBoxStateDestination>);
    result.Add(u"checked", FieldNew<TdxCheckBoxStateDestination>);
    return result;
  }();
  return table;
}

const TdxElementHandlerTable& FormFieldDataTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(u"checkBox", FieldNew<TdxCheckBoxDestination>);
    return result;
  }();
  return table;
}

const TdxElementHandlerTable& FieldCharTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(u"ffData", FieldNew<TdxFormFieldDataDestination>);
    return result;
  }();
  return table;
}

} // namespace

TdxDestination*
CreateDocxFieldSimpleDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return new TdxFieldSimpleDestination(AImporter);
}

TdxDestination*
CreateDocxFieldCharDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return new TdxFieldCharDestination(AImporter);
}

TdxDestination*
CreateDocxHyperlinkDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return new TdxHyperlinkDestination(AImporter);
}

// Builds the tables ahead of use by calling each getter and dropping the result. Later calls
// return the same objects, so calling this again does no harm.
void CreateDocxFieldHandlerTables() {
  FieldContentTable(false);
  FieldContentTable(true);
  FieldCharTable();
  FormFieldDataTable();
  CheckBoxTable();
}

} // namespace zendrel
