// The tab stops of the paragraph being laid out, and the widths of the
// right, centre and decimal tabs, which depend on the text after them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/formatting/TabFormatting.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBoxCollection;
class TdxDocumentModel;
class TdxParagraph;
class TdxParagraphFormatterBase;
class TdxPieceTable;
class TdxRow;
class TdxSimplePieceTable;
class TdxTabSpaceBox;

class TdxTabsController {
public:
  TdxTabsController();
  TdxTabsController(const TdxTabsController&) = delete;
  TdxTabsController& operator=(const TdxTabsController&) = delete;
  ~TdxTabsController();

  // Layout units; tab positions count from the column's left.
  int32_t ColumnLeft() const { return FColumnLeft; }
  void SetColumnLeft(int32_t AValue) { FColumnLeft = AValue; }
  int32_t ParagraphRight() const { return FParagraphRight; }
  void SetParagraphRight(int32_t AValue) { FParagraphRight = AValue; }
  const TdxTabFormattingInfo* Tabs() const { return FTabs.get(); }
  bool SingleDecimalTabInTable() const { return FSingleDecimalTabInTable; }

  void BeginParagraph(TdxParagraph* AParagraph);
  void ObtainTabs();
  // The first stop after APos (model units), else a default stop.
  TdxTabInfo GetNextTab(int32_t APos) const;
  // A pending (right, centre or decimal) tab box was added at ABoxIndex.
  void SaveLastTabPosition(int32_t ABoxIndex);
  // Forgets the pending tab whose box left the row.
  void UpdateLastTabPosition(int32_t ABoxesCount);
  void ClearLastTabPosition();
  // The width of the last pending tab, now that its text is known; 0 when
  // none is pending.
  int32_t CalcLastTabWidth(TdxRow* ARow, TdxParagraphFormatterBase* AFormatter);
  bool IsTabPositionBehindParagraphRight(const TdxTabInfo& ATab) const;
  int32_t AdjustAlignedTabWidth(const TdxTabInfo& ATab, int32_t ATabWidth,
                                int32_t ALastNonSpaceBoxRight) const;
  // Where the decimal point of the text in boxes AFrom..ATo lies.
  int32_t FindDecimalPointPosition(const TdxBoxCollection& ABoxes, int32_t AFrom, int32_t ATo,
                                   TdxParagraphFormatterBase* AFormatter, int32_t ARowLeft) const;

  static Char GetTabLeaderCharacter(TdxRichEditTabLeaderType ALeader);
  static int32_t GetTabLeaderCharacterWidth(const TdxTabSpaceBox* ABox,
                                            TdxSimplePieceTable* APieceTable);
  // -1 for no leader, else how many leader characters fill the box.
  static int32_t CalculateLeaderCount(const TdxTabSpaceBox* ABox, TdxSimplePieceTable* APieceTable);
  // Has the measurer measure the leader text once, for painting.
  static void CacheLeader(const TdxTabSpaceBox* ABox, TdxParagraphFormatterBase* AFormatter);

private:
  int32_t CalculateRightTabWidth(const TdxTabInfo& ATab, TdxRow* ARow, int32_t ATabIndex);
  int32_t CalculateCenterTabWidth(const TdxTabInfo& ATab, TdxRow* ARow, int32_t ATabIndex);
  int32_t CalculateDecimalTabWidth(const TdxTabInfo& ATab, TdxRow* ARow, int32_t ATabIndex,
                                   TdxParagraphFormatterBase* AFormatter);
  int32_t TabLayoutPosition(const TdxTabInfo& ATab) const;

  int32_t FColumnLeft = 0;
  int32_t FParagraphRight = 0;
  TdxDocumentModel* FDocumentModel = nullptr;
  std::unique_ptr<TdxTabFormattingInfo> FTabs;
  std::vector<int32_t> FTabStack;
  const TdxBoxCollection* FBoxes = nullptr;
  TdxPieceTable* FPieceTable = nullptr;
  TdxParagraph* FParagraph = nullptr;
  bool FSingleDecimalTabInTable = false;
};

} // namespace zendrel
