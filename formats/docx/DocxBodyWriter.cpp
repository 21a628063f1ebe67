// The body: writing primitives, paragraphs, runs, text, breaks, tabs, field
// characters, range permissions and note references.
#include <exception>
#include <utility>

#include "engine/fields/Field.h"
#include "engine/fields/FieldRuns.h"
#include "engine/fields/FormCheckBox.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/TextRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/units/UnitConverter.h"
#include "formats/ImportFieldHelper.h"
#include "formats/docx/WordProcessingMLBaseExporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlWriter.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

// The cast leaves FOptions null when AOptions is null or of another options type.
TdxWordProcessingMLBaseExporter::TdxWordProcessingMLBaseExporter(TdxDocumentModel* ADocumentModel,
                                                                 IdxExporterOptions* AOptions)
    : TdxXmlBasedDocumentModelExporter(ADocumentModel, AOptions),
      FOptions(dynamic_cast<TdxDocumentExporterOptions*>(AOptions)) {}

TdxWordProcessingMLBaseExporter::~TdxWordProcessingMLBaseExporter() = default;

// ---- Helpers ----------------------------------------------------------------

String TdxWordProcessingMLBaseExporter::RemoveInvalidXmlChars(StringView AText) {
  // The control characters go as in every writer; XML holds no
  // non-characters and no surrogate without its other half either (the
  // halves are paired once the control characters are gone). One pass into
  // one string: this runs for every run's text.
  String result;
  // Characters are only ever dropped, so the result is never longer than the input and one
  // reservation is enough.
  result.reserve(AText.size());
  // The high surrogate that waits for its low half. Zero can mean "none" because a zero character
  // is itself dropped as a control character.
  Char high = 0;
  for (const Char c : AText) {
    // The skip leaves a waiting high half in place: D83D, 0001, DE00 comes out as the pair D83D
    // DE00. Tabs and line breaks are dropped here too, so a caller that wants them written must
    // take them out first, as WriteRunText does.
    if (c < 0x20)
      continue;
    const bool low = c >= 0xDC00 && c <= 0xDFFF;
    // A waiting half is written only together with the low half that follows it. Otherwise it is
    // forgotten and the current character is judged on its own: D83D, "a" gives "a", and of two
    // high halves in a row the second one waits. A half still waiting at the end of the text is
    // lost in the same way.
    if (high != 0) {
      const Char pending = high;
      high = 0;
      if (low) {
        result += pending;
        result += c;
        continue;
      }
    }
    if (c == 0xFFFE || c == 0xFFFF || low)
      continue;
    if (c >= 0xD800 && c <= 0xDBFF) {
      high = c;
      continue;
    }
    result += c;
  }
  return result;
}

// Returns AText itself when nothing has to go, so ordinary text is scanned but not copied.
// Otherwise the view points into AStorage, which the caller must keep alive and unchanged for as
// long as it uses the result.
StringView TdxWordProcessingMLBaseExporter::ValidXmlText(StringView AText, String& AStorage) {
  for (size_t i = 0; i < AText.size(); ++i) {
    const Char c = AText[i];
    if (c >= 0x20 && c < 0xD800)
      continue;
    // Only halves that stand side by side count as a pair here. A high half with a control
    // character behind it goes to RemoveInvalidXmlChars, which may still join it to a later low
    // half.
    const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < AText.size() &&
                      AText[i + 1] >= 0xDC00 && AText[i + 1] <= 0xDFFF;
    if (pair) {
      ++i;
      continue;
    }
    if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF) {
      AStorage = RemoveInvalidXmlChars(AText);
      return AStorage;
    }
  }
  return AText;
}

// AMaxLength counts UTF-16 units, not characters. When the cut would fall inside a surrogate pair,
// the whole pair goes and the result is one unit shorter than the limit: "ab" plus a pair, cut at
// 3, has a high half as its third unit and gives "ab".
String TdxWordProcessingMLBaseExporter::TruncateAtCodePoint(StringView AText, size_t AMaxLength) {
  if (AText.size() <= AMaxLength)
    return String(AText);
  size_t length = AMaxLength;
  if (length > 0 && AText[length - 1] >= 0xD800 && AText[length - 1] <= 0xDBFF)
    --length;
  return String(AText.substr(0, length));
}

