// The footnotes and endnotes of a model: each note is a content type of its
// own, whose piece table the model lists after the headers and footers. The
// content types belong to the model's content-type list; these lists keep
// them in note order.
#pragma once

#include <cstdint>
#include <vector>

namespace zendrel {

class TdxContentTypeBase;
class TdxCustomPieceTable;

class TdxFootNoteBaseCollection {
public:
  TdxFootNoteBaseCollection() = default;
  TdxFootNoteBaseCollection(const TdxFootNoteBaseCollection&) = delete;
  TdxFootNoteBaseCollection& operator=(const TdxFootNoteBaseCollection&) = delete;
  virtual ~TdxFootNoteBaseCollection() = default;

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TdxContentTypeBase* GetItem(int32_t AIndex) const;
  void Add(TdxContentTypeBase* ANote) { FItems.push_back(ANote); }
  void Clear() { FItems.clear(); }
  // Appends each note's piece table and those it references.
  void GetPieceTables(std::vector<TdxCustomPieceTable*>& AResult, bool AIncludeUnreferenced) const;

private:
  std::vector<TdxContentTypeBase*> FItems;
};

class TdxFootNoteCollection : public TdxFootNoteBaseCollection {};
class TdxEndNoteCollection : public TdxFootNoteBaseCollection {};

} // namespace zendrel
