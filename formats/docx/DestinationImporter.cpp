/*
 * Reads the XML parts of a WordprocessingML document into a document model by means of a stack of
 * destinations. ImportWithProgress opens the content replacement and ImportContent pushes a part's
 * root destination; ProcessNodes then hands each node to the top of the stack until that root is
 * gone. Parts can nest, so one stack serves them all and each notes the depth it began at. Value
 * readers turn attribute text into numbers, switches and colours. Piece tables being filled form a
 * second stack. The linking methods at the end connect styles and numbering lists by identifier,
 * so they need the style and list records already filled.
 */
#include "formats/docx/DestinationImporter.h"

#include <cmath>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/ProgressIndication.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/sections/Section.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellStyle.h"
#include "engine/tables/TableStyle.h"
#include "engine/units/ValueParsing.h"
#include "formats/ImportFieldHelper.h"
#include "formats/ImportInfos.h"
#include "formats/ReaderWarnings.h"
#include "formats/TablesImportHelper.h"
#include "formats/docx/OpenXmlImportInfos.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlClasses.h"
#include "formats/xml/XmlReader.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"

namespace zendrel {

// ---- Stack ----------------------------------------------------------------------

TdxDestinationBasedImporter::TdxDestinationBasedImporter(TdxDocumentModel* ADocumentModel,
                                                         IdxImporterOptions* AOptions)
    : TdxDocumentModelImporter(ADocumentModel, AOptions) {}

// Popping before releasing keeps a destination off the stack while it is torn down. Derived
// classes empty the stack in their own destructors first, so this loop finds entries only when no
// derived destructor has done so.
TdxDestinationBasedImporter::~TdxDestinationBasedImporter() {
  while (FDestinationStack.Count() > 0)
    TdxDestination::Release(FDestinationStack.Pop());
}

// The top may name another destination to act for it, and callers get that one. An empty stack
// gives nullptr. ProcessNodes does not come through here: it takes the stack's own top.
TdxDestination* TdxDestinationBasedImporter::PeekDestination() const {
  TdxDestination* top = FDestinationStack.Peek();
  return top ? top->EffectiveDestination() : nullptr;
}

// ---- XML parts ------------------------------------------------------------------

std::unique_ptr<TdxXmlReaderSettings> TdxDestinationAndXmlBasedImporter::CreateXmlReaderSettings() {
  auto settings = std::make_unique<TdxXmlReaderSettings>();
  // Each level of nested tables is three elements deep; the tables past the
  // ones kept are read as paragraphs, so their text needs the depth too.
  // The nodes cost a few hundred bytes a level: 32,768 levels take some
  // megabytes.
  settings->SetMaxDepth(ReaderLimits::DocxXmlDepth);
  // Comments and insignificant whitespace do not become nodes, so destinations need no case for
  // them. Significant whitespace can still arrive, which is why BeforeNode tests for it.
  settings->SetIgnoreComments(true);
  settings->SetIgnoreWhitespace(true);
  return settings;
}

// The character limit is set on settings made afresh for this one reader, so each part can be
// given its own limit.
std::unique_ptr<TdxXmlReader>
TdxDestinationAndXmlBasedImporter::CreateXmlReader(Stream* AStream, int64_t AMaxCharacters) {
  std::unique_ptr<TdxXmlReaderSettings> settings = CreateXmlReaderSettings();
  settings->SetMaxCharactersInDocument(AMaxCharacters);
  return settings->CreateReader(AStream);
}

// A fault of the XML before the element counts as the element not being there: the caller gets
// false in both cases and cannot tell them apart. On success the reader stands on the element's
// start, which is where ImportContent expects it.
bool TdxDestinationAndXmlBasedImporter::ReadToRootElement(TdxXmlReader& AReader, StringView AName) {
  try {
    return AReader.ReadToFollowing(AName);
  } catch (const Exception&) {
    return false;
  }
}

bool TdxDestinationAndXmlBasedImporter::ReadToRootElementInNamespace(TdxXmlReader& AReader,
                                                                     StringView AName,
                                                                     StringView ANamespace) {
  try {
    return AReader.ReadToFollowing(AName, ANamespace);
  } catch (const Exception&) {
    return false;
  }
}

// Reads one part from its root element, on which AReader must already stand. The stack may hold
// destinations of an outer part; the depth noted first marks them off, and only entries above it
// are touched. The part takes over AInitialDestination and releases it on every way out, a thrown
// exception included.
void TdxDestinationAndXmlBasedImporter::ImportContent(TdxXmlReader& AReader,
                                                      TdxDestination* AInitialDestination,
                                                      const String& APartName) {
  TdxDestinationStack& stack = DestinationStack();
  const int32_t depth = stack.Count();
  // Declared before the push, so it covers everything after it. Scope guards run in reverse order:
  // the part's name leaves FPartsBeingRead first, then a waiting paragraph mark is dropped and the
  // part's destinations are released from the innermost outwards.
  ScopeClose unwind([this, &stack, depth] {
    DropPending();
    while (stack.Count() > depth)
      TdxDestination::Release(stack.Pop());
  });
  PushDestination(AInitialDestination);
  FPartsBeingRead.push_back({APartName, AReader});
  ScopeClose leavePart([this] { FPartsBeingRead.pop_back(); });
  // A root written as an empty element has no end node to wait for. Reading on would hand nodes
  // that follow it, possibly those of an outer part, to this destination.
  if (AReader.IsEmptyElement())
    return;
  const String fault = ProcessNodes(AReader, depth);
  if (!fault.empty())
    ThrowBrokenPart(APartName, fault);
  // No node follows, so a paragraph mark still held is settled here as one without a next
  // paragraph. It must come before the open destinations are ended below, as they would otherwise
  // act ahead of a mark that precedes them.
  BeforeNode(nullptr);
  // A root left open at a clean end of the part (a part read inside
  // another ends with its root): the innermost open element ends first, as
  // it would have closed.
  while (stack.Count() > depth) {
    // Popped before it is ended, so the destination is off the stack while it finishes; the guard
    // releases it even when ProcessBrokenOff throws.
    TdxDestination* top = stack.Pop();
    ScopeClose release([top] { TdxDestination::Release(top); });
    top->ProcessBrokenOff(AReader);
  }
}

// Returns an empty string when the part ended in order and the text of the fault when its XML
// broke; "?" stands for a fault without words, so that emptiness alone can mean success. Other
// exceptions pass through to the caller unless LeaveOut can drop the element they arose in.
String TdxDestinationAndXmlBasedImporter::ProcessNodes(TdxXmlReader& AReader, int32_t ADepth) {
  int32_t count = 0;
  for (;;) {
    try {
      AReader.Read();
    } catch (const Exception& e) {
      // A fault of the XML ends the part; an element the reader refuses
      // (one attribute twice) is handed on as read.
      if (AReader.ReadState() == TdxXmlReadState::Error)
        return e.Message().empty() ? String(u"?") : e.Message();
    }
    const TdxXmlReadState state = AReader.ReadState();
    if (state == TdxXmlReadState::Error)
      return u"?";
    if (state == TdxXmlReadState::EndOfFile)
      break;
    // Progress is reported once in 1024 nodes, and only while ImportWithProgress has set a base
    // stream. The position is 64 bits wide and the progress value 32, so a position past MaxInt is
    // held at MaxInt.
    if (FBaseStream && ++count % 1024 == 0)
      ProgressIndication()->SetProgress(
          static_cast<int32_t>(std::min<int64_t>(FBaseStream->Position(), MaxInt)));
    // A part read inside another (a header) ends with its root element.
    TdxDestination* top = DestinationStack().Peek();
    // With ADepth 3, say, entries 0 to 2 belong to outer parts and entry 3 is this part's root.
    // Once the count is back to 3 the root has closed, and the node just read is not passed to the
    // outer destinations.
    if (!top || DestinationStack().Count() <= ADepth)
      break;
    try {
      // The waiting paragraph mark must be settled before the node acts, since whether it joins or
      // is inserted depends on what this node is. Both calls sit inside the try, so a fault in
      // settling the mark is treated like one in the node itself.
      BeforeNode(&AReader);
      if (!top->Process(AReader))
        break;
    } catch (const EdxXmlException& e) {
      // The part broke off inside a subtree being skipped.
      return e.Message().empty() ? String(u"?") : e.Message();
    } catch (const ENotImplemented& e) {
      // An element the reader refuses inside a skipped subtree.
      return e.Message().empty() ? String(u"?") : e.Message();
    } catch (const EdxRichEditException& e) {
      // A value that cannot be read inside a drawing drops the drawing,
      // never the document.
      if (!LeaveOut(AReader, ADepth, e))
        throw;
      if (AReader.ReadState() != TdxXmlReadState::Interactive)
        break;
    }
    BetweenNodes();
  }
  return String();
}

// Looks from the innermost destination outwards, within this part only, for one that may be left
// out on a fault. Without one it returns false with nothing changed, and ProcessNodes throws the
// fault on. Otherwise that destination and all those inside it are released without being ended,
// the reader skips to the element's end, and the loss is reported.
bool TdxDestinationAndXmlBasedImporter::LeaveOut(TdxXmlReader& AReader, int32_t ADepth,
                                                 const Exception& AFault) {
  TdxDestinationStack& stack = DestinationStack();
  int32_t index = stack.Count() - 1;
  while (index >= ADepth && !stack[index]->IsLeftOutOnFault())
    --index;
  if (index < ADepth)
    return false;
  // Taken before the release loop, which may destroy the destination that holds it. The depth is
  // needed afterwards to recognise the element's own end tag among those of nested elements.
  const int32_t depth = stack[index]->FReaderDepth;
  DropPending();
  while (stack.Count() > index)
    TdxDestination::Release(stack.Pop());
  // The reader moves on to the element's end, which the next read passes.
  while (!(AReader.NodeType() == TdxXmlNodeType::EndElement && AReader.Depth() == depth) &&
         AReader.ReadState() == TdxXmlReadState::Interactive) {
    try {
      AReader.Read();
    } catch (const Exception&) {
      break;
    }
  }
  // The reason is the fault's own words inside its brackets, where it has
  // them: "wp:extent cannot be read".
  const String& message = AFault.Message();
  const size_t open = message.rfind(u'(');
  const size_t close = message.rfind(u')');
  const String reason = open != String::npos && close != String::npos && close > open
                            ? message.substr(open + 1, close - open - 1)
                            : message;
  ReportLeftOut(FPartsBeingRead.empty() ? String() : FPartsBeingRead.back().Name, reason);
  return true;
}

void TdxDestinationAndXmlBasedImporter::ImportWithProgress(TdxXmlReader& AReader,
                                                           Stream* ABaseStream,
                                                           const String& APartName) {
  FBaseStream = ABaseStream;
  FMainPartName = APartName;
  // This guard is declared first and so runs last: EndSetMainDocumentContent still finds the base
  // stream set. On a failure ClearDocumentContent runs inside the catch, before either guard,
  // while the content replacement is still open.
  ScopeClose endBaseStream([this] { FBaseStream = nullptr; });
  BeginSetMainDocumentContent();
  ScopeClose endContent([this] { EndSetMainDocumentContent(); });
  try {
    ImportDocumentContent(AReader);
  } catch (...) {
    if (ShouldClearDocumentOnError())
      ClearDocumentContent();
    throw;
  }
}

// The stack is emptied first so that the main part starts at depth 0 whatever an earlier import
// left behind. FinishImport is reached only when the content was read without a fault; it relies
// on the main piece table being the current one again.
void TdxDestinationAndXmlBasedImporter::ImportDocumentContent(TdxXmlReader& AReader) {
  PrepareImport();
  while (DestinationStack().Count() > 0)
    TdxDestination::Release(DestinationStack().Pop());
  ImportContent(AReader, CreateMainDocumentDestination(), FMainPartName);
  FinishImport();
}

// ---- Value readers ----------------------------------------------------------------

namespace {

// No decimal point, thousands separator or exponent is accepted: " -12 " parses, while "12.5" does
// not and goes on to the real-number step of GetMeasureValue.
constexpr TdxNumberStyles DestinationIntegerStyles{TdxNumberStyle::AllowLeadingWhite,
                                                   TdxNumberStyle::AllowTrailingWhite,
                                                   TdxNumberStyle::AllowLeadingSign};

// Every "pt" is removed, wherever it stands: "12pt" becomes "12". Each pass shortens the text by
// two characters, so the loop ends.
String DestinationRemovePoints(String AValue) {
  for (size_t at = AValue.find(u"pt"); at != String::npos; at = AValue.find(u"pt"))
    AValue.erase(at, 2);
  return AValue;
}

} // namespace

bool TdxDestinationAndXmlBasedImporter::GetWpSTOnOffValue(TdxXmlReader& AReader,
                                                          StringView AAttributeName,
                                                          bool ADefaultValue) {
  return GetOnOffValue(ReadAttribute(AReader, AAttributeName), ADefaultValue);
}

bool TdxDestinationAndXmlBasedImporter::GetOnOffValue(TdxXmlReader& AReader,
                                                      StringView AAttributeName,
                                                      bool ADefaultValue) {
  return GetOnOffValue(AReader.GetAttribute(AAttributeName), ADefaultValue);
}

// A missing attribute and one with an empty value look the same here, and both give the default.
bool TdxDestinationAndXmlBasedImporter::GetOnOffValue(const String& AValue, bool ADefaultValue) {
  return AValue.empty() ? ADefaultValue : ConvertToBool(AValue);
}

// For callers that must tell "not stated" from "stated as off": nullopt means the attribute is
// missing or empty, and false means it was given a value that converts to false.
std::optional<bool>
TdxDestinationAndXmlBasedImporter::GetWpSTOnOffNullValue(TdxXmlReader& AReader,
                                                         StringView AAttributeName) {
  const String value = ReadAttribute(AReader, AAttributeName);
  if (value.empty())
    return std::nullopt;
  return ConvertToBool(value);
}

int32_t TdxDestinationAndXmlBasedImporter::GetWpSTIntegerValue(TdxXmlReader& AReader,
                                                               StringView AAttributeName,
                                                               int32_t ADefaultValue) {
  return GetIntegerValue(ReadAttribute(AReader, AAttributeName), ADefaultValue);
}

int32_t TdxDestinationAndXmlBasedImporter::GetIntegerValue(TdxXmlReader& AReader,
                                                           StringView AAttributeName,
                                                           int32_t ADefaultValue) {
  return GetIntegerValue(AReader.GetAttribute(AAttributeName), ADefaultValue);
}

// Plain numbers are returned as they stand; only a value with a unit is converted, at 1440 to the
// inch, which is twentieths of a point. "1in" gives 1440 and "12pt" gives 240.
int32_t TdxDestinationAndXmlBasedImporter::GetIntegerValue(const String& AValue,
                                                           int32_t ADefaultValue) {
  return GetMeasureValue(AValue, ADefaultValue, 1440);
}

// The same reading at 914,400 to the inch, the English Metric Unit of drawings: "1cm" gives
// 360000.
int32_t TdxDestinationAndXmlBasedImporter::GetEmuValue(const String& AValue,
                                                       int32_t ADefaultValue) {
  return GetMeasureValue(AValue, ADefaultValue, 914400);
}

int32_t TdxDestinationAndXmlBasedImporter::GetEmuValue(TdxXmlReader& AReader,
                                                       StringView AAttributeName,
                                                       int32_t ADefaultValue) {
  return GetEmuValue(AReader.GetAttribute(AAttributeName), ADefaultValue);
}

// At 144 to the inch a bare number is taken as half-points already, so "24" and "12pt" both give
// 24.
int32_t TdxDestinationAndXmlBasedImporter::GetWpSTHalfPointsValue(TdxXmlReader& AReader,
                                                                  StringView AAttributeName,
                                                                  int32_t ADefaultValue) {
  return GetMeasureValue(ReadAttribute(AReader, AAttributeName), ADefaultValue, 144);
}

// Tries the readings from strictest to loosest: a 32-bit integer, a 64-bit integer, a real number,
// a number with a unit. Only text that fits none of them is a fault, which raises the invalid-file
// error or, when parse errors are ignored, gives the default. Empty text gives the default at
// once. AUnitsPerInch matters only to the reading with a unit.
int32_t TdxDestinationAndXmlBasedImporter::GetMeasureValue(const String& AValue,
                                                           int32_t ADefaultValue,
                                                           int32_t AUnitsPerInch) {
  if (AValue.empty())
    return ADefaultValue;
  int32_t result = 0;
  if (TryParseIntegerWithStyles(AValue, DestinationIntegerStyles, result))
    return result;
  int64_t wide = 0;
  // Keeps the low 32 bits of an integer too wide for the result, so an unsigned value comes out as
  // its signed twin: 4294967295 becomes -1. The casts pass through unsigned types so that the wrap
  // does not hang on signed overflow.
  if (TryParseInt64WithStyles(AValue, DestinationIntegerStyles, wide))
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
  double real = 0;
  // The fraction is cut off towards zero, so "12.7" gives 12 and "-12.7" gives -12. The range is
  // checked first because converting a double that does not fit into an integer is undefined
  // behaviour.
  if (TryParseDouble(Trim(AValue), FloatNumberStyle, real) && std::isfinite(real) &&
      std::trunc(real) >= double(MinInt) && std::trunc(real) <= double(MaxInt))
    return static_cast<int32_t>(std::trunc(real));
  // A universal measure ("72pt", "2.54cm"; the Strict form writes them)
  // stands where a number of the attribute's own unit does.
  static const struct {
    StringView Unit;
    double PerInch;
  } units[] = {{u"pt", 72.0}, {u"in", 1.0}, {u"cm", 2.54},
               {u"mm", 25.4}, {u"pc", 6.0}, {u"pi", 6.0}};
  const String trimmed = Trim(AValue);
  for (const auto& unit : units) {
    // The unit is the last two characters and is matched by case, so at least one character must
    // stand before it. A unit that does not match, or a number before it that cannot be read,
    // moves on to the next table entry.
    if (trimmed.size() <= 2 || StringView(trimmed).substr(trimmed.size() - 2) != unit.Unit ||
        !TryParseDouble(trimmed.substr(0, trimmed.size() - 2), FloatNumberStyle, real) ||
        !std::isfinite(real))
      continue;
    // Converts by way of inches. For "2.54cm" at 1440 to the inch that is 2.54 * 1440 / 2.54 =
    // 1440. Unlike the bare real number above, the result is rounded to the nearest integer, as
    // the division seldom comes out even.
    const double value = real * AUnitsPerInch / unit.PerInch;
    if (std::abs(value) <= double(MaxInt))
      return static_cast<int32_t>(std::lround(value));
  }
  if (!ShouldIgnoreParseErrors())
    ThrowInvalidFile();
  return ADefaultValue;
}

// Reads only text that ends in a percent sign; anything else, a bare number included, gives
// nullopt so that the caller can read it in another way. With 50 units to the percent, "12.5%"
// gives 625. A result that does not fit 32 bits also gives nullopt.
std::optional<int32_t>
TdxDestinationAndXmlBasedImporter::GetPercentageValue(const String& AValue,
                                                      int32_t AUnitsPerPercent) {
  const String trimmed = Trim(AValue);
  double real = 0;
  if (trimmed.size() < 2 || trimmed.back() != u'%' ||
      !TryParseDouble(trimmed.substr(0, trimmed.size() - 1), FloatNumberStyle, real) ||
      !std::isfinite(real))
    return std::nullopt;
  const double units = std::nearbyint(real * AUnitsPerPercent);
  if (units <= double(MinInt) || units > double(MaxInt))
    return std::nullopt;
  return static_cast<int32_t>(units);
}

// The unit is stripped before parsing so that the result stays in points: "12pt" gives 12, where
// GetIntegerValue on the whole text would give 240. A missing attribute gives NotGiven, not the
// default; the default serves only what GetIntegerValue cannot read or finds empty.
int32_t TdxDestinationAndXmlBasedImporter::GetIntegerValueInPoints(TdxXmlReader& AReader,
                                                                   StringView AAttributeName,
                                                                   int32_t ADefaultValue) {
  const String value = AReader.GetAttribute(AAttributeName);
  if (value.empty())
    return NotGiven;
  return GetIntegerValue(DestinationRemovePoints(value), ADefaultValue);
}

float TdxDestinationAndXmlBasedImporter::GetFloatValue(const String& AValue, float ADefaultValue) {
  if (AValue.empty())
    return ADefaultValue;
  float result = 0;
  if (TryParseSingle(AValue, FloatNumberStyle, result))
    return result;
  return -2147483648.0f;
}

float TdxDestinationAndXmlBasedImporter::GetFloatValueInPoints(TdxXmlReader& AReader,
                                                               StringView AAttributeName,
                                                               float ADefaultValue) {
  const String value = AReader.GetAttribute(AAttributeName, u"");
  if (value.empty())
    return -3.4028235e38f;
  return GetFloatValue(DestinationRemovePoints(value), ADefaultValue);
}

float TdxDestinationAndXmlBasedImporter::GetWpSTFloatValue(TdxXmlReader& AReader,
                                                           StringView AAttributeName,
                                                           float ADefaultValue) {
  return static_cast<float>(GetWpDoubleValue(AReader, AAttributeName, ADefaultValue));
}

// Only a missing or empty attribute gives the default. Text that is no number raises the
// invalid-file error whether or not parse errors are ignored, unlike in GetMeasureValue.
double TdxDestinationAndXmlBasedImporter::GetWpDoubleValue(TdxXmlReader& AReader,
                                                           StringView AAttributeName,
                                                           double ADefaultValue) {
  const String value = ReadAttribute(AReader, AAttributeName);
  if (value.empty())
    return ADefaultValue;
  double result = 0;
  if (!TryParseDouble(value, FloatNumberStyle, result))
    ThrowInvalidFile();
  return result;
}

// Does not raise an error for a bad value: text that is empty, no integer, or too large for 64
// bits gives the default.
int64_t TdxDestinationAndXmlBasedImporter::GetLongValue(const String& AValue,
                                                        int64_t ADefaultValue) {
  int64_t result = 0;
  if (AValue.empty() || !TryParseInt64WithStyles(AValue, DestinationIntegerStyles, result))
    return ADefaultValue;
  return result;
}

// ---- Piece tables being filled --------------------------------------------------------

TdxRichEditDestinationAndXmlBasedImporter::TdxRichEditDestinationAndXmlBasedImporter(
    TdxDocumentModel* ADocumentModel, IdxImporterOptions* AOptions)
    : TdxDestinationAndXmlBasedImporter(ADocumentModel, AOptions) {
  // The main piece table goes in first because the reset on the next line works on Position(),
  // which belongs to the current piece table's info.
  PushCurrentPieceTable(ADocumentModel->MainPieceTable());
  ResetPositionCharacterProperties();
}

// The base destructor has the same loop, but it runs after this class's members are destroyed,
// which is too late for destinations that point into them.
TdxRichEditDestinationAndXmlBasedImporter::~TdxRichEditDestinationAndXmlBasedImporter() {
  // Destinations may refer to the infos: they go first.
  while (DestinationStack().Count() > 0)
    TdxDestination::Release(DestinationStack().Pop());
}

TdxDocumentModel* TdxRichEditDestinationAndXmlBasedImporter::DocumentModel() const {
  return static_cast<TdxDocumentModel*>(TdxDocumentModelImporter::DocumentModel());
}

TdxXmlBasedDocumentImporterOptions*
TdxRichEditDestinationAndXmlBasedImporter::InnerOptions() const {
  return dynamic_cast<TdxXmlBasedDocumentImporterOptions*>(Options());
}

bool TdxRichEditDestinationAndXmlBasedImporter::ShouldIgnoreParseErrors() const {
  TdxXmlBasedDocumentImporterOptions* options = InnerOptions();
  return options && options->IgnoreParseErrors();
}

TdxPieceTable* TdxRichEditDestinationAndXmlBasedImporter::PieceTable() const {
  return static_cast<TdxPieceTable*>(PieceTableInfo().PieceTable());
}

TdxImportInputPosition& TdxRichEditDestinationAndXmlBasedImporter::Position() const {
  return *PieceTableInfo().Position();
}

// The three vectors grow and shrink together, one entry for each piece table being filled, so
// bookmarks and permissions of a header, say, stay apart from those of the main text. Every push
// needs its PopCurrentPieceTable.
void TdxRichEditDestinationAndXmlBasedImporter::PushCurrentPieceTable(TdxPieceTable* APieceTable) {
  FPieceTableInfos.push_back(std::make_unique<TdxImportPieceTableInfo>(APieceTable));
  FBookmarkOrders.emplace_back();
  FRangePermissionOrders.emplace_back();
}

// The pointer is fetched before the info that holds it is destroyed. References taken from
// Position() for this piece table are invalid afterwards, and what has not been inserted by
// FinishCurrentPieceTable is lost.
TdxPieceTable* TdxRichEditDestinationAndXmlBasedImporter::PopCurrentPieceTable() {
  TdxPieceTable* pieceTable = PieceTable();
  FPieceTableInfos.pop_back();
  FBookmarkOrders.pop_back();
  FRangePermissionOrders.pop_back();
  return pieceTable;
}

void TdxRichEditDestinationAndXmlBasedImporter::ResetPositionCharacterProperties() {
  TdxImportInputPosition& position = Position();
  DocumentModel()->ResetCharacterFormatting(position.CharacterFormatting());
  position.SetCharacterStyleIndex(0);
}

// Ends the fields still open at the end of a story, the innermost first, as nested fields must
// close. One whose code end lies past its code start is also noted in FCutFields, which
// EndSetMainDocumentContent goes through once the content is set. The info is used up to
// ProcessFieldEnd, so it leaves the stack only after that.
void TdxRichEditDestinationAndXmlBasedImporter::CloseOpenFields() {
  auto& stack = PieceTableInfo().FieldInfoStack();
  TdxImportFieldHelper helper(PieceTable());
  while (!stack.empty()) {
    TdxImportFieldInfo& info = *stack.back();
    if (info.FCodeEndIndex > info.FCodeStartIndex)
      FCutFields.Add(info.Field());
    helper.ProcessFieldEnd(info, Position());
    stack.pop_back();
  }
}

// Must run while the piece table is still the current one, before PopCurrentPieceTable. Fields are
// closed and the last paragraph settled before bookmarks and permissions are inserted, since those
// are validated against the piece table as it then stands. FixTables comes after
// EndMergesOverText, so it works on the merges that are left.
void TdxRichEditDestinationAndXmlBasedImporter::FinishCurrentPieceTable() {
  TdxPieceTable* pieceTable = PieceTable();
  CloseOpenFields();
  DocumentModel()->ReleaseSetContentHistoryItems();
  HideStoryEndAfterTable(*pieceTable);
  if (pieceTable->ShouldFixLastParagraph())
    pieceTable->FixLastParagraphCore();
  InsertBookmarks();
  InsertRangePermissions();
  if (EndMergesOverText(*pieceTable))
    DocumentModel()->InternalAPI()->AddLoadWarning(CellMergeLeftOutWarning());
  pieceTable->FixTables();
  DocumentModel()->ReleaseSetContentHistoryItems();
}

void TdxRichEditDestinationAndXmlBasedImporter::PrepareImport() {
  SetCurrentSection(DocumentModel()->Sections()->First());
}

void TdxRichEditDestinationAndXmlBasedImporter::BeginSetMainDocumentContent() {
  DocumentModel()->BeginSetContent();
}

void TdxRichEditDestinationAndXmlBasedImporter::EndSetMainDocumentContent() {
  TdxXmlBasedDocumentImporterOptions* options = InnerOptions();
  // Without options, or without update settings in them, the pointer stays null. The object is
  // owned here and must outlive the EndSetContent call, which is given only the bare pointer.
  std::unique_ptr<TdxFieldUpdateOnLoadOptions> updateOptions =
      options && options->UpdateField() ? options->UpdateField()->GetNativeOptions() : nullptr;
  // The fields a load updates (a page number in a header or footer among
  // them, which only the layout can give) are updated, as for every other
  // reader: the file's cached result would show on every page.
  TdxDocumentModel* model = DocumentModel();
  model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, true, false,
                       updateOptions.get(), [this, model] {
                         // The warning is given only when Drop reports that a noted field was
                         // really dropped, not for each field that was closed at a story's end.
                         if (FCutFields.Drop(*model))
                           model->InternalAPI()->AddLoadWarning(FieldLeftOpenWarning());
                       });
}

