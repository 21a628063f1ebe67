// The document model a fuzz target reads its inputs into, made once per
// process: under the sanitizers building a document and freeing it took
// more of a small input's time than the reader. The model is cleared when
// the input ends, however it ends, so that every input starts on the empty
// document a new model holds and leaves no more memory behind than it found
// (libFuzzer runs an input that does again and scans the heap for leaks).
// A target that needs more than one document at a time takes a second and
// a third one; one that reads back what it wrote reads it over the first.
#pragma once

#include <memory>
#include <utility>

#include "engine/model/ContentTakenAsCleared.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "platform/core/Construct.h"

namespace zendrel::fuzz {

// The process's reused models: 0 for what a target reads its input into,
// 1 and 2 for documents it needs beside that one (each made at its first
// use).
constexpr int ReusedModelCount = 3;

inline TdxDocumentModel& ReusedModel(int AIndex = 0) {
  static std::unique_ptr<TdxDocumentModel> models[ReusedModelCount];
  std::unique_ptr<TdxDocumentModel>& model = models[AIndex];
  if (!model)
    model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  return *model;
}

// What an input does with its reused model first.
enum class TFirstUse {
  Any,
  // A reader's load: the model is empty already (new, or cleared when the
  // last input ended, with nothing in between), so the load keeps it as it
  // is rather than emptying it a second time. Each input then costs one
  // clearing, not two.
  Load,
};

// A reused model for one input, cleared when the input ends.
class TReusedDocument {
public:
  explicit TReusedDocument(int AIndex = 0, TFirstUse AFirstUse = TFirstUse::Any)
      : FModel(ReusedModel(AIndex)) {
    if (AFirstUse == TFirstUse::Load)
      TakeNextContentAsCleared(FModel);
  }
  explicit TReusedDocument(TFirstUse AFirstUse) : TReusedDocument(0, AFirstUse) {}
  ~TReusedDocument() {
    // The history first: its items may point at what the clearing frees.
    FModel.History()->Clear();
    FModel.ClearDocument();
  }
  TReusedDocument(const TReusedDocument&) = delete;
  TReusedDocument& operator=(const TReusedDocument&) = delete;

  TdxDocumentModel* operator->() const { return &FModel; }
  TdxDocumentModel& operator*() const { return FModel; }
  TdxDocumentModel* get() const { return &FModel; }

private:
  TdxDocumentModel& FModel;
};

// A state the target makes before its first input and puts back after each
// input, however it ends (a control's or a server's document): each input
// then starts on that state and ends with the memory it started with.
template <class TReset>
class TResetAfterInput {
public:
  explicit TResetAfterInput(TReset AReset) : FReset(std::move(AReset)) {
    static const bool first = (FReset(), true);
    (void)first;
  }
  ~TResetAfterInput() { FReset(); }
  TResetAfterInput(const TResetAfterInput&) = delete;
  TResetAfterInput& operator=(const TResetAfterInput&) = delete;

private:
  TReset FReset;
};

} // namespace zendrel::fuzz
