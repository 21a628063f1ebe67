// The undo items of adding a list to the model: redo appends the list and
// hands it to the model, undo takes it out again and keeps it.
#pragma once

#include <memory>

#include "engine/model/DocumentHistory.h"

namespace zendrel {

class TdxAbstractNumberingList;
class TdxDocumentModel;
class TdxNumberingList;

// Undo also marks the list Deleted; redo clears the mark.
class TdxAddAbstractNumberingListHistoryItem : public TdxHistoryItem {
public:
  TdxAddAbstractNumberingListHistoryItem(TdxDocumentModel* ADocumentModel,
                                         std::unique_ptr<TdxAbstractNumberingList> AList);
  ~TdxAddAbstractNumberingListHistoryItem() override;

  TdxAbstractNumberingList* List() const { return FList; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  TdxDocumentModel* FDocumentModel;
  TdxAbstractNumberingList* FList;
  // The list while the item stands undone (and before its first run).
  std::unique_ptr<TdxAbstractNumberingList> FOwnedList;
};

class TdxAddNumberingListHistoryItem : public TdxHistoryItem {
public:
  TdxAddNumberingListHistoryItem(TdxDocumentModel* ADocumentModel,
                                 std::unique_ptr<TdxNumberingList> AList);
  ~TdxAddNumberingListHistoryItem() override;

  TdxNumberingList* List() const { return FList; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  TdxDocumentModel* FDocumentModel;
  TdxNumberingList* FList;
  std::unique_ptr<TdxNumberingList> FOwnedList;
};

} // namespace zendrel
