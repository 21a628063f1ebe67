/*
 * Keeps tables of records behind a cursor and tells attached links when a table opens, closes or
 * changes. A change goes from the data set through NotifySources to its data sources, and from
 * DataSource::Notify to their links. Data sets, sources and links point at one another, so the
 * setters and destructors must update both ends together. CSV bytes are decoded in pieces, cut
 * into cells by CsvParser, and handed to SetTable once the whole input has parsed.
 */
#include "platform/io/DataSet.h"

#include <algorithm>

#include "platform/core/BlockArray.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Files.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"
#include "platform/text/TextDecoder.h"

namespace zendrel {

namespace {

String KindName(DataFieldKind AKind) {
  switch (AKind) {
  case DataFieldKind::Text:
    return u"text";
  case DataFieldKind::Integer:
    return u"integer";
  case DataFieldKind::Float:
    return u"float";
  case DataFieldKind::Boolean:
    return u"boolean";
  case DataFieldKind::Date:
    return u"date";
  case DataFieldKind::DateTime:
    return u"date-time";
  case DataFieldKind::TimeStamp:
    return u"time stamp";
  }
  return u"?";
}

// Float also takes integers and Text takes a single character, which AppendRecord converts
// afterwards. A Boolean must be an Integer of 0 or 1, so an Int64 of 1 is refused; a date must
// already be a Float.
bool FitsKind(const TValue& AValue, DataFieldKind AKind) {
  using K = TValue::TKind;
  if (AValue.IsNull())
    return true;
  switch (AKind) {
  case DataFieldKind::Text:
    return AValue.Kind() == K::Text || AValue.Kind() == K::Character;
  case DataFieldKind::Integer:
    return AValue.Kind() == K::Integer || AValue.Kind() == K::Int64;
  case DataFieldKind::Boolean:
    return AValue.Kind() == K::Integer && (AValue.AsDouble() == 0 || AValue.AsDouble() == 1);
  case DataFieldKind::Float:
    return AValue.Kind() == K::Float || AValue.Kind() == K::Integer || AValue.Kind() == K::Int64;
  case DataFieldKind::Date:
  case DataFieldKind::DateTime:
  case DataFieldKind::TimeStamp:
    return AValue.Kind() == K::Float;
  }
  return false;
}

} // namespace

// ---- DataSet ----------------------------------------------------------------

DataSet::DataSet() = default;

// Walks a copy because SetDataSet(nullptr) erases the source from FSources. The source drops its
// pointer before it notifies, so a handler asking for the data set gets nil, not an object whose
// derived part is gone.
DataSet::~DataSet() {
  // The sources forget this data set; their links hear it go inactive.
  std::vector<DataSource*> sources = FSources;
  for (DataSource* source : sources)
    source->SetDataSet(nullptr);
}

DataField* DataSet::FindField(StringView AName) const {
  for (const auto& field : FFields)
    if (SameText(field->Name(), AName))
      return field.get();
  for (const auto& field : FAggregates)
    if (SameText(field->Name(), AName))
      return field.get();
  return nullptr;
}

DataField* DataSet::AddAggregateField(const String& AName, const String& ADisplayLabel) {
  CheckInactive();
  FAggregates.push_back(
      std::make_unique<DataField>(AName, DataFieldKind::Float, ADisplayLabel, -1));
  return FAggregates.back().get();
}

void DataSet::Open() {
  if (FActive)
    return;
  // The state is complete before the links are told, because their handlers may read the cursor at
  // once.
  FActive = true;
  FCurrent = 0;
  FEof = FRecordCount == 0;
  NotifySources(true);
}

void DataSet::Close() {
  if (!FActive)
    return;
  FActive = false;
  NotifySources(true);
}

void DataSet::First() {
  if (!FActive)
    throw EDataSetError(u"Cannot perform this operation on a closed data set");
  FCurrent = 0;
  FEof = FRecordCount == 0;
  DataChanged();
}

void DataSet::Next() {
  if (!FActive)
    throw EDataSetError(u"Cannot perform this operation on a closed data set");
  if (FEof)
    return;
  // With 3 records, two calls move from 0 to 2, the third sets FEof with RecNo still 2, and a
  // fourth returns without telling the links.
  if (FCurrent + 1 < RecordCount())
    ++FCurrent;
  else
    FEof = true;
  DataChanged();
}

void DataSet::MoveTo(int32_t ARecord) {
  if (!FActive)
    throw EDataSetError(u"Cannot perform this operation on a closed data set");
  if (ARecord < 0 || ARecord >= RecordCount())
    throw EDataSetError(Format(u"Record %d is out of range", {ARecord}));
  FCurrent = ARecord;
  FEof = false;
  DataChanged();
}

// A closed or empty data set passes record -1, which reads as Null; the field index is checked
// first, so a bad one raises even then.
TValue DataSet::FieldValue(int32_t AFieldIndex) const {
  return RecordFieldValue(FActive && FRecordCount > 0 ? FCurrent : -1, AFieldIndex);
}

TValue DataSet::RecordFieldValue(int32_t ARecord, int32_t AFieldIndex) const {
  if (AFieldIndex < 0 || AFieldIndex >= FieldCount())
    throw EDataSetError(Format(u"Field index %d is out of range", {AFieldIndex}));
  if (!FActive || ARecord < 0 || ARecord >= RecordCount())
    return TValue::Null();
  return StoredValue(ARecord, AFieldIndex);
}

void DataSet::DisableControls() {
  ++FDisableCount;
}

void DataSet::EnableControls() {
  if (FDisableCount == 0)
    return;
  if (--FDisableCount == 0)
    DataChanged();
}

DataField* DataSet::DefineField(const String& AName, DataFieldKind AKind,
                                const String& ADisplayLabel) {
  CheckInactive();
  FFields.push_back(std::make_unique<DataField>(AName, AKind, ADisplayLabel, FieldCount()));
  return FFields.back().get();
}

// Destroys the previous regular fields, so pointers to them end here; aggregate fields stay. FEof
// is left for the Open that follows.
void DataSet::SetContent(std::vector<std::unique_ptr<DataField>> AFields, int32_t ARecordCount) {
  CheckInactive();
  FFields = std::move(AFields);
  FRecordCount = ARecordCount;
  FCurrent = 0;
}

void DataSet::RecordAppended() {
  ++FRecordCount;
  if (FActive) {
    if (FRecordCount == 1)
      FEof = false;
    DataChanged();
  }
}

void DataSet::CheckInactive() const {
  if (FActive)
    throw EDataSetError(u"Cannot perform this operation on an open data set");
}

void DataSet::DataChanged() {
  NotifySources(false);
}

void DataSet::NotifySources(bool AActiveChanged) {
  std::vector<DataSource*> sources = FSources;
  for (DataSource* source : sources)
    source->Notify(AActiveChanged, true);
}

// ---- MemoryDataSet ----------------------------------------------------------

DataField* MemoryDataSet::AddField(const String& AName, DataFieldKind AKind,
                                   const String& ADisplayLabel) {
  return DefineField(AName, AKind, ADisplayLabel);
}

// Checks and converts the row in its own copy and stores it last, so a raise leaves the table as
// it was. A Character in a Text field is stored as Text, and an Integer 3 in a Float field as the
// Float 3.
void MemoryDataSet::AppendRecord(std::vector<TValue> AValues) {
  if (static_cast<int32_t>(AValues.size()) > FieldCount())
    throw EDataSetError(Format(u"A record of %d values does not fit %d fields",
                               {static_cast<int32_t>(AValues.size()), FieldCount()}));
  for (int32_t i = 0; i < static_cast<int32_t>(AValues.size()); ++i) {
    DataField* field = Fields(i);
    TValue& value = AValues[static_cast<size_t>(i)];
    if (!FitsKind(value, field->Kind()))
      throw EDataSetError(
          Format(u"Field '%s' holds %s values", {field->Name(), KindName(field->Kind())}));
    if (value.Kind() == TValue::TKind::Character) {
      String text;
      value.TryAsString(text);
      value = TValue(std::move(text));
    }
    if (field->Kind() == DataFieldKind::Float && !value.IsNull())
      value = TValue(value.AsDouble());
  }
  FRecords.push_back(std::move(AValues));
  RecordAppended();
}

TValue MemoryDataSet::StoredValue(int32_t ARecord, int32_t AFieldIndex) const {
  const std::vector<TValue>& record = FRecords[static_cast<size_t>(ARecord)];
  const size_t index = static_cast<size_t>(AFieldIndex);
  return index < record.size() ? record[index] : TValue::Null();
}

// ---- CsvDataSet -------------------------------------------------------------

void CsvDataSet::SetDelimiter(Char AValue) {
  // Feed tests for an opening quote before the delimiter, and for the delimiter before a line
  // break. A quote would therefore open a cell instead of separating two, and a CR or LF would end
  // a cell but not its row.
  if (AValue == u'"' || AValue == u'\r' || AValue == u'\n')
    throw EDataSetError(u"A quote or a line break cannot separate CSV cells");
  FDelimiter = AValue;
}

void CsvDataSet::CheckSize(int64_t ASize) const {
  if (ASize > FMaxSize)
    throw EDataSetError(
        Format(u"The CSV data is larger than the limit of %s bytes", {IntToStr(FMaxSize)}));
}

namespace {

// Reads CSV text handed over in pieces of any size: a quoted cell, a doubled
// quote or a CRLF may be cut between two pieces. The cells go to one text
// buffer with their end offsets; a row is padded with empty cells to the
// field count, so cell i is field i % FieldCount of record i / FieldCount.
class CsvParser {
public:
  explicit CsvParser(Char ADelimiter) : FDelimiter(ADelimiter) {}

