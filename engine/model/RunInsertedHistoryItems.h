// Undo items of the runs the layout or the floating objects depend on (note
// references, layout-dependent text, section marks, floating-object
// anchors, moved anchors), of letter case changes and of the piece table's
// last paragraph. Like the structural items, each performs its change in
// RedoCore and checks the indexes it keeps against the model before it
// touches anything: a stale index raises the internal error.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/StructuralHistoryItems.h"

namespace zendrel {

class TdxCustomParagraph;
class TdxCustomSection;
class TdxFieldResultFormatting;
class TdxFloatingObjectAnchorRun;
class TdxFootNoteBase;
class TdxLayoutDependentTextRun;

class TdxLayoutDependentTextRunInsertedHistoryItem : public TdxTextRunInsertedHistoryItem {
public:
  using TdxTextRunInsertedHistoryItem::TdxTextRunInsertedHistoryItem;
  ~TdxLayoutDependentTextRunInsertedHistoryItem() override;

  TdxFieldResultFormatting* FieldResultFormatting() const { return FFieldResultFormatting.get(); }
  // Stores a clone of AValue.
  void SetFieldResultFormatting(const TdxFieldResultFormatting* AValue);

  // The run of the kind, with a clone of the formatting.
  std::unique_ptr<TdxTextRunBase> CreateTextRun(TdxSimpleParagraph* AParagraph) override;
  virtual std::unique_ptr<TdxLayoutDependentTextRun>
  CreateLayoutDependentRun(TdxSimpleParagraph* AParagraph);

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  std::unique_ptr<TdxFieldResultFormatting> FFieldResultFormatting;
};

// The new reference run points at note NoteIndex, which (outside a note)
// takes the run as its reference until undo.
class TdxFootNoteRunInsertedHistoryItemBase : public TdxLayoutDependentTextRunInsertedHistoryItem {
public:
  using TdxLayoutDependentTextRunInsertedHistoryItem::TdxLayoutDependentTextRunInsertedHistoryItem;

  int32_t NoteIndex() const { return FNoteIndex; }
  void SetNoteIndex(int32_t AValue) { FNoteIndex = AValue; }

  std::unique_ptr<TdxTextRunBase> CreateTextRun(TdxSimpleParagraph* AParagraph) override;
  // Nil for a negative index; an index the model lacks raises the internal
  // error.
  virtual TdxFootNoteBase* GetNote(int32_t AIndex) = 0;

protected:
  void UndoCore() override;

private:
  int32_t FNoteIndex = -1;
};

class TdxFootNoteRunInsertedHistoryItem : public TdxFootNoteRunInsertedHistoryItemBase {
public:
  using TdxFootNoteRunInsertedHistoryItemBase::TdxFootNoteRunInsertedHistoryItemBase;
  std::unique_ptr<TdxLayoutDependentTextRun>
  CreateLayoutDependentRun(TdxSimpleParagraph* AParagraph) override;
  TdxFootNoteBase* GetNote(int32_t AIndex) override;
};

class TdxEndNoteRunInsertedHistoryItem : public TdxFootNoteRunInsertedHistoryItemBase {
public:
  using TdxFootNoteRunInsertedHistoryItemBase::TdxFootNoteRunInsertedHistoryItemBase;
  std::unique_ptr<TdxLayoutDependentTextRun>
  CreateLayoutDependentRun(TdxSimpleParagraph* AParagraph) override;
  TdxFootNoteBase* GetNote(int32_t AIndex) override;
};

// A section mark in place of a paragraph mark.
class TdxSectionRunInsertedHistoryItem : public TdxParagraphRunInsertedHistoryItem {
public:
  using TdxParagraphRunInsertedHistoryItem::TdxParagraphRunInsertedHistoryItem;
  std::unique_ptr<TdxTextRunBase> CreateRun(TdxSimpleParagraph* AParagraph) override;
};

// The anchor run is made once, at the first execution; undo keeps it with
// its floating object and content, redo puts the same run back.
class TdxFloatingObjectAnchorRunInsertedHistoryItem : public TdxTextRunInsertedBaseHistoryItem {
public:
  using TdxTextRunInsertedBaseHistoryItem::TdxTextRunInsertedBaseHistoryItem;
  ~TdxFloatingObjectAnchorRunInsertedHistoryItem() override;

  TdxFloatingObjectAnchorRun* NewRun() const { return FNewRun; }

