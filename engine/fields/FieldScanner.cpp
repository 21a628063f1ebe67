/*
 * Cuts a field's code into a chain of typed tokens, reading a nested field through its result. The
 * scanner handles blanks, quoted text and the end itself and leaves other tokens to its current
 * state object, which also picks the state for the token after it. Characters come from an
 * iterator that moves forward only, so look-ahead works by linking tokens: Peek extends the chain
 * and Scan follows it. The state changes when a token is read, not when it is scanned, so after a
 * Peek both iterator and state are ahead of the caller. The scanner borrows the iterator but keeps
 * its tokens alive.
 */
#include "engine/fields/FieldScanner.h"

#include <unordered_map>

#include "engine/base/RememberedManyCast.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldRuns.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/RunTypeChecks.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/TextRun.h"
#include "platform/core/StringUtils.h"
#include "platform/text/Culture.h"

namespace zendrel {

namespace {

// Unscoped on purpose: IsRunOfKind takes a plain int, because the header that declares it does not
// know this enum.
enum RunKind { CodeStartKind, CodeEndKind, ResultEndKind };

// Built once, on the first call, and only read afterwards. The keys are upper case and the lookup
// is exact, so text has to be upper-cased before it is looked up here.
const std::unordered_map<String, TdxTokenKind>& NameTable() {
  static const std::unordered_map<String, TdxTokenKind> table = [] {
    std::unordered_map<String, TdxTokenKind> result;
    // emplace keeps the first entry for a key, so a name added to two groups would stay with the
    // group listed earlier.
    const auto add = [&](TdxTokenKind AKind, std::initializer_list<const Char*> ANames) {
      for (const Char* name : ANames)
        result.emplace(name, AKind);
    };
    add(TdxTokenKind::FieldTypeName, {u"IF",           u"COMPARE",      u"CREATEDATE",
                                      u"DATE",         u"EDITTIME",     u"PRINTDATE",
                                      u"SAVEDATE",     u"TIME",         u"DOCVARIABLE",
                                      u"GOTOBUTTON",   u"MACROBUTTON",  u"PRINT",
                                      u"ADVANCE",      u"SYMBOL",       u"INDEX",
                                      u"RD",           u"TA",           u"TC",
                                      u"TOA",          u"TOC",          u"XE",
                                      u"AUTOTEXT",     u"AUTOTEXTLIST", u"BIBLIOGRAPHY",
                                      u"CITATION",     u"HYPERLINK",    u"INCLUDEPICTURE",
                                      u"INCLUDETEXT",  u"LINK",         u"NOTEREF",
                                      u"PAGEREF",      u"QUOTE",        u"REF",
                                      u"STYLEREF",     u"ADDRESSBLOCK", u"ASK",
                                      u"DATABASE",     u"FILLIN",       u"GREETINGLINE",
                                      u"MERGEFIELD",   u"MERGEREC",     u"MERGESEQ",
                                      u"NEXT",         u"SET",          u"SKIPIF",
                                      u"NEXTIF",       u"AUTONUM",      u"AUTONUMLGL",
                                      u"AUTONUMOUT",   u"BARCODE",      u"LISTNUM",
                                      u"PAGE",         u"REVNUM",       u"SECTION",
                                      u"SECTIONPAGES", u"SEQ",          u"USERADDRESS",
                                      u"USERINITIALS", u"USERNAME",     u"FORMCHECKBOX",
                                      u"FORMDROPDOWN", u"FORMTEXT"});
    add(TdxTokenKind::DocumentSummaryName,
        {u"AUTHOR", u"COMMENTS", u"KEYWORDS", u"LASTSAVEDBY", u"SUBJECT", u"TEMPLATE", u"TITLE"});
    add(TdxTokenKind::DocumentPropertyName,
        {u"BYTES", u"CATEGORY", u"CHARACTERS", u"CHARACTERSWITHSPACES", u"COMPANY", u"CREATETIME",
         u"HYPERLINKBASE", u"LASTPRINTED", u"LASTSAVEDTIME", u"LINES", u"MANAGER",
         u"NAMEOFAPPLICATION", u"ODMADOCID", u"PAGES", u"PARAGRAPHS", u"REVISIONNUMBER",
         u"SECURITY", u"TOTALEDITINGTIME", u"WORDS"});
    add(TdxTokenKind::DocPropertyKeyword, {u"DOCPROPERTY"});
    add(TdxTokenKind::DocumentInformationName,
        {u"FILENAME", u"FILESIZE", u"INFO", u"NUMCHARS", u"NUMPAGES", u"NUMWORDS"});
    add(TdxTokenKind::EqKeyword, {u"EQ"});
    return result;
  }();
  return table;
}

// Changes ASCII letters only, whatever the culture: 'd' (100) becomes 'D' (68), while an accented
// letter or a digit comes back as it was.
Char AsciiUpper(Char ACh) {
  return ACh >= u'a' && ACh <= u'z' ? Char(ACh - 32) : ACh;
}
Char AsciiLower(Char ACh) {
  return ACh >= u'A' && ACh <= u'Z' ? Char(ACh + 32) : ACh;
}
bool IsAsciiDigit(Char ACh) {
  return ACh >= u'0' && ACh <= u'9';
}

// ---- States -----------------------------------------------------------------

class TdxScannerStateSimpleToken : public TdxScannerStateBase {
public:
  using TdxScannerStateBase::TdxScannerStateBase;
  TdxScannerStateType StateType() const override { return TdxScannerStateType::Simple; }

