// w:document, w:body, runs with their text, breaks, tabs and symbols, the
// bookmark and range-permission markers, w:altChunk and the tables read as
// plain paragraphs when tables are forbidden.
#include <memory>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/options/LineBreakSubstitute.h"
#include "engine/units/ValueParsing.h"
#include "formats/ImportInfos.h"
#include "formats/docx/DocxContentDestinations.h"
#include "formats/docx/DocxDestination.h"
#include "formats/docx/DocxDrawingDestinations.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlReader.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

// A CR and LF pair in either order counts as one break, while two equal characters count as two:
// "a\r\nb" gives one U+000B and "a\n\nb" gives two. U+001E becomes a plain hyphen and U+001F is
// dropped, so the result can be empty for a non-empty input.
String DocxRunText(StringView AValue) {
  String text;
  text.reserve(AValue.size());
  for (size_t i = 0; i < AValue.size(); ++i) {
    const Char ch = AValue[i];
    if (ch == u'\r' || ch == u'\n') {
      // The 0 stands for "no next character" and matches neither CR nor LF, so a break at the end
      // of the text is handled like any other.
      const Char next = i + 1 < AValue.size() ? AValue[i + 1] : 0;
      if ((next == u'\r' || next == u'\n') && next != ch)
        ++i;
      text += u'\v';
    } else if (ch == 0x1E) {
      text += u'-';
    } else if (ch != 0x1F) {
      text += ch;
    }
  }
  return text;
}

namespace {

const String DocxWordprocessingShapeNamespace =
    u"http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
const String DocxRelationshipsNamespace =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// An unchecked cast: the handlers that use it work only with importers derived from
// TdxWordProcessingMLBaseImporter.
TdxWordProcessingMLBaseImporter&
DocxBodyImporter(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return static_cast<TdxWordProcessingMLBaseImporter&>(AImporter);
}

// Inserts at the importer's current position, so the text takes its place from the order in which
// elements are read. Formatting has to be set on that position before the call.
void DocxInsertText(TdxRichEditDestinationAndXmlBasedImporter& AImporter, const String& AText) {
  AImporter.PieceTable()->InsertTextCore(AImporter.Position(), AText, false);
}

// ---- Runs ----

class TdxRunDestination : public TdxElementDestination {
public:
  // Clears the character properties when the run is opened, before any child is read, so that
  // formatting left by the previous run does not reach this one. A run without w:rPr depends on
  // this.
  explicit TdxRunDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter) {
    AImporter.ResetPositionCharacterProperties();
  }
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  // Defined further down because its entries name classes declared later, among them the ruby
  // destinations, which in turn use this table.
  static const TdxElementHandlerTable& Table();
  // Accepts the shape namespace by its full URI, and also the bare word "pic".
  bool IsChoiceNamespaceSupported(const String& AUri) const override {
    return SameText(AUri, DocxWordprocessingShapeNamespace) || SameText(AUri, u"pic");
  }
};

// w:t: the text, its line breaks as U+000B.
class TdxTextDestination : public TdxLeafElementDestination {
public:
  using TdxLeafElementDestination::TdxLeafElementDestination;
  bool ProcessText(TdxXmlReader& AReader) override {
    const String text = DocxRunText(AReader.ActualValue());
    // The text can be empty after the conversion, for example when it held nothing but U+001F;
    // then nothing is inserted.
    if (!text.empty())
      DocxInsertText(Importer(), text);
    return true;
  }
};

// w:cr follows the import option: a new paragraph, a space, or U+000B for any other setting.
// Importers without options get the U+000B.
class TdxCarriageReturnDestination : public TdxLeafElementDestination {
public:
  using TdxLeafElementDestination::TdxLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader&) override {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    TdxXmlBasedDocumentImporterOptions* options = importer.InnerOptions();
    const TdxLineBreakSubstitute substitute =
        options ? options->LineBreakSubstitute() : TdxLineBreakSubstitute::None;
    if (substitute == TdxLineBreakSubstitute::Paragraph)
      importer.PieceTable()->InsertParagraphCore(importer.Position());
    else
      DocxInsertText(importer, substitute == TdxLineBreakSubstitute::Space ? u" " : u"\v");
  }
};

