// Foot notes and end notes: each note is a content part with a piece table
// of its own, referred to from the text by a reference run. A note counts as
// referenced exactly while a reference run in the text points at it.
#pragma once

#include "engine/model/ContentType.h"

namespace zendrel {

class TdxTextRunBase;

class TdxFootNoteBase : public TdxContentTypeBase {
public:
  // The constructor behind Create.
  explicit TdxFootNoteBase(TdxCustomDocumentModel* ADocumentModel)
      : TdxContentTypeBase(ADocumentModel) {}

  // The reference run in the text; nil while no run refers to the note.
  TdxTextRunBase* ReferenceRun() const { return FReferenceRun; }
  void SetReferenceRun(TdxTextRunBase* AValue) { FReferenceRun = AValue; }

  bool IsMain() const override { return false; }
  bool IsNote() const override { return true; }
  bool IsReferenced() const override { return FReferenceRun != nullptr; }
  // A note has no sections.
  int32_t LookupSectionIndexByParagraphIndex(int32_t) override { return -1; }
  void FixLastParagraphOfLastSection(int32_t) override {}

private:
  TdxTextRunBase* FReferenceRun = nullptr;
};

class TdxFootNote : public TdxFootNoteBase {
public:
  using TdxFootNoteBase::TdxFootNoteBase;
  bool IsFootNote() const override { return true; }
};

class TdxEndNote : public TdxFootNoteBase {
public:
  using TdxFootNoteBase::TdxFootNoteBase;
  bool IsEndNote() const override { return true; }
};

} // namespace zendrel
