// The root of one view's layout: its pages, the note counters, and the
// events that frame building the character boxes of a row.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/layout/Page.h"
#include "engine/model/LayoutCounters.h"
#include "platform/core/Event.h"

namespace zendrel {

class IdxBoxMeasurerProvider;
class TdxCustomDocumentModel;
class TdxCustomPieceTable;
class TdxDocumentLayoutPosition;
class TdxDocumentLayoutUnitConverter;
class TdxBox;
class TdxDetailRow;
class TdxRow;

class TdxDocumentLayout {
public:
  static constexpr const char16_t* FootNotesCounterId = u"_counter_footnotes";
  static constexpr const char16_t* EndNotesCounterId = u"_counter_endnotes";

  TdxDocumentLayout(TdxCustomDocumentModel* ADocumentModel,
                    IdxBoxMeasurerProvider* AMeasurerProvider);
  TdxDocumentLayout(const TdxDocumentLayout&) = delete;
  TdxDocumentLayout& operator=(const TdxDocumentLayout&) = delete;
  // The counters, then the pages.
  virtual ~TdxDocumentLayout();

  // A new position of ALogPosition in APieceTable, owned by the caller;
  // APreferredPageIndex (-1 for none) picks among the pages that repeat a
  // header or footer.
  virtual std::unique_ptr<TdxDocumentLayoutPosition>
  CreateLayoutPosition(TdxCustomPieceTable* APieceTable, int32_t ALogPosition,
                       int32_t APreferredPageIndex);

  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel; }
  IdxBoxMeasurerProvider* MeasurerProvider() const { return FMeasurerProvider; }
  TdxDocumentLayoutUnitConverter* UnitConverter() const;
  TdxPageCollection* Pages() { return FPages.get(); }
  TdxCounters* Counters() { return FCounters.get(); }
  // Set by the view on the UI thread, read by the layout worker.
  int32_t FirstVisiblePageIndex() const {
    return FFirstVisiblePageIndex.load(std::memory_order_relaxed);
  }
  void SetFirstVisiblePageIndex(int32_t AValue) {
    FFirstVisiblePageIndex.store(AValue, std::memory_order_relaxed);
  }
  int32_t LastVisiblePageIndex() const {
    return FLastVisiblePageIndex.load(std::memory_order_relaxed);
  }
  void SetLastVisiblePageIndex(int32_t AValue) {
    FLastVisiblePageIndex.store(AValue, std::memory_order_relaxed);
  }
  // The document's page count as the formatter that lays it out last
  // stored it; the UI thread copies it into the model inside an update.
  int32_t StoredPageCount() const { return FStoredPageCount.load(std::memory_order_relaxed); }
  void SetStoredPageCount(int32_t AValue) {
    FStoredPageCount.store(AValue, std::memory_order_relaxed);
  }
  // One character box per character of the row (of one of its boxes), owned
  // by the caller. The events below frame the building, also when it
  // raises, unless ASuppressSuspendFormatting is set.
  std::unique_ptr<TdxDetailRow> CreateDetailRow(TdxRow* ARow);
  std::unique_ptr<TdxDetailRow> CreateDetailRowForBox(TdxRow* ARow, TdxBox* ABox,
                                                      bool ASuppressSuspendFormatting);
  // Raised around building the character boxes of a row.
  TdxEvent& OnBeforeCreateDetailRow() { return FOnBeforeCreateDetailRow; }
  TdxEvent& OnAfterCreateDetailRow() { return FOnAfterCreateDetailRow; }

private:
  TdxCustomDocumentModel* FDocumentModel;
  IdxBoxMeasurerProvider* FMeasurerProvider;
  std::unique_ptr<TdxPageCollection> FPages;
  std::unique_ptr<TdxCounters> FCounters;
  std::atomic<int32_t> FFirstVisiblePageIndex{-1};
  std::atomic<int32_t> FLastVisiblePageIndex{-1};
  std::atomic<int32_t> FStoredPageCount{0};
  TdxEvent FOnAfterCreateDetailRow;
  TdxEvent FOnBeforeCreateDetailRow;
};

} // namespace zendrel
