// The editor control as a spell checker's dialog sees it: the document's
// words through a text controller, the window, the selection and the
// replacement and selection of a word. The published control registers a
// factory for its class; check as you type does not go through here.
#pragma once

#include <memory>

#include "engine/control/spelling/SpellCheckerCore.h"

namespace zendrel {

class TdxDocumentModel;
class TdxInnerRichEditControl;
class TdxPieceTable;
class TdxSelection;
class TdxSpellCheckerRichEditControlTextController;

class TdxSpellCheckerRichEditControlAdapter : public InterfacedObject,
                                              public IdxSpellCheckerAdapter {
public:
  // AEdit is the control object the checker knows the editor by.
  TdxSpellCheckerRichEditControlAdapter(void* AEdit, TdxInnerRichEditControl* AInnerControl);
  ~TdxSpellCheckerRichEditControlAdapter() override;

  static IntfPtr<IdxSpellCheckerAdapter> CreateAdapter(void* AEdit,
                                                       TdxInnerRichEditControl* AInnerControl);

  TdxDocumentModel* DocumentModel() const;
  TdxInnerRichEditControl* InnerControl() const { return FInnerControl; }
  TdxSelection* Selection() const;
  TdxPieceTable* PieceTable() const;

  IdxSpellCheckTextController* GetTextController() override;
  void* GetEdit() override { return FEdit; }
  uintptr_t GetEditHandle() override;
  int32_t GetOptions() override { return 0; }
  bool GetReadOnly() override;
  // Both clamped to the active piece table.
  void GetSelection(TdxSpellCheckerPositionRef& AStart,
                    TdxSpellCheckerPositionRef& AFinish) override;
  void GetSpellingArea(TdxSpellCheckerPositionRef& AStart,
                       TdxSpellCheckerPositionRef& AFinish) override;
  // The brackets of a checker's dialog run leave the editor as it is. No
  // checker with a dialog is registered in the product, so nothing asks
  // for an adapter yet; a checker that has one finds it registered.
  void BeginSpelling() override {}
  void Replace(TdxSpellCheckerPositionRef& AStart, TdxSpellCheckerPositionRef& AFinish,
               const String& AWord, TdxSpellCheckerPositionRef& AFrom,
               TdxSpellCheckerPositionRef& ATo) override;
  void EndSpelling() override {}
  void SelectWord(IdxSpellCheckerPosition* AStart, IdxSpellCheckerPosition* AFinish) override;
  void SpellingFinished() override {}

private:
  // A position of the active piece table.
  TdxSpellCheckerPositionRef PositionAt(int32_t ALogPosition) const;

  void* FEdit;
  TdxInnerRichEditControl* FInnerControl;
  std::unique_ptr<TdxSpellCheckerRichEditControlTextController> FController;
};

} // namespace zendrel
