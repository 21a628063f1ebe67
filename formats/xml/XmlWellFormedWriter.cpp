/*
 * Writes XML through a raw writer and refuses calls that would make the output malformed. A write
 * call names a token, and AdvanceState looks it up together with the current state in a table,
 * which yields the next state, an error, or work to do first, such as ending an open attribute or
 * start tag. Open elements are kept in FElemScopeStack and prefix bindings in FNsStack; a scope
 * remembers where its bindings begin, so ending the element can drop them. Values of xmlns,
 * xml:space and xml:lang attributes wait in a cache until the attribute ends, because the whole
 * value is needed to record its effect. An exception inside Guarded leaves the writer in the error
 * state, where AdvanceState refuses further tokens.
 */
#include "formats/xml/XmlWellFormedWriter.h"

#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

constexpr StringView XmlNamespace = u"http://www.w3.org/XML/1998/namespace";
constexpr StringView XmlnsNamespace = u"http://www.w3.org/2000/xmlns/";
// The indexes the constructor gives the empty name and the reserved ones.
constexpr int32_t EmptyUri = 0;
constexpr int32_t XmlnsUri = 1;
constexpr int32_t XmlUri = 2;

// Lies just above the largest state a table may hold, so the test entry < E is enough to tell a
// plain move from an error or an action.
constexpr uint8_t E = 16;
// Rows by token, columns by state; 0-15 a new state, 16 an error, from 101
// an action (see AdvanceState).
constexpr uint8_t DocumentTable[15 * 16] = {
    // StartDocument
    2, E, E, E, E, 112, E, E, E, E, E, E, E, E, E, E,
    // EndDocument
    E, E, E, E, E, 112, E, 10, E, E, E, E, E, E, E, E,
    // PI
    104, 1, 2, 101, 4, 112, 113, 7, 109, 109, E, E, E, E, E, E,
    // Comment
    104, 1, 2, 101, 4, 112, 113, 7, 109, 109, E, E, E, E, E, E,
    // Dtd
    104, 1, 2, E, E, 112, 113, E, E, E, E, E, E, E, E, E,
    // StartElement
    106, 3, 3, 102, 3, 112, 113, E, 107, 107, E, E, E, E, E, E,
    // EndElement
    E, E, E, 101, 4, 112, 113, E, 108, 108, E, E, E, E, E, E,
    // StartAttribute
    E, E, E, 8, E, 112, 113, E, 111, 111, E, E, E, E, E, E,
    // EndAttribute
    E, E, E, E, E, 112, 113, E, 3, 3, E, E, E, E, E, E,
    // Text
    E, E, E, 101, 4, 112, 113, E, 8, 9, E, E, E, E, E, E,
    // CData
    E, E, E, 101, 4, 112, 113, E, 109, 109, E, E, E, E, E, E,
    // AtomicValue
    E, E, E, 101, 4, 112, 113, E, 8, E, E, E, E, E, E, E,
    // Base64
    E, E, E, 103, 5, 5, 6, E, 6, E, E, E, E, E, E, E,
    // RawData
    104, E, 2, 101, 4, 112, 113, 7, 8, 9, E, E, E, E, E, E,
    // Whitespace
    104, 1, 2, 101, 4, 112, 113, 7, 8, 9, E, E, E, E, E, E};

// Serves Fragment and Auto writers. Unlike DocumentTable it takes text, several elements and even
// attributes at top level: a first StartAttribute gives state 11 instead of an error. Rows and
// columns must keep the same order as in DocumentTable, because AdvanceState indexes both alike.
constexpr uint8_t FragmentTable[15 * 16] = {
    // StartDocument
    2, E, E, E, E, 112, E, E, E, E, E, E, E, E, E, E,
    // EndDocument
    E, E, E, E, E, 112, E, 10, E, E, E, E, E, E, E, E,
    // PI
    1, 1, E, 101, 4, 112, 113, 7, 109, 109, E, E, E, E, E, E,
    // Comment
    1, 1, E, 101, 4, 112, 113, 7, 109, 109, E, E, E, E, E, E,
    // Dtd
    104, 1, E, E, E, 112, 113, E, E, E, E, E, E, E, E, E,
    // StartElement
    115, 3, E, 102, 3, 112, 113, 3, 107, 107, E, E, E, E, E, E,
    // EndElement
    E, E, E, 101, 4, 112, 113, E, 108, 108, E, E, E, E, E, E,
    // StartAttribute
    11, E, E, 8, E, 112, 113, E, 111, 111, E, 118, 118, 114, 11, E,
    // EndAttribute
    E, E, E, E, E, 112, 113, E, 3, 3, E, 14, 14, 114, E, E,
    // Text
    116, 116, E, 101, 4, 112, 113, 4, 8, 9, E, 11, 12, 114, E, E,
    // CData
    116, 116, E, 101, 4, 112, 113, 4, 109, 109, E, E, E, E, E, E,
    // AtomicValue
    116, 116, E, 101, 4, 112, 113, 4, 8, E, E, 11, E, 114, E, E,
    // Base64
    117, 117, E, 103, 5, 5, 6, 5, 6, E, E, 13, E, 13, E, E,
    // RawData
    116, 1, E, 101, 4, 112, 113, 4, 8, 9, E, 11, 12, 114, 14, E,
    // Whitespace
    1, 1, E, 101, 4, 112, 113, 7, 8, 9, E, 11, 12, 114, 14, E};

// The four characters XML itself counts as white space; others, such as the no-break space, are
// not trimmed or accepted as such.
bool IsXmlWhitespace(Char ACh) {
  return ACh == u' ' || ACh == u'\t' || ACh == u'\n' || ACh == u'\r';
}

[[noreturn]] void RaiseClosedOrError() {
  throw EdxXmlInvalidOperationException(u"The Writer is closed or in error state.", {});
}

[[noreturn]] void RaiseEmptyLocalName() {
  throw EdxXmlArgumentException(u"The empty string is not a valid local name.", {});
}

[[noreturn]] void RaiseXmlnsReserved() {
  throw EdxXmlArgumentException(u"Prefix \"xmlns\" is reserved for use by XML.", {});
}

[[noreturn]] void RaiseXmlReserved() {
  throw EdxXmlArgumentException(u"Prefix \"xml\" is reserved for use by XML and can be mapped "
                                u"only to namespace name \"%s\"",
                                {String(XmlNamespace)});
}

// A negative ALength stands for an unknown length. Then just a null buffer and negative arguments
// are caught, and the caller answers for AIndex + ACount lying within the buffer. A null buffer is
// refused even when ACount is 0.
void CheckRange(const void* ABuffer, int32_t AIndex, int32_t ACount, int32_t ALength) {
  if (!ABuffer)
    throw EdxXmlArgumentNullException(u"buffer", {});
  if (AIndex < 0)
    throw EdxXmlArgumentOutOfRangeException(u"index", {});
  if (ACount < 0 || (ALength >= 0 && AIndex + ACount > ALength))
    throw EdxXmlArgumentOutOfRangeException(u"count", {});
}

} // namespace