void TdxRichEditDestinationAndXmlBasedImporter::ClearDocumentContent() {
  // A load reads into a model of its own (the content loader's trial model)
  // that a failure throws away whole: emptying it here, inside its content
  // replacement, would only add a way to fail.
}

// The counterpart of FinishCurrentPieceTable for the main text, in the same order. It differs in
// two steps: it fixes paragraph frames in tables when the position recorded one, and it does not
// call HideStoryEndAfterTable.
void TdxRichEditDestinationAndXmlBasedImporter::FinishImport() {
  TdxPieceTable* pieceTable = PieceTable();
  CloseOpenFields();
  DocumentModel()->ReleaseSetContentHistoryItems();
  if (pieceTable->ShouldFixLastParagraph())
    pieceTable->FixLastParagraphCore();
  if (Position().IsContainsParagraphFrame())
    pieceTable->FixParagraphFramesInTables();
  InsertBookmarks();
  InsertRangePermissions();
  if (EndMergesOverText(*pieceTable))
    DocumentModel()->InternalAPI()->AddLoadWarning(CellMergeLeftOutWarning());
  pieceTable->FixTables();
  DocumentModel()->ReleaseSetContentHistoryItems();
}

// Called after a node is handled. Every 16,384 nodes the history items gathered so far are let go,
// so that they do not pile up over a long document. The count runs on across parts and is not
// reset at the start of one.
void TdxRichEditDestinationAndXmlBasedImporter::BetweenNodes() {
  if (++FNodesSinceRelease >= 16384) {
    FNodesSinceRelease = 0;
    DocumentModel()->ReleaseSetContentHistoryItems();
  }
}

