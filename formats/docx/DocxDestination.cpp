/*
 * Turns the reader's stream of XML nodes into calls on a stack of destinations, one for each open
 * element. Process passes nodes to DispatchNode, which pops and closes on an end tag, sends text
 * to the top of the stack, and for a start tag asks the destination for a child, pushes it and
 * opens it. Elements without a handler are skipped with their subtree. Transparent wrappers and
 * the branches of mc:AlternateContent pass children and text on to an enclosing destination.
 * Reference counts decide when a destination is freed: the stack holds one for each entry, and
 * Release deletes only at zero.
 */
#include "formats/docx/DocxDestination.h"

#include <mutex>
#include <set>

#include "engine/base/Exceptions.h"
#include "formats/docx/DestinationImporter.h"
#include "formats/xml/XmlReader.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Every table registers its names here as it is built (once, at start-up).
std::set<String>& DocxHandlerTableNames() {
  // Built on first use, so a table may register its names during static initialisation without
  // depending on the order of source files.
  static std::set<String> names;
  return names;
}

std::mutex& DocxHandlerTableNamesLock() {
  static std::mutex lock;
  return lock;
}

} // namespace

void TdxElementHandlerTable::Add(const String& AName, TdxElementHandler AHandler) {
  // On a duplicate the first handler stays in the table and the error is raised before the name is
  // registered.
  if (!FHandlers.emplace(AName, AHandler).second)
    RaiseInternalError();
  // The name set is shared by all tables, so the lock covers tables built on different threads. A
  // name used in several tables is kept once.
  std::lock_guard<std::mutex> guard(DocxHandlerTableNamesLock());
  DocxHandlerTableNames().insert(AName);
}

void TdxElementHandlerTable::AddRange(const TdxElementHandlerTable& AOther) {
  // Goes through Add, so a name that both tables hold raises the internal error.
  for (const auto& [name, handler] : AOther.FHandlers)
    Add(name, handler);
}

TdxElementHandler TdxElementHandlerTable::Find(const String& AName) const {
  const auto found = FHandlers.find(AName);
  return found == FHandlers.end() ? nullptr : found->second;
}

std::vector<String> TdxElementHandlerTable::AllElementNames() {
  // The names are copied under the lock, so the caller's list, in sorted order, does not change
  // when more tables are built.
  std::lock_guard<std::mutex> guard(DocxHandlerTableNamesLock());
  return std::vector<String>(DocxHandlerTableNames().begin(), DocxHandlerTableNames().end());
}

const TdxElementHandlerTable& EmptyElementHandlerTable() {
  static const TdxElementHandlerTable table;
  return table;
}

// ---- Destinations -------------------------------------------------------------

bool TdxDestination::DispatchNode(TdxXmlReader& AReader) {
  TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
  const TdxXmlNodeType type = AReader.NodeType();
  if (type == TdxXmlNodeType::EndElement) {
    // Popped before its close runs, so during ProcessElementClose the top of the stack is already
    // the enclosing destination.
    TdxDestination* top = importer.PopDestination();
    // The stack's reference is gone: the destination is freed also when
    // its close raises.
    struct TReleaseGuard {
      TdxDestination* FDestination;
      ~TReleaseGuard() { TdxDestination::Release(FDestination); }
    } release{top};
    if (top)
      top->ProcessElementClose(AReader);
    return true;
  }
  if (AcceptsNodeAsText(AReader) || type == TdxXmlNodeType::Text || type == TdxXmlNodeType::CDATA ||
      type == TdxXmlNodeType::SignificantWhitespace) {
    TdxDestination* target = importer.PeekDestination();
    return target ? target->ProcessText(AReader) : true;
  }
  TdxDestination* destination = CreateElementDestination(AReader);
  if (!destination) {
    // Skip leaves the reader on the next node. The false result makes Process dispatch that node
    // at once, where a further read would lose it.
    AReader.Skip();
    return false;
  }
  // Only elements open and close, so a destination made for another kind of node is freed unused.
  if (type != TdxXmlNodeType::Element) {
    Release(destination);
    return true;
  }
  // An empty element has no end tag node, so open and close both run here and the destination is
  // never pushed. Unlike below, the top of the stack during its open is still the parent.
  if (AReader.IsEmptyElement()) {
    // Held for the time of its open and close so that an exception frees
    // it; a destination the stack holds (the parent an accepted branch
    // hands back) stays.
    ++destination->FRefCount;
    struct TReleaseGuard {
      TdxDestination* FDestination;
      ~TReleaseGuard() {
        --FDestination->FRefCount;
        TdxDestination::Release(FDestination);
      }
    } release{destination};
    destination->ProcessElementOpen(AReader);
    destination->ProcessElementClose(AReader);
    return true;
  }
  destination->FReaderDepth = AReader.Depth();
  destination->FLocalName = &AReader.LocalName();
  // Pushed before it is opened, so ProcessElementOpen finds the destination itself on top of the
  // stack.
  importer.PushDestination(destination);
  destination->ProcessElementOpen(AReader);
  return true;
}