// ---- Factories ------------------------------------------------------------

std::unique_ptr<TdxXmlWriter>
TdxXmlWriter::Create(Stream& AStream, std::unique_ptr<TdxXmlWriterSettings> ASettings) {
  if (!ASettings)
    ASettings = std::make_unique<TdxXmlWriterSettings>();
  // Copied before the move: the raw writer takes over ASettings, and C++ does not fix the order in
  // which the arguments below are evaluated, so the pointer could already be empty when the second
  // one is read.
  const TdxXmlWriterSettings settings = *ASettings;
  return std::make_unique<TdxXmlWellFormedWriter>(
      std::make_unique<TdxXmlEncodedRawTextWriter>(&AStream, std::move(ASettings)), settings);
}

std::unique_ptr<TdxXmlWriter>
TdxXmlWriter::Create(String& ASb, std::unique_ptr<TdxXmlWriterSettings> ASettings) {
  if (!ASettings)
    ASettings = std::make_unique<TdxXmlWriterSettings>();
  // Copied before ASettings is moved into the string writer, as in the stream overload.
  const TdxXmlWriterSettings settings = *ASettings;
  return std::make_unique<TdxXmlWellFormedWriter>(
      std::make_unique<TdxXmlStringWriter>(ASb, std::move(ASettings)), settings);
}

// ---- The writer -----------------------------------------------------------

TdxXmlWellFormedWriter::TdxXmlWellFormedWriter(std::unique_ptr<TdxXmlRawWriter> AWriter,
                                               const TdxXmlWriterSettings& ASettings)
    : FWriter(std::move(AWriter)),
      FOmitDuplNamespaces(ASettings.NamespaceHandling == TdxXmlNamespaceHandling::OmitDuplicates),
      FWriteEndDocumentOnClose(ASettings.WriteEndDocumentOnClose),
      FConformanceLevel(ASettings.ConformanceLevel) {
  // An Auto writer starts on FragmentTable as well; StartDocumentCore switches it to DocumentTable
  // once it turns out to write a document.
  FStateTable =
      FConformanceLevel == TdxXmlConformanceLevel::Document ? DocumentTable : FragmentTable;
  // The empty name and the reserved ones first, at the indexes above.
  for (const StringView name : {StringView(), XmlnsNamespace, XmlNamespace}) {
    const auto index = static_cast<int32_t>(FUris.size());
    // The key is made from the copy stored in FUris, not from the name passed in, whose characters
    // may not outlive the call.
    FUriIndexes.emplace(StringView(FUris.emplace_back(name)), index);
  }
  // These bindings take indexes 0 to 2 of FNsStack. The Special ones cannot be rebound by an
  // element or attribute, and the empty prefix starts out bound to no namespace, so an element
  // without either needs no xmlns="".
  AddNamespace(u"xmlns", XmlnsUri, TNamespaceKind::Special);
  AddNamespace(u"xml", XmlUri, TNamespaceKind::Special);
  AddNamespace(u"", EmptyUri, TNamespaceKind::Implied);
  // Scope 0 belongs to no element and is never popped, so a stack size of 1 means that no element
  // is open. Its FPrevNSTop of 2 is the index of the last binding above; whatever is bound at top
  // level gets index 3 or more and counts as bound in this scope.
  FElemScopeStack.Push() = {2, {}, {}, EmptyUri, static_cast<int32_t>(TdxXmlSpace::None), {}};
}

TdxXmlWellFormedWriter::~TdxXmlWellFormedWriter() {
  // Close sets Closed even when it throws, so a failed Close is not repeated here.
  if (FCurrentState != TState::Closed) {
    try {
      Close();
    } catch (...) {
      // A destructor cannot report; the caller flushes before it frees.
    }
  }
}

// Runs a write operation and marks the writer as failed when it throws. Part of the output may
// have been written by then, so the state can no longer be relied on and AdvanceState refuses what
// follows. Calls may nest, as when WriteEndDocument calls WriteEndElement; the exception passes
// through unchanged.
template <class F>
void TdxXmlWellFormedWriter::Guarded(F&& AOperation) {
  try {
    AOperation();
  } catch (...) {
    FCurrentState = TState::Error;
    throw;
  }
}

TdxXmlWriteState TdxXmlWellFormedWriter::GetWriteState() {
  // Indexed by the ordinal of TState, like the columns of the state tables; a state inserted or
  // moved there has to be inserted or moved here too.
  static constexpr TdxXmlWriteState Map[] = {
      TdxXmlWriteState::Start,     TdxXmlWriteState::Prolog,    TdxXmlWriteState::Prolog,
      TdxXmlWriteState::Element,   TdxXmlWriteState::Content,   TdxXmlWriteState::Content,
      TdxXmlWriteState::Attribute, TdxXmlWriteState::Content,   TdxXmlWriteState::Attribute,
      TdxXmlWriteState::Attribute, TdxXmlWriteState::Content,   TdxXmlWriteState::Attribute,
      TdxXmlWriteState::Attribute, TdxXmlWriteState::Attribute, TdxXmlWriteState::Attribute,
      TdxXmlWriteState::Closed,    TdxXmlWriteState::Error};
  const size_t state = static_cast<size_t>(FCurrentState);
  return state < std::size(Map) ? Map[state] : TdxXmlWriteState::Error;
}

TdxXmlSpace TdxXmlWellFormedWriter::GetXmlSpace() {
  // Searches from the innermost element outwards, since xml:space applies to descendants until one
  // of them sets its own. WriteStartElement stores -1 for "not set here".
  for (size_t i = FElemScopeStack.size(); i-- > 0;)
    if (FElemScopeStack[i].FXmlSpace >= 0)
      return static_cast<TdxXmlSpace>(FElemScopeStack[i].FXmlSpace);
  return TdxXmlSpace::None;
}

String TdxXmlWellFormedWriter::GetXmlLang() {
  // An empty FXmlLang marks a scope without a language of its own and is passed over. The loop
  // stops above scope 0, whose value is the answer when no element has one.
  for (size_t i = FElemScopeStack.size(); i-- > 1;)
    if (!FElemScopeStack[i].FXmlLang.empty())
      return FElemScopeStack[i].FXmlLang;
  return FElemScopeStack[0].FXmlLang;
}

