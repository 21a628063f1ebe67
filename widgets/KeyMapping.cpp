/*
 * Key events are translated in two independent parts, the key itself and its modifiers, with no
 * state shared between them. A key is tried as a keypad key first, then by the letter, digit and
 * function-key ranges, and last by a switch over single keys. The keypad has to come first because
 * Qt reports both 5 keys as Qt::Key_5: only the flag tells 101 from 53.
 */
#include "widgets/KeyMapping.h"

#include <QtWidgets/QWidget>

namespace zendrel {

uint16_t QtKeyToVirtualKey(int AQtKey, bool AKeypad) {
  if (AKeypad) {
    if (AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9)
      return static_cast<uint16_t>(96 + AQtKey - Qt::Key_0);
    // A keypad key not named here drops to the general tables below. With NumLock off the keypad's
    // 4 arrives as Key_Left and gives 37, the same as the plain arrow.
    switch (AQtKey) {
    case Qt::Key_Asterisk:
      return 106;
    case Qt::Key_Plus:
      return 107;
    case Qt::Key_Minus:
      return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
      return 110;
    case Qt::Key_Slash:
      return 111;
    case Qt::Key_Enter:
      return 13;
    default:
      break;
    }
  }
  // Qt numbers these keys by their ASCII codes, so Key_A is already 65 and Key_0 is 48.
  if ((AQtKey >= Qt::Key_A && AQtKey <= Qt::Key_Z) || (AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9))
    return static_cast<uint16_t>(AQtKey);
  // F1 to F24 are consecutive on both sides: F5 becomes 112 + 4 = 116.
  if (AQtKey >= Qt::Key_F1 && AQtKey <= Qt::Key_F24)
    return static_cast<uint16_t>(112 + AQtKey - Qt::Key_F1);
  switch (AQtKey) {
  case Qt::Key_Backspace:
    return 8;
  case Qt::Key_Tab:
  // Qt reports Shift+Tab as a key of its own; folding it into 9 leaves Shift to the shift state.
  case Qt::Key_Backtab:
    return 9;
  case Qt::Key_Clear:
    return 12;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return 13;
  case Qt::Key_Shift:
    return 16;
  case Qt::Key_Control:
    return 17;
  case Qt::Key_Alt:
  case Qt::Key_AltGr:
    return 18;
  case Qt::Key_Pause:
    return 19;
  case Qt::Key_CapsLock:
    return 20;
  case Qt::Key_Escape:
    return 27;
  case Qt::Key_Space:
    return 32;
  case Qt::Key_PageUp:
    return 33;
  case Qt::Key_PageDown:
    return 34;
  case Qt::Key_End:
    return 35;
  case Qt::Key_Home:
    return 36;
  case Qt::Key_Left:
    return 37;
  case Qt::Key_Up:
    return 38;
  case Qt::Key_Right:
    return 39;
  case Qt::Key_Down:
    return 40;
  case Qt::Key_Print:
    return 44;
  case Qt::Key_Insert:
    return 45;
  case Qt::Key_Delete:
    return 46;
  case Qt::Key_Meta:
    return 91;
  case Qt::Key_Menu:
    return 93;
  case Qt::Key_NumLock:
    return 144;
  case Qt::Key_ScrollLock:
    return 145;
  // The digits' shifted symbols.
  case Qt::Key_ParenRight:
    return '0';
  case Qt::Key_Exclam:
    return '1';
  case Qt::Key_At:
    return '2';
  case Qt::Key_NumberSign:
    return '3';
  case Qt::Key_Dollar:
    return '4';
  case Qt::Key_Percent:
    return '5';
  case Qt::Key_AsciiCircum:
    return '6';
  case Qt::Key_Ampersand:
    return '7';
  // Only the main block's asterisk gets here, since the keypad's has returned 106 above. Plus,
  // minus, comma, period and slash split the same way.
  case Qt::Key_Asterisk:
    return '8';
  case Qt::Key_ParenLeft:
    return '9';
  // Punctuation keys, plain and shifted.
  case Qt::Key_Semicolon:
  case Qt::Key_Colon:
    return 186;
  case Qt::Key_Equal:
  case Qt::Key_Plus:
    return 187;
  case Qt::Key_Comma:
  case Qt::Key_Less:
    return 188;
  case Qt::Key_Minus:
  case Qt::Key_Underscore:
    return 189;
  case Qt::Key_Period:
  case Qt::Key_Greater:
    return 190;
  case Qt::Key_Slash:
  case Qt::Key_Question:
    return 191;
  case Qt::Key_QuoteLeft:
  case Qt::Key_AsciiTilde:
    return 192;
  case Qt::Key_BracketLeft:
  case Qt::Key_BraceLeft:
    return 219;
  case Qt::Key_Backslash:
  case Qt::Key_Bar:
    return 220;
  case Qt::Key_BracketRight:
  case Qt::Key_BraceRight:
    return 221;
  case Qt::Key_Apostrophe:
  case Qt::Key_QuoteDbl:
    return 222;
  default:
    return 0;
  }
}

// Other modifiers, such as Meta or Qt's keypad flag, are dropped; no known modifier gives the
// empty set.
TShiftState QtModifiersToShiftState(int AModifiers) {
  TShiftState result;
  if (AModifiers & Qt::ShiftModifier)
    result.Include(TShiftStateItem::Shift);
  if (AModifiers & Qt::ControlModifier)
    result.Include(TShiftStateItem::Ctrl);
  if (AModifiers & Qt::AltModifier)
    result.Include(TShiftStateItem::Alt);
  return result;
}

} // namespace zendrel
