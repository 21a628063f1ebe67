// The data side of mail merge over the platform's data-access layer: the
// controller reads records through a data link, the adapter gives merge
// fields a record view with column names.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "engine/model/MailMergeProperties.h"
#include "platform/io/DataSet.h"

namespace zendrel {

class TdxOfficeDataController;

// Hears the data set open, close, move and change; all of these reach the
// controller's ListSourceChanged. It counts as a link that shows the data,
// so disabling the data set's controls silences it.
class TdxOfficeDataControllerDataLink : public DataLink {
public:
  explicit TdxOfficeDataControllerDataLink(TdxOfficeDataController* AController);
  ~TdxOfficeDataControllerDataLink() override;
  TdxOfficeDataController* Controller() const { return FController; }

protected:
  void ActiveChanged() override;
  void DataSetChanged() override;

private:
  TdxOfficeDataController* FController;
};

// A controller of a merge run walks a cursor of its own and never moves the
// data set, so the document showing the data set stays where it was and is
// not updated for every record.
class TdxOfficeDataController {
public:
  explicit TdxOfficeDataController(bool AOwnCursor = false);
  ~TdxOfficeDataController();
  TdxOfficeDataController(const TdxOfficeDataController&) = delete;
  TdxOfficeDataController& operator=(const TdxOfficeDataController&) = delete;

  TdxOfficeDataControllerDataLink* DataLink() const { return FDataLink.get(); }
  // The link's data source: a DataSource of the data-access layer; any other
  // component is taken as none.
  Component* DataSource() const { return FDataLink->GetDataSource(); }
  void SetDataSource(Component* AValue);
  TdxRichEditMergeRecords MergeRecords() const { return FMergeRecords; }
  void SetMergeRecords(TdxRichEditMergeRecords AValue) { FMergeRecords = AValue; }
  // The link is active and its data set has fields.
  bool IsReady() const;
  int32_t ActiveRecord() const;
  int32_t RecordCount() const;
  bool First();
  bool Next();
  // The position among the regular fields; -1 for an aggregate or unknown
  // name.
  int32_t GetFieldIndex(const String& AName) const;
  // Dates and time stamps come as date-times; Null for an index out of
  // range.
  TValue GetCurrentRowValue(int32_t AFieldIndex) const;
  DataSet* GetDataSet() const { return FDataLink->GetDataSet(); }

  TdxEvent& ListSourceChanged() { return FOnListSourceChanged; }

private:
  friend class TdxOfficeDataControllerDataLink;
  void RaiseListSourceChanged();

  std::unique_ptr<TdxOfficeDataControllerDataLink> FDataLink;
  bool FOwnCursor;
  int32_t FCursor = -1;
  TdxRichEditMergeRecords FMergeRecords = TdxRichEditMergeRecords::All;
  TdxEvent FOnListSourceChanged;
};

// A row change: the previous and current row objects (not owned).
class TdxCurrentRowChangedEventArgs : public TdxEventArgs {
public:
  TdxCurrentRowChangedEventArgs(void* APreviousRow, void* ACurrentRow)
      : FPreviousRow(APreviousRow), FCurrentRow(ACurrentRow) {}
  void* PreviousRow() const { return FPreviousRow; }
  void* CurrentRow() const { return FCurrentRow; }

private:
  void* FPreviousRow;
  void* FCurrentRow;
};

class TdxRichEditDataControllerAdapter : public TdxRichEditDataControllerAdapterBase {
public:
  // AOwnCursor: the adapter of a merge run (see TdxOfficeDataController).
  explicit TdxRichEditDataControllerAdapter(bool AOwnCursor = false);
  ~TdxRichEditDataControllerAdapter() override;

  int32_t ActiveRecord() override;
  Component* DataSource() override;
  bool IsReady() override;
  TdxRichEditMergeRecords MergeRecords() override;
  int32_t RecordCount() override;
  void SetDataSource(Component* AValue) override;
  void SetMergeRecords(TdxRichEditMergeRecords AValue) override;
  int32_t GetColumnIndex(const String& AName) override;
  TValue GetCurrentRowValue(int32_t AColumnIndex) override;
  bool First() override;
  bool Next() override;
  std::vector<std::unique_ptr<TdxMergeFieldName>> GetColumnNames() override;

  TdxOfficeDataController* DataController() const { return FDataController.get(); }
  // Names asked for that no column has; each recorded once.
  const std::set<String>& ComplexColumnNames() const { return FComplexColumnNames; }
  bool CanUseFastProperties() const { return true; }
  bool HasUserFilter() const { return false; }
  // The data controller's row notifications. Nothing calls them yet: the
  // controller reports a move to another record as a change of its list
  // source, which updates the fields; they stay for a controller that
  // tells rows apart.
  void CurrentControllerRowChanged(TdxEventArgs& E);
  void CurrentControllerRowObjectChanged(TdxEventArgs& E);

private:
  void OnListSourceChanged(void* ASender, TdxEventArgs& AArgs);

  std::unique_ptr<TdxOfficeDataController> FDataController;
  std::set<String> FComplexColumnNames;
};

} // namespace zendrel