// Moves the writer to the state that AToken leads to, doing the pending work the table asks for;
// the caller writes the token itself afterwards. For a Text token straight after a start tag, the
// Text row holds 101 in the Element column: the start tag is completed, the state becomes Content,
// and WriteString then passes on its text.
void TdxXmlWellFormedWriter::AdvanceState(TToken AToken) {
  // Tested before the lookup because a row has 16 columns: a state with ordinal 16 would read the
  // first column of the next token's row.
  if (FCurrentState >= TState::Closed)
    RaiseClosedOrError();
  for (;;) {
    const uint8_t entry =
        FStateTable[static_cast<size_t>(AToken) * 16 + static_cast<size_t>(FCurrentState)];
    if (entry < E) {
      FCurrentState = static_cast<TState>(entry);
      return;
    }
    switch (entry) {
    case E: {
      String message = Format(u"Token ord=%d in state ord=%d would result in an invalid XML "
                              u"document.",
                              {static_cast<int>(AToken), static_cast<int>(FCurrentState)});
      // The hint is given where a document refuses what a fragment would take, such as text before
      // the root element or a second root after it.
      if ((FCurrentState == TState::Start || FCurrentState == TState::AfterRoot) &&
          FConformanceLevel == TdxXmlConformanceLevel::Document)
        message += u" Make sure that the ConformanceLevel setting is set to "
                   u"ConformanceLevel.Fragment or ConformanceLevel.Auto if you want to write an "
                   u"XML fragment.";
      // The finished message goes in as an argument, so its own characters are not read as a
      // format.
      throw EdxXmlInvalidOperationException(u"%s", {message});
    }
    // Entries 101 to 103 complete a start tag that has no open attribute. They differ in the state
    // that follows: Content, Element for a child, or Base64Content.
    case 101:
      StartElementContent();
      FCurrentState = TState::Content;
      return;
    case 102:
      StartElementContent();
      FCurrentState = TState::Element;
      return;
    case 103:
      StartElementContent();
      FCurrentState = TState::Base64Content;
      return;
    // Entries 104 and 106 stand for a document begun without WriteStartDocument: the XML
    // declaration is requested first, before the comment, element or other token that caused it.
    // For an Auto writer this also settles the level as Document; a Fragment writer throws here.
    case 104:
      StartDocumentCore(TdxXmlStandalone::Omit);
      FCurrentState = TState::Document;
      return;
    case 106:
      StartDocumentCore(TdxXmlStandalone::Omit);
      FCurrentState = TState::Element;
      return;
    case 107:
      // The attribute must end before the start tag is completed. If it is an xmlns declaration,
      // ending it marks its binding as Written; in the other order StartElementContent would find
      // the binding still NeedToWrite and the prefix would be declared twice.
      EndAttributeCore();
      StartElementContent();
      FCurrentState = TState::Element;
      return;
    case 108:
    case 109:
      EndAttributeCore();
      StartElementContent();
      FCurrentState = TState::Content;
      return;
    // Another attribute follows, so the previous one is ended but the start tag stays open and its
    // owed declarations wait.
    case 111:
      EndAttributeCore();
      FCurrentState = TState::Attribute;
      return;
    // Entries 112 to 114 close a run of Base64 data and then look the same token up again from the
    // state the run was in. Text in Base64Content gives 112, which ends the run and sets Content,
    // and the second lookup gives 4. A further Base64 token never gets here, so data written in
    // several calls forms one run.
    case 112:
      FWriter->WriteEndBase64();
      FCurrentState = TState::Content;
      continue;
    case 113:
      FWriter->WriteEndBase64();
      FCurrentState = TState::Attribute;
      continue;
    case 114:
      FWriter->WriteEndBase64();
      FCurrentState = TState::RootAttribute;
      continue;
    // Content at top level that a document could not hold, or an element that comes without a
    // document start. The level becomes Fragment for good, so a later attempt to start a document
    // throws in StartDocumentCore.
    case 115:
    case 116:
    case 117:
      FConformanceLevel = TdxXmlConformanceLevel::Fragment;
      FCurrentState = entry == 115   ? TState::Element
                      : entry == 116 ? TState::Content
                                     : TState::Base64Content;
      return;
    // The counterpart of 111 for attributes written at top level, outside an element.
    case 118:
      EndAttributeCore();
      FCurrentState = TState::RootAttribute;
      return;
    default:
      throw EdxXmlInvalidOperationException(u"Operation is not valid due to the current state of "
                                            u"the object.",
                                            {});
    }
  }
}

// Completes the start tag of the innermost element. Bindings above its FPrevNSTop were made in
// this tag; those still NeedToWrite came from prefixes that were used but not declared by the
// caller. It has to run before a child's scope is pushed, since it works on the top of
// FElemScopeStack, and once per tag, because the entries keep their kind after being written.
void TdxXmlWellFormedWriter::StartElementContent() {
  // Declarations the start tag still owes, the latest first.
  const int32_t prevTop = FElemScopeStack.back().FPrevNSTop;
  for (int32_t i = static_cast<int32_t>(FNsStack.size()) - 1; i > prevTop; --i)
    if (FNsStack[i].FKind == TNamespaceKind::NeedToWrite)
      FWriter->WriteNamespaceDeclaration(FNsStack[i].FPrefix, Uri(FNsStack[i].FUri));
  FWriter->StartElementContent();
}

// Makes the output a document: an Auto writer is fixed to Document level and its table, and the
// declaration is requested unless the caller supplies one. It is reached from WriteStartDocument
// and from entries 104 and 106 of the tables, which do the same for a document started implicitly.
void TdxXmlWellFormedWriter::StartDocumentCore(TdxXmlStandalone AStandalone) {
  if (FConformanceLevel == TdxXmlConformanceLevel::Fragment)
    throw EdxXmlInvalidOperationException(
        u"WriteStartDocument cannot be called on writers created with "
        u"ConformanceLevel.Fragment.",
        {});
  if (FConformanceLevel == TdxXmlConformanceLevel::Auto) {
    FConformanceLevel = TdxXmlConformanceLevel::Document;
    FStateTable = DocumentTable;
  }
  // Set by WriteProcessingInstruction when the caller writes the declaration as a processing
  // instruction; a second one here would make the document malformed.
  if (!FXmlDeclFollows)
    FWriter->WriteXmlDeclaration(AStandalone);
}

void TdxXmlWellFormedWriter::WriteStartDocument() {
  Guarded([&] {
    AdvanceState(TToken::StartDocument);
    StartDocumentCore(TdxXmlStandalone::Omit);
  });
}

void TdxXmlWellFormedWriter::WriteStartDocument(bool AStandalone) {
  Guarded([&] {
    AdvanceState(TToken::StartDocument);
    StartDocumentCore(AStandalone ? TdxXmlStandalone::Yes : TdxXmlStandalone::No);
  });
}