String TdxWordProcessingMLBaseExporter::ConvertColorToString(TdxAlphaColor AColor) {
  // Only these two exact values, both with a zero top byte, become "auto". 0xFF000000 is not one
  // of them and is written as a colour, without its top byte.
  if (AColor == 0 || AColor == 0x00FFFFFF)
    return u"auto";
  return IntToHex(AColor & 0xFFFFFF, 6);
}

int32_t TdxWordProcessingMLBaseExporter::ModelUnitsToTwips(int32_t AValue) {
  return DocumentModel()->UnitConverter()->ModelUnitsToTwips(AValue);
}

// ---- Writing primitives -----------------------------------------------------

TdxWordProcessingMLBaseExporter::TElement::TElement(TdxWordProcessingMLBaseExporter& AExporter,
                                                    StringView ATag)
    : FExporter(AExporter), FUncaught(std::uncaught_exceptions()) {
  // FUncaught holds the number of exceptions in flight when the element was opened. The destructor
  // compares against it, so an element opened while another exception is already unwinding still
  // closes in the normal way.
  FExporter.WriteWpStartElement(ATag);
}

// Destructors are noexcept by default. A writer error raised by the end tag on the normal path has
// to reach the caller instead of ending the process.
TdxWordProcessingMLBaseExporter::TElement::~TElement() noexcept(false) {
  if (std::uncaught_exceptions() == FUncaught) {
    FExporter.WriteWpEndElement();
    return;
  }
  // Unwinding: balance the elements unless the writer itself failed (it
  // would only raise again).
  try {
    // An exception that left the destructor during unwinding would call std::terminate, so a
    // failure of this end tag is swallowed and the first exception goes on.
    if (FExporter.FDocumentContentWriter->GetWriteState() != TdxXmlWriteState::Error)
      FExporter.WriteWpEndElement();
  } catch (...) {
  }
}

// Fetches prefix and namespace together on first use and keeps them, as every element and
// attribute written through the Wp methods needs both. The flag is set last, so a fetch that
// raises is tried again at the next call.
const String& TdxWordProcessingMLBaseExporter::WpPrefix() {
  if (!FWpNamesKnown) {
    FWpPrefix = GetWordProcessingPrefix();
    FWpNamespace = GetWordProcessingNamespace();
    FWpNamesKnown = true;
  }
  return FWpPrefix;
}

const String& TdxWordProcessingMLBaseExporter::WpNamespace() {
  // Called for its side effect: it fills FWpNamespace on first use.
  WpPrefix();
  return FWpNamespace;
}

void TdxWordProcessingMLBaseExporter::WriteWpStartElement(StringView ATag) {
  FDocumentContentWriter->WriteStartElement(WpPrefix(), ATag, WpNamespace());
}

void TdxWordProcessingMLBaseExporter::WriteWpEndElement() {
  FDocumentContentWriter->WriteEndElement();
}

// Like every attribute, it has to be written before any text or child of the open element.
void TdxWordProcessingMLBaseExporter::WriteWpStringAttr(StringView AAttr, StringView AValue) {
  FDocumentContentWriter->WriteAttributeString(WpPrefix(), AAttr, WpNamespace(), AValue);
}

void TdxWordProcessingMLBaseExporter::WriteWpIntAttr(StringView AAttr, int64_t AValue) {
  WriteWpStringAttr(AAttr, IntToStr(AValue));
}

void TdxWordProcessingMLBaseExporter::WriteWpBoolAttr(StringView AAttr, bool AValue) {
  WriteWpStringAttr(AAttr, ConvertBoolToString(AValue));
}

void TdxWordProcessingMLBaseExporter::WriteWpStringValue(StringView ATag, StringView AValue) {
  // The element spans the rest of the scope, so its end tag follows the attribute when the method
  // returns. The value writers below work the same way.
  TElement element(*this, ATag);
  WriteWpStringAttr(u"val", AValue);
}

void TdxWordProcessingMLBaseExporter::WriteWpIntValue(StringView ATag, int64_t AValue) {
  TElement element(*this, ATag);
  WriteWpIntAttr(u"val", AValue);
}

void TdxWordProcessingMLBaseExporter::WriteWpBoolValue(StringView ATag, bool AValue) {
  TElement element(*this, ATag);
  WriteWpBoolAttr(u"val", AValue);
}

