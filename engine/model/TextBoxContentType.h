// The text of a text box: a content part of its own, anchored by a floating
// object's anchor run in another piece table, which lists (without owning)
// the text boxes anchored in it. The model owns the part from its creation
// to the model's end, anchored or not.
#pragma once

#include <vector>

#include "engine/model/ContentType.h"

namespace zendrel {

class TdxDocumentModel;
class TdxFloatingObjectAnchorRun;

class TdxTextBoxContentType : public TdxContentTypeBase {
public:
  // A new part of the model with its first paragraph and a spell-checker
  // manager made by the main piece table's manager.
  static TdxTextBoxContentType* Create(TdxDocumentModel* ADocumentModel);
  // Over an existing piece table, which the part neither owns nor registers.
  explicit TdxTextBoxContentType(TdxCustomPieceTable* APieceTable)
      : TdxContentTypeBase(APieceTable) {}
  // The constructor behind Create.
  explicit TdxTextBoxContentType(TdxCustomDocumentModel* ADocumentModel)
      : TdxContentTypeBase(ADocumentModel) {}

  // Nil while the text box is not anchored.
  TdxFloatingObjectAnchorRun* AnchorRun() const { return FAnchorRun; }
  void SetAnchorRun(TdxFloatingObjectAnchorRun* AValue) { FAnchorRun = AValue; }

  bool IsMain() const override { return false; }
  bool IsTextBox() const override { return true; }
  bool IsReferenced() const override { return FAnchorRun != nullptr; }
  // While anchored, a change inside the box is a change of the anchor's
  // paragraph; a character-set split stays on the box's own runs.
  void ApplyChanges(TdxDocumentModelChangeType AChangeType, int32_t AStartRunIndex,
                    int32_t AEndRunIndex) override;
  void ApplyChangesCore(const TdxDocumentModelChangeActions& AActions, int32_t AStartRunIndex,
                        int32_t AEndRunIndex) override;
  // A text box has no sections.
  int32_t LookupSectionIndexByParagraphIndex(int32_t) override { return -1; }
  void FixLastParagraphOfLastSection(int32_t) override {}

private:
  TdxFloatingObjectAnchorRun* FAnchorRun = nullptr;
};

using TdxTextBoxContentTypeList = std::vector<TdxTextBoxContentType*>;

} // namespace zendrel
