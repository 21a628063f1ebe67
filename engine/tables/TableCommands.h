// The piece table's table structure commands: each runs in one model update
// and one history transaction.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/PieceTableCommands.h"

namespace zendrel {

class IdxInnerRichEditDocumentServerOwner;
class TdxPieceTable;
class TdxTable;

// The structure operations the commands call report their own changes.
class TdxPieceTableTableBaseCommand : public TdxCustomPieceTableCommand {
public:
  explicit TdxPieceTableTableBaseCommand(TdxPieceTable* APieceTable);
  TdxPieceTable* PieceTable() const;

protected:
  void PrepareExecution() override {}
  void PrepareChangeRange() override {}
  void ReportChanges() override {}
};

// A command whose column-width calculators measure through the editor side.
class TdxPieceTableTableDocumentServerOwnerCommand : public TdxPieceTableTableBaseCommand {
public:
  TdxPieceTableTableDocumentServerOwnerCommand(TdxPieceTable* APieceTable,
                                               IdxInnerRichEditDocumentServerOwner* AServer)
      : TdxPieceTableTableBaseCommand(APieceTable), FServer(AServer) {}
  IdxInnerRichEditDocumentServerOwner* Server() const { return FServer; }

private:
  IdxInnerRichEditDocumentServerOwner* FServer;
};

// Joins adjacent tables, top to bottom, into the first of them: their rows
// move into it and one grid is merged from all of theirs. Paragraphs do not
// move. When the rows do not fit the merged grid the tables stay apart.
class TdxPieceTableJoinSeveralTablesCommand : public TdxPieceTableTableBaseCommand {
public:
  TdxPieceTableJoinSeveralTablesCommand(TdxPieceTable* APieceTable, std::vector<TdxTable*> ATables);

  const std::vector<TdxTable*>& Tables() const { return FTables; }
  int32_t JoinPosition() const { return FJoinPosition; }
  // The index of APosition in AList, or of the first item less than 5 away,
  // whose difference is added to ACorrection; none raises the internal
  // error. The join itself needs no such match: its rows move whole.
  static int32_t FindPositionIndex(int32_t APosition, const std::vector<int32_t>& AList,
                                   int32_t& ACorrection);

protected:
  void ExecuteCore() override;

private:
  int32_t CalculatePercentBaseWidth() const;

  std::vector<TdxTable*> FTables;
  int32_t FJoinPosition;
};

class TdxPieceTableJoinTablesCommand : public TdxPieceTableJoinSeveralTablesCommand {
public:
  TdxPieceTableJoinTablesCommand(TdxPieceTable* APieceTable, TdxTable* ATopTable,
                                 TdxTable* ABottomTable);
};

// Takes a cell out of its row: the tables nested in its paragraphs go
// first, then the empty cell. Its paragraphs stay.
class TdxPieceTableDeleteTableCellWithNestedTablesCommand : public TdxPieceTableTableBaseCommand {
public:
  TdxPieceTableDeleteTableCellWithNestedTablesCommand(TdxPieceTable* APieceTable,
                                                      int32_t ATableIndex, int32_t ARowIndex,
                                                      int32_t ACellIndex);

protected:
  void ExecuteCore() override;

private:
  int32_t FTableIndex;
  int32_t FRowIndex;
  int32_t FCellIndex;
};

} // namespace zendrel
