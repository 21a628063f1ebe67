// Reading a field code: the iterator walks the characters between a field's
// code marks, reading the current result of a nested field in place of its
// code, and the scanner cuts them into tokens (keyword, operators, text,
// quoted text, switches, constants, the end).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/fields/FieldArgument.h"
#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxField;
class TdxSimplePieceTable;

// Ordinals matter: the switch and argument kinds are tested by range.
enum class TdxTokenKind : uint8_t {
  Eof,
  OpEQ,
  OpNEQ,
  OpLT,
  OpLTE,
  OpGT,
  OpGTE,
  OpPlus,
  OpMinus,
  OpMul,
  OpDiv,
  OpPow,
  OpenParenthesis,
  CloseParenthesis,
  FieldTypeName,
  DocumentSummaryName,
  DocumentPropertyName,
  DocPropertyKeyword,
  DocumentInformationName,
  EqKeyword,
  DateTimeFormatSwitch,
  GeneralFormatSwitch,
  NumericFormatSwitch,
  CommonStringFormatSwitch,
  Text,
  QuotedText,
  FieldSwitch,
  Constant,
  Percent,
  ListSeparator,
  FunctionName,
  NestedField,
  Invalid = 255,
};

class IdxToken : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{E35B0BC5-3877-4AD6-9A11-B14D9901DD33}");

  virtual uint8_t KindAsByte() const = 0;
  virtual TdxTokenKind Kind() const = 0;
  virtual const String& Value() const = 0;
  // Log position of the first character in the piece table.
  virtual int32_t Position() const = 0;
  // Log positions covered; for a nested field, the length of its code.
  virtual int32_t Length() const = 0;
  // The token the scanner read after this one (the look-ahead chain).
  virtual IdxToken* Next() const = 0;
  virtual void SetValue(const String& AValue) = 0;
  virtual void SetLength(int32_t AValue) = 0;
  virtual void SetNext(IdxToken* AValue) = 0;
};

class TdxToken : public InterfacedObject, public IdxToken {
public:
  TdxToken(TdxTokenKind AKind, int32_t APosition, const String& AValue, int32_t ALength);

  uint8_t KindAsByte() const override { return static_cast<uint8_t>(FKind); }
  TdxTokenKind Kind() const override { return FKind; }
  const String& Value() const override { return FTokenValue; }
  int32_t Position() const override { return FPosition; }
  int32_t Length() const override { return FLength; }
  IdxToken* Next() const override { return FNext.Get(); }
  void SetValue(const String& AValue) override { FTokenValue = AValue; }
  void SetLength(int32_t AValue) override { FLength = AValue; }
  void SetNext(IdxToken* AValue) override { FNext = AValue; }

private:
  TdxTokenKind FKind;
  int32_t FPosition;
  int32_t FLength;
  String FTokenValue;
  IntfPtr<IdxToken> FNext;
};

using TdxTokenList = std::vector<IntfPtr<IdxToken>>;

class TdxArgument : public InterfacedObject, public IdxArgument {
public:
  explicit TdxArgument(IdxToken* AToken) : FToken(AToken) {}
  String Value() const override { return FToken->Value(); }
  int32_t StartPosition() const override { return FToken->Position(); }
  int32_t Length() const override { return FToken->Length(); }

private:
  IntfPtr<IdxToken> FToken;
};

// The characters of one field code.
class IdxFieldIterator {
public:
  virtual ~IdxFieldIterator() = default;
  virtual int32_t Position() const = 0;
  virtual Char ReadNextChar() = 0;
  virtual bool IsEnd() const = 0;
  // Character 0 at the end.
  virtual Char PeekNextChar() const = 0;
  virtual void AdvanceNextChar(bool ASkipNestedFields) = 0;
  virtual bool IsFieldCodeStart() const = 0;
  virtual bool IsFieldEnd() const = 0;
  virtual bool IsFieldCodeEnd() const = 0;
};

// Walks the code of one field of a piece table. A nested field's code is
// stepped over and its result read instead, its result end mark included.
class TdxDocumentFieldIterator : public IdxFieldIterator {
public:
  TdxDocumentFieldIterator(TdxSimplePieceTable* APieceTable, const TdxField* AField);
  ~TdxDocumentFieldIterator() override;