// Closes the elements still open, then ends the document. The tables take EndDocument only after a
// root element closed at Document level, so it throws for a fragment and for a document without a
// root.
void TdxXmlWellFormedWriter::WriteEndDocument() {
  Guarded([&] {
    while (FElemScopeStack.size() > 1)
      WriteEndElement();
    const TState before = FCurrentState;
    AdvanceState(TToken::EndDocument);
    if (before != TState::AfterRoot)
      throw EdxXmlArgumentException(u"Document does not have a root element.", {});
  });
}

// Throws at the first character that may not stand at its place in a name without a colon. An
// empty name passes, so callers that need one test for that themselves. The position in the
// message counts from 0.
void TdxXmlWellFormedWriter::CheckNCName(StringView AName) const {
  for (size_t i = 0; i < AName.size(); ++i) {
    const Char c = AName[i];
    const uint8_t flag = i == 0 ? XmlCharType::NameStartChar : XmlCharType::NCNameChar;
    if (!XmlCharType::Is(c, flag) || c == u':') {
      static constexpr char Digits[] = "0123456789abcdef";
      String code = u"0x";
      // Takes the 16 bits four at a time, highest first, so the value always has four digits: a
      // colon gives 0x003a.
      for (int shift = 12; shift >= 0; shift -= 4)
        code += static_cast<Char>(Digits[(c >> shift) & 15]);
      throw EdxXmlException(u"Invalid name character in \"%s\". The %d character, hexadecimal "
                            u"value %s, cannot be included in a name.",
                            {String(AName), static_cast<int>(i), code});
    }
  }
}

void TdxXmlWellFormedWriter::WriteStartElement(StringView APrefix, StringView ALocalName,
                                               StringView ANs) {
  Guarded([&] {
    if (ALocalName.empty())
      RaiseEmptyLocalName();
    CheckNCName(ALocalName);
    // Has to come before the namespace lookups and the push below. It ends an attribute still open
    // on the parent, which may bind the very prefix asked for, and completes the parent's start
    // tag while the parent is still the top scope.
    AdvanceState(TToken::StartElement);
    // Views of the caller's names unless a lookup supplies one: the usual
    // call names both and copies nothing here.
    StringView prefix = APrefix;
    StringView ns = ANs;
    String found;
    if (!prefix.empty()) {
      CheckNCName(prefix);
      // A prefix given alone must already be bound; one that is unknown leaves ns empty and is
      // refused, as XML allows no prefix without a namespace.
      if (ns.empty()) {
        found = LookupNamespace(prefix);
        ns = found;
      }
      if (ns.empty())
        throw EdxXmlArgumentException(u"Cannot use a prefix with an empty namespace.", {});
    } else if (!ns.empty()) {
      // Reuses a prefix in scope for this namespace. If there is none, the prefix stays empty and
      // the namespace becomes the element's default one.
      found = LookupPrefix(ns);
      prefix = found;
    } else {
      // With neither given, the element falls into the default namespace in scope, if there is
      // one.
      found = LookupNamespace(u"");
      ns = found;
    }
    if (FElemScopeStack.size() == 1)
      FWriter->OnRootElement(FConformanceLevel);
    FWriter->WriteStartElement(prefix, ALocalName, ns);
    const int32_t uri = InternUri(ns);
    TElementScope& scope = FElemScopeStack.Push();
    // Taken before this element's own prefix is bound below, so that binding lies above the mark
    // and goes when the element ends.
    scope.FPrevNSTop = static_cast<int32_t>(FNsStack.size()) - 1;
    scope.FPrefix.assign(prefix);
    scope.FLocalName.assign(ALocalName);
    scope.FUri = uri;
    scope.FXmlSpace = -1;
    scope.FXmlLang.clear();
    PushNamespaceImplicit(prefix, uri);
    // Duplicate attributes are looked for within one start tag only.
    FAttrStack.Clear();
  });
}

// Ends the innermost element. AFull asks the raw writer for a full end tag where the short form
// might otherwise be used.
void TdxXmlWellFormedWriter::EndElementCore(bool AFull) {
  AdvanceState(TToken::EndElement);
  // The table alone does not catch this: text at the top level of a fragment also gives state
  // Content, from which EndElement is accepted.
  if (FElemScopeStack.size() <= 1)
    throw EdxXmlInvalidOperationException(u"There was no XML start tag open.", {});
  const TElementScope& scope = FElemScopeStack.back();
  if (AFull)
    FWriter->WriteFullEndElement(scope.FPrefix, scope.FLocalName, Uri(scope.FUri));
  else
    FWriter->WriteEndElement(scope.FPrefix, scope.FLocalName, Uri(scope.FUri));
  // Drops the bindings made by this element, so an outer binding of the same prefix is found
  // again. The scope is read here and must not be popped earlier.
  FNsStack.Truncate(static_cast<size_t>(scope.FPrevNSTop) + 1);
  FElemScopeStack.Pop();
  // After the outermost element a document takes no second root, while a fragment may go on with
  // more elements or text.
  if (FElemScopeStack.size() == 1)
    FCurrentState = FConformanceLevel == TdxXmlConformanceLevel::Document ? TState::AfterRoot
                                                                          : TState::TopLevel;
}

void TdxXmlWellFormedWriter::WriteEndElement() {
  Guarded([&] { EndElementCore(false); });
}

void TdxXmlWellFormedWriter::WriteFullEndElement() {
  Guarded([&] { EndElementCore(true); });
}