// The table is keyed by the character and searched by the w:type string. A type it does not hold
// gives U+000B, a line break. The line break substitute that w:cr obeys is not consulted here.
class TdxRunBreakDestination : public TdxLeafElementDestination {
public:
  using TdxLeafElementDestination::TdxLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    const String type = Importer().ReadAttribute(AReader, u"type");
    const Char ch = RunBreakTable().GetKeyByStringDef(type, u'\v');
    DocxInsertText(Importer(), String(1, ch));
  }
};

class TdxRunTabDestination : public TdxLeafElementDestination {
public:
  using TdxLeafElementDestination::TdxLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader&) override {
    // Where the document does not allow tabs a space takes the place of the tab, so the words on
    // either side stay apart.
    const bool tabs = Importer().DocumentModel()->DocumentCapabilities()->TabSymbolAllowed();
    DocxInsertText(Importer(), tabs ? u"\t" : u" ");
  }
};

// Inserts one character in a font of its own without changing the font of the rest of the run.
// Both attributes are needed; if either is empty or the code is not usable, the element adds
// nothing.
class TdxSymbolDestination : public TdxLeafElementDestination {
public:
  using TdxLeafElementDestination::TdxLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    const String font = importer.ReadAttribute(AReader, u"font");
    const String code = Trim(importer.ReadAttribute(AReader, u"char"));
    if (font.empty() || code.empty())
      return;
    int32_t value = 0;
    // The code is hexadecimal and has to fit one UTF-16 unit: "F0B7" gives 0xF0B7, while "10000"
    // is 65536 and is refused.
    if (!TryParseIntegerWithStyles(code, HexNumberStyle, value) || value < 0 || value > 0xFFFF)
      return;
    TdxCharacterFormattingBase* formatting = importer.Position().CharacterFormatting();
    using O = TdxRichEditUsedCharacterFormattingOption;
    std::optional<String> runFont;
    // Has to be read before SetFontName below replaces it. The use flag tells a font set on the
    // run itself from one it merely inherits.
    if (formatting->Options().GetValue(O::UseFontName))
      runFont = formatting->FontName();
    formatting->SetFontName(font);
    DocxInsertText(importer, String(1, static_cast<Char>(value)));
    // The symbol's font must not stay on the position, or the run's next text would be inserted
    // with it. Clearing the flag returns to the inherited font, and a font the run had set itself
    // is then put back.
    formatting->ResetUse(TdxUsedCharacterFormattingOptions{O::UseFontName});
    if (runFont)
      formatting->SetFontName(*runFont);
  }
};

class TdxSeparatorDestination : public TdxLeafElementDestination {
public:
  using TdxLeafElementDestination::TdxLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader&) override {
    Importer().PieceTable()->InsertSeparatorTextRunCore(Importer().Position());
  }
};

// Goes through the importer's factory method, the same one other code can call, instead of
// creating the destination here.
TdxDestination* DocxRunHandler(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                               TdxXmlReader& AReader) {
  return DocxBodyImporter(AImporter).CreateRunDestination(AReader);
}

// Turns any destination that can be built from the importer alone into a handler function, so its
// instances can be put straight into a table. A destination that needs more arguments gets a
// lambda or a handler of its own.
template <class T>
TdxDestination* DocxNew(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
  return new T(AImporter);
}

// A phonetic guide (w:ruby) keeps its base text, the runs of w:rubyBase;
// the guide above it (w:rt) and its properties are dropped.
class TdxRubyBaseDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  // Shares the run's table, where "r" leads to a full run destination. This class itself does not
  // reset the character properties as TdxRunDestination does; the runs inside do so when they are
  // opened.
  const TdxElementHandlerTable& ElementHandlerTable() const override {
    return TdxRunDestination::Table();
  }
};

class TdxRubyDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"rubyBase", DocxNew<TdxRubyBaseDestination>);
      return result;
    }();
    return table;
  }
};

// Built once, on the first call, and shared by all runs of all documents. The handlers must
// therefore capture nothing and take whatever belongs to a document from AImporter.
const TdxElementHandlerTable& TdxRunDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(u"r", DocxRunHandler);
    result.Add(
        u"rPr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          TdxImportInputPosition& position = AImporter.Position();
          // Resets the formatting and then lets the properties destination write into the same
          // object, the one on the importer's position. Text inserted afterwards picks it up,
          // which is why w:rPr has to come before the run's content, as the format requires.
          AImporter.DocumentModel()->ResetCharacterFormatting(position.CharacterFormatting());
          return CreateDocxRunPropertiesDestination(AImporter, position.CharacterFormatting(),
                                                    false);
        });
    result.Add(u"t", DocxNew<TdxTextDestination>);
    // A complex field's code is text between its begin and its separator.
    // Outside any field (its begin was in deleted text) it is code nothing
    // runs, and as document text it would show the instruction itself.
    result.Add(u"instrText",
               [](TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                  TdxXmlReader& AReader) -> TdxDestination* {
                 // The stack is looked at when the element is met, so the w:fldChar that begins
                 // the field must have been handled earlier in the same piece table.
                 if (AImporter.PieceTableInfo().FieldInfoStack().empty())
                   return DocxNew<TdxEmptyDestination>(AImporter, AReader);
                 return DocxNew<TdxTextDestination>(AImporter, AReader);
               });
    result.Add(u"fldChar", [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
      return CreateDocxFieldCharDestination(AImporter);
    });
    result.Add(
        u"noBreakHyphen",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          // The non-breaking hyphen itself, as the RTF reader keeps it: a
          // plain "-" would let a line break there and a save lose it.
          DocxInsertText(AImporter, u"\u2011");
          // The character is already inserted and the element has no content, so there is no
          // destination to hand back.
          return nullptr;
        });
    result.Add(u"cr", DocxNew<TdxCarriageReturnDestination>);
    result.Add(u"br", DocxNew<TdxRunBreakDestination>);
    result.Add(u"tab", DocxNew<TdxRunTabDestination>);
    result.Add(u"commentReference", DocxNew<TdxEmptyDestination>);
    // The flag picks the kind of note: false for a footnote, true for an endnote. The same holds
    // for the three entries below.
    result.Add(u"footnoteReference",
               [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
                 return CreateDocxNoteReferenceDestination(AImporter, false);
               });
    result.Add(u"endnoteReference",
               [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
                 return CreateDocxNoteReferenceDestination(AImporter, true);
               });
    // The mark inside the note's own text, as opposed to w:footnoteReference, which stands in the
    // text that refers to the note.
    result.Add(u"footnoteRef",
               [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
                 return CreateDocxNoteSelfReferenceDestination(AImporter, false);
               });
    result.Add(u"endnoteRef",
               [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
                 return CreateDocxNoteSelfReferenceDestination(AImporter, true);
               });
    result.Add(u"spr", DocxNew<TdxSeparatorDestination>);
    result.Add(u"sym", DocxNew<TdxSymbolDestination>);
    // w:pict and w:object share one destination, and the flag tells it which of the two it reads.
    result.Add(u"pict", [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
      return CreateDocxInlineObjectDestination(AImporter, true);
    });
    result.Add(u"object", [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
      return CreateDocxInlineObjectDestination(AImporter, false);
    });
    result.Add(u"drawing", [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
      return CreateDocxDrawingDestination(AImporter);
    });
    result.Add(u"ruby", DocxNew<TdxRubyDestination>);
    return result;
  }();
  return table;
}

// ---- Bookmarks and range permissions ----

