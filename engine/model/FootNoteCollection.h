// The footnotes and endnotes of a model: each note is a content type of its
// own, whose piece table the model lists after the headers and footers. The
// content types belong to the model's content-type list; these lists keep
// them in note order.
#pragma once

#include <cstdint>
#include <vector>

namespace zendrel {

class TdxCustomPieceTable;
class TdxEndNote;
class TdxFootNote;
class TdxFootNoteBase;

class TdxFootNoteBaseCollection {
public:
  TdxFootNoteBaseCollection() = default;
  TdxFootNoteBaseCollection(const TdxFootNoteBaseCollection&) = delete;
  TdxFootNoteBaseCollection& operator=(const TdxFootNoteBaseCollection&) = delete;
  virtual ~TdxFootNoteBaseCollection() = default;

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // An index outside the list raises the list index error.
  TdxFootNoteBase* GetItem(int32_t AIndex) const;
  // The index of the new note.
  int32_t Add(TdxFootNoteBase* ANote);
  void Clear() { FItems.clear(); }
  // Appends each note's piece table and those it references.
  void GetPieceTables(std::vector<TdxCustomPieceTable*>& AResult, bool AIncludeUnreferenced) const;

private:
  std::vector<TdxFootNoteBase*> FItems;
};

class TdxFootNoteCollection : public TdxFootNoteBaseCollection {
public:
  TdxFootNote* GetItem(int32_t AIndex) const;
};

class TdxEndNoteCollection : public TdxFootNoteBaseCollection {
public:
  TdxEndNote* GetItem(int32_t AIndex) const;
};

} // namespace zendrel