// Only one mark waits at a time; a new one replaces and destroys the old without joining or
// inserting it. BeforeNode settles the old mark ahead of each node other than whitespace, so
// normally none is left by then.
void TdxRichEditDestinationAndXmlBasedImporter::HoldParagraphMark(
    std::unique_ptr<TdxHeldParagraphMark> AMark) {
  FHeldParagraphMark = std::move(AMark);
}

// Decides the fate of the held paragraph mark by the node that follows it: the start of a "p"
// joins it, while any other element, text, an end tag or the end of the part (a null node) inserts
// it. Whitespace decides nothing and leaves the mark waiting.
void TdxRichEditDestinationAndXmlBasedImporter::BeforeNode(const TdxXmlReader* ANode) {
  if (!FHeldParagraphMark)
    return;
  const TdxXmlNodeType type = ANode ? ANode->NodeType() : TdxXmlNodeType::None;
  if (type == TdxXmlNodeType::Whitespace || type == TdxXmlNodeType::SignificantWhitespace)
    return;
  // Settled before it acts, so that a fault in it leaves nothing waiting.
  const std::unique_ptr<TdxHeldParagraphMark> mark = std::move(FHeldParagraphMark);
  // The holder of the paragraph hands the next "p" to a paragraph as well.
  if (type == TdxXmlNodeType::Element && ANode->LocalName() == u"p")
    mark->Join();
  else
    mark->Insert();
}

