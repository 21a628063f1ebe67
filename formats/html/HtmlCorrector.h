// Repairs the table structure of a tokenized HTML text before any tag is
// turned into content: rows inside tables, cells inside rows, a first row
// with a cell, caption, header, body and footer in that order; text between
// structure tags moves into a cell, structure outside tables goes. Comments
// go too, except the two clipboard fragment marks, which stay around what
// they enclosed.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <memory_resource>
#include <vector>

#include "formats/html/HtmlParser.h"

namespace zendrel {

class TdxHtmlCorrectorStateBase;
class TdxHtmlCorrectorTableStateBase;

// The lists the states write: content moved into a cell is inserted in the
// middle of them, which a linked list does in constant time.
// Their nodes come from the corrector's arena and go with it.
using TdxHtmlCorrectorList = std::pmr::list<TdxHtmlElementRef>;

class TdxHtmlCorrector {
public:
  TdxHtmlCorrector();
  TdxHtmlCorrector(const TdxHtmlCorrector&) = delete;
  TdxHtmlCorrector& operator=(const TdxHtmlCorrector&) = delete;
  ~TdxHtmlCorrector();

  // One call per corrector. AHtmlTagPresent tells whether the input opened
  // an html element.
  TdxHtmlElementList GetCorrectedHtmlElements(const TdxHtmlElementList& AHtmlElements,
                                              bool& AHtmlTagPresent);

  // The same, one element at a time, for input without fragment marks
  // (comments go): a reader takes the output whenever no table is open,
  // and hands it on before the next element.
  void Add(TdxHtmlElement* AElement);
  bool OutsideTables() const { return FStates.size() <= 1 && FDroppedTables == 0; }
  // Whether tables nested too deep were read into the one around them.
  bool FlattenedTables() const { return FFlattenedTables; }
  // What is corrected so far; at the end of the input, with what is left
  // open closed.
  TdxHtmlElementList TakeOutput(bool AInputEnded);
  // Whether the element is one of the tags the corrector rearranges.
  static bool IsTableStructureTag(const TdxHtmlElement& AElement);

  // What the states call.
  void ProcessElement(TdxHtmlElement* AElement);
  void ForceOpenTag(TdxHtmlTagNameID AId);
  void ForceCloseTag(TdxHtmlTagNameID AId);
  void StartNewTable(TdxHtmlCorrectorList* AOutput);
  void StartSection(TdxHtmlTagNameID AId, TdxHtmlCorrectorList* AOutput);
  void StartNewRow(TdxHtmlCorrectorList* AOutput, bool AFirstRow);
  void StartCaption(TdxHtmlCorrectorList* AOutput);
  // A cell opened by a TD or TH tag (ACellId), which it closes with.
  void StartNewCell(TdxHtmlCorrectorList* AOutput, TdxHtmlTagNameID ACellId);
  void ReturnToPrevState();
  // Later misplaced content goes after the cell's content.
  void ReturnToPrevStateFromCellState();
  void AddMisplacedCellContent(TdxHtmlElement* AElement);
  void AddMisplacedCellContent(const TdxHtmlCorrectorList& AElements);
  // A list that lives as long as the corrector.
  TdxHtmlCorrectorList* NewList();
  TdxHtmlCorrectorStateBase* CurrentState() const { return FStates.back(); }
  TdxHtmlCorrectorTableStateBase* LastOpenedTableState() const { return FLastOpenedTableState; }
  std::pmr::memory_resource* Nodes() { return &FNodes; }

private:
  void ProcessEnd();
  void Push(std::unique_ptr<TdxHtmlCorrectorStateBase> AState);
  // False when the depth limit drops the table structure tag.
  bool AcceptsStructure(const TdxHtmlElement* AElement);

  // First, so that it outlives every list.
  std::pmr::monotonic_buffer_resource FNodes;
  // The stack, and its states owned in the same order.
  std::vector<TdxHtmlCorrectorStateBase*> FStates;
  std::vector<std::unique_ptr<TdxHtmlCorrectorStateBase>> FStatesStorage;
  // Popped states may still be running (a forced close pops the state that
  // forced it): they are freed once the element that popped them is done.
  std::vector<std::unique_ptr<TdxHtmlCorrectorStateBase>> FPoppedStates;
  std::vector<std::unique_ptr<TdxHtmlCorrectorList>> FLists;
  TdxHtmlCorrectorTableStateBase* FLastOpenedTableState = nullptr;
  TdxHtmlCorrectorList FOutput;
  int32_t FTableDepth = 0;
  // Tables opened past the depth limit and not yet closed.
  int32_t FDroppedTables = 0;
  bool FFlattenedTables = false;
};

} // namespace zendrel