// Settles prefix and namespace, checks for duplicates and starts the attribute. An ordinary
// attribute goes to the raw writer at once. For xmlns, xml:space and xml:lang, FSpecAttr is set
// and nothing is written until EndAttributeCore has the whole value.
void TdxXmlWellFormedWriter::WriteStartAttribute(StringView APrefix, StringView ALocalName,
                                                 StringView ANs) {
  Guarded([&] {
    // Views as in WriteStartElement; a looked-up or made prefix is kept in
    // `found`.
    StringView prefix = APrefix;
    StringView localName = ALocalName;
    StringView ns = ANs;
    String found;
    String foundNs;
    // Prefix "xmlns" with no local name is taken as the default namespace declaration, a plain
    // xmlns attribute.
    if (localName.empty()) {
      if (prefix != u"xmlns")
        RaiseEmptyLocalName();
      localName = u"xmlns";
      prefix = {};
    }
    CheckNCName(localName);
    // Ends the previous attribute first. If that was a declaration, its binding is in place for
    // the lookups below, and FSpecAttr is back at No.
    AdvanceState(TToken::StartAttribute);
    if (prefix.empty() && !ns.empty() && !(localName == u"xmlns" && ns == XmlnsNamespace)) {
      found = LookupPrefix(ns);
      prefix = found;
    } else if (!prefix.empty() && ns.empty()) {
      foundNs = LookupNamespace(prefix);
      ns = foundNs;
    }
    const int32_t uri = InternUri(ns);
    if (prefix == u"xmlns") {
      if (!ns.empty() && ns != XmlnsNamespace)
        RaiseXmlnsReserved();
      FCurDeclPrefix.assign(localName);
      FSpecAttr = TSpecialAttribute::PrefixedXmlns;
    } else if (prefix == u"xml") {
      if (!ns.empty() && ns != XmlNamespace)
        RaiseXmlReserved();
      if (localName == u"space")
        FSpecAttr = TSpecialAttribute::XmlSpace;
      else if (localName == u"lang")
        FSpecAttr = TSpecialAttribute::XmlLang;
    } else if (!prefix.empty()) {
      CheckNCName(prefix);
      if (!ns.empty()) {
        // A prefix bound in this start tag to another namespace is not taken.
        const int32_t index = LookupNamespaceIndex(prefix);
        // An example: in an element p:a bound to urn:x, an attribute p:b in urn:y cannot keep p,
        // as one tag may bind a prefix only once, so it gets a made-up prefix. A binding from an
        // outer element does not matter, since this tag may override it.
        if (index > FElemScopeStack.back().FPrevNSTop && FNsStack[index].FUri != uri) {
          found = GeneratePrefix();
          prefix = found;
        }
      } else {
        // The prefix is bound to nothing, so the attribute is written without prefix and
        // namespace.
        prefix = {};
      }
    } else if (localName == u"xmlns") {
      if (!ns.empty() && ns != XmlnsNamespace)
        RaiseXmlnsReserved();
      FSpecAttr = TSpecialAttribute::DefaultXmlns;
    } else if (!ns.empty()) {
      found = LookupPrefix(ns);
      // The default namespace does not apply to attributes, so one that has a namespace needs a
      // prefix even when that namespace is the default here.
      if (found.empty())
        found = GeneratePrefix();
      prefix = found;
    }
    // Records the prefix so that the start tag declares it if no outer element does. Special
    // attributes are left out: xmlns declarations are bound when their value is complete, and the
    // xml prefix needs no declaration.
    if (FSpecAttr == TSpecialAttribute::No && !prefix.empty())
      PushNamespaceImplicit(prefix, uri);
    AddAttribute(prefix, localName, uri);
    if (FSpecAttr != TSpecialAttribute::No) {
      FCurrentState = FCurrentState == TState::RootAttribute ? TState::RootSpecialAttribute
                                                             : TState::SpecialAttribute;
      FAttrValueCache.clear();
      return;
    }
    FWriter->WriteStartAttribute(prefix, localName, ns);
  });
}

// Two attributes clash when their local names match and either the prefix or the namespace does:
// p:a and q:a are duplicates if p and q are bound to the same name.
void TdxXmlWellFormedWriter::AddAttribute(StringView APrefix, StringView ALocalName, int32_t AUri) {
  for (const TAttrName& attr : FAttrStack)
    if (attr.FLocalName == ALocalName && (attr.FPrefix == APrefix || attr.FUri == AUri))
      throw EdxXmlException(
          u"\"%s\" is a duplicate attribute name.",
          {APrefix.empty() ? String(ALocalName) : String(APrefix) + u":" + String(ALocalName)});
  TAttrName& name = FAttrStack.Push();
  name.FLocalName.assign(ALocalName);
  name.FUri = AUri;
  name.FPrefix.assign(APrefix);
}

void TdxXmlWellFormedWriter::WriteEndAttribute() {
  Guarded([&] {
    AdvanceState(TToken::EndAttribute);
    EndAttributeCore();
  });
}

// Ends the current attribute. An ordinary one has already been written and is just closed; a
// special one is checked, takes effect on the bindings or the element's scope, and only then is
// written from the cache. Also called from AdvanceState when another token ends the attribute.
void TdxXmlWellFormedWriter::EndAttributeCore() {
  const TSpecialAttribute kind = FSpecAttr;
  // Reset before the checks below, which may throw, so that no later call still sees a special
  // attribute.
  FSpecAttr = TSpecialAttribute::No;
  switch (kind) {
  case TSpecialAttribute::No:
    FWriter->WriteEndAttribute();
    break;
  case TSpecialAttribute::PrefixedXmlns:
  case TSpecialAttribute::DefaultXmlns: {
    const String value = CacheValue();
    String prefix;
    if (kind == TSpecialAttribute::PrefixedXmlns) {
      prefix = FCurDeclPrefix;
      if (value.empty())
        throw EdxXmlArgumentException(u"Cannot use a prefix with an empty namespace.", {});
      if (value == XmlnsNamespace || (value == XmlNamespace && prefix != u"xml"))
        throw EdxXmlArgumentException(u"Cannot bind to the reserved namespace.", {});
    }
    // False means the declaration repeats one in scope and duplicates are to be omitted; the
    // attribute then leaves no output.
    if (PushNamespaceExplicit(prefix, value)) {
      FWriter->WriteStartNamespaceDeclaration(prefix);
      ReplayCache();
      FWriter->WriteEndNamespaceDeclaration();
    }
    break;
  }
  case TSpecialAttribute::XmlSpace: {
    // Trimmed before the comparison, and the trimmed items are also what is written: " preserve "
    // comes out as "preserve".
    TrimCache();
    const String value = CacheValue();
    int32_t space;
    if (value == u"default")
      space = static_cast<int32_t>(TdxXmlSpace::Default);
    else if (value == u"preserve")
      space = static_cast<int32_t>(TdxXmlSpace::Preserve);
    else
      throw EdxXmlArgumentException(u"\"%s\" is an invalid xml:space value.", {value});
    FElemScopeStack.back().FXmlSpace = space;
    FWriter->WriteStartAttribute(u"xml", u"space", XmlNamespace);
    ReplayCache();
    FWriter->WriteEndAttribute();
    break;
  }
  case TSpecialAttribute::XmlLang:
    FElemScopeStack.back().FXmlLang = CacheValue();
    FWriter->WriteStartAttribute(u"xml", u"lang", XmlNamespace);
    ReplayCache();
    FWriter->WriteEndAttribute();
    break;
  }
  FAttrValueCache.clear();
}

// ---- Namespaces -----------------------------------------------------------

int32_t TdxXmlWellFormedWriter::LookupNamespaceIndex(StringView APrefix) const {
  for (int32_t i = static_cast<int32_t>(FNsStack.size()) - 1; i >= 0; --i)
    if (FNsStack[i].FPrefix == APrefix)
      return i;
  return -1;
}

// Returns the empty string both for an unknown prefix and for one bound to no namespace.
String TdxXmlWellFormedWriter::LookupNamespace(StringView APrefix) const {
  const int32_t index = LookupNamespaceIndex(APrefix);
  return index >= 0 ? Uri(FNsStack[index].FUri) : String();
}