// For a fault: the mark is destroyed with neither Join nor Insert, because the content it belonged
// to is being released.
void TdxRichEditDestinationAndXmlBasedImporter::DropPending() {
  FHeldParagraphMark.reset();
}

// Walks the separate order list, so bookmarks are created in the order their identifiers were
// recorded. An identifier without an info, or whose range does not validate, is passed over. The
// model is given a start and a length: from 10 to 25 it is 15.
void TdxRichEditDestinationAndXmlBasedImporter::InsertBookmarks() {
  if (!DocumentModel()->DocumentCapabilities()->BookmarksAllowed())
    return;
  TdxPieceTable* pieceTable = PieceTable();
  for (const String& id : BookmarkOrder()) {
    TdxImportBookmarkInfo* info = PieceTableInfo().FindBookmark(id);
    if (info && info->Validate(pieceTable))
      pieceTable->CreateBookmarkCore(info->Start(), info->End() - info->Start(), info->Name(),
                                     false);
  }
}

void TdxRichEditDestinationAndXmlBasedImporter::InsertRangePermissions() {
  TdxPieceTable* pieceTable = PieceTable();
  auto& permissions = PieceTableInfo().RangePermissions();
  for (const String& id : RangePermissionOrder()) {
    const auto found = permissions.find(id);
    if (found == permissions.end())
      continue;
    TdxImportRangePermissionInfo& info = *found->second;
    if (info.Validate(pieceTable))
      pieceTable->ApplyDocumentPermission(info.Start(), info.End(), info.PermissionInfo());
  }
}

