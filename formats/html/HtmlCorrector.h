// Repairs the table structure of a tokenized HTML text before any tag is
// turned into content: rows inside tables, cells inside rows, a first row
// with a cell, caption, header, body and footer in that order; text between
// structure tags moves into a cell, structure outside tables goes. Comments
// go too, except the two clipboard fragment marks, which stay around what
// they enclosed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/html/HtmlParser.h"

namespace zendrel {

class TdxHtmlCorrectorStateBase;
class TdxHtmlCorrectorTableStateBase;

class TdxHtmlCorrector {
public:
  // Tables nest at most this deep; deeper table structure tags are dropped
  // and their content kept.
  static constexpr int32_t MaxTableDepth = 64;

  TdxHtmlCorrector();
  TdxHtmlCorrector(const TdxHtmlCorrector&) = delete;
  TdxHtmlCorrector& operator=(const TdxHtmlCorrector&) = delete;
  ~TdxHtmlCorrector();

  // One call per corrector. AHtmlTagPresent tells whether the input opened
  // an html element.
  TdxHtmlElementList GetCorrectedHtmlElements(const TdxHtmlElementList& AHtmlElements,
                                              bool& AHtmlTagPresent);

  // What the states call.
  void ProcessElement(TdxHtmlElement* AElement);
  void ForceOpenTag(TdxHtmlTagNameID AId);
  void ForceCloseTag(TdxHtmlTagNameID AId);
  void StartNewTable(TdxHtmlElementList* AOutput);
  void StartSection(TdxHtmlTagNameID AId, TdxHtmlElementList* AOutput);
  void StartNewRow(TdxHtmlElementList* AOutput, bool AFirstRow);
  void StartCaption(TdxHtmlElementList* AOutput);
  void StartNewCell(TdxHtmlElementList* AOutput);
  void ReturnToPrevState();
  void ReturnToPrevStateFromCellState(int32_t ALastCellPosition);
  void AddMisplacedCellContent(TdxHtmlElement* AElement);
  void AddMisplacedCellContent(const TdxHtmlElementList& AElements);
  // A list that lives as long as the corrector.
  TdxHtmlElementList* NewList();
  TdxHtmlCorrectorStateBase* CurrentState() const { return FStates.back(); }
  TdxHtmlCorrectorTableStateBase* LastOpenedTableState() const { return FLastOpenedTableState; }

private:
  void ProcessEnd();
  void Push(std::unique_ptr<TdxHtmlCorrectorStateBase> AState);
  // False when the depth limit drops the table structure tag.
  bool AcceptsStructure(const TdxHtmlElement* AElement);

  std::vector<TdxHtmlCorrectorStateBase*> FStates;
  std::vector<std::unique_ptr<TdxHtmlCorrectorStateBase>> FStatesStorage;
  std::vector<std::unique_ptr<TdxHtmlElementList>> FLists;
  TdxHtmlCorrectorTableStateBase* FLastOpenedTableState = nullptr;
  TdxHtmlElementList FOutput;
  int32_t FTableDepth = 0;
  // Tables opened past the depth limit and not yet closed.
  int32_t FDroppedTables = 0;
};

} // namespace zendrel