// Finds the newest binding of ANs and returns its prefix, or the empty string when there is none.
// The empty string is also the result when that binding is the default namespace.
String TdxXmlWellFormedWriter::LookupPrefix(StringView ANs) {
  if (ANs.empty())
    throw EdxXmlArgumentNullException(u"ns", {});
  const int32_t uri = FindUri(ANs);
  if (uri < 0)
    return String();
  for (int32_t i = static_cast<int32_t>(FNsStack.size()) - 1; i >= 0; --i)
    if (FNsStack[i].FUri == uri) {
      const String& prefix = FNsStack[i].FPrefix;
      // The prefix may have been bound anew further in. With p bound to urn:a outside and to urn:b
      // inside, a request for urn:a must not return p, which now means urn:b.
      for (size_t j = static_cast<size_t>(i) + 1; j < FNsStack.size(); ++j)
        if (FNsStack[j].FPrefix == prefix)
          return String();
      return prefix;
    }
  return String();
}

// Makes a prefix that no binding in scope uses. The number comes from the stack size: with the
// three initial bindings and one more, 4 - 1 - 2 gives p1. If p1 is taken, p10, p11 and so on are
// tried.
String TdxXmlWellFormedWriter::GeneratePrefix() {
  const String base = u"p" + IntToStr(static_cast<int64_t>(FNsStack.size()) - 1 - 2);
  if (LookupNamespaceIndex(base) < 0)
    return base;
  for (int64_t i = 0;; ++i) {
    String candidate = base + IntToStr(i);
    if (LookupNamespaceIndex(candidate) < 0)
      return candidate;
  }
}

void TdxXmlWellFormedWriter::AddNamespace(StringView APrefix, int32_t AUri, TNamespaceKind AKind) {
  TNamespace& entry = FNsStack.Push();
  entry.FPrefix.assign(APrefix);
  entry.FUri = AUri;
  entry.FKind = AKind;
}

// Gives each distinct namespace name one index, so bindings and attributes can compare namespaces
// as integers. Names stay in FUris when the elements that used them end, which keeps the indexes
// valid.
int32_t TdxXmlWellFormedWriter::InternUri(StringView ANs) {
  // Runs of elements and attributes in one namespace are the rule: the
  // last name asked for is tried first.
  if (Uri(FLastUri) == ANs)
    return FLastUri;
  int32_t index = FindUri(ANs);
  if (index < 0) {
    index = static_cast<int32_t>(FUris.size());
    FUriIndexes.emplace(StringView(FUris.emplace_back(ANs)), index);
  }
  FLastUri = index;
  return index;
}

int32_t TdxXmlWellFormedWriter::FindUri(StringView ANs) const {
  const auto found = FUriIndexes.find(ANs);
  return found == FUriIndexes.end() ? -1 : found->second;
}

// Binds a prefix because an element or attribute uses it. With p new, p:a in urn:x gets an entry
// marked NeedToWrite, which StartElementContent declares. A child p:b in urn:x finds that entry at
// or below its FPrevNSTop with the same name and adds an Implied one, which writes nothing.
void TdxXmlWellFormedWriter::PushNamespaceImplicit(StringView APrefix, int32_t AUri) {
  const int32_t index = LookupNamespaceIndex(APrefix);
  if (index < 0) {
    if ((AUri == XmlUri && APrefix != u"xml") || (AUri == XmlnsUri && APrefix != u"xmlns"))
      throw EdxXmlArgumentException(
          u"Prefix \"%s\" cannot be mapped to namespace name reserved for \"xml\" or \"xmlns\".",
          {String(APrefix)});
    AddNamespace(APrefix, AUri, TNamespaceKind::NeedToWrite);
    return;
  }
  const TNamespace& found = FNsStack[index];
  // Bound in this very start tag: using it again for the same namespace needs no new entry, and
  // another namespace cannot be declared in the same tag.
  if (index > FElemScopeStack.back().FPrevNSTop) {
    if (found.FUri != AUri)
      throw EdxXmlException(u"The prefix \"%s\" cannot be redefined from \"%s\" to \"%s\" within "
                            u"the same start element tag.",
                            {String(APrefix), Uri(found.FUri), Uri(AUri)});
    return;
  }
  // The reserved prefixes: xml may be used with its own namespace and never needs a declaration,
  // while xmlns may not be used as an ordinary prefix.
  if (found.FKind == TNamespaceKind::Special) {
    if (APrefix == u"xml") {
      if (AUri != found.FUri)
        RaiseXmlReserved();
      AddNamespace(APrefix, AUri, TNamespaceKind::Implied);
      return;
    }
    RaiseXmlnsReserved();
  }
  AddNamespace(APrefix, AUri,
               found.FUri == AUri ? TNamespaceKind::Implied : TNamespaceKind::NeedToWrite);
}

// Records a declaration the caller wrote and returns whether it should be output. The entry
// becomes Written, so StartElementContent does not add it again and a second declaration of the
// prefix in the same tag is reported as a duplicate.
bool TdxXmlWellFormedWriter::PushNamespaceExplicit(const String& APrefix, const String& ANs) {
  const int32_t uri = InternUri(ANs);
  const int32_t index = LookupNamespaceIndex(APrefix);
  if (index > FElemScopeStack.back().FPrevNSTop) {
    TNamespace& found = FNsStack[index];
    if (!APrefix.empty() && found.FUri != uri)
      throw EdxXmlException(u"The prefix \"%s\" cannot be redefined from \"%s\" to \"%s\" within "
                            u"the same start element tag.",
                            {APrefix, Uri(found.FUri), ANs});
    if (found.FKind == TNamespaceKind::Written)
      throw EdxXmlException(u"\"%s\" is a duplicate attribute name.",
                            {APrefix.empty() ? String(u"xmlns") : u"xmlns:" + APrefix});
    // Implied means an outer element already declares the same binding, so the declaration can be
    // left out if duplicates are to be omitted. One marked NeedToWrite must go out, for this tag
    // depends on it.
    const bool wasImplied = found.FKind == TNamespaceKind::Implied;
    found.FKind = TNamespaceKind::Written;
    return !(FOmitDuplNamespaces && wasImplied);
  }
  bool write = true;
  if (index >= 0 && FOmitDuplNamespaces && FNsStack[index].FUri == uri)
    write = false;
  if (APrefix == u"xmlns")
    RaiseXmlnsReserved();
  if ((uri == XmlUri && APrefix != u"xml") || (APrefix == u"xml" && uri != XmlUri))
    RaiseXmlReserved();
  // Added even when it is not to be written, so that a repeated declaration in this tag is still
  // noticed.
  AddNamespace(APrefix, uri, TNamespaceKind::Written);
  return write;
}

// ---- Attribute value cache -----------------------------------------------