// ---- WordprocessingML ---------------------------------------------------------------

TdxWordProcessingMLBaseImporter::TdxWordProcessingMLBaseImporter(TdxDocumentModel* ADocumentModel,
                                                                 IdxImporterOptions* AOptions)
    : TdxRichEditDestinationAndXmlBasedImporter(ADocumentModel, AOptions),
      FParagraphStyleInfos(std::make_unique<TdxOpenXmlStyleInfoCollection>()),
      FCharacterStyleInfos(std::make_unique<TdxOpenXmlStyleInfoCollection>()),
      FTableStyleInfos(std::make_unique<TdxOpenXmlStyleInfoCollection>()),
      FTableCellStyleInfos(std::make_unique<TdxOpenXmlStyleInfoCollection>()),
      FNumberingStyleInfos(std::make_unique<TdxOpenXmlStyleInfoCollection>()),
      FAbstractListInfos(std::make_unique<TdxOpenXmlAbstractNumberingInfoCollection>()),
      FListInfos(std::make_unique<TdxOpenXmlNumberingListInfoCollection>()) {}

TdxWordProcessingMLBaseImporter::~TdxWordProcessingMLBaseImporter() {
  // Destinations may refer to the records: they go first.
  while (DestinationStack().Count() > 0)
    TdxDestination::Release(DestinationStack().Pop());
}