void TdxWordProcessingMLBaseExporter::WriteWpEmptyElement(StringView ATag) {
  TElement element(*this, ATag);
}

void TdxWordProcessingMLBaseExporter::WriteWpEmptyElementIfTrue(StringView ATag, bool AValue) {
  if (AValue)
    WriteWpEmptyElement(ATag);
}

// For on/off properties: the bare element already means true, while false needs an explicit val,
// since a missing element would leave an inherited value in force. WriteWpEmptyElementIfTrue, by
// contrast, writes nothing for false.
void TdxWordProcessingMLBaseExporter::WriteWpBoolValueAsTag(StringView ATag, bool AValue) {
  if (AValue)
    WriteWpEmptyElement(ATag);
  else
    WriteWpBoolValue(ATag, false);
}

// This writer and the two below it give the attribute no prefix and no namespace.
void TdxWordProcessingMLBaseExporter::WriteStringAttr(StringView AAttr, StringView AValue) {
  FDocumentContentWriter->WriteAttributeString(AAttr, AValue);
}

void TdxWordProcessingMLBaseExporter::WriteIntAttr(StringView AAttr, int64_t AValue) {
  WriteStringAttr(AAttr, IntToStr(AValue));
}

void TdxWordProcessingMLBaseExporter::WriteBoolAttr(StringView AAttr, bool AValue) {
  WriteStringAttr(AAttr, ConvertBoolToString(AValue));
}

// ---- Paragraphs and runs ----------------------------------------------------

int32_t TdxWordProcessingMLBaseExporter::ExportParagraph(TdxParagraph* AParagraph) {
  // Stays open across the base call, so whatever that writes lands inside the paragraph. The
  // properties come first because the format wants them ahead of the content.
  TElement paragraph(*this, u"p");
  ExportParagraphProperties(AParagraph);
  return TdxDocumentModelExporter::ExportParagraph(AParagraph);
}

void TdxWordProcessingMLBaseExporter::ExportTextRun(TdxTextRun* ARun, int32_t AOffset,
                                                    int32_t ALength) {
  // Set by ExportFieldCodeEndRun and cleared by ExportFieldResultEndRun: between the two, the text
  // of a check box field's result is left out, run element included.
  if (FInCheckBoxResult)
    return;
  TElement run(*this, u"r");
  ExportRunProperties(ARun);
  WriteRunText(TextRunText(ARun, AOffset, ALength));
}

// Cuts the text at tabs and breaks, which are elements of their own inside the run: "a", tab, "b"
// becomes a text element, a tab element and a second text element. The variable from marks the
// first character not yet written.
void TdxWordProcessingMLBaseExporter::WriteRunText(StringView AText) {
  const TdxMLKeyedTable<Char>& breaks = RunBreakTable();
  size_t from = 0;
  for (size_t i = 0; i < AText.size(); ++i) {
    const Char c = AText[i];
    TdxWordProcessingMLValue breakType;
    if (c == u'\t') {
      WriteText(AText.substr(from, i - from));
      WriteWpEmptyElement(u"tab");
      from = i + 1;
    } else if (c < 0x20 && breaks.TryGetValue(c, breakType)) {
      // The text before the break goes out first, so that the elements keep the order of the
      // characters.
      WriteText(AText.substr(from, i - from));
      TElement element(*this, u"br");
      WriteWpStringAttr(u"type", GetWordProcessingMLValue(breakType));
      from = i + 1;
    }
  }
  WriteText(AText.substr(from));
}

void TdxWordProcessingMLBaseExporter::WriteText(StringView AText) {
  if (AText.empty())
    return;
  String storage;
  // The view may point into storage, which therefore has to live until the text is written.
  const StringView text = ValidXmlText(AText, storage);
  // The text may have held nothing but invalid characters, in which case no element is opened.
  if (text.empty())
    return;
  // Text between a field's begin and separate characters is its instruction and takes another
  // element name. A depth is counted, not a flag, because fields can nest inside instructions.
  TElement element(*this, FFieldCodeDepth > 0 ? u"instrText" : u"t");
  // Without xml:space a reader may trim or collapse these spaces. The test runs on the cleaned
  // text, since a removal can create such a case: a space, a control character and a space end up
  // as two spaces.
  if (text.front() == u' ' || text.back() == u' ' || text.find(u"  ") != StringView::npos)
    FDocumentContentWriter->WriteAttributeString(u"xml", u"space", u"", u"preserve");
  FDocumentContentWriter->WriteString(text);
}