void TdxXmlWellFormedWriter::CacheWrite(TCacheItem::Kind AKind, String AText) {
  FAttrValueCache.push_back({AKind, std::move(AText)});
}

// Joins the cached items into the value a parser would read: the five predefined entities become
// their characters, while any other reference stays as "&name;". Raw text is taken as it stands,
// without resolving what it contains.
String TdxXmlWellFormedWriter::CacheValue() const {
  String value;
  for (const TCacheItem& item : FAttrValueCache) {
    switch (item.FKind) {
    case TCacheItem::Kind::EntityRef:
      if (item.FText == u"lt")
        value += u'<';
      else if (item.FText == u"gt")
        value += u'>';
      else if (item.FText == u"quot")
        value += u'"';
      else if (item.FText == u"apos")
        value += u'\'';
      else if (item.FText == u"amp")
        value += u'&';
      else
        value += u"&" + item.FText + u";";
      break;
    default:
      value += item.FText;
    }
  }
  return value;
}

// Sends the cached items to the raw writer by the call they came from, so an entity or character
// reference is written as a reference and not as plain text.
void TdxXmlWellFormedWriter::ReplayCache() {
  for (const TCacheItem& item : FAttrValueCache) {
    switch (item.FKind) {
    case TCacheItem::Kind::EntityRef:
      FWriter->WriteEntityRef(item.FText);
      break;
    case TCacheItem::Kind::CharEntity:
      FWriter->WriteCharEntity(item.FText[0]);
      break;
    case TCacheItem::Kind::SurrogateCharEntity:
      // Stored high surrogate first, the order of the string, while the call takes the low one
      // first.
      FWriter->WriteSurrogateCharEntity(item.FText[1], item.FText[0]);
      break;
    case TCacheItem::Kind::Whitespace:
      FWriter->WriteWhitespace(item.FText);
      break;
    case TCacheItem::Kind::Str:
      FWriter->WriteString(item.FText);
      break;
    case TCacheItem::Kind::Raw:
      FWriter->WriteRaw(item.FText);
      break;
    case TCacheItem::Kind::Value:
      FWriter->WriteValue(item.FText);
      break;
    }
  }
}

// Strips white space from both ends of the value, across items: from " " and " default" the first
// item is removed and the second becomes "default". An entity or character reference stops the
// trimming, even one that stands for a space.
void TdxXmlWellFormedWriter::TrimCache() {
  auto trimmable = [](const TCacheItem& AItem) {
    return AItem.FKind == TCacheItem::Kind::Whitespace || AItem.FKind == TCacheItem::Kind::Str ||
           AItem.FKind == TCacheItem::Kind::Raw || AItem.FKind == TCacheItem::Kind::Value;
  };
  while (!FAttrValueCache.empty() && trimmable(FAttrValueCache.front())) {
    String& text = FAttrValueCache.front().FText;
    size_t n = 0;
    while (n < text.size() && IsXmlWhitespace(text[n]))
      ++n;
    text.erase(0, n);
    if (!text.empty())
      break;
    FAttrValueCache.erase(FAttrValueCache.begin());
  }
  while (!FAttrValueCache.empty() && trimmable(FAttrValueCache.back())) {
    String& text = FAttrValueCache.back().FText;
    while (!text.empty() && IsXmlWhitespace(text.back()))
      text.pop_back();
    if (!text.empty())
      break;
    FAttrValueCache.pop_back();
  }
}

// ---- Text -----------------------------------------------------------------

void TdxXmlWellFormedWriter::WriteString(StringView AText) {
  // Empty text does not advance the state, so a start tag stays open and can still take
  // attributes.
  if (AText.empty())
    return;
  Guarded([&] {
    AdvanceState(TToken::Text);
    if (InSpecialAttribute())
      CacheWrite(TCacheItem::Kind::Str, String(AText));
    else
      FWriter->WriteString(AText);
  });
}

void TdxXmlWellFormedWriter::WriteWhitespace(StringView AWs) {
  Guarded([&] {
    for (Char c : AWs)
      if (!IsXmlWhitespace(c))
        throw EdxXmlArgumentException(u"Only white space characters should be used.", {});
    AdvanceState(TToken::Whitespace);
    if (InSpecialAttribute())
      CacheWrite(TCacheItem::Kind::Whitespace, String(AWs));
    else
      FWriter->WriteWhitespace(AWs);
  });
}

void TdxXmlWellFormedWriter::WriteChars(const Char* ABuffer, int32_t AIndex, int32_t ACount) {
  Guarded([&] {
    // The array comes as a bare pointer, hence the unknown length of -1.
    CheckRange(ABuffer, AIndex, ACount, -1);
    AdvanceState(TToken::Text);
    if (InSpecialAttribute())
      CacheWrite(TCacheItem::Kind::Str, String(ABuffer + AIndex, static_cast<size_t>(ACount)));
    else
      FWriter->WriteChars(ABuffer, AIndex, ACount);
  });
}

void TdxXmlWellFormedWriter::WriteRaw(const Char* ABuffer, int32_t AIndex, int32_t ACount) {
  Guarded([&] {
    CheckRange(ABuffer, AIndex, ACount, -1);
    AdvanceState(TToken::RawData);
    if (InSpecialAttribute())
      CacheWrite(TCacheItem::Kind::Raw, String(ABuffer + AIndex, static_cast<size_t>(ACount)));
    else
      FWriter->WriteRaw(ABuffer, AIndex, ACount);
  });
}

void TdxXmlWellFormedWriter::WriteRaw(StringView AData) {
  if (AData.empty())
    return;
  Guarded([&] {
    AdvanceState(TToken::RawData);
    if (InSpecialAttribute())
      CacheWrite(TCacheItem::Kind::Raw, String(AData));
    else
      FWriter->WriteRaw(AData);
  });
}

// Calls in a row form one run of data, which AdvanceState ends when another token comes. The
// tables refuse Base64 in special attributes, so no cache case is needed here.
void TdxXmlWellFormedWriter::WriteBase64(const uint8_t* ABuffer, int32_t AIndex, int32_t ACount) {
  Guarded([&] {
    CheckRange(ABuffer, AIndex, ACount, -1);
    AdvanceState(TToken::Base64);
    FWriter->WriteBase64(ABuffer, AIndex, ACount);
  });
}

void TdxXmlWellFormedWriter::WriteBinHex(const uint8_t* ABuffer, int32_t AIndex, int32_t ACount) {
  // Tested outside Guarded, so a call on a closed writer throws and leaves it Closed.
  if (FCurrentState >= TState::Closed)
    RaiseClosedOrError();
  Guarded([&] {
    CheckRange(ABuffer, AIndex, ACount, -1);
    AdvanceState(TToken::Text);
    TdxXmlWriter::WriteBinHex(ABuffer, AIndex, ACount);
  });
}