  void Feed(StringView AText);
  // After the last piece: ends the last row; raises for an open quote.
  void Finish();

  std::vector<String>& Names() { return FNames; }
  BlockArray<Char>& Cells() { return FCells; }
  BlockArray<size_t>& CellEnds() { return FCellEnds; }

private:
  // Kept between calls of Feed: when a piece ends inside a doubled quote or a CRLF, the next piece
  // is read from QuoteInQuoted or AfterCR.
  enum class TState : uint8_t {
    Plain,         // between cells or in an unquoted one
    Quoted,        // inside quotes
    QuoteInQuoted, // after a quote inside quotes: a doubled quote or the closing one
    AfterCR,       // a row ended with CR; an LF next belongs to it
  };

  void EndCell();
  void EndRow();

  Char FDelimiter;
  TState FState = TState::Plain;
  bool FHeader = true;
  bool FCellStarted = false; // the row has a cell in progress (maybe empty)
  int32_t FRowNumber = 1;
  int32_t FQuoteRow = 0;    // the row where the open quote started
  size_t FRowFirstCell = 0; // the index of the current row's first cell
  std::vector<String> FNames;
  BlockArray<Char> FCells;
  BlockArray<size_t> FCellEnds;
};

// Each pass takes text or just changes the state. For a,"b""c" and CRLF, a is appended and cell 0
// ends at 1; b, one quote and c follow; the CR after the closing quote first returns the state to
// Plain, then ends cell 1 at 4; the LF is dropped in AfterCR.
void CsvParser::Feed(StringView AText) {
  const Char* text = AText.data();
  const size_t length = AText.size();
  const Char delimiter = FDelimiter;
  size_t i = 0;
  while (i < length) {
    switch (FState) {
    case TState::AfterCR:
      FState = TState::Plain;
      if (text[i] == u'\n')
        ++i;
      break;
    // FCellStarted is still true after the closing quote, so later quotes are plain text: the cell
    // "a"b"c" reads as ab"c" with its last two quotes kept.
    case TState::QuoteInQuoted:
      if (text[i] == u'"') {
        FCells.push_back(u'"');
        ++i;
        FState = TState::Quoted;
      } else
        FState = TState::Plain; // the cell was closed; what follows joins it
      break;
    case TState::Quoted: {
      size_t end = i;
      while (end < length && text[end] != u'"')
        ++end;
      FCells.append(text + i, end - i);
      i = end;
      if (i < length) {
        ++i;
        FState = TState::QuoteInQuoted;
      }
      break;
    }
    case TState::Plain: {
      // Only a quote that starts a cell opens a quoted one.
      if (!FCellStarted && text[i] == u'"') {
        FQuoteRow = FRowNumber;
        // Set at the opening quote, so a last row that is just an empty quoted cell still counts
        // in Finish.
        FCellStarted = true;
        FState = TState::Quoted;
        ++i;
        break;
      }
      size_t end = i;
      while (end < length && text[end] != delimiter && text[end] != u'\r' && text[end] != u'\n')
        ++end;
      if (end > i) {
        FCells.append(text + i, end - i);
        FCellStarted = true;
        i = end;
      }
      if (i == length)
        break;
      const Char c = text[i++];
      if (c == delimiter)
        EndCell();
      else {
        EndRow();
        if (c == u'\r')
          FState = TState::AfterCR;
      }
      break;
    }
    }
  }
}

// Ends a last row that has no line break. In a row 1, the delimiter has already ended one cell, so
// the size test is what adds the empty second one; after a final line break neither test holds and
// no extra row appears. Input stopping in QuoteInQuoted has its quote closed and is accepted.
void CsvParser::Finish() {
  if (FState == TState::Quoted)
    throw EDataSetError(Format(u"CSV row %d: a quoted cell is not closed", {FQuoteRow}));
  if (FCellStarted || FCellEnds.size() > FRowFirstCell)
    EndRow();
}

void CsvParser::EndCell() {
  FCellEnds.push_back(FCells.size());
  FCellStarted = false;
}

// Brings a data row to the column count, the fixed stride StoredValue relies on. With 3 names, a
// first record of one cell x has the end 1 and is filled to 1, 1, 1: two empty cells, and the next
// row starts at index 3. A blank line after the header becomes a record of empty cells.
void CsvParser::EndRow() {
  EndCell();
  const size_t rowCells = FCellEnds.size() - FRowFirstCell;
  if (FHeader) {
    size_t start = 0;
    for (size_t i = 0; i < FCellEnds.size(); ++i) {
      const size_t end = FCellEnds[i];
      String name(end - start, u'\0');
      FCells.copy(start, end - start, name.data());
      FNames.push_back(std::move(name));
      start = end;
    }
    FCells.clear();
    FCellEnds.clear();
    FHeader = false;
  } else if (rowCells > FNames.size())
    throw EDataSetError(
        Format(u"CSV row %d has %d cells; the first row names %d columns",
               {FRowNumber, static_cast<int32_t>(rowCells), static_cast<int32_t>(FNames.size())}));
  else if (rowCells < FNames.size())
    FCellEnds.resize(FRowFirstCell + FNames.size(), FCells.size());
  FRowFirstCell = FCellEnds.size();
  // Records are counted in 32 bits.
  if (FRowNumber == INT32_MAX)
    throw EDataSetError(Format(u"CSV row %d: too many rows", {FRowNumber}));
  // The header is row 1, so messages number the first record as row 2. The test above keeps the
  // increment from overflowing.
  ++FRowNumber;
}

} // namespace

void CsvDataSet::LoadFromBytes(const uint8_t* AData, size_t ALength) {
  CheckSize(static_cast<int64_t>(ALength));
  const TextEncoding encoding = TextEncoding::Detect(AData, ALength, TextEncoding::Ansi());
  const std::vector<uint8_t> mark = encoding.GetPreamble();
  // UTF-8 can be recognised with no mark in the data, so the bytes are compared before the mark is
  // skipped.
  size_t at = 0;
  if (!mark.empty() && ALength >= mark.size() && std::equal(mark.begin(), mark.end(), AData))
    at = mark.size();
  CsvParser parser(FDelimiter);
  try {
    // Decoded a piece at a time into one small buffer the parser reads: the
    // file's text is never held whole beside its cells.
    constexpr size_t PieceSize = 64 * 1024;
    TextDecoder decoder(encoding);
    // The last argument of Decode is true for the piece that reaches ALength. Without a mark,
    // 150000 bytes go in as 65536, 65536 and 18928; empty input still gets one pass, with a piece
    // of 0.
    do {
      const size_t piece = std::min(PieceSize, ALength - at);
      parser.Feed(decoder.Decode(AData + at, piece, at + piece == ALength));
      at += piece;
    } while (at < ALength);
  } catch (const EEncodingError& error) {
    throw EDataSetError(Format(u"The CSV data cannot be read: %s", {error.Message()}));
  }
  parser.Finish();
  SetTable(std::move(parser.Names()), std::move(parser.Cells()), std::move(parser.CellEnds()));
}

void CsvDataSet::LoadFromStream(Stream& AStream) {
  const int64_t size = AStream.Size() - AStream.Position();
  // Tested before the buffer is allocated. A position beyond the end gives a negative size, which
  // becomes empty input.
  CheckSize(size);
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(size, 0)));
  if (!bytes.empty())
    AStream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  LoadFromBytes(bytes.data(), bytes.size());
}

