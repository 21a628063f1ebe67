// The destinations every DOCX part is read through: one destination stands
// for one open element, finds the destination of each child element in its
// class's handler table (keyed by local name) and takes the element's text.
// Elements no table names are skipped with their subtree. The framework
// classes here: the base, the element and leaf destinations, the
// mc:AlternateContent rule, the transparent wrappers (w:sdt, w:customXml)
// and the stack that holds the open destinations.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxDestination;
class TdxRichEditDestinationAndXmlBasedImporter;
class TdxXmlReader;

// Returns the destination of the reader's current element, or null (the
// element is then skipped); a handler may also act at once and return null.
using TdxElementHandler = TdxDestination* (*)(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                              TdxXmlReader& AReader);

// Local name to handler; names compare exactly. Built once per process.
class TdxElementHandlerTable {
public:
  // A name given twice is an internal error: tables are built at start-up.
  void Add(const String& AName, TdxElementHandler AHandler);
  // Every row of AOther (a table that extends another one).
  void AddRange(const TdxElementHandlerTable& AOther);
  TdxElementHandler Find(const String& AName) const;
  int32_t Count() const { return static_cast<int32_t>(FHandlers.size()); }
  // The element names of every table built so far (for the fuzzer's
  // dictionary).
  static std::vector<String> AllElementNames();

private:
  std::unordered_map<String, TdxElementHandler> FHandlers;
};

// The table with no rows that every leaf destination answers.
const TdxElementHandlerTable& EmptyElementHandlerTable();

// Destinations live on the heap; a stack entry holds one reference and
// Release frees the destination when none is left.
class TdxDestination {
public:
  explicit TdxDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : FImporter(AImporter) {}
  TdxDestination(const TdxDestination&) = delete;
  TdxDestination& operator=(const TdxDestination&) = delete;
  virtual ~TdxDestination() = default;

  TdxRichEditDestinationAndXmlBasedImporter& Importer() const { return FImporter; }

  virtual TdxDestination* CreateElementDestination(TdxXmlReader& AReader) = 0;
  // Handles the reader's current node; false when the node's subtree was
  // skipped and the reader already stands on the next node.
  bool DispatchNode(TdxXmlReader& AReader);
  // The destination that stands for this one (transparent ones pass on).
  virtual TdxDestination* EffectiveDestination() { return this; }
  virtual bool AcceptsNodeAsText(TdxXmlReader&) { return false; }
  virtual void ProcessElementOpen(TdxXmlReader& AReader) = 0;
  virtual bool ProcessText(TdxXmlReader& AReader) = 0;
  virtual void ProcessElementClose(TdxXmlReader& AReader) = 0;
  // The part broke off before this element's close. Most elements go
  // without it; a table's keeps what was read of it.
  virtual void ProcessBrokenOff(TdxXmlReader&) {}
  // Whether a fault inside the element drops the element with its subtree
  // (a drawing, a picture) while the part goes on, rather than the part.
  virtual bool IsLeftOutOnFault() const { return false; }

  // Dispatches until a node is handled; false at the end of the input.
  bool Process(TdxXmlReader& AReader);
  // Frees ADestination when no stack entry holds it.
  static void Release(TdxDestination* ADestination);

  int32_t FRefCount = 0;
  // The reader's depth at the element and its local name (the reader's
  // name table keeps it), while the stack holds it.
  int32_t FReaderDepth = -1;
  const String* FLocalName = nullptr;

private:
  TdxRichEditDestinationAndXmlBasedImporter& FImporter;
};

class TdxElementDestination : public TdxDestination {
public:
  using TdxDestination::TdxDestination;

  // mc:AlternateContent, then the handler table.
  TdxDestination* CreateElementDestination(TdxXmlReader& AReader) override;
  void ProcessElementOpen(TdxXmlReader&) override {}
  bool ProcessText(TdxXmlReader&) override { return true; }
  void ProcessElementClose(TdxXmlReader&) override {}

  virtual const TdxElementHandlerTable& ElementHandlerTable() const = 0;
  // Whether an mc:Choice that requires this namespace is read here.
  virtual bool IsChoiceNamespaceSupported(const String&) const { return false; }
};

class TdxLeafElementDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override {
    return EmptyElementHandlerTable();
  }
};

// Swallows an element with its subtree.
class TdxEmptyDestination : public TdxLeafElementDestination {
public:
  using TdxLeafElementDestination::TdxLeafElementDestination;
};

class TdxBorderDestination : public TdxLeafElementDestination {
public:
  using TdxLeafElementDestination::TdxLeafElementDestination;
};

// mc:AlternateContent: the first Choice whose required namespace the parent
// reads, else the Fallback, is handed to the parent.
class TdxAlternateContentDestination : public TdxElementDestination {
public:
  TdxAlternateContentDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                 TdxElementDestination* AParentDestination)
      : TdxElementDestination(AImporter), FParentDestination(AParentDestination) {}

  TdxDestination* CreateElementDestination(TdxXmlReader& AReader) override;
  // Never consulted: the internal error.
  const TdxElementHandlerTable& ElementHandlerTable() const override;

private:
  TdxElementDestination* FParentDestination;
  bool FHasProcessedChoice = false;
};

// Children and text go to the destination it stands in; opening and closing
// do nothing.
class TdxTransparentDestination : public TdxDestination {
public:
  // Stands in the nearest non-transparent destination.
  explicit TdxTransparentDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter);
  TdxTransparentDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                            TdxDestination* ADestination)
      : TdxDestination(AImporter), FDestination(ADestination) {}

  TdxDestination* CreateElementDestination(TdxXmlReader& AReader) override;
  TdxDestination* EffectiveDestination() override { return FDestination->EffectiveDestination(); }
  void ProcessElementOpen(TdxXmlReader&) override {}
  bool ProcessText(TdxXmlReader& AReader) override { return FDestination->ProcessText(AReader); }
  void ProcessElementClose(TdxXmlReader&) override {}

protected:
  TdxDestination* Destination() const { return FDestination; }

private:
  TdxDestination* FDestination;
};

// w:sdt: its w:sdtContent is read as if it stood in the parent.
class TdxStructuredDocumentDestination : public TdxTransparentDestination {
public:
  using TdxTransparentDestination::TdxTransparentDestination;
  TdxDestination* CreateElementDestination(TdxXmlReader& AReader) override;
};

class TdxStructuredDocumentContentDestination : public TdxTransparentDestination {
public:
  using TdxTransparentDestination::TdxTransparentDestination;
  TdxDestination* CreateElementDestination(TdxXmlReader& AReader) override;
};

class TdxCustomXmlDestination : public TdxTransparentDestination {
public:
  using TdxTransparentDestination::TdxTransparentDestination;
};

// The wrappers around runs that carry nothing the reader keeps: smart tags,
// text direction and its override, tracked insertions (their text is what
// the document shows). Their content, runs and wrappers alike, is read as
// if they were absent, wherever runs may stand.
void AddDocxRunWrapperHandlers(TdxElementHandlerTable& ATable);

// The open destinations, bottom first; entries hold references.
class TdxDestinationStack {
public:
  void Push(TdxDestination* ADestination);
  TdxDestination* Pop();
  TdxDestination* Peek() const { return FItems.empty() ? nullptr : FItems.back(); }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TdxDestination* operator[](int32_t AIndex) const { return FItems[static_cast<size_t>(AIndex)]; }

private:
  std::vector<TdxDestination*> FItems;
};

} // namespace zendrel
