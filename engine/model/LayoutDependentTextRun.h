// Runs whose visible text only the layout knows: the model holds one "#"
// and the run's result formatting tells the layout how to turn a number
// (a page number, a note number) into text. Note reference runs point at
// their note by its index in the model's collection of their kind.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/fields/FieldResultFormatting.h"
#include "engine/model/TextRun.h"

namespace zendrel {

class TdxDocumentModel;
class TdxFootNoteBase;
class TdxFootNoteBaseCollection;
class TdxPieceTable;
class TdxSection;
class TdxSectionFootNote;

class TdxLayoutDependentTextRun : public TdxTextRun {
public:
  using TdxTextRun::TdxTextRun;
  ~TdxLayoutDependentTextRun() override;

  TdxFieldResultFormatting* FieldResultFormatting() const { return FFieldResultFormatting.get(); }
  // The run owns AValue from now on; the previous one is freed.
  void SetFieldResultFormatting(std::unique_ptr<TdxFieldResultFormatting> AValue);

  bool CanPlaceCaretBefore() override { return true; }
  // Never merged with a neighbour, never split to fit a line.
  bool CanJoinWith(TdxTextRunBase*) override { return false; }
  bool TryAdjustEndPositionToFit(TdxBoxInfo*, int32_t, IdxObjectMeasurer*) override {
    return false;
  }
  // Always marked for the layout-dependent pass.
  TdxRowProcessingFlags RowProcessingFlags() override;
  void SetRowProcessingFlags(TdxRowProcessingFlags AValue) override;
  TdxRowProcessingFlags CalculateRowProcessingFlags() override;
  // A layout-dependent run with a clone of the formatting at the target.
  void CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager) override;
  // Only their own inserter makes such runs: the internal error.
  std::unique_ptr<TdxTextRun> CreateRun(TdxParagraphBase* AParagraph, int32_t AStartIndex,
                                        int32_t ALength) override;

private:
  std::unique_ptr<TdxFieldResultFormatting> FFieldResultFormatting;
};

// Copies the text of ASourceNote (none when nil) into ATargetNote, which
// gets its first paragraph when it has none.
void CopyNoteText(TdxFootNoteBase* ASourceNote, TdxFootNoteBase* ATargetNote);

class TdxFootNoteRunBase : public TdxLayoutDependentTextRun {
public:
  using TdxLayoutDependentTextRun::TdxLayoutDependentTextRun;

  // -1 for a reference inside a note.
  int32_t NoteIndex() const { return FNoteIndex; }
  void SetNoteIndex(int32_t AValue) { FNoteIndex = AValue; }
  // The note at NoteIndex in the model's collection of the kind.
  TdxFootNoteBase* Note() const;
  TdxFootNoteBaseCollection* NoteCollection() const;

  virtual String GetCounterName() const = 0;
  virtual TdxFootNoteBase* CreateNote(TdxDocumentModel* ADocumentModel) const = 0;
  virtual TdxFootNoteBaseCollection* GetNotes(TdxDocumentModel* ADocumentModel) const = 0;
  // Into a note: a reference of index -1 without note text (a note holds
  // no notes); elsewhere the note's text becomes a new note of the
  // target's collection, which the copied reference names.
  void CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager) override;
  // Outside a note, the note is referenced exactly while this run is in
  // the text, however the run leaves it or comes back.
  void AfterRunInserted() override;
  void BeforeRunRemoved() override;
  // Inserts a reference run of the kind into APieceTable.
  virtual TdxTextRunBase* InsertNoteRun(TdxPieceTable* APieceTable, int32_t AParagraphIndex,
                                        int32_t ALogPosition, int32_t ANoteIndex) const = 0;

private:
  // The new note's index.
  int32_t CopyNoteContent(TdxDocumentModel* ATargetModel) const;
  // The note this run refers to from the text; nil inside a note or for an
  // index the collection lacks.
  TdxFootNoteBase* ReferencedNote() const;

  int32_t FNoteIndex = -1;
};

class TdxFootNoteRun : public TdxFootNoteRunBase {
public:
  using TdxFootNoteRunBase::TdxFootNoteRunBase;

  String GetCounterName() const override;
  TdxFootNoteBase* CreateNote(TdxDocumentModel* ADocumentModel) const override;
  TdxFootNoteBaseCollection* GetNotes(TdxDocumentModel* ADocumentModel) const override;
  TdxTextRunBase* InsertNoteRun(TdxPieceTable* APieceTable, int32_t AParagraphIndex,
                                int32_t ALogPosition, int32_t ANoteIndex) const override;
};

class TdxEndNoteRun : public TdxFootNoteRunBase {
public:
  using TdxFootNoteRunBase::TdxFootNoteRunBase;

  String GetCounterName() const override;
  TdxFootNoteBase* CreateNote(TdxDocumentModel* ADocumentModel) const override;
  TdxFootNoteBaseCollection* GetNotes(TdxDocumentModel* ADocumentModel) const override;
  TdxTextRunBase* InsertNoteRun(TdxPieceTable* APieceTable, int32_t AParagraphIndex,
                                int32_t ALogPosition, int32_t ANoteIndex) const override;
};

// A note's number: the layout's counter of the kind numbers the reference
// positions in the order the layout meets them; a reference inside a note
// counts at its note's place in the text. The text is the number in the
// section's note numbering format.
class TdxFootNoteNumberResultFormattingBase : public TdxFieldResultFormatting {
public:
  // No \# picture, no \* arguments.
  TdxFootNoteNumberResultFormattingBase();

  bool RecalculateOnSecondaryFormatting() const override { return false; }
  int32_t GetIntegerValue(IdxParagraphBoxFormatter* AFormatter,
                          TdxDocumentModel* ADocumentModel) override;
  String ApplyImplicitFormatting(IdxParagraphBoxFormatter* AFormatter, const String& AValue,
                                 int32_t AIntValue) override;

  // The reference run's log position in its own piece table, for the note
  // whose piece table is ANotePieceTable (-1 when it has none).
  virtual int32_t GetReferenceRunLogPosition(TdxPieceTable* ANotePieceTable) const;
  virtual String GetCounterName() const = 0;
  virtual TdxSectionFootNote* GetSectionNoteOptions(TdxSection* ASection) const = 0;
  virtual TdxSection* GetSection(IdxParagraphBoxFormatter* AFormatter) const;
};

class TdxFootNoteNumberResultFormatting : public TdxFootNoteNumberResultFormattingBase {
public:
  // The shared instance the piece table clones for each new reference.
  static const TdxFootNoteNumberResultFormatting& Default();

  String GetCounterName() const override;
  TdxSectionFootNote* GetSectionNoteOptions(TdxSection* ASection) const override;
  std::unique_ptr<TdxFieldResultFormatting> Clone() const override;
};

class TdxEndNoteNumberResultFormatting : public TdxFootNoteNumberResultFormattingBase {
public:
  static const TdxEndNoteNumberResultFormatting& Default();

  String GetCounterName() const override;
  TdxSectionFootNote* GetSectionNoteOptions(TdxSection* ASection) const override;
  std::unique_ptr<TdxFieldResultFormatting> Clone() const override;
};

} // namespace zendrel
