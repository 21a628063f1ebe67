// Arithmetic formulas of field results, such as "(2+3)*4", "-2^2" or
// "10+50%": a state machine reads the formula into postfix order through an
// operator stack, and the calculator evaluates the postfix tokens.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxCultureInfo;

enum class TdxOperationType : uint8_t {
  Addition,
  Subtraction,
  Multiplication,
  Division,
  Power,
  Percentage,
  Negation
};
enum class TdxOperationPriority : uint8_t { Lowest, Low, Medium, High, Highest };
enum class TdxAssociation : uint8_t { Left, Right };

// A constant or an operation of a parsed formula.
struct TdxMathToken {
  bool IsOperation = false;
  double Value = 0;
  TdxOperationType OperationType = TdxOperationType::Addition;

  TdxOperationPriority Priority() const;
  TdxAssociation Association() const;
  String ToString() const;
};

class TdxInfixNotationParser {
public:
  // The kinds of the reading states; a state answers whether it consumed
  // the character or the next state must read it again.
  enum class TState : uint8_t {
    Start,
    Constant,
    AfterOperand,
    AfterPercentage,
    WaitOperator,
    Operator,
    Operand,
    OpenBracket,
    CloseBracket
  };

  // Constants use only the culture's decimal separator.
  explicit TdxInfixNotationParser(const TdxCultureInfo& ACulture);
  TdxInfixNotationParser(const TdxInfixNotationParser&) = delete;
  TdxInfixNotationParser& operator=(const TdxInfixNotationParser&) = delete;

  // The formula in postfix order; raises the field formatter's errors.
  std::vector<TdxMathToken> Parse(StringView ANotation);

private:
  void ChangeState(TState AKind);
  bool ProcessChar(StringView ANotation, size_t AIndex);
  void EmitConstant();
  void AddOperation(TdxOperationType AType);
  bool ShouldPopOperation(const TdxMathToken& AOperation) const;
  void PopAllOperations();
  void OpenBracket();
  void CloseBracket();

  const TdxCultureInfo& FCulture;
  TState FState = TState::Start;
  String FNumber;
  String FOperation;
  std::vector<TdxMathToken> FTokens;
  std::vector<TdxMathToken> FCurrentExpression;
  std::vector<std::vector<TdxMathToken>> FOuterExpressions;
};

class TdxMathematicalCalculator {
public:
  virtual ~TdxMathematicalCalculator() = default;
  // The sum of what the formula leaves (0 for a blank one). A result that
  // is not a finite number raises the representation error, so that no
  // caller converts an infinity or NaN to an integer.
  virtual double Calculate(StringView ANotation, const TdxCultureInfo& ACulture);
};

} // namespace zendrel