  void Execute() override;

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  TdxFloatingObjectAnchorRun* FNewRun = nullptr;
  // Holds the run while it is out of the run list.
  std::unique_ptr<TdxTextRunBase> FOwnedNewRun;
  int32_t FNotificationId = 0;
};

// An anchor run leaves RunIndex of paragraph ParagraphIndex for
// NewRunIndex of paragraph NewParagraphIndex (indexes before the move).
class TdxFloatingObjectAnchorRunMovedHistoryItem : public TdxTextRunInsertedBaseHistoryItem {
public:
  using TdxTextRunInsertedBaseHistoryItem::TdxTextRunInsertedBaseHistoryItem;

  int32_t NewRunIndex() const { return FNewRunIndex; }
  void SetNewRunIndex(int32_t AValue) { FNewRunIndex = AValue; }
  int32_t NewParagraphIndex() const { return FNewParagraphIndex; }
  void SetNewParagraphIndex(int32_t AValue) { FNewParagraphIndex = AValue; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  // The run's index once it has left its old place.
  int32_t TargetRunIndex() const;
  void MoveRun(int32_t AFromRun, int32_t AFromParagraph, int32_t AFromId, int32_t AToRun,
               int32_t AToParagraph, int32_t AToId);

  int32_t FNewRunIndex = -1;
  int32_t FNewParagraphIndex = -1;
  int32_t FNotificationId1 = 0;
  int32_t FNotificationId2 = 0;
};

// The characters of one text run change case in the text buffer; undo
// writes the original text back.
class TdxTextRunChangeCaseHistoryItem : public TdxTextRunBaseHistoryItem {
public:
  using TdxTextRunBaseHistoryItem::TdxTextRunBaseHistoryItem;

  const String& OriginalText() const { return FOriginalText; }

  void Execute() override;
  // AAllCaps is the run's AllCaps formatting.
  virtual Char ChangeCharCase(Char ACharacter, bool AAllCaps) = 0;

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  TdxTextRunBase* CheckedRun() const;
  void ApplyCaseChanges();

  String FOriginalText;
};

class TdxTextRunMakeLowerCaseHistoryItem : public TdxTextRunChangeCaseHistoryItem {
public:
  using TdxTextRunChangeCaseHistoryItem::TdxTextRunChangeCaseHistoryItem;
  Char ChangeCharCase(Char ACharacter, bool AAllCaps) override;
};

class TdxTextRunMakeUpperCaseHistoryItem : public TdxTextRunChangeCaseHistoryItem {
public:
  using TdxTextRunChangeCaseHistoryItem::TdxTextRunChangeCaseHistoryItem;
  Char ChangeCharCase(Char ACharacter, bool AAllCaps) override;
};

// Lower case goes up unless the run shows all caps; upper case goes down.
class TdxTextRunToggleCaseHistoryItem : public TdxTextRunChangeCaseHistoryItem {
public:
  using TdxTextRunChangeCaseHistoryItem::TdxTextRunChangeCaseHistoryItem;
  Char ChangeCharCase(Char ACharacter, bool AAllCaps) override;
};

// The last paragraph (of the original count) and its mark leave the piece
// table; the item holds both until undo appends them again.
class TdxRemoveLastParagraphHistoryItem : public TdxRichEditHistoryItem {
public:
  using TdxRichEditHistoryItem::TdxRichEditHistoryItem;
  ~TdxRemoveLastParagraphHistoryItem() override;

  int32_t OriginalParagraphCount() const { return FOriginalParagraphCount; }
  void SetOriginalParagraphCount(int32_t AValue) { FOriginalParagraphCount = AValue; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  std::unique_ptr<TdxCustomParagraph> FParagraph;
  std::unique_ptr<TdxTextRunBase> FRun;
  int32_t FOriginalParagraphCount = -1;
  int32_t FNotificationId = 0;
};

// After the last paragraph went: the last section loses it (or goes, when
// it held nothing else), and a section mark that now ends the text becomes
// a paragraph mark.
class TdxFixLastParagraphOfLastSectionHistoryItem : public TdxRichEditHistoryItem {
public:
  using TdxRichEditHistoryItem::TdxRichEditHistoryItem;
  ~TdxFixLastParagraphOfLastSectionHistoryItem() override;

  int32_t OriginalParagraphCount() const { return FOriginalParagraphCount; }
  void SetOriginalParagraphCount(int32_t AValue) { FOriginalParagraphCount = AValue; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  TdxCustomSection* FSection = nullptr;
  // Held while the section is out of the list.
  std::unique_ptr<TdxCustomSection> FOwnedSection;
  // The section mark, held while a paragraph mark replaces it.
  std::unique_ptr<TdxTextRunBase> FLastRun;
  int32_t FOriginalParagraphCount = -1;
};

} // namespace zendrel