  int32_t Position() const override { return FPosition.LogPosition(); }
  Char ReadNextChar() override;
  bool IsEnd() const override;
  Char PeekNextChar() const override;
  void AdvanceNextChar(bool ASkipNestedFields) override;
  bool IsFieldCodeStart() const override;
  bool IsFieldEnd() const override;
  bool IsFieldCodeEnd() const override;

private:
  void SkipNestedFields();
  void LoadCurrentRunText();
  void MoveToRunStart(int32_t ARunIndex);
  bool IsRunOfKind(int32_t ARunIndex, int AKind) const;

  TdxSimplePieceTable* FPieceTable;
  TdxDocumentModelPosition FPosition;
  int32_t FLastRunIndex;
  String FCurrentRunText;
  int32_t FNestedLevel = 0;
};

enum class TdxScannerStateType : uint8_t {
  Simple,
  Expression,
  Instructions,
  EqSwitches,
  EqInstructions
};

class TdxFieldScanner;

class TdxScannerStateBase {
public:
  explicit TdxScannerStateBase(TdxFieldScanner* AScanner) : FScanner(AScanner) {}
  virtual ~TdxScannerStateBase() = default;

  TdxFieldScanner* Scanner() const { return FScanner; }
  IdxFieldIterator* Iterator() const;
  virtual TdxScannerStateType StateType() const = 0;
  virtual IdxToken* ReadNextToken() = 0;
  virtual TdxScannerStateType GetNextState(IdxToken* AToken) = 0;

private:
  TdxFieldScanner* FScanner;
};

class TdxFieldScanner {
public:
  TdxFieldScanner(IdxFieldIterator* AIterator, int32_t AMaxFieldSwitchLength,
                  bool AEnableFieldNames, bool ASupportFieldCommonStringFormat);
  // The settings of the piece table and its model.
  TdxFieldScanner(IdxFieldIterator* AIterator, TdxSimplePieceTable* APieceTable);
  TdxFieldScanner(const TdxFieldScanner&) = delete;
  TdxFieldScanner& operator=(const TdxFieldScanner&) = delete;
  virtual ~TdxFieldScanner();

  IdxFieldIterator* Iterator() const { return FIterator; }
  virtual bool SupportFieldCommonStringFormat() const { return FSupportFieldCommonStringFormat; }
  virtual Char SeparatorChar() const { return FSeparatorChar; }
  virtual Char DecimalSeparator() const { return FDecimalSeparator; }
  TdxScannerStateBase* State() const { return FState.get(); }
  int32_t MaxFieldSwitchLength() const { return FMaxFieldSwitchLength; }
  bool EnableFieldNames() const { return FEnableFieldNames; }

  // The next token; after the end, Eof tokens again and again.
  IdxToken* Scan();
  // The token after the look-ahead cursor; the next Scan resets the cursor.
  IdxToken* Peek();
  void SkipWhitespaces(bool ASkipNestedFields);
  // Whether a nested field's code starts at the next non-blank character.
  bool IsFieldStart();
  // The nested field that starts here, as one token spanning its code.
  IdxToken* ScanEntireFieldToken();
  void SwitchState(TdxScannerStateType AStateType);

  static TdxTokenKind GetTokenKindByVal(const String& AText);
  static bool IsSwitchToken(TdxTokenKind AKind);
  static bool IsValidFirstToken(const IdxToken* AToken);
  virtual bool IsWhiteSpace(Char ACh) const;

  // For the states: a new token the scanner keeps alive.
  IdxToken* AddToken(TdxTokenKind AKind, int32_t APosition, const String& AValue, int32_t ALength);
  // After a consumed "\" at APosition.
  IdxToken* ReadSwitch(int32_t APosition);

private:
  IdxToken* ReadQuotedText();
  IdxToken* ReadToken();
  IdxToken* PeekCore();
  void ResetPeek() { FCurrentPeekToken = FCurrentScanToken; }

  IdxToken* FCurrentPeekToken = nullptr;
  IdxToken* FCurrentScanToken = nullptr;
  IdxToken* FFirstToken = nullptr;
  Char FDecimalSeparator;
  bool FEnableFieldNames;
  IdxFieldIterator* FIterator;
  int32_t FMaxFieldSwitchLength;
  Char FSeparatorChar;
  std::unique_ptr<TdxScannerStateBase> FState;
  bool FSupportFieldCommonStringFormat;
  TdxTokenList FTokens;
};

} // namespace zendrel