bool TdxDestination::Process(TdxXmlReader& AReader) {
  for (;;) {
    if (DispatchNode(AReader))
      return true;
    if (AReader.ReadState() == TdxXmlReadState::EndOfFile ||
        AReader.ReadState() == TdxXmlReadState::Error)
      return false;
  }
}

void TdxDestination::Release(TdxDestination* ADestination) {
  // A handler may return a destination that the stack already holds. Its count is above zero, so
  // it survives.
  if (ADestination && ADestination->FRefCount < 1)
    delete ADestination;
}

TdxDestination* TdxElementDestination::CreateElementDestination(TdxXmlReader& AReader) {
  const String& name = AReader.LocalName();
  // Checked ahead of the table, so no handler table needs a row for it. The match is by local name
  // alone.
  if (name == u"AlternateContent")
    return new TdxAlternateContentDestination(Importer(), this);
  const TdxElementHandler handler = ElementHandlerTable().Find(name);
  return handler ? handler(Importer(), AReader) : nullptr;
}

// ---- mc:AlternateContent ------------------------------------------------------

namespace {

// The chosen branch of mc:AlternateContent: its children and text go to the
// destination that holds the mc:AlternateContent, whose own open and close
// do not run again (a paragraph would insert a second mark).
class TdxAlternateContentBranchDestination : public TdxTransparentDestination {
public:
  using TdxTransparentDestination::TdxTransparentDestination;
};

} // namespace

TdxDestination* TdxAlternateContentDestination::CreateElementDestination(TdxXmlReader& AReader) {
  const String& name = AReader.LocalName();
  TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
  if (!FHasProcessedChoice && name == u"Choice") {
    const String required = AReader.GetAttribute(u"Requires");
    // A list of several prefixes names no namespace.
    const String uri = required.empty() || required.find(u' ') != String::npos
                           ? String()
                           : AReader.LookupNamespace(required);
    // The first supported Choice wins and sets the flag, after which later Choices and the
    // Fallback are swallowed. An unsupported one leaves the flag alone, so the next branch still
    // gets its chance.
    if (!uri.empty() && FParentDestination->IsChoiceNamespaceSupported(uri)) {
      FHasProcessedChoice = true;
      // The parent is passed explicitly: the top of the stack is now this destination, and the
      // branch's children would come back here.
      return new TdxAlternateContentBranchDestination(importer, FParentDestination);
    }
    return new TdxEmptyDestination(importer);
  }
  if (!FHasProcessedChoice && name == u"Fallback")
    return new TdxAlternateContentBranchDestination(importer, FParentDestination);
  return new TdxEmptyDestination(importer);
}

const TdxElementHandlerTable& TdxAlternateContentDestination::ElementHandlerTable() const {
  // CreateElementDestination is overridden above and does not look at a table.
  RaiseInternalError();
}

// ---- Transparent wrappers -----------------------------------------------------

TdxTransparentDestination::TdxTransparentDestination(
    TdxRichEditDestinationAndXmlBasedImporter& AImporter)
    : TdxDestination(AImporter), FDestination(AImporter.PeekDestination()) {
  // The top of the stack is taken before this destination is pushed, so it is the enclosing one. A
  // wrapper with nothing around it has nowhere to send its content.
  if (!FDestination)
    RaiseInternalError();
}

TdxDestination* TdxTransparentDestination::CreateElementDestination(TdxXmlReader& AReader) {
  return FDestination->CreateElementDestination(AReader);
}

void AddDocxRunWrapperHandlers(TdxElementHandlerTable& ATable) {
  for (const char16_t* name : {u"smartTag", u"dir", u"bdo", u"ins", u"moveTo"})
    ATable.Add(
        name,
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxTransparentDestination(AImporter);
        });
}

TdxDestination* TdxStructuredDocumentDestination::CreateElementDestination(TdxXmlReader& AReader) {
  // Other children of the control, such as its properties, are looked up in the enclosing
  // destination and skipped if that has no handler for them.
  if (AReader.LocalName() == u"sdtContent")
    return new TdxStructuredDocumentContentDestination(Importer());
  return Destination()->CreateElementDestination(AReader);
}

TdxDestination*
TdxStructuredDocumentContentDestination::CreateElementDestination(TdxXmlReader& AReader) {
  // A control nested directly in another's content is handled here, whether or not the enclosing
  // table has a row for it.
  if (AReader.LocalName() == u"sdt")
    return new TdxStructuredDocumentDestination(Importer());
  return Destination()->CreateElementDestination(AReader);
}

// ---- Stack --------------------------------------------------------------------

void TdxDestinationStack::Push(TdxDestination* ADestination) {
  FItems.push_back(ADestination);
  ++ADestination->FRefCount;
}

// Gives up the stack's reference but does not delete, so the caller can still run the close and
// must then call Release. An empty stack gives null.
TdxDestination* TdxDestinationStack::Pop() {
  if (FItems.empty())
    return nullptr;
  TdxDestination* top = FItems.back();
  FItems.pop_back();
  --top->FRefCount;
  return top;
}

} // namespace zendrel