  // Reads the token that opens the code. "=" stands alone even with no blank after it, so "=1+2"
  // gives OpEQ and leaves "1+2" to the expression state. Other text is upper-cased and looked up,
  // so "Date" is found as DATE; a word missing from the table still becomes a token, of kind
  // Invalid.
  IdxToken* ReadNextToken() override {
    IdxFieldIterator* it = Iterator();
    const int32_t start = it->Position();
    if (it->PeekNextChar() == u'=') {
      it->AdvanceNextChar(true);
      return Scanner()->AddToken(TdxTokenKind::OpEQ, start, u"=", it->Position() - start);
    }
    // The first character is taken without a test, so the word is not empty and the scanner moves
    // on even when the code opens with a backslash. A later backslash ends the word: "date\@"
    // gives DATE and leaves the switch for the next token.
    String word(1, AsciiUpper(it->ReadNextChar()));
    while (!it->IsEnd() && !Scanner()->IsWhiteSpace(it->PeekNextChar()) &&
           it->PeekNextChar() != u'\\')
      word += AsciiUpper(it->ReadNextChar());
    return Scanner()->AddToken(TdxFieldScanner::GetTokenKindByVal(word), start, word,
                               it->Position() - start);
  }

  // This state serves one token only, as none of the branches leads back to Simple. Quoted or
  // unknown text in first place also goes on to Instructions.
  TdxScannerStateType GetNextState(IdxToken* AToken) override {
    switch (AToken->Kind()) {
    case TdxTokenKind::OpEQ:
      return TdxScannerStateType::Expression;
    case TdxTokenKind::EqKeyword:
      return TdxScannerStateType::EqSwitches;
    default:
      return TdxScannerStateType::Instructions;
    }
  }
};

// Reads formulas, the code after an opening "=". It stays in charge until a switch appears; from
// there on the rest is format text, not arithmetic.
class TdxScannerStateExpression : public TdxScannerStateBase {
public:
  using TdxScannerStateBase::TdxScannerStateBase;
  TdxScannerStateType StateType() const override { return TdxScannerStateType::Expression; }

  bool IsOperatorChar(Char ACh) const {
    switch (ACh) {
    case u'(':
    case u')':
    case u'*':
    case u'+':
    case u'-':
    case u'/':
    case u'<':
    case u'=':
    case u'>':
    case u'^':
      return true;
    default:
      // The list separator depends on the culture, so it can't be a case label. It counts as an
      // operator so that it also ends a word, as in "A1,B1" when the separator is a comma.
      return ACh == Scanner()->SeparatorChar();
    }
  }