int32_t TdxWordProcessingMLBaseImporter::LookupCharacterStyleIndex(const String& AStyleId) {
  return FCharacterStyleInfos->GetStyleIndexByStyleId(AStyleId);
}

int32_t TdxWordProcessingMLBaseImporter::LookupParagraphStyleIndex(const String& AStyleId) {
  return FParagraphStyleInfos->GetStyleIndexByStyleId(AStyleId);
}

int32_t TdxWordProcessingMLBaseImporter::LookupTableStyleIndex(const String& AStyleId) {
  return FTableStyleInfos->GetStyleIndexByStyleId(AStyleId);
}

int32_t TdxWordProcessingMLBaseImporter::LookupTableCellStyleIndex(const String& AStyleId) {
  return FTableCellStyleInfos->GetStyleIndexByStyleId(AStyleId);
}

// Gives -1 for an unknown identifier. For a known one the answer is useful only after
// CreateNumberingLists, which fills in ListIndex.
int32_t TdxWordProcessingMLBaseImporter::LookupNumberingListIndex(int32_t ANumberingId) const {
  const TdxOpenXmlNumberingListInfo* info = FListInfos->FindById(ANumberingId);
  return info ? info->ListIndex : -1;
}

namespace {

// Runs over finished collections because a style may name a parent that stands later in the file.
// A parent identifier that is unknown, or an index outside the collection on either side, leaves
// the style as it is.
void WordProcessingMLLinkStyleParents(TdxStyleCollectionBase& AStyles,
                                      const TdxOpenXmlStyleInfoCollection& AInfos) {
  for (int32_t i = 0; i < AInfos.Count(); ++i) {
    const TdxOpenXmlStyleInfo& info = AInfos[i];
    const TdxOpenXmlStyleInfo* parent = AInfos.LookupStyleById(info.ParentStyleId);
    if (!parent || info.StyleIndex < 0 || parent->StyleIndex < 0 ||
        info.StyleIndex >= AStyles.Count() || parent->StyleIndex >= AStyles.Count())
      continue;
    TdxStyleBase* style = AStyles[info.StyleIndex];
    TdxStyleBase* parentStyle = AStyles[parent->StyleIndex];
    // A parent that would close a cycle (a style based on itself among
    // them) is refused: the style keeps the parent it had.
    if (style->Parent() != parentStyle && style->IsParentValid(parentStyle))
      style->SetParentStyleCore(parentStyle);
  }
}

} // namespace

