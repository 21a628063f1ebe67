// The underlines and strikeouts of a finished row. One walk over the row's
// boxes cuts it into stretches of consecutive boxes with the same line type
// (and, for underlines, a compatible script); each stretch becomes a line
// box with its position, thickness and rectangles. Trailing spaces are
// never lined. A numbering list box leading the row is walked as box 0.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/CharacterFormatting.h"

namespace zendrel {

class TdxBox;
class TdxCustomDocumentModel;
class TdxFontInfo;
class TdxNumberingListBox;
class TdxPieceTable;
class TdxRow;
class TdxTextRunBase;
class TdxUnderlineBoxCollection;

template <class T>
class TdxCharacterLineCalculator {
public:
  explicit TdxCharacterLineCalculator(TdxPieceTable* APieceTable);
  TdxCharacterLineCalculator(const TdxCharacterLineCalculator&) = delete;
  TdxCharacterLineCalculator& operator=(const TdxCharacterLineCalculator&) = delete;
  virtual ~TdxCharacterLineCalculator();

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  // The final formatter switches it with the piece table it formats.
  void SetPieceTable(TdxPieceTable* AValue) { FPieceTable = AValue; }
  TdxCustomDocumentModel* DocumentModel() const;

  // Fills the row's lines of this kind, replacing what it had.
  void Calculate(TdxRow* ARow);

protected:
  // No script seen yet on the open line.
  static constexpr TdxCharacterFormattingScript UnsetScript = TdxCharacterFormattingScript(255);

  virtual T GetNoneLineType() const = 0;
  virtual void StartCharacterLine(int32_t AIndex) = 0;
  // Closes the line from the start anchor to AEndIndex - 1.
  virtual void EndCharacterLine(int32_t AEndIndex, TdxFontInfo* AFontInfo) = 0;
  virtual bool ShouldStartNewCharacterLine(bool ALineTypeChanged, bool ARunChanged,
                                           TdxCharacterFormattingScript AScript) = 0;
  virtual void FinishCalculation() {}
  virtual void PrepareCalculation(TdxRow* ARow);
  virtual void InitializeBoxes(TdxRow* ARow);
  virtual void ProcessBox(TdxBox*) {}
  virtual void CalculateCore(int32_t ALastIndex);
  virtual bool UpdateNumberingListBoxProperties(int32_t AIndex);
  virtual bool UpdateRunProperties(TdxBox* ABox, int32_t APreviousRunIndex);
  virtual T GetRunCharacterLineType(TdxTextRunBase* ARun, int32_t ARunIndex) = 0;
  virtual bool GetRunUseForWordsOnly(TdxTextRunBase* ARun, int32_t ARunIndex) = 0;
  virtual T GetNumberingListBoxCharacterLineType(TdxNumberingListBox* ABox) = 0;
  virtual bool GetNumberingListBoxUseForWordsOnly(TdxNumberingListBox* ABox) = 0;
  virtual TdxCharacterFormattingScript GetScript(int32_t AIndex);
  virtual TdxFontInfo* GetFontInfo(int32_t AIndex);
  virtual T GetBoxCharacterLineType(TdxBox* ABox);
  virtual TdxCharacterFormattingScript AdjustScript(TdxCharacterFormattingScript AScript);

  // The walked boxes: the numbering list box first when the row has one,
  // then the row's own boxes, read in place.
  TdxBox* Box(int32_t AIndex) const;
  int32_t BoxCount() const { return FBoxCount; }
  // The last walked box from AStartIndex on that is not a space; -1 when
  // there is none.
  int32_t FindLastNonSpaceBoxIndex(int32_t AStartIndex) const;
  bool IsNumberingListBoxIndex(int32_t AIndex) const { return AIndex < FNumberingListBoxesCount; }
  TdxRow* Row() const { return FRow; }
  // The y offset of a script from the baseline, downwards.
  static int32_t GetScriptOffset(const TdxFontInfo* AFontInfo,
                                 TdxCharacterFormattingScript AScript);