void CsvDataSet::LoadFromFile(const String& AFileName) {
  std::vector<uint8_t> bytes;
  // One byte over the cap tells a file that is too large from one that fits.
  const int64_t limit = FMaxSize < INT64_MAX ? FMaxSize + 1 : FMaxSize;
  if (!ReadRegularFile(AFileName, limit, bytes))
    throw EDataSetError(Format(u"Cannot read the CSV file '%s'", {AFileName}));
  // With a limit of 100 the read asks for up to 101 bytes, and CheckSize raises if 101 arrive.
  LoadFromBytes(bytes.data(), bytes.size());
}

// The order matters: Close must precede SetContent, which raises on an open data set, and the cell
// buffers must be in place before Open, whose notification lets links read at once.
void CsvDataSet::SetTable(std::vector<String> ANames, BlockArray<Char> ACells,
                          BlockArray<size_t> ACellEnds) {
  std::vector<std::unique_ptr<DataField>> fields;
  fields.reserve(ANames.size());
  for (String& name : ANames)
    fields.push_back(std::make_unique<DataField>(std::move(name), DataFieldKind::Text, String(),
                                                 static_cast<int32_t>(fields.size())));
  // Moving the strings out has not changed the size of ANames. With 3 names, 12 ends make 4
  // records; empty input gives no names, and the test avoids dividing by zero.
  const size_t records = ANames.empty() ? 0 : ACellEnds.size() / ANames.size();
  Close();
  SetContent(std::move(fields), static_cast<int32_t>(records));
  FCells = std::move(ACells);
  FCellEnds = std::move(ACellEnds);
  Open();
}

