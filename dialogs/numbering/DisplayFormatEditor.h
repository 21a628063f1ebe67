// The display format editor of the customize list dialogs: a small editor
// control that shows a level's format ("%0:s.%1:s.") as rich text in which
// every level placeholder is a MERGEFIELD field over a one-record data set,
// so the user sees each level's number where it goes and edits the text
// around it; reading the control back gives the format again.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Types.h"
#include "platform/io/DataSet.h"

namespace zendrel {

class TdxListLevelCollection;
class TdxSimpleRichEditControl;

class TdxDisplayFormatHelper;

// One record, nine text fields "F0" to "F8": field k is level k's number at
// its start value, in its own number format. Read on demand, so a changed
// number format or start shows at the next field update.
class TdxNumberingListDataSet : public DataSet {
public:
  explicit TdxNumberingListDataSet(const TdxListLevelCollection* ALevels);

protected:
  TValue StoredValue(int32_t ARecord, int32_t AFieldIndex) const override;

private:
  const TdxListLevelCollection* FLevels;
};

class TdxDisplayFormatHelper {
public:
  // Binds the control's mail merge to the levels' data set, shows merged
  // data and highlights the fields. Neither is owned.
  TdxDisplayFormatHelper(TdxSimpleRichEditControl* AControl, const TdxListLevelCollection* ALevels);
  ~TdxDisplayFormatHelper();
  TdxDisplayFormatHelper(const TdxDisplayFormatHelper&) = delete;
  TdxDisplayFormatHelper& operator=(const TdxDisplayFormatHelper&) = delete;

  TdxSimpleRichEditControl* Control() const { return FControl; }
  // Replaces the control's document with the format's text and fields. Any
  // text is accepted: what names no level stays literal.
  void SetDisplayFormat(StringView AFormat);
  // The control's text with "%" doubled and each level field as "%k:s";
  // a field that is not a level's contributes nothing.
  String GetDisplayFormatString() const;
  // Refreshes the fields' numbers from the levels.
  void Update();

  // The placeholder names, "F0" to "F8".
  static String PlaceholderName(int32_t ALevel);
  // The level a field code names ("MERGEFIELD f1"), -1 for none; the
  // first word must be "MERGEFIELD" as it stands.
  static int32_t LevelOfFieldCode(StringView ACode);

private:
  TdxSimpleRichEditControl* FControl;
  std::unique_ptr<TdxNumberingListDataSet> FSource;
  std::unique_ptr<DataSource> FDataSource;
};

} // namespace zendrel