class TdxBookmarkElementDestination : public TdxLeafElementDestination {
public:
  // One class serves both ends of a bookmark. The start and end elements are separate and are
  // matched by their id alone, so both write into the same info object.
  TdxBookmarkElementDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter, bool AStart)
      : TdxLeafElementDestination(AImporter), FStart(AStart) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    const String id = Trim(importer.ReadAttribute(AReader, u"id"));
    if (id.empty())
      return;
    bool added = false;
    TdxImportBookmarkInfo& info = importer.PieceTableInfo().Bookmark(id, added);
    // The id goes into the order list just once, when its first marker is met, whichever end that
    // is. An end marker met before its start therefore loses nothing.
    if (added)
      importer.BookmarkOrder().push_back(id);
    const String name = importer.ReadAttribute(AReader, u"name");
    // The end marker normally has no name, and an empty one must not wipe out the name taken from
    // the start.
    if (!name.empty())
      info.SetName(Trim(name));
    // The position at the moment the marker is read. With the start at 5 and three characters
    // inserted after it, the end is stored as 8.
    const int32_t position = importer.Position().LogPosition();
    if (FStart)
      info.SetStart(position);
    else
      info.SetEnd(position);
  }

private:
  bool FStart;
};

// Looks the table up backwards, from the keyword in the file to the group name. The comparison is
// exact, and a keyword the table does not hold is kept as the group name unchanged.
String DocxRangePermissionGroup(const String& AValue) {
  for (const auto& [group, keyword] : RangePermissionGroupTable())
    if (keyword == AValue)
      return group;
  return AValue;
}

// Pairs w:permStart and w:permEnd by id in the way bookmarks are paired, but the map holds
// pointers, so a new id has to be given its object here.
class TdxRangePermissionElementDestination : public TdxLeafElementDestination {
public:
  TdxRangePermissionElementDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                       bool AStart)
      : TdxLeafElementDestination(AImporter), FStart(AStart) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    const String id = Trim(importer.ReadAttribute(AReader, u"id"));
    if (id.empty())
      return;
    auto& permissions = importer.PieceTableInfo().RangePermissions();
    // operator[] adds an empty pointer for an unknown id, and the reference lets the block below
    // fill that same entry. A null pointer thus means that this is the id's first marker.
    std::unique_ptr<TdxImportRangePermissionInfo>& info = permissions[id];
    if (!info) {
      info = std::make_unique<TdxImportRangePermissionInfo>();
      importer.RangePermissionOrder().push_back(id);
    }
    const String user = importer.ReadAttribute(AReader, u"ed");
    // User and group are independent, and an absent attribute leaves the stored value alone, so an
    // end marker without them keeps what the start gave.
    if (!user.empty())
      info->PermissionInfo()->SetUserName(Trim(user));
    const String group = importer.ReadAttribute(AReader, u"edGrp");
    if (!group.empty())
      info->PermissionInfo()->SetGroup(DocxRangePermissionGroup(Trim(group)));
    const int32_t position = importer.Position().LogPosition();
    if (FStart)
      info->SetStart(position);
    else
      info->SetEnd(position);
  }

private:
  bool FStart;
};

TdxDestination* DocxBookmarkStartHandler(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                         TdxXmlReader& AReader) {
  return DocxBodyImporter(AImporter).CreateBookmarkStartElementDestination(AReader);
}

TdxDestination* DocxBookmarkEndHandler(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                       TdxXmlReader& AReader) {
  return DocxBodyImporter(AImporter).CreateBookmarkEndElementDestination(AReader);
}

// Creates the destination directly, with true for the start; the bookmark handlers above go
// through the importer's factory methods instead.
TdxDestination* DocxPermStartHandler(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                     TdxXmlReader&) {
  return new TdxRangePermissionElementDestination(AImporter, true);
}

TdxDestination* DocxPermEndHandler(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                   TdxXmlReader&) {
  return new TdxRangePermissionElementDestination(AImporter, false);
}

TdxDestination* DocxParagraphHandler(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                     TdxXmlReader& AReader) {
  return DocxBodyImporter(AImporter).CreateParagraphDestination(AReader);
}