TValue CsvDataSet::StoredValue(int32_t ARecord, int32_t AFieldIndex) const {
  // Widened before multiplying, so the product is not held to int32_t. With 3 fields, record 2,
  // field 1 is cell 7, the text between FCellEnds[6] and FCellEnds[7].
  const size_t index = static_cast<size_t>(ARecord) * static_cast<size_t>(FieldCount()) +
                       static_cast<size_t>(AFieldIndex);
  const size_t start = index == 0 ? 0 : FCellEnds[index - 1];
  String text(FCellEnds[index] - start, u'\0');
  FCells.copy(start, text.size(), text.data());
  return TValue(std::move(text));
}

// ---- DataSource ---------------------------------------------------------------

DataSource::~DataSource() {
  // Done first, so the links hear the change while still attached; SetDataSource(nullptr) then
  // finds them already inactive and does not tell them twice.
  SetDataSet(nullptr);
  std::vector<DataLink*> links = FLinks;
  for (DataLink* link : links)
    link->SetDataSource(nullptr);
}

// Both registrations change before the links are told, so handlers see the new data set.
// AFromControls is false, so visual links hear this even while controls are disabled.
void DataSource::SetDataSet(zendrel::DataSet* AValue) {
  if (FDataSet == AValue)
    return;
  if (FDataSet)
    std::erase(FDataSet->FSources, this);
  FDataSet = AValue;
  if (FDataSet)
    FDataSet->FSources.push_back(this);
  Notify(true, false);
}

