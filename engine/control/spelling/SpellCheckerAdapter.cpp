/*
 * Looks up spell checker adapters by the class of the edit control and implements the adapter for
 * this editor. Factories sit in one shared table, and an adapter made by one works through the
 * inner control. Model, selection and piece table are fetched again on each call, so a change of
 * the active piece table takes effect at once. Positions handed to the checker are built by
 * PositionAt, and a replacement goes through the text controller before the caller's positions are
 * recomputed.
 */
#include "engine/control/spelling/SpellCheckerAdapter.h"

#include <algorithm>
#include <map>
#include <typeindex>

#include "engine/control/InnerControl.h"
#include "engine/control/spelling/SpellCheckTextController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

// The table is built on first use, so a class that registers during static initialization finds it
// ready.
std::map<std::type_index, TdxSpellCheckerAdapters::TFactory>& SpellCheckerAdapterFactories() {
  static std::map<std::type_index, TdxSpellCheckerAdapters::TFactory> factories;
  return factories;
}

} // namespace

void TdxSpellCheckerAdapters::Register(const std::type_info& AEditClass, TFactory AFactory) {
  // Registering a class a second time replaces its earlier factory.
  SpellCheckerAdapterFactories()[std::type_index(AEditClass)] = std::move(AFactory);
}

void TdxSpellCheckerAdapters::Unregister(const std::type_info& AEditClass) {
  SpellCheckerAdapterFactories().erase(std::type_index(AEditClass));
}

IntfPtr<IdxSpellCheckerAdapter>
TdxSpellCheckerAdapters::CreateAdapter(const std::type_info& AEditClass, void* AEdit) {
  auto& factories = SpellCheckerAdapterFactories();
  // The match is on the exact class: a control derived from a registered class gets no adapter
  // unless it registers too. The result is then null.
  auto found = factories.find(std::type_index(AEditClass));
  return found == factories.end() ? nullptr : found->second(AEdit);
}

TdxSpellCheckerRichEditControlAdapter::TdxSpellCheckerRichEditControlAdapter(
    void* AEdit, TdxInnerRichEditControl* AInnerControl)
    : FEdit(AEdit), FInnerControl(AInnerControl),
      FController(std::make_unique<TdxSpellCheckerRichEditControlTextController>(AInnerControl)) {}

// Defined here because the header only forward declares the text controller, and deleting it needs
// the complete type.
TdxSpellCheckerRichEditControlAdapter::~TdxSpellCheckerRichEditControlAdapter() = default;

IntfPtr<IdxSpellCheckerAdapter>
TdxSpellCheckerRichEditControlAdapter::CreateAdapter(void* AEdit,
                                                     TdxInnerRichEditControl* AInnerControl) {
  return IntfPtr<IdxSpellCheckerAdapter>(
      new TdxSpellCheckerRichEditControlAdapter(AEdit, AInnerControl));
}

TdxDocumentModel* TdxSpellCheckerRichEditControlAdapter::DocumentModel() const {
  return FInnerControl->DocumentModel();
}

TdxSelection* TdxSpellCheckerRichEditControlAdapter::Selection() const {
  return DocumentModel()->Selection();
}

TdxPieceTable* TdxSpellCheckerRichEditControlAdapter::PieceTable() const {
  return DocumentModel()->ActivePieceTable();
}

IdxSpellCheckTextController* TdxSpellCheckerRichEditControlAdapter::GetTextController() {
  return FController.get();
}

uintptr_t TdxSpellCheckerRichEditControlAdapter::GetEditHandle() {
  IdxInnerRichEditControlOwner* owner = FInnerControl->InnerOwner();
  // Zero stands for a control without an owner or without a created window.
  return owner && owner->IsHandleAllocated() ? owner->GetWindowHandle() : 0;
}

bool TdxSpellCheckerRichEditControlAdapter::GetReadOnly() {
  return FInnerControl->ReadOnly();
}

TdxSpellCheckerPositionRef
TdxSpellCheckerRichEditControlAdapter::PositionAt(int32_t ALogPosition) const {
  TdxPieceTable* pieceTable = PieceTable();
  // With a document end of 120, a request for 500 gives 120 and one for -3 gives 0.
  const int32_t clamped = std::clamp(ALogPosition, 0, pieceTable->DocumentEndLogPosition());
  return std::make_shared<TdxDocumentPosition>(
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, clamped));
}

void TdxSpellCheckerRichEditControlAdapter::GetSelection(TdxSpellCheckerPositionRef& AStart,
                                                         TdxSpellCheckerPositionRef& AFinish) {
  TdxSelection* selection = Selection();
  AFinish = PositionAt(selection->End());
  AStart = PositionAt(selection->Start());
}

void TdxSpellCheckerRichEditControlAdapter::GetSpellingArea(TdxSpellCheckerPositionRef& AStart,
                                                            TdxSpellCheckerPositionRef& AFinish) {
  AStart = PositionAt(0);
  AFinish = PositionAt(PieceTable()->DocumentEndLogPosition());
}

void TdxSpellCheckerRichEditControlAdapter::Replace(TdxSpellCheckerPositionRef& AStart,
                                                    TdxSpellCheckerPositionRef& AFinish,
                                                    const String& AWord,
                                                    TdxSpellCheckerPositionRef& AFrom,
                                                    TdxSpellCheckerPositionRef& ATo) {
  // All four offsets are read before the edit, because the calculation below needs the values from
  // before the text changed.
  const int32_t start = AStart->ToInteger();
  const int32_t end = AFinish->ToInteger();
  const int32_t from = AFrom->ToInteger();
  const int32_t to = ATo->ToInteger();
  const auto length = static_cast<int32_t>(AWord.size());
  // When the replacement is refused, the caller's positions stay as they were.
  if (!FController->ReplaceWord(AStart.get(), AFinish.get(), AWord))
    return;
  // Positions behind the word move by the change in its length.
  const int32_t delta = length + start - end;
  // Replacing 10..15 with eight letters gives a delta of 3, so a bound at 20 moves to 23. The
  // comparison is strict: a bound at 10, the start of the word, stays. AStart itself needs no
  // update.
  AFrom = PositionAt(start < from ? from + delta : from);
  ATo = PositionAt(start < to ? to + delta : to);
  AFinish = PositionAt(start + length);
  // The controller read its words from the old text, so it starts over.
  FController->Reset();
}

void TdxSpellCheckerRichEditControlAdapter::SelectWord(IdxSpellCheckerPosition* AStart,
                                                       IdxSpellCheckerPosition* AFinish) {
  const int32_t start = AStart->ToInteger();
  const int32_t finish = AFinish->ToInteger();
  TdxDocumentModel* model = DocumentModel();
  {
    model->BeginUpdate();
    // The guards run in reverse order: the selection's update ends first, then the model's.
    ScopeClose endModel([model] { model->EndUpdate(); });
    TdxSelection* selection = Selection();
    selection->BeginUpdate();
    ScopeClose endSelection([selection] { selection->EndUpdate(); });
    selection->ClearMultiSelection(0);
    selection->SetStartCell(start);
    selection->SetStart(start);
    selection->SetEnd(finish);
    selection->UpdateTableSelectionEnd(finish, false);
  }
  // Called after the inner block, when both updates are closed and the new selection is in place.
  FInnerControl->EnsureCaretVisible(false);
}

} // namespace zendrel