void TdxWordProcessingMLBaseImporter::LinkParentStyles() {
  TdxDocumentModel* model = DocumentModel();
  WordProcessingMLLinkStyleParents(*model->CharacterStyles(), *FCharacterStyleInfos);
  WordProcessingMLLinkStyleParents(*model->ParagraphStyles(), *FParagraphStyleInfos);
  WordProcessingMLLinkStyleParents(*model->TableStyles(), *FTableStyleInfos);
  WordProcessingMLLinkStyleParents(*model->TableCellStyles(), *FTableCellStyleInfos);
}

// First links character styles to paragraph styles, then sets each paragraph style's next style. A
// link is made only when neither side has one, so if two character styles name the same paragraph
// style, the first in the collection gets it.
void TdxWordProcessingMLBaseImporter::LinkStyles() {
  TdxDocumentModel* model = DocumentModel();
  TdxParagraphStyleCollection* paragraphStyles = model->ParagraphStyles();
  TdxCharacterStyleCollection* characterStyles = model->CharacterStyles();
  for (int32_t i = 0; i < FCharacterStyleInfos->Count(); ++i) {
    const TdxOpenXmlStyleInfo& info = (*FCharacterStyleInfos)[i];
    const TdxOpenXmlStyleInfo* linked = FParagraphStyleInfos->LookupStyleById(info.LinkedStyleId);
    if (!linked)
      continue;
    auto* paragraphStyle =
        static_cast<TdxParagraphStyle*>(paragraphStyles->GetItem(linked->StyleIndex));
    auto* characterStyle =
        static_cast<TdxCharacterStyle*>(characterStyles->GetItem(info.StyleIndex));
    if (!paragraphStyle->HasLinkedStyle() && !characterStyle->HasLinkedStyle())
      model->StyleLinkManager()->CreateLinkCore(paragraphStyle, characterStyle);
  }
  for (int32_t i = 0; i < FParagraphStyleInfos->Count(); ++i) {
    const TdxOpenXmlStyleInfo& info = (*FParagraphStyleInfos)[i];
    const TdxOpenXmlStyleInfo* next = FParagraphStyleInfos->LookupStyleById(info.NextStyleId);
    if (next)
      static_cast<TdxParagraphStyle*>(paragraphStyles->GetItem(info.StyleIndex))
          ->SetNextParagraphStyleCore(
              static_cast<TdxParagraphStyle*>(paragraphStyles->GetItem(next->StyleIndex)));
  }
}