// A handler may detach or destroy other links, so the loop walks a copy and looks for the link in
// FLinks before touching it. Links attached meanwhile wait for the next notice.
void DataSource::Notify(bool AActiveChanged, bool AFromControls) {
  const bool silent = AFromControls && FDataSet && FDataSet->ControlsDisabled();
  std::vector<DataLink*> links = FLinks;
  for (DataLink* link : links) {
    if (std::find(FLinks.begin(), FLinks.end(), link) == FLinks.end())
      continue;
    if (silent && link->VisualControl())
      continue;
    if (AActiveChanged)
      link->ActiveChanged();
    else
      link->DataSetChanged();
  }
}

// ---- DataLink -----------------------------------------------------------------

DataLink::~DataLink() {
  // ActiveChanged is not called: from a base destructor the derived override can no longer be
  // reached.
  if (FDataSource)
    std::erase(FDataSource->FLinks, this);
}

void DataLink::SetDataSource(zendrel::DataSource* AValue) {
  if (FDataSource == AValue)
    return;
  // Taken before the switch, since Active() reads through FDataSource. Moving between two sources
  // with open data sets leaves it unchanged and calls neither handler.
  const bool wasActive = Active();
  if (FDataSource)
    std::erase(FDataSource->FLinks, this);
  FDataSource = AValue;
  if (FDataSource)
    FDataSource->FLinks.push_back(this);
  if (wasActive != Active())
    ActiveChanged();
}

bool DataLink::Active() const {
  zendrel::DataSet* dataSet = GetDataSet();
  return dataSet && dataSet->Active();
}

int32_t DataLink::ActiveRecord() const {
  return Active() ? GetDataSet()->RecNo() : -1;
}

int32_t DataLink::RecordCount() const {
  return Active() ? GetDataSet()->RecordCount() : 0;
}

} // namespace zendrel