  IdxToken* ReadNextToken() override {
    IdxFieldIterator* it = Iterator();
    TdxFieldScanner* scanner = Scanner();
    const int32_t start = it->Position();
    const Char c = it->PeekNextChar();
    // Measures the length at the moment of the call, so the token's characters must be consumed
    // first. The length counts log positions and can exceed the text's size when a nested field
    // was stepped over on the way.
    const auto token = [&](TdxTokenKind AKind, const String& AValue) {
      return scanner->AddToken(AKind, start, AValue, it->Position() - start);
    };
    if (IsOperatorChar(c)) {
      it->AdvanceNextChar(true);
      switch (c) {
      case u'(':
        return token(TdxTokenKind::OpenParenthesis, u"(");
      case u')':
        return token(TdxTokenKind::CloseParenthesis, u")");
      case u'*':
        return token(TdxTokenKind::OpMul, u"*");
      case u'+':
        return token(TdxTokenKind::OpPlus, u"+");
      case u'-':
        return token(TdxTokenKind::OpMinus, u"-");
      case u'/':
        return token(TdxTokenKind::OpDiv, u"/");
      case u'^':
        return token(TdxTokenKind::OpPow, u"^");
      case u'=':
        return token(TdxTokenKind::OpEQ, u"=");
      // The two-character operators are tried first, and only on directly adjacent characters:
      // "<=" is one OpLTE, but "< =" is OpLT followed by OpEQ.
      case u'<':
        if (it->PeekNextChar() == u'=') {
          it->AdvanceNextChar(true);
          return token(TdxTokenKind::OpLTE, u"<=");
        }
        if (it->PeekNextChar() == u'>') {
          it->AdvanceNextChar(true);
          return token(TdxTokenKind::OpNEQ, u"<>");
        }
        return token(TdxTokenKind::OpLT, u"<");
      case u'>':
        if (it->PeekNextChar() == u'=') {
          it->AdvanceNextChar(true);
          return token(TdxTokenKind::OpGTE, u">=");
        }
        return token(TdxTokenKind::OpGT, u">");
      // The remaining operator character is the list separator, since IsOperatorChar accepts
      // nothing else beyond the cases above.
      default:
        return token(TdxTokenKind::ListSeparator, String(1, c));
      }
    }
    // Comes after the operator test, so a sign is a token of its own: "-5" is OpMinus and then
    // Constant "5". With a decimal comma "1,5" is one constant; with a decimal point the comma
    // separates the constants "1" and "5". The number is kept as text and its form is not checked
    // here.
    if (IsAsciiDigit(c) || c == scanner->DecimalSeparator()) {
      String number;
      while (!it->IsEnd() && (IsAsciiDigit(it->PeekNextChar()) ||
                              it->PeekNextChar() == scanner->DecimalSeparator()))
        number += it->ReadNextChar();
      return token(TdxTokenKind::Constant, number);
    }
    if (c == u'%') {
      it->AdvanceNextChar(true);
      return token(TdxTokenKind::Percent, u"%");
    }
    if (c == u'\\') {
      it->AdvanceNextChar(true);
      return scanner->ReadSwitch(start);
    }
    String word;
    while (!it->IsEnd() && !IsOperatorChar(it->PeekNextChar()) &&
           !scanner->IsWhiteSpace(it->PeekNextChar()))
      word += it->ReadNextChar();
    // Taken before the blanks are skipped, so that they don't count as part of the word: "SUM
    // (A1)" gives a FunctionName of length 3. Stepping over the blanks here loses nothing, because
    // PeekCore would skip them before the next token anyway.
    const int32_t length = it->Position() - start;
    if (!it->IsEnd() && scanner->IsWhiteSpace(it->PeekNextChar()))
      scanner->SkipWhitespaces(true);
    const bool function = it->PeekNextChar() == u'(';
    return scanner->AddToken(function ? TdxTokenKind::FunctionName : TdxTokenKind::Text, start,
                             word, length);
  }

  // In "=1/3 \# 0.00" the switch hands over to Instructions, so "0.00" arrives as one Text token
  // and not as a Constant. There is no way back, as Instructions keeps itself as the next state.
  TdxScannerStateType GetNextState(IdxToken* AToken) override {
    return TdxFieldScanner::IsSwitchToken(AToken->Kind()) ? TdxScannerStateType::Instructions
                                                          : TdxScannerStateType::Expression;
  }
};

// Reads what follows a field name: switches and blank-separated words, all of kind Text. Keywords
// and operators have no special meaning here.
class TdxScannerStateInstructions : public TdxScannerStateBase {
public:
  using TdxScannerStateBase::TdxScannerStateBase;
  TdxScannerStateType StateType() const override { return TdxScannerStateType::Instructions; }

  IdxToken* ReadNextToken() override {
    IdxFieldIterator* it = Iterator();
    const int32_t start = it->Position();
    if (it->PeekNextChar() == u'\\') {
      it->AdvanceNextChar(true);
      return Scanner()->ReadSwitch(start);
    }
    // Stops at a backslash so that a switch written directly after a word still becomes its own
    // token.
    return ReadWord(start, true);
  }