  T FCurrentRunCharacterLineType{};
  TdxCharacterFormattingScript FCurrentScript = UnsetScript;
  bool FUseForWordsOnly = false;

private:
  int32_t FBoxCount = 0;
  TdxNumberingListBox* FNumberingListBox = nullptr;
  int32_t FNumberingListBoxesCount = 0;
  TdxPieceTable* FPieceTable;
  TdxRow* FRow = nullptr;
};

class TdxUnderlineCalculator : public TdxCharacterLineCalculator<TdxRichEditUnderlineType> {
public:
  explicit TdxUnderlineCalculator(TdxPieceTable* APieceTable);
  ~TdxUnderlineCalculator() override;

  static int32_t CalculateUnderlinePosition(int64_t AWeightedUnderlinePositionSum,
                                            int64_t ATotalUnderlineWidth);
  static int32_t CalculateUnderlineThickness(int64_t AWeightedUnderlineThicknessSum,
                                             int64_t ATotalUnderlineWidth);

protected:
  TdxRichEditUnderlineType GetNoneLineType() const override {
    return TdxRichEditUnderlineType::None;
  }
  void StartCharacterLine(int32_t AIndex) override;
  void EndCharacterLine(int32_t AEndIndex, TdxFontInfo* AFontInfo) override;
  bool ShouldStartNewCharacterLine(bool ALineTypeChanged, bool ARunChanged,
                                   TdxCharacterFormattingScript AScript) override;
  void FinishCalculation() override;
  void PrepareCalculation(TdxRow* ARow) override;
  void ProcessBox(TdxBox* ABox) override;
  TdxRichEditUnderlineType GetRunCharacterLineType(TdxTextRunBase* ARun,
                                                   int32_t ARunIndex) override;
  bool GetRunUseForWordsOnly(TdxTextRunBase* ARun, int32_t ARunIndex) override;
  TdxRichEditUnderlineType GetNumberingListBoxCharacterLineType(TdxNumberingListBox* ABox) override;
  bool GetNumberingListBoxUseForWordsOnly(TdxNumberingListBox* ABox) override;
  TdxCharacterFormattingScript AdjustScript(TdxCharacterFormattingScript AScript) override;

private:
  void SplitByColor();
  void PlaceUnderlines();

  int32_t FStartAnchorIndex = 0;
  std::unique_ptr<TdxUnderlineBoxCollection> FUnderlineBoxesByType;
  TdxCharacterFormattingScript FActualScript = TdxCharacterFormattingScript::Normal;
};

class TdxStrikeoutCalculator : public TdxCharacterLineCalculator<TdxRichEditStrikeoutType> {
public:
  explicit TdxStrikeoutCalculator(TdxPieceTable* APieceTable);

protected:
  TdxRichEditStrikeoutType GetNoneLineType() const override {
    return TdxRichEditStrikeoutType::None;
  }
  void StartCharacterLine(int32_t AIndex) override { FStartAnchorIndex = AIndex; }
  // A line that opened without a run change has no font yet: it takes its
  // start anchor box's.
  void EndCharacterLine(int32_t AEndIndex, TdxFontInfo* AFontInfo) override;
  bool ShouldStartNewCharacterLine(bool ALineTypeChanged, bool ARunChanged,
                                   TdxCharacterFormattingScript) override {
    return ALineTypeChanged || ARunChanged;
  }
  void PrepareCalculation(TdxRow* ARow) override;
  TdxRichEditStrikeoutType GetRunCharacterLineType(TdxTextRunBase* ARun,
                                                   int32_t ARunIndex) override;
  bool GetRunUseForWordsOnly(TdxTextRunBase* ARun, int32_t ARunIndex) override;
  TdxRichEditStrikeoutType GetNumberingListBoxCharacterLineType(TdxNumberingListBox* ABox) override;
  bool GetNumberingListBoxUseForWordsOnly(TdxNumberingListBox* ABox) override;
  virtual int32_t GetStrikeoutTop(TdxFontInfo* AFontInfo);

private:
  int32_t FStartAnchorIndex = 0;
};

extern template class TdxCharacterLineCalculator<TdxRichEditUnderlineType>;
extern template class TdxCharacterLineCalculator<TdxRichEditStrikeoutType>;

} // namespace zendrel