void TdxWordProcessingMLBaseExporter::WriteFieldChar(TdxTextRunBase* ARun, StringView AType,
                                                     bool ADisableUpdate, bool ALocked,
                                                     const TdxField* ACheckBox) {
  // Each field character gets a run of its own with ARun's properties. The nested elements close
  // in reverse order of their declaration when the method returns, also at the early return for
  // fields without check box data.
  TElement run(*this, u"r");
  ExportRunProperties(ARun);
  TElement fieldChar(*this, u"fldChar");
  WriteWpStringAttr(u"fldCharType", AType);
  if (ADisableUpdate)
    WriteWpBoolAttr(u"disableUpdate", true);
  // A locked field keeps its result when the file is read and updated.
  if (ALocked)
    WriteWpBoolAttr(u"fldLock", true);
  if (!ACheckBox)
    return;
  TElement data(*this, u"ffData");
  WriteWpEmptyElement(u"enabled");
  TElement checkBox(*this, u"checkBox");
  WriteWpEmptyElement(u"sizeAuto");
  // The current state of the box is written as its default, and no separate checked element is
  // added.
  WriteWpIntValue(u"default", FormCheckBoxChecked(*PieceTable(), *ACheckBox) ? 1 : 0);
}

namespace {

// Null when the run belongs to no field or the field is not a form check box. WriteFieldChar takes
// null as "no form data".
const TdxField* CheckBoxOfRun(const TdxPieceTable& APieceTable, const TdxTextRunBase& ARun) {
  const TdxField* field = APieceTable.FindFieldByRunIndex(ARun.GetRunIndex());
  return field && IsFormCheckBoxField(APieceTable, *field) ? field : nullptr;
}

} // namespace

void TdxWordProcessingMLBaseExporter::ExportFieldCodeStartRun(TdxFieldCodeStartRun* ARun) {
  TdxField* field = PieceTable()->FindFieldByRunIndex(ARun->GetRunIndex());
  // A run without a field still gets its begin character, with neither flag set.
  WriteFieldChar(ARun, u"begin", field && field->DisableUpdate(), field && field->Locked(),
                 CheckBoxOfRun(*PieceTable(), *ARun));
  ++FFieldCodeDepth;
}

void TdxWordProcessingMLBaseExporter::ExportFieldCodeEndRun(TdxFieldCodeEndRun* ARun) {
  WriteFieldChar(ARun, u"separate");
  // In a field nested in another one's instruction the depth falls from 2 to 1, so its result is
  // still written as instruction text of the outer field. It becomes plain text only at depth 0.
  --FFieldCodeDepth;
  // The box is the data's: the result stays empty.
  FInCheckBoxResult = CheckBoxOfRun(*PieceTable(), *ARun) != nullptr;
}

void TdxWordProcessingMLBaseExporter::ExportFieldResultEndRun(TdxFieldResultEndRun* ARun) {
  FInCheckBoxResult = false;
  WriteFieldChar(ARun, u"end");
}

void TdxWordProcessingMLBaseExporter::ExportInlinePictureRun(TdxInlinePictureRun* ARun) {
  TElement run(*this, u"r");
  // All of the run's own properties, not only those a picture shows: a save
  // keeps what the file had (no proofing, the font a caret after it takes).
  ExportRunProperties(ARun);
  ExportInlineObject(ARun);
}

// ---- Range permissions ------------------------------------------------------

void TdxWordProcessingMLBaseExporter::ExportRangePermissionStart(TdxRangePermission* APermission) {
  // The number is remembered under the permission's pointer, so that ExportRangePermissionEnd can
  // write the same id. The same object must therefore be passed to both.
  const String id = IntToStr(FRangePermissionCounter++);
  FRangePermissionIdMap[APermission] = id;
  TElement element(*this, u"permStart");
  WriteWpStringAttr(u"id", id);
  if (!APermission->UserName().empty())
    WriteWpStringAttr(u"ed", RemoveInvalidXmlChars(APermission->UserName()));
  const String& group = APermission->Group();
  if (!group.empty()) {
    String keyword = group;
    // The table turns the model's group name into the file's keyword. A name without a row is
    // written as it stands.
    for (const auto& [name, value] : RangePermissionGroupTable())
      if (name == group)
        keyword = value;
    WriteWpStringAttr(u"edGrp", RemoveInvalidXmlChars(keyword));
  }
}