// ---- Tables read as paragraphs ----

class TdxTableDisabledDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
};

class TdxTableRowDisabledDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
};

class TdxTableCellDisabledDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  // The three tables are defined after the three classes because they form a ring: table leads to
  // row, row to cell, and a cell back to a nested table.
  static const TdxElementHandlerTable& Table();
};

const TdxElementHandlerTable& TdxTableDisabledDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(u"tr", DocxNew<TdxTableRowDisabledDestination>);
    return result;
  }();
  return table;
}

const TdxElementHandlerTable& TdxTableRowDisabledDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(u"tc", DocxNew<TdxTableCellDisabledDestination>);
    return result;
  }();
  return table;
}

const TdxElementHandlerTable& TdxTableCellDisabledDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    // The same paragraph handler as in the body, so text, runs and formatting inside a cell are
    // read as they are outside a table.
    result.Add(u"p", DocxParagraphHandler);
    result.Add(u"tbl", DocxNew<TdxTableDisabledDestination>);
    result.Add(u"bookmarkStart", DocxBookmarkStartHandler);
    result.Add(u"bookmarkEnd", DocxBookmarkEndHandler);
    result.Add(u"permStart", DocxPermStartHandler);
    result.Add(u"permEnd", DocxPermEndHandler);
    return result;
  }();
  return table;
}

// ---- Body and document ----

class TdxAltChunkDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override {
    // w:altChunkPr says nothing this reader uses.
    return EmptyElementHandlerTable();
  }
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    // The id is in the relationships namespace (r:id), so that namespace has to be named in the
    // call. It is kept in a field because attributes belong to the start tag, while the chunk is
    // recorded at the end tag.
    FRelId = Importer().ReadAttribute(AReader, u"id", DocxRelationshipsNamespace);
  }
  void ProcessElementClose(TdxXmlReader&) override {
    if (FRelId.empty())
      return;
    // This cast holds because w:altChunk is registered only in the body table, which is reached
    // from CreateDocxDocumentDestination, and that function takes a TdxOpenXmlImporter.
    auto& importer = static_cast<TdxOpenXmlImporter&>(Importer());
    importer.AddAltChunkInfo(
        TdxAltChunkInfo{FRelId, importer.PieceTable(), importer.Position().LogPosition()});
  }

private:
  String FRelId;
};

// Content the document shows inside tracked insertions (w:ins, w:moveTo)
// is read as if the wrapper were absent; tracked deletions stay skipped.
class TdxTrackedInsertionDestination : public TdxTransparentDestination {
public:
  using TdxTransparentDestination::TdxTransparentDestination;
};

class TdxBodyDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"p", DocxParagraphHandler);
      result.Add(u"tbl",
                 [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&)
                     -> TdxDestination* { return CreateDocxTableDestination(AImporter); });
      // A w:sectPr directly under w:body describes the last section; those of earlier sections sit
      // in the properties of their closing paragraphs.
      result.Add(u"sectPr", [](TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                               TdxXmlReader&) { return CreateDocxSectionDestination(AImporter); });
      result.Add(u"bookmarkStart", DocxBookmarkStartHandler);
      result.Add(u"bookmarkEnd", DocxBookmarkEndHandler);
      result.Add(u"permStart", DocxPermStartHandler);
      result.Add(u"permEnd", DocxPermEndHandler);
      // Comment ranges leave no trace in the imported text, in line with w:commentReference in the
      // run table.
      result.Add(u"commentRangeStart", DocxNew<TdxEmptyDestination>);
      result.Add(u"commentRangeEnd", DocxNew<TdxEmptyDestination>);
      result.Add(u"sdt", DocxNew<TdxStructuredDocumentDestination>);
      result.Add(u"altChunk", DocxNew<TdxAltChunkDestination>);
      result.Add(u"customXml", DocxNew<TdxCustomXmlDestination>);
      result.Add(u"ins", DocxNew<TdxTrackedInsertionDestination>);
      result.Add(u"moveTo", DocxNew<TdxTrackedInsertionDestination>);
      return result;
    }();
    return table;
  }
};