void TdxXmlWellFormedWriter::WriteEntityRef(StringView AName) {
  Guarded([&] {
    if (AName.empty())
      throw EdxXmlArgumentException(u"The empty string is not a valid name.", {});
    CheckNCName(AName);
    AdvanceState(TToken::Text);
    if (InSpecialAttribute())
      CacheWrite(TCacheItem::Kind::EntityRef, String(AName));
    else
      FWriter->WriteEntityRef(AName);
  });
}

void TdxXmlWellFormedWriter::WriteCharEntity(Char ACh) {
  Guarded([&] {
    // One half of a surrogate pair is no character of its own; pairs go through
    // WriteSurrogateCharEntity.
    if (ACh >= 0xD800 && ACh <= 0xDFFF)
      throw EdxXmlArgumentException(
          u"The surrogate pair is invalid. Missing a low surrogate character.", {});
    AdvanceState(TToken::Text);
    if (InSpecialAttribute())
      CacheWrite(TCacheItem::Kind::CharEntity, String(1, ACh));
    else
      FWriter->WriteCharEntity(ACh);
  });
}

void TdxXmlWellFormedWriter::WriteSurrogateCharEntity(Char ALowChar, Char AHighChar) {
  Guarded([&] {
    if (AHighChar < 0xD800 || AHighChar > 0xDBFF || ALowChar < 0xDC00 || ALowChar > 0xDFFF)
      throw CreateInvalidSurrogatePairException(ALowChar, AHighChar);
    AdvanceState(TToken::Text);
    // Cached in string order, high before low, so that CacheValue can append it as it is.
    if (InSpecialAttribute())
      CacheWrite(TCacheItem::Kind::SurrogateCharEntity, String{AHighChar, ALowChar});
    else
      FWriter->WriteSurrogateCharEntity(ALowChar, AHighChar);
  });
}

void TdxXmlWellFormedWriter::WriteValue(StringView AValue) {
  if (AValue.empty())
    return;
  Guarded([&] {
    // The tables refuse AtomicValue in a special attribute, so there the value counts as text. The
    // test must come before AdvanceState.
    if (InSpecialAttribute()) {
      AdvanceState(TToken::Text);
      CacheWrite(TCacheItem::Kind::Value, String(AValue));
    } else {
      AdvanceState(TToken::AtomicValue);
      FWriter->WriteValue(AValue);
    }
  });
}

void TdxXmlWellFormedWriter::WriteQualifiedName(StringView ALocalName, StringView ANs) {
  Guarded([&] {
    if (ALocalName.empty())
      RaiseEmptyLocalName();
    CheckNCName(ALocalName);
    // Done before the prefix lookup: after a start tag this writes the owed declarations and moves
    // to Content, which decides below whether a new prefix can still be declared.
    AdvanceState(TToken::Text);
    String prefix;
    if (!ANs.empty()) {
      prefix = LookupPrefix(ANs);
      if (prefix.empty()) {
        // Only inside an ordinary attribute is the start tag still open, so that the new binding,
        // marked NeedToWrite, is declared when the tag is completed. In content it would come too
        // late.
        if (FCurrentState != TState::Attribute)
          throw EdxXmlArgumentException(u"The \"%s\" namespace is not defined.", {String(ANs)});
        prefix = GeneratePrefix();
        PushNamespaceImplicit(prefix, InternUri(ANs));
      }
    }
    if (InSpecialAttribute()) {
      if (!prefix.empty()) {
        CacheWrite(TCacheItem::Kind::Str, prefix);
        CacheWrite(TCacheItem::Kind::Str, u":");
      }
      CacheWrite(TCacheItem::Kind::Str, String(ALocalName));
    } else {
      FWriter->WriteQualifiedName(prefix, ALocalName, ANs);
    }
  });
}

// CDATA cannot stand in an attribute; if one is open, AdvanceState ends it together with the start
// tag and the section becomes content.
void TdxXmlWellFormedWriter::WriteCData(StringView AText) {
  Guarded([&] {
    AdvanceState(TToken::CData);
    FWriter->WriteCData(AText);
  });
}

void TdxXmlWellFormedWriter::WriteComment(StringView AText) {
  Guarded([&] {
    AdvanceState(TToken::Comment);
    FWriter->WriteComment(AText);
  });
}

void TdxXmlWellFormedWriter::WriteProcessingInstruction(StringView AName, StringView AText) {
  Guarded([&] {
    if (AName.empty())
      throw EdxXmlArgumentException(u"The empty string is not a valid name.", {});
    CheckNCName(AName);
    if (AName.size() == 3 && SameText(AName, u"xml")) {
      // An XML declaration is allowed only as the very first thing in the output.
      if (FCurrentState != TState::Start)
        throw EdxXmlArgumentException(
            FConformanceLevel == TdxXmlConformanceLevel::Document
                ? u"Cannot write XML declaration. WriteStartDocument method has already written "
                  u"it."
                : u"Cannot write XML declaration. XML declaration can be only at the beginning "
                  u"of the document.",
            {});
      // Must be set before AdvanceState, which may start the document on the way and would then
      // write a declaration of its own.
      FXmlDeclFollows = true;
      AdvanceState(TToken::PI);
      FWriter->WriteXmlDeclaration(AText);
      return;
    }
    AdvanceState(TToken::PI);
    FWriter->WriteProcessingInstruction(AName, AText);
  });
}

// Passes on what has been written without advancing the state: an open start tag or Base64 run
// stays open.
void TdxXmlWellFormedWriter::Flush() {
  FWriter->Flush();
}

// Finishes the output and closes the raw writer; a second call does nothing. A writer in the error
// state gets no more end tags, but what it holds is still flushed.
void TdxXmlWellFormedWriter::Close() {
  if (FCurrentState == TState::Closed)
    return;
  try {
    if (FWriteEndDocumentOnClose) {
      while (FCurrentState != TState::Error && FElemScopeStack.size() > 1)
        WriteEndElement();
    } else if (FCurrentState != TState::Error && FElemScopeStack.size() > 1) {
      // Open elements get no end tags here, but a pending attribute and the start tag are
      // completed, so the output does not stop inside a tag.
      Guarded([&] { AdvanceState(TToken::EndElement); });
    }
    // Ends a Base64 run that no later token has ended, such as data written at the top level of a
    // fragment.
    if (FCurrentState == TState::Base64Content || FCurrentState == TState::Base64Attribute ||
        FCurrentState == TState::RootBase64Attribute)
      FWriter->WriteEndBase64();
    FWriter->Flush();
    FWriter->Close();
  } catch (...) {
    // Closed even on failure, so that the destructor does not try again.
    FCurrentState = TState::Closed;
    throw;
  }
  FCurrentState = TState::Closed;
}

} // namespace zendrel