  TdxScannerStateType GetNextState(IdxToken*) override { return TdxScannerStateType::Instructions; }

protected:
  // Joins characters up to a blank or the end. The caller must have dealt with a character that
  // would stop the loop at once, or the token would be empty and the scanner would not move. Text
  // read from a nested field's result is joined to the text around it.
  IdxToken* ReadWord(int32_t AStart, bool AStopAtBackslash) {
    IdxFieldIterator* it = Iterator();
    String word;
    while (!it->IsEnd() && !Scanner()->IsWhiteSpace(it->PeekNextChar()) &&
           !(AStopAtBackslash && it->PeekNextChar() == u'\\'))
      word += it->ReadNextChar();
    return Scanner()->AddToken(TdxTokenKind::Text, AStart, word, it->Position() - AStart);
  }
};

// Reads the part of an EQ code outside parentheses and takes turns with the EqInstructions state.
// With a comma as separator, "\f(1,2)" gives FieldSwitch "\f" and OpenParenthesis here, then Text
// "1", ListSeparator, Text "2" and CloseParenthesis there, after which control returns here.
class TdxScannerStateEqSwitches : public TdxScannerStateInstructions {
public:
  using TdxScannerStateInstructions::TdxScannerStateInstructions;
  TdxScannerStateType StateType() const override { return TdxScannerStateType::EqSwitches; }

  IdxToken* ReadNextToken() override {
    IdxFieldIterator* it = Iterator();
    const int32_t start = it->Position();
    const Char c = it->PeekNextChar();
    if (c == u'(') {
      it->AdvanceNextChar(true);
      return Scanner()->AddToken(TdxTokenKind::OpenParenthesis, start, u"(", 1);
    }
    if (c == u'\\') {
      it->AdvanceNextChar(true);
      return Scanner()->ReadSwitch(start);
    }
    return ReadWord(start, false);
  }

  TdxScannerStateType GetNextState(IdxToken* AToken) override {
    return AToken->Kind() == TdxTokenKind::OpenParenthesis ? TdxScannerStateType::EqInstructions
                                                           : TdxScannerStateType::EqSwitches;
  }
};

// Reads the arguments between the parentheses of an EQ switch. A closing parenthesis gives control
// back to EqSwitches.
class TdxScannerStateEqInstructions : public TdxScannerStateBase {
public:
  using TdxScannerStateBase::TdxScannerStateBase;
  TdxScannerStateType StateType() const override { return TdxScannerStateType::EqInstructions; }

  IdxToken* ReadNextToken() override {
    IdxFieldIterator* it = Iterator();
    TdxFieldScanner* scanner = Scanner();
    const int32_t start = it->Position();
    const Char c = it->PeekNextChar();
    if (c == u')') {
      it->AdvanceNextChar(true);
      return scanner->AddToken(TdxTokenKind::CloseParenthesis, start, u")", 1);
    }
    if (c == scanner->SeparatorChar()) {
      it->AdvanceNextChar(true);
      return scanner->AddToken(TdxTokenKind::ListSeparator, start, String(1, c), 1);
    }
    // Blanks inside or after an argument stay in its text, since only the separator, ")" or the
    // end stops the loop; leading blanks were already skipped by PeekCore. "a b" is therefore one
    // Text token, where the Instructions state would give two.
    String text;
    while (!it->IsEnd() && it->PeekNextChar() != u')' &&
           it->PeekNextChar() != scanner->SeparatorChar())
      text += it->ReadNextChar();
    return scanner->AddToken(TdxTokenKind::Text, start, text, it->Position() - start);
  }