class TdxDocumentBackgroundDestination : public TdxLeafElementDestination {
public:
  using TdxLeafElementDestination::TdxLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxWordProcessingMLBaseImporter& importer = DocxBodyImporter(Importer());
    const TdxAlphaColor color = importer.GetWpSTColorValue(AReader, u"color");
    // Zero is taken to mean that no colour was given, and the page colour in the document settings
    // then stays as it is.
    if (color != 0)
      importer.DocumentModel()->DocumentSettings()->SetPageBackColor(color);
  }
};

class TdxDocumentDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"body", DocxNew<TdxBodyDestination>);
      result.Add(u"background", DocxNew<TdxDocumentBackgroundDestination>);
      result.Add(u"version", DocxNew<TdxEmptyDestination>);
      return result;
    }();
    return table;
  }
};

// The block content of a story outside the main body. Unlike the body table it has no entry for
// w:sectPr or w:altChunk. The class serves only as a holder for its static table, which
// DocxStoryHandlerTable gives to other files.
class TdxStoryDestination : public TdxElementDestination {
public:
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"p", DocxParagraphHandler);
      result.Add(u"tbl",
                 [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&)
                     -> TdxDestination* { return CreateDocxTableDestination(AImporter); });
      result.Add(u"bookmarkStart", DocxBookmarkStartHandler);
      result.Add(u"bookmarkEnd", DocxBookmarkEndHandler);
      result.Add(u"permStart", DocxPermStartHandler);
      result.Add(u"permEnd", DocxPermEndHandler);
      result.Add(u"sdt", DocxNew<TdxStructuredDocumentDestination>);
      result.Add(u"customXml", DocxNew<TdxCustomXmlDestination>);
      return result;
    }();
    return table;
  }
};

} // namespace

const TdxElementHandlerTable& DocxStoryHandlerTable() {
  return TdxStoryDestination::Table();
}

// The entry point for the main part: the returned destination leads to w:body, and from there the
// handler tables choose each further one.
TdxDestination* CreateDocxDocumentDestination(TdxOpenXmlImporter& AImporter) {
  return new TdxDocumentDestination(AImporter);
}

// Lets other files create the range-permission destination, whose class is local to this file;
// AStart says which end is being read.
TdxDestination*
CreateDocxRangePermissionDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                     bool AStart) {
  return new TdxRangePermissionElementDestination(AImporter, AStart);
}

TdxDestination*
CreateDocxTableDisabledDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return new TdxTableDisabledDestination(AImporter);
}

TdxDestination*
TdxWordProcessingMLBaseImporter::CreateBookmarkStartElementDestination(TdxXmlReader&) {
  return new TdxBookmarkElementDestination(*this, true);
}

TdxDestination*
TdxWordProcessingMLBaseImporter::CreateBookmarkEndElementDestination(TdxXmlReader&) {
  return new TdxBookmarkElementDestination(*this, false);
}

// The run handler ends up here, so each run element met through it gets a new destination, and
// with it the reset done in the constructor.
TdxDestination* TdxWordProcessingMLBaseImporter::CreateRunDestination(TdxXmlReader&) {
  return new TdxRunDestination(*this);
}

// Each call builds one function-local static table, so the cost falls here and not in the middle
// of reading; the returned references are not needed. The order is free, because the tables store
// handlers and not references to one another. A table added to this file needs its own line here
// to be built early as well.
void CreateDocxBodyHandlerTables() {
  TdxDocumentDestination::Table();
  TdxBodyDestination::Table();
  TdxRunDestination::Table();
  TdxRubyDestination::Table();
  TdxTableDisabledDestination::Table();
  TdxTableRowDisabledDestination::Table();
  TdxTableCellDisabledDestination::Table();
  TdxStoryDestination::Table();
}

} // namespace zendrel