void TdxWordProcessingMLBaseExporter::ExportRangePermissionEnd(TdxRangePermission* APermission) {
  const auto found = FRangePermissionIdMap.find(APermission);
  // An end whose start was not written, or which was already closed, is left out, so no end mark
  // refers to an unknown id.
  if (found == FRangePermissionIdMap.end())
    return;
  // A copy, because the erase below destroys the stored string.
  const String id = found->second;
  FRangePermissionIdMap.erase(found);
  TElement element(*this, u"permEnd");
  WriteWpStringAttr(u"id", id);
}

// ---- Notes ------------------------------------------------------------------

void TdxWordProcessingMLBaseExporter::ExportFootNoteRun(TdxFootNoteRun* ARun) {
  // The base method runs even when the document does not allow footnotes; only the run with its
  // mark is held back.
  TdxDocumentModelExporter::ExportFootNoteRun(ARun);
  if (!DocumentModel()->DocumentCapabilities()->FootNotesAllowed())
    return;
  TElement run(*this, u"r");
  ExportRunProperties(ARun);
  // Inside a footnote the run stands for the note's own number. Anywhere else it refers to a note.
  if (PieceTable()->IsFootNote())
    WriteWpEmptyElement(u"footnoteRef");
  else
    WriteFootNoteReference(ARun);
}

void TdxWordProcessingMLBaseExporter::ExportEndNoteRun(TdxEndNoteRun* ARun) {
  TdxDocumentModelExporter::ExportEndNoteRun(ARun);
  if (!DocumentModel()->DocumentCapabilities()->EndNotesAllowed())
    return;
  TElement run(*this, u"r");
  ExportRunProperties(ARun);
  if (PieceTable()->IsEndNote())
    WriteWpEmptyElement(u"endnoteRef");
  else
    WriteEndNoteReference(ARun);
}

void TdxWordProcessingMLBaseExporter::ExportNoteContent(TdxXmlWriter& AWriter, TdxPieceTable* ANote,
                                                        int32_t AId, StringView ATag) {
  TdxXmlWriter* previous = FDocumentContentWriter;
  // Everything below writes through this field, so swapping it sends the whole note to AWriter.
  // The order of the next two declarations matters: note is destroyed before restore, so its end
  // tag still goes to AWriter, also when an exception passes through.
  FDocumentContentWriter = &AWriter;
  ScopeClose restore([&] { FDocumentContentWriter = previous; });
  TElement note(*this, ATag);
  // A negative id means that the element gets no id attribute.
  if (AId >= 0)
    WriteWpIntAttr(u"id", AId);
  ExportStory(ANote);
}

void TdxWordProcessingMLBaseExporter::ExportStory(TdxPieceTable* AStory) {
  // A story can be entered while the surrounding text is inside a field. With the outer depth its
  // text would come out as instruction text, and with the outer check box flag it would vanish, so
  // both start afresh and are put back afterwards, also on an exception.
  const int32_t fieldCodeDepth = std::exchange(FFieldCodeDepth, 0);
  const bool inCheckBoxResult = std::exchange(FInCheckBoxResult, false);
  ScopeClose restore([&] {
    FFieldCodeDepth = fieldCodeDepth;
    FInCheckBoxResult = inCheckBoxResult;
  });
  PerformExportPieceTable(AStory, &TdxDocumentModelExporter::ExportPieceTableContent);
}

void TdxWordProcessingMLBaseExporter::ExportFootNoteContent(TdxXmlWriter& AWriter,
                                                            TdxPieceTable* ANote, int32_t AId) {
  ExportNoteContent(AWriter, ANote, AId, u"footnote");
}

void TdxWordProcessingMLBaseExporter::ExportEndNoteContent(TdxXmlWriter& AWriter,
                                                           TdxPieceTable* ANote, int32_t AId) {
  ExportNoteContent(AWriter, ANote, AId, u"endnote");
}

// ---- Sections ---------------------------------------------------------------

void TdxWordProcessingMLBaseExporter::ExportSection(TdxSection* ASection) {
  TdxDocumentModelExporter::ExportSection(ASection);
}

} // namespace zendrel