  TdxScannerStateType GetNextState(IdxToken* AToken) override {
    return AToken->Kind() == TdxTokenKind::CloseParenthesis ? TdxScannerStateType::EqSwitches
                                                            : TdxScannerStateType::EqInstructions;
  }
};

} // namespace

// ---- Tokens -------------------------------------------------------------------

TdxToken::TdxToken(TdxTokenKind AKind, int32_t APosition, const String& AValue, int32_t ALength)
    : FKind(AKind), FPosition(APosition), FLength(ALength), FTokenValue(AValue) {}

// ---- TdxDocumentFieldIterator --------------------------------------------------

TdxDocumentFieldIterator::TdxDocumentFieldIterator(TdxSimplePieceTable* APieceTable,
                                                   const TdxField* AField)
    : FPieceTable(APieceTable), FLastRunIndex(AField->Code().End()) {
  // A damaged field must not lead the walk out of the run list.
  if (FLastRunIndex >= APieceTable->Runs()->Count())
    FLastRunIndex = APieceTable->Runs()->Count() - 1;
  // Starts one run after the field's code start mark. FLastRunIndex is exclusive: reaching that
  // run means the end, and its text is not read. The min keeps the start from passing it.
  FPosition = TdxDocumentModelPosition::FromRunStart(
      FPieceTable, std::min(AField->Code().Start() + 1, FLastRunIndex));
  // The code may open with a nested field, so it is stepped over before the text is loaded; in the
  // other order the text of the wrong run would be cached.
  SkipNestedFields();
  LoadCurrentRunText();
}

TdxDocumentFieldIterator::~TdxDocumentFieldIterator() = default;

// Steps from run to run by their lengths: every step costs the same however
// many runs (nested fields) the paragraph has.
void TdxDocumentFieldIterator::MoveToRunStart(int32_t ARunIndex) {
  // Works forward only: for a smaller index the loop would add nothing and the log position would
  // be wrong. The target run must exist even when it is the end position, as its paragraph is read
  // below. From a run starting at 10, with lengths 1, 4 and 1 before the target, the new start is
  // 16.
  const TdxTextRunCollection& runs = *FPieceTable->Runs();
  int32_t start = FPosition.RunStartLogPosition();
  for (int32_t i = FPosition.RunIndex(); i < ARunIndex; ++i)
    start += runs[i]->Length();
  FPosition.SetRunIndex(ARunIndex);
  FPosition.SetRunStartLogPosition(start);
  FPosition.SetLogPosition(start);
  FPosition.SetParagraphIndex(runs[ARunIndex]->Paragraph()->Index());
}

// Caches the text of the current run so that peeking is a plain index. It has to be called after
// each change of run, or PeekNextChar would apply the new offset to the old text.
void TdxDocumentFieldIterator::LoadCurrentRunText() {
  if (IsEnd())
    FCurrentRunText.clear();
  else
    FCurrentRunText = FPieceTable->Runs()
                          ->GetItem(FPosition.RunIndex())
                          ->GetFieldCodeText(*FPieceTable->TextBuffer());
}

bool TdxDocumentFieldIterator::IsRunOfKind(int32_t ARunIndex, int AKind) const {
  TdxTextRunBase* run = FPieceTable->Runs()->GetItem(ARunIndex);
  // The code's runs are mostly plain text runs; the rest come in many kinds.
  if (IsPlainTextRun(run))
    return false;
  // A value other than the first two kinds is tested as a result end mark.
  switch (AKind) {
  case CodeStartKind:
    return RememberedManyCast<TdxFieldCodeStartRun>(run) != nullptr;
  case CodeEndKind:
    return RememberedManyCast<TdxFieldCodeEndRun>(run) != nullptr;
  default:
    return RememberedManyCast<TdxFieldResultEndRun>(run) != nullptr;
  }
}

// Marks are counted only up to the outer field's code end: unbalanced marks
// of a damaged document end the code instead of walking past it.
void TdxDocumentFieldIterator::SkipNestedFields() {
  // Repeats until neither loop moves, because one step can uncover the next: a result may open
  // with another field, an empty result puts the end mark right after the code, and two fields may
  // adjoin.
  bool changed = true;
  while (changed) {
    changed = false;
    // Finds the code end that matches this start, counting the fields nested inside the code. For
    // runs start, "PAGE", code end, "7", result end, the walk jumps from the start mark to "7".
    // The inner fields passed on the way are not added to FNestedLevel, since their result ends
    // are jumped over too.
    while (!IsEnd() && IsRunOfKind(FPosition.RunIndex(), CodeStartKind)) {
      int32_t count = 1;
      int32_t runIndex = FPosition.RunIndex() + 1;
      for (; runIndex < FLastRunIndex; ++runIndex) {
        if (IsRunOfKind(runIndex, CodeStartKind))
          ++count;
        else if (IsRunOfKind(runIndex, CodeEndKind) && --count == 0)
          break;
      }
      // Without a matching mark this goes to the end position, which ends the code.
      MoveToRunStart(runIndex < FLastRunIndex ? runIndex + 1 : FLastRunIndex);
      ++FNestedLevel;
      changed = true;
    }
    // FNestedLevel counts the results being read, so an end mark is stepped over only if its field
    // was entered by the loop above. At level 0 the mark stays visible, which ScanEntireFieldToken
    // depends on.
    while (FNestedLevel > 0 && !IsEnd() && IsRunOfKind(FPosition.RunIndex(), ResultEndKind)) {
      MoveToRunStart(FPosition.RunIndex() + 1);
      --FNestedLevel;
      changed = true;
    }
  }
}

bool TdxDocumentFieldIterator::IsEnd() const {
  return FPosition.RunIndex() >= FLastRunIndex;
}

// Gives 0 at the end and also where a run's text is shorter than the run's length, so a 0 alone
// does not prove the end; loops test IsEnd as well.
Char TdxDocumentFieldIterator::PeekNextChar() const {
  if (IsEnd())
    return 0;
  const int32_t offset = FPosition.LogPosition() - FPosition.RunStartLogPosition();
  return offset >= 0 && offset < static_cast<int32_t>(FCurrentRunText.size())
             ? FCurrentRunText[static_cast<size_t>(offset)]
             : Char(0);
}

// Steps over nested fields as it reads, so the log position may grow by more than one. At the end
// it returns 0 and stays where it is.
Char TdxDocumentFieldIterator::ReadNextChar() {
  const Char result = PeekNextChar();
  AdvanceNextChar(true);
  return result;
}

// Within a run only the log position moves; the run, its start and the cached text change together
// at the run's last character. With ASkipNestedFields false the walk stops on a nested field's
// mark instead of passing it, which is what lets IsFieldCodeStart see one.
void TdxDocumentFieldIterator::AdvanceNextChar(bool ASkipNestedFields) {
  if (IsEnd())
    return;
  const int32_t next = FPosition.LogPosition() + 1;
  if (next < FPosition.RunStartLogPosition() +
                 FPieceTable->Runs()->GetItem(FPosition.RunIndex())->Length()) {
    FPosition.SetLogPosition(next);
    return;
  }
  MoveToRunStart(FPosition.RunIndex() + 1);
  if (ASkipNestedFields)
    SkipNestedFields();
  LoadCurrentRunText();
}

bool TdxDocumentFieldIterator::IsFieldCodeStart() const {
  return !IsEnd() && IsRunOfKind(FPosition.RunIndex(), CodeStartKind);
}

bool TdxDocumentFieldIterator::IsFieldEnd() const {
  return !IsEnd() && IsRunOfKind(FPosition.RunIndex(), ResultEndKind);
}

// Reports marks of nested fields only: the outer field's code end is the end position, and IsEnd
// rules it out first.
bool TdxDocumentFieldIterator::IsFieldCodeEnd() const {
  return !IsEnd() && IsRunOfKind(FPosition.RunIndex(), CodeEndKind);
}

// ---- TdxFieldScanner -------------------------------------------------------------

IdxFieldIterator* TdxScannerStateBase::Iterator() const {
  return FScanner->Iterator();
}

// The culture is read once, so both separators stay the same for the scanner's lifetime. A decimal
// comma makes ";" the list separator, otherwise it is ",", which keeps the two apart.
// FSeparatorChar is computed from FDecimalSeparator and must stay declared after it.
TdxFieldScanner::TdxFieldScanner(IdxFieldIterator* AIterator, int32_t AMaxFieldSwitchLength,
                                 bool AEnableFieldNames, bool ASupportFieldCommonStringFormat)
    : FDecimalSeparator(CurrentCulture()->DecimalSeparator()), FEnableFieldNames(AEnableFieldNames),
      FIterator(AIterator), FMaxFieldSwitchLength(AMaxFieldSwitchLength),
      FSeparatorChar(FDecimalSeparator == u',' ? u';' : u','),
      FState(std::make_unique<TdxScannerStateSimpleToken>(this)),
      FSupportFieldCommonStringFormat(ASupportFieldCommonStringFormat) {}

TdxFieldScanner::TdxFieldScanner(IdxFieldIterator* AIterator, TdxSimplePieceTable* APieceTable)
    : TdxFieldScanner(AIterator, APieceTable->DocumentModel()->MaxFieldSwitchLength(),
                      APieceTable->DocumentModel()->EnableFieldNames(),
                      APieceTable->SupportFieldCommonStringFormat()) {}

TdxFieldScanner::~TdxFieldScanner() = default;

// FTokens holds a reference to the new token, so the plain pointer returned stays valid while the
// scanner lives, even when the list grows. Linking the token into the look-ahead chain is left to
// Peek.
IdxToken* TdxFieldScanner::AddToken(TdxTokenKind AKind, int32_t APosition, const String& AValue,
                                    int32_t ALength) {
  FTokens.emplace_back(new TdxToken(AKind, APosition, AValue, ALength));
  return FTokens.back().Get();
}

IdxToken* TdxFieldScanner::Scan() {
  // Follows tokens that Peek has already read before reading new ones. After two Peeks returned A
  // and B, the first Scan returns A through FFirstToken and the second returns B through Next.
  if (FCurrentScanToken && FCurrentScanToken->Next())
    FCurrentScanToken = FCurrentScanToken->Next();
  else if (!FCurrentScanToken && FFirstToken)
    FCurrentScanToken = FFirstToken; // peeked before the first scan
  else
    FCurrentScanToken = Peek();
  // Puts the look-ahead back on the token just scanned, so the next Peek returns its direct
  // successor, from the chain if it was read before.
  ResetPeek();
  return FCurrentScanToken;
}

IdxToken* TdxFieldScanner::Peek() {
  if (!FCurrentPeekToken || !FCurrentPeekToken->Next()) {
    IdxToken* token = PeekCore();
    // The state that read the token picks the next one, and this also happens for quoted text,
    // which PeekCore reads itself. Eof leaves the state alone; a further Peek adds another Eof to
    // the chain, so callers must stop on the kind and not wait for null.
    if (token->Kind() != TdxTokenKind::Eof)
      SwitchState(FState->GetNextState(token));
    if (!FCurrentPeekToken) {
      // The very first token has no predecessor to link it. FFirstToken remembers it so that Scan
      // can still return it after further Peeks have moved the cursor.
      FCurrentPeekToken = token;
      FFirstToken = token;
      return token;
    }
    FCurrentPeekToken->SetNext(token);
  }
  FCurrentPeekToken = FCurrentPeekToken->Next();
  return FCurrentPeekToken;
}

// Blanks and the end are handled before the state is asked, so ReadNextToken can rely on a
// non-blank character being there. Quotes are tested here too, which makes quoted text work the
// same in all states.
IdxToken* TdxFieldScanner::PeekCore() {
  SkipWhitespaces(true);
  if (FIterator->IsEnd())
    return AddToken(TdxTokenKind::Eof, FIterator->Position(), String(), 1);
  if (FIterator->PeekNextChar() == u'"') {
    FIterator->AdvanceNextChar(true);
    return ReadQuotedText();
  }
  return ReadToken();
}

IdxToken* TdxFieldScanner::ReadToken() {
  return FState->ReadNextToken();
}

// Entered after the opening quote is consumed, so position and length cover the text without its
// quotes. The length counts the escaping backslashes: for a\"b the value has 3 characters and the
// length is 4. A backslash before another character stays in the text. If the closing quote is
// missing, the text runs to the end of the code.
IdxToken* TdxFieldScanner::ReadQuotedText() {
  const int32_t start = FIterator->Position();
  String value;
  while (!FIterator->IsEnd() && FIterator->PeekNextChar() != u'"') {
    const Char c = FIterator->ReadNextChar();
    // A backslash keeps a quote or a backslash after it in the text.
    if (c == u'\\' && !FIterator->IsEnd() &&
        (FIterator->PeekNextChar() == u'"' || FIterator->PeekNextChar() == u'\\'))
      value += FIterator->ReadNextChar();
    else
      value += c;
  }
  // Measured before the closing quote is consumed, to leave it out of the length.
  const int32_t length = FIterator->Position() - start;
  FIterator->AdvanceNextChar(true);
  return AddToken(TdxTokenKind::QuotedText, start, value, length);
}

IdxToken* TdxFieldScanner::ReadSwitch(int32_t APosition) {
  // Consumes the character after the backslash and measures from APosition, the backslash itself,
  // so "\#" has length 2.
  const auto token = [&](TdxTokenKind AKind, const Char* AValue) {
    FIterator->AdvanceNextChar(true);
    return AddToken(AKind, APosition, AValue, FIterator->Position() - APosition);
  };
  switch (FIterator->PeekNextChar()) {
  case u'!':
    return token(TdxTokenKind::FieldSwitch, u"\\!");
  case u'#':
    return token(TdxTokenKind::NumericFormatSwitch, u"\\#");
  case u'*':
    return token(TdxTokenKind::GeneralFormatSwitch, u"\\*");
  case u'@':
    return token(TdxTokenKind::DateTimeFormatSwitch, u"\\@");
  case u'$':
    // Without this support the "$" is not consumed: the loop below finds no letter, the result is
    // a FieldSwitch holding just the backslash, and "$" is left for the next token.
    if (FSupportFieldCommonStringFormat)
      return token(TdxTokenKind::CommonStringFormatSwitch, u"\\$");
    break;
  default:
    break;
  }
  String value(1, u'\\');
  // The + 1 allows for the backslash already in value. With a maximum of 2, "\Abc" gives the
  // switch "\ab" and leaves "c" for the next token. Letters are lowered, so a switch compares
  // equal in either case. At the end of the code the peeked 0 stops the loop.
  while (static_cast<int32_t>(value.size()) < FMaxFieldSwitchLength + 1) {
    const Char c = AsciiLower(FIterator->PeekNextChar());
    if (c < u'a' || c > u'z')
      break;
    FIterator->AdvanceNextChar(true);
    value += c;
  }
  return AddToken(TdxTokenKind::FieldSwitch, APosition, value, FIterator->Position() - APosition);
}

void TdxFieldScanner::SkipWhitespaces(bool ASkipNestedFields) {
  while (!FIterator->IsEnd() && IsWhiteSpace(FIterator->PeekNextChar()))
    FIterator->AdvanceNextChar(ASkipNestedFields);
}

// Not a pure query: it consumes the blanks before the field. It looks at the iterator, so after a
// Peek it tells what follows the last token read, not the last one scanned. Nested fields must not
// be skipped here, or the start mark would be passed before it could be seen.
bool TdxFieldScanner::IsFieldStart() {
  SkipWhitespaces(false);
  return FIterator->IsFieldCodeStart();
}

// Call it with the iterator on a nested field's start mark, as when IsFieldStart returns true.
// With that mark at 10, "PAGE" at 11 to 14 and the code end at 15, the token has position 11 and
// length 4. The iterator then stands on the field's result end, or at the end of the code. The
// token is kept alive but not linked into the chain that Scan and Peek follow.
IdxToken* TdxFieldScanner::ScanEntireFieldToken() {
  const int32_t start = FIterator->Position();
  int32_t codeEnd = start;
  while (true) {
    // Steps over fields inside this one, so the marks seen below are its own. This field was not
    // entered through SkipNestedFields, so its result end is not skipped and ends the loop.
    FIterator->AdvanceNextChar(true);
    if (FIterator->IsFieldCodeEnd())
      codeEnd = FIterator->Position();
    if (FIterator->IsEnd() || FIterator->IsFieldEnd())
      break;
  }
  return AddToken(TdxTokenKind::NestedField, start + 1, String(), codeEnd - start - 1);
}

// Replacing FState destroys the old state object, so don't call this from inside a state's method;
// Peek first lets GetNextState return and then switches. The states hold no data besides the
// scanner pointer, so staying in the same state can keep the object.
void TdxFieldScanner::SwitchState(TdxScannerStateType AStateType) {
  if (FState->StateType() == AStateType)
    return;
  switch (AStateType) {
  case TdxScannerStateType::Simple:
    FState = std::make_unique<TdxScannerStateSimpleToken>(this);
    break;
  case TdxScannerStateType::Expression:
    FState = std::make_unique<TdxScannerStateExpression>(this);
    break;
  case TdxScannerStateType::Instructions:
    FState = std::make_unique<TdxScannerStateInstructions>(this);
    break;
  case TdxScannerStateType::EqSwitches:
    FState = std::make_unique<TdxScannerStateEqSwitches>(this);
    break;
  case TdxScannerStateType::EqInstructions:
    FState = std::make_unique<TdxScannerStateEqInstructions>(this);
    break;
  }
}

// The match is exact, so "date" gives Invalid where "DATE" gives FieldTypeName.
TdxTokenKind TdxFieldScanner::GetTokenKindByVal(const String& AText) {
  const auto& table = NameTable();
  const auto found = table.find(AText);
  return found == table.end() ? TdxTokenKind::Invalid : found->second;
}

// The four format switches are tested as a range and must stay adjacent in the enum; FieldSwitch
// lies outside that range and needs its own test.
bool TdxFieldScanner::IsSwitchToken(TdxTokenKind AKind) {
  return (AKind >= TdxTokenKind::DateTimeFormatSwitch &&
          AKind <= TdxTokenKind::CommonStringFormatSwitch) ||
         AKind == TdxTokenKind::FieldSwitch;
}

// Looks at the token's text and not at its kind, so the value must already be upper case, as the
// Simple state leaves it.
bool TdxFieldScanner::IsValidFirstToken(const IdxToken* AToken) {
  return GetTokenKindByVal(AToken->Value()) != TdxTokenKind::Invalid;
}

bool TdxFieldScanner::IsWhiteSpace(Char ACh) const {
  // The namespace qualifier is needed: without it the name would mean this method, which would
  // then call itself without end.
  return zendrel::IsWhiteSpace(ACh);
}

} // namespace zendrel
