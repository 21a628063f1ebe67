// An operation over a range of log positions of a piece table that walks the
// range unit by unit (paragraphs or sections) through one template: a range
// inside one unit, or the last unit, the whole units between and the first
// one. Copies and deletions are built on it; the model hands them out.
#pragma once

#include <cstdint>

namespace zendrel {

class TdxRunInfo;
class TdxSimpleDocumentModel;
class TdxSimplePieceTable;

class TdxSelectionBasedOperation {
public:
  // APieceTable is the piece table walked (the source of a copy).
  explicit TdxSelectionBasedOperation(TdxSimplePieceTable* APieceTable);
  TdxSelectionBasedOperation(const TdxSelectionBasedOperation&) = delete;
  TdxSelectionBasedOperation& operator=(const TdxSelectionBasedOperation&) = delete;
  virtual ~TdxSelectionBasedOperation();

  // Runs the operation over ALength positions from AStartLogPosition inside
  // one batch update and one history transaction; runs are split so that
  // whole runs cover the range. A length of 0 or less does nothing (False).
  virtual bool Execute(int32_t AStartLogPosition, int32_t ALength,
                       bool ADocumentLastParagraphSelected);
  // The walk over a range whose runs are split already: in one unit when
  // ShouldProcessContentInSameParent, otherwise across units (True).
  virtual bool ExecuteCore(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected);

  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  TdxSimpleDocumentModel* DocumentModel() const;
  bool BackspacePressed() const { return FBackspacePressed; }
  void SetBackspacePressed(bool AValue) { FBackspacePressed = AValue; }
  // The target piece table's last paragraph is fixed after the copy.
  bool FixLastParagraph() const { return FFixLastParagraph; }
  void SetFixLastParagraph(bool AValue) { FFixLastParagraph = AValue; }

protected:
  virtual void EndOperation() {}
  virtual void BeginOperation() {}
  // The steps each kind of operation supplies ("Not implemented" here).
  virtual bool EndsWithParentMark(const TdxRunInfo& AInfo);
  virtual bool ShouldProcessContentInSameParent(const TdxRunInfo& AInfo);
  virtual void ProcessParentEnd(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected);
  virtual void ProcessContentInsideParent(const TdxRunInfo& AInfo, bool AAllowMerge,
                                          bool ADocumentLastParagraphSelected);
  // ProcessParentEnd when the range ends with the unit's mark, else
  // ProcessContentInsideParent; whether it ended with the mark.
  virtual bool ProcessContentSameParent(const TdxRunInfo& AInfo, bool AAllowMerge,
                                        bool ADocumentLastParagraphSelected);
  // The first unit, then the middle ones, then the last one when the
  // middle step asks for it.
  virtual void ProcessContentCrossParent(const TdxRunInfo& AInfo,
                                         bool ADocumentLastParagraphSelected);
  // The number of whole units that follow.
  virtual int32_t ProcessFirstParent(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected);
  // Whether the last (first) unit still needs its own step.
  virtual bool ProcessMiddleParents(const TdxRunInfo& AInfo, int32_t ACount,
                                    bool ADocumentLastParagraphSelected);
  // Deletions walk backwards and answer the number of whole units before
  // the last one; copies answer 0.
  virtual int32_t ProcessLastParent(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected);

private:
  TdxSimplePieceTable* FPieceTable;
  bool FBackspacePressed = false;
  bool FFixLastParagraph = false;
};

} // namespace zendrel
