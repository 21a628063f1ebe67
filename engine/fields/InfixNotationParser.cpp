/*
 * Computes arithmetic formulas in two passes. Parse feeds the text one character at a time to
 * ProcessChar, which collects numbers and operators and writes postfix tokens to FTokens.
 * Operators wait in FCurrentExpression until one of lower or equal priority, a closing bracket or
 * the end of the text releases them, and an opening bracket sets the waiting ones aside in
 * FOuterExpressions. Calculate then runs the tokens over a stack of numbers. Malformed input
 * leaves through exceptions.
 */
#include "engine/fields/InfixNotationParser.h"

#include <cmath>

#include "engine/fields/FieldFormatter.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/text/Culture.h"

namespace zendrel {

namespace {

// Besides blank, tab and line ends this accepts the en, em and four-per-em spaces; other
// characters, the no-break space among them, are not skipped.
bool IsFormulaWhiteSpace(Char ACh) {
  switch (ACh) {
  case 0x0020:
  case 0x0009:
  case 0x000A:
  case 0x000D:
  case 0x2003:
  case 0x2002:
  case 0x2005:
    return true;
  default:
    return false;
  }
}

bool IsSymbolOrPunctuation(Char ACh) {
  return IsSymbol(ACh) || IsPunctuation(ACh);
}

TdxMathToken Operation(TdxOperationType AType) {
  TdxMathToken result;
  result.IsOperation = true;
  result.OperationType = AType;
  return result;
}

// An empty stack means an operation lacks an operand. The parser lets 2+ through as the tokens 2
// and +, and the error is raised here when the second operand is fetched.
double Pop(std::vector<double>& AStack) {
  if (AStack.empty())
    TdxFieldFormatter::ThrowUnexpectedEndOfFormulaError();
  const double result = AStack.back();
  AStack.pop_back();
  return result;
}

void Evaluate(TdxOperationType AType, std::vector<double>& AStack) {
  using T = TdxOperationType;
  // Percentage and negation take a single operand. A percentage is a plain division by 100, not a
  // share of the left operand, so 10+50% gives 10.5.
  if (AType == T::Percentage || AType == T::Negation) {
    const double x = Pop(AStack);
    AStack.push_back(AType == T::Percentage ? x / 100 : -x);
    return;
  }
  // The right operand was pushed last and so comes off first; swapping these two lines would
  // reverse subtraction, division and power.
  const double b = Pop(AStack);
  const double a = Pop(AStack);
  switch (AType) {
  case T::Addition:
    AStack.push_back(a + b);
    break;
  case T::Subtraction:
    AStack.push_back(a - b);
    break;
  case T::Multiplication:
    AStack.push_back(a * b);
    break;
  case T::Division:
    if (b == 0)
      TdxFieldFormatter::ThrowZeroDivideError();
    AStack.push_back(a / b);
    break;
  // Power is what remains, since the unary operations returned above. It may give an infinity, as
  // 0^-1 does, which Calculate refuses at its end.
  default:
    AStack.push_back(std::pow(a, b));
    break;
  }
}

} // namespace

// ---- TdxMathToken -----------------------------------------------------------------

TdxOperationPriority TdxMathToken::Priority() const {
  switch (OperationType) {
  case TdxOperationType::Addition:
  case TdxOperationType::Subtraction:
    return TdxOperationPriority::Low;
  case TdxOperationType::Multiplication:
  case TdxOperationType::Division:
    return TdxOperationPriority::Medium;
  case TdxOperationType::Power:
    return TdxOperationPriority::High;
  // Negation and percentage bind tighter than power, so in -2^2 the minus is applied first and the
  // result is 4.
  default:
    return TdxOperationPriority::Highest;
  }
}

// Power and the unary operations group to the right: 2^3^2 is read as 2^(3^2) and gives 512.
TdxAssociation TdxMathToken::Association() const {
  return Priority() >= TdxOperationPriority::High ? TdxAssociation::Right : TdxAssociation::Left;
}

String TdxMathToken::ToString() const {
  if (!IsOperation)
    return Format(u"Constant: %g", {Value});
  // Indexed by the enum value, so the names must keep the order of TdxOperationType.
  static const Char* const names[] = {u"Addition", u"Subtraction", u"Multiplication", u"Division",
                                      u"Power",    u"Percentage",  u"Negation"};
  return names[static_cast<int>(OperationType)];
}

// ---- TdxInfixNotationParser ------------------------------------------------------

TdxInfixNotationParser::TdxInfixNotationParser(const TdxCultureInfo& ACulture)
    : FCulture(ACulture) {}

// Resets the whole reading state first, so one parser can read several formulas, even after an
// earlier one ended in an exception.
std::vector<TdxMathToken> TdxInfixNotationParser::Parse(StringView ANotation) {
  FTokens.clear();
  FCurrentExpression.clear();
  FOuterExpressions.clear();
  FNumber.clear();
  FOperation.clear();
  FState = TState::Start;
  size_t i = 0;
  // The index moves on only when the character was consumed. Otherwise the state has changed and
  // the same character is read again in the new state.
  while (i < ANotation.size())
    if (ProcessChar(ANotation, i))
      ++i;
  PopAllOperations();
  // An expression still set aside belongs to an opening bracket that was never closed.
  if (!FOuterExpressions.empty())
    TdxFieldFormatter::ThrowUnexpectedEndOfFormulaError();
  return std::move(FTokens);
}

void TdxInfixNotationParser::ChangeState(TState AKind) {
  FState = AKind;
  if (AKind == TState::Constant)
    FNumber.clear();
  else if (AKind == TState::Operator)
    FOperation.clear();
}

bool TdxInfixNotationParser::ProcessChar(StringView ANotation, size_t AIndex) {
  const Char c = ANotation[AIndex];
  const bool digit = IsDigit(c);
  const bool number = digit || c == FCulture.DecimalSeparator();
  switch (FState) {
  case TState::Start:
  case TState::Operand:
    if (IsFormulaWhiteSpace(c))
      return true;
    // Where an operand is expected a minus is a negation. The state stays Operand afterwards, so
    // signs may repeat: 3--2 gives 5.
    if (c == u'-') {
      if (FState == TState::Start) {
        ChangeState(TState::Operand);
        return false;
      }
      AddOperation(TdxOperationType::Negation);
      return true;
    }
    if (number) {
      ChangeState(TState::Constant);
      return false;
    }
    if (c == u'(') {
      ChangeState(TState::OpenBracket);
      return false;
    }
    // The case has no return after this call and relies on it to throw; otherwise control would
    // run on into the Constant case.
    TdxFieldFormatter::ThrowSyntaxError(c);
  case TState::Constant:
    if (number) {
      FNumber += c;
      // No later character will end a number that closes the formula, so it is emitted here.
      if (AIndex + 1 == ANotation.size())
        EmitConstant();
      return true;
    }
    EmitConstant();
    ChangeState(TState::AfterOperand);
    return false;
  case TState::AfterPercentage:
    // A blank leaves the state unchanged, so 5% % is refused as well as 5%%.
    if (c == u'%')
      TdxFieldFormatter::ThrowSyntaxError(u'%');
    [[fallthrough]];
  case TState::AfterOperand:
    if (IsFormulaWhiteSpace(c))
      return true;
    // Two operands with just blanks between them, as in 2 3, or a digit right after a bracket or
    // percent sign.
    if (digit)
      TdxFieldFormatter::ThrowMissingOperatorError();
    ChangeState(c == u')' ? TState::CloseBracket : TState::WaitOperator);
    return false;
  case TState::WaitOperator:
    if (IsFormulaWhiteSpace(c)) {
      ChangeState(TState::Operand);
      return true;
    }
    if (IsSymbolOrPunctuation(c)) {
      ChangeState(TState::Operator);
      return false;
    }
    TdxFieldFormatter::ThrowSyntaxError(c);
  case TState::Operator: {
    // Reports the first character of the unmatched operator text: 2(3) collects the bracket as an
    // operator and fails on it once the 3 arrives.
    if (!IsSymbolOrPunctuation(c))
      TdxFieldFormatter::ThrowSyntaxError(FOperation.empty() ? c : FOperation[0]);
    FOperation += c;
    static const struct {
      const Char* Text;
      TdxOperationType Type;
    } operations[] = {
        {u"+", TdxOperationType::Addition},       {u"-", TdxOperationType::Subtraction},
        {u"*", TdxOperationType::Multiplication}, {u"/", TdxOperationType::Division},
        {u"^", TdxOperationType::Power},          {u"%", TdxOperationType::Percentage}};
    // A match is taken at once, so in 2+-3 the plus is complete before the minus is read, and the
    // minus becomes a negation. Text without a match stays in FOperation and grows.
    for (const auto& operation : operations)
      if (FOperation == operation.Text) {
        AddOperation(operation.Type);
        // A percent sign follows its operand, so an operator or closing bracket comes next and not
        // another operand.
        ChangeState(operation.Type == TdxOperationType::Percentage ? TState::AfterPercentage
                                                                   : TState::Operand);
        break;
      }
    return true;
  }
  case TState::OpenBracket:
    OpenBracket();
    ChangeState(TState::Start);
    return true;
  case TState::CloseBracket:
    CloseBracket();
    ChangeState(TState::AfterOperand);
    return true;
  }
  return true;
}

// Converts the collected digits and decimal separators as a whole. Text that the conversion
// refuses raises EConvertError and not one of the field formatter's errors.
void TdxInfixNotationParser::EmitConstant() {
  FormatSettings settings;
  settings.DecimalSeparator = FCulture.DecimalSeparator();
  settings.ThousandSeparator = FCulture.GroupSeparator();
  double value = 0;
  if (!TryStrToFloat(FNumber, value, settings))
    throw EConvertError(Format(u"'%s' is not a valid floating point value", {FNumber}));
  TdxMathToken token;
  token.Value = value;
  FTokens.push_back(token);
}

// Moves the waiting operations that must run before the new one to the output, then lets the new
// one wait. For 8-3-2 the second minus releases the first, giving 8 3 - 2 - and the result 3.
void TdxInfixNotationParser::AddOperation(TdxOperationType AType) {
  const TdxMathToken operation = Operation(AType);
  while (!FCurrentExpression.empty() && ShouldPopOperation(operation)) {
    FTokens.push_back(FCurrentExpression.back());
    FCurrentExpression.pop_back();
  }
  FCurrentExpression.push_back(operation);
}

// On equal priority a left-associative operation releases the waiting one and a right-associative
// one does not. The stack must not be empty, which the caller tests first.
bool TdxInfixNotationParser::ShouldPopOperation(const TdxMathToken& AOperation) const {
  const TdxOperationPriority top = FCurrentExpression.back().Priority();
  return AOperation.Association() == TdxAssociation::Right ? top > AOperation.Priority()
                                                           : top >= AOperation.Priority();
}

void TdxInfixNotationParser::PopAllOperations() {
  while (!FCurrentExpression.empty()) {
    FTokens.push_back(FCurrentExpression.back());
    FCurrentExpression.pop_back();
  }
}

// Sets the outer operations aside so that those inside the bracket cannot release them: in 2*(3+4)
// the multiplication waits here, and the output becomes 2 3 4 + *.
void TdxInfixNotationParser::OpenBracket() {
  FOuterExpressions.push_back(std::move(FCurrentExpression));
  FCurrentExpression.clear();
}

void TdxInfixNotationParser::CloseBracket() {
  // The bracket's own operations must reach the output before the outer ones overwrite
  // FCurrentExpression, or they would be lost.
  PopAllOperations();
  if (FOuterExpressions.empty())
    TdxFieldFormatter::ThrowUnexpectedEndOfFormulaError();
  FCurrentExpression = std::move(FOuterExpressions.back());
  FOuterExpressions.pop_back();
}

// ---- TdxMathematicalCalculator ---------------------------------------------------

double TdxMathematicalCalculator::Calculate(StringView ANotation, const TdxCultureInfo& ACulture) {
  const std::vector<TdxMathToken> tokens = TdxInfixNotationParser(ACulture).Parse(ANotation);
  std::vector<double> stack;
  for (const TdxMathToken& token : tokens) {
    if (token.IsOperation)
      Evaluate(token.OperationType, stack);
    else
      stack.push_back(token.Value);
  }
  double result = 0;
  for (double value : stack)
    result += value;
  if (!std::isfinite(result))
    TdxFieldFormatter::ThrowIncorrectNumericFieldFormatError();
  return result;
}

} // namespace zendrel