// Makes one numbering list for each record whose abstract list is known; the others are skipped
// and get no index. It has to run before the two methods that link styles with lists, as they read
// the ListIndex set here. Replacement levels are moved out of the records, so a second run would
// not find them.
void TdxWordProcessingMLBaseImporter::CreateNumberingLists() {
  TdxDocumentModel* model = DocumentModel();
  for (int32_t i = 0; i < FListInfos->Count(); ++i) {
    TdxOpenXmlNumberingListInfo& info = (*FListInfos)[i];
    const TdxOpenXmlAbstractNumberingInfo* abstract =
        FAbstractListInfos->FindById(info.AbstractNumberingListId);
    if (!abstract)
      continue;
    auto list = std::make_unique<TdxNumberingList>(model, abstract->AbstractNumberingIndex);
    for (auto& levelOverride : info.LevelOverrides) {
      // A complete replacement level wins over a mere new start: when both are given, the start
      // override is not applied separately.
      if (levelOverride->Level) {
        list->SetLevel(levelOverride->LevelIndex, std::move(levelOverride->Level));
      } else if (levelOverride->OverrideStart) {
        TdxAbstractListLevel* level = list->Levels()->GetItem(levelOverride->LevelIndex);
        level->SetOverrideStart(true);
        level->SetNewStart(levelOverride->NewStart);
      }
    }
    // The count before adding is the index the new list will have: with three lists in the model
    // it becomes 3. Taken after the call it would be one too high.
    info.ListIndex = model->NumberingLists()->Count();
    model->AddNumberingListUsingHistory(std::move(list));
  }
}

// A style without a numbering identifier (a negative one) still gets its list level. One whose
// identifier leads to no created list gets neither list nor level.
void TdxWordProcessingMLBaseImporter::LinkParagraphStylesWithNumberingLists() {
  TdxParagraphStyleCollection* styles = DocumentModel()->ParagraphStyles();
  for (int32_t i = 0; i < FParagraphStyleInfos->Count(); ++i) {
    const TdxOpenXmlStyleInfo& info = (*FParagraphStyleInfos)[i];
    if (info.StyleIndex < 0)
      continue;
    auto* style = static_cast<TdxParagraphStyle*>(styles->GetItem(info.StyleIndex));
    if (info.NumberingId >= 0) {
      const TdxOpenXmlNumberingListInfo* list = FListInfos->FindById(info.NumberingId);
      if (!list || list->ListIndex < 0)
        continue;
      style->SetNumberingListIndex(list->ListIndex);
    }
    style->SetNumberingListLevelIndex(info.ListLevelIndex);
  }
}

// Links both ways: the numbering style learns its list, and the list's abstract list learns the
// style. Lists may share an abstract list, in which case the style handled last is the one it
// keeps.
void TdxWordProcessingMLBaseImporter::LinkNumberingListStyles() {
  TdxDocumentModel* model = DocumentModel();
  for (int32_t i = 0; i < FNumberingStyleInfos->Count(); ++i) {
    const TdxOpenXmlStyleInfo& info = (*FNumberingStyleInfos)[i];
    const TdxOpenXmlNumberingListInfo* list = FListInfos->FindById(info.NumberingId);
    if (!list || list->ListIndex < 0 || info.StyleIndex < 0)
      continue;
    model->NumberingListStyles()->GetItem(info.StyleIndex)->SetNumberingListIndex(list->ListIndex);
    (*model->NumberingLists())[list->ListIndex]->AbstractNumberingList()->SetStyleLinkIndex(
        info.StyleIndex);
  }
}

// Narrows the search to the WordprocessingML namespace, so an element of the same local name from
// another vocabulary is not taken for the root.
bool TdxWordProcessingMLBaseImporter::ReadToRootElement(TdxXmlReader& AReader, StringView AName) {
  return ReadToRootElementInNamespace(AReader, AName, WordProcessingNamespaceConst());
}

String TdxWordProcessingMLBaseImporter::ReadAttribute(TdxXmlReader& AReader,
                                                      StringView AAttributeName) {
  return ReadAttribute(AReader, AAttributeName, WordProcessingNamespaceConst());
}

String TdxWordProcessingMLBaseImporter::ReadAttribute(TdxXmlReader& AReader,
                                                      StringView AAttributeName, StringView ANs) {
  return AReader.GetAttribute(AAttributeName, ANs);
}

// Both "auto" and a parsed colour of 0 give the default, so what they mean is left to the caller.
TdxAlphaColor TdxWordProcessingMLBaseImporter::ConvertToColor(const String& AValue,
                                                              TdxAlphaColor ADefaultValue) {
  if (AValue == u"auto")
    return ADefaultValue;
  const TdxAlphaColor color = ParseColor(AValue);
  return color == 0 ? ADefaultValue : color;
}

TdxAlphaColor TdxWordProcessingMLBaseImporter::GetWpSTColorValue(TdxXmlReader& AReader,
                                                                 StringView AAttributeName,
                                                                 TdxAlphaColor ADefaultValue) {
  const String value = ReadAttribute(AReader, AAttributeName);
  return value.empty() ? ADefaultValue : ConvertToColor(value, ADefaultValue);
}

// Keeps three cases apart: nullopt for no attribute, 0 for "auto" or a value that parses to 0, and
// otherwise the colour itself.
std::optional<TdxAlphaColor>
TdxWordProcessingMLBaseImporter::GetWpSTColorOrNullValue(TdxXmlReader& AReader,
                                                         StringView AAttributeName) {
  const String value = ReadAttribute(AReader, AAttributeName);
  if (value.empty())
    return std::nullopt;
  return ConvertToColor(value, 0);
}

// A pattern name that is not in the table gives the default, just as a missing attribute does, and
// raises no error.
TdxShadingPattern TdxWordProcessingMLBaseImporter::GetShadingPatternDef(
    TdxXmlReader& AReader, StringView AAttributeName, TdxShadingPattern ADefault) {
  const String value = ReadAttribute(AReader, AAttributeName);
  return value.empty() ? ADefault : ShadingPatternTable().GetKeyByStringDef(value, ADefault);
}

} // namespace zendrel
