// What the dialogs of this folder share: texts between the model's strings
// and Qt's, and the document model behind an editor control.
#pragma once

#include <QtWidgets/QWidget>

#include "engine/control/InnerControl.h"
#include "platform/core/Types.h"

namespace zendrel::misc_dialogs {

inline QString Q(const String& AText) {
  return QString::fromStdU16String(AText);
}

inline String S(const QString& AText) {
  return AText.toStdU16String();
}

inline TdxDocumentModel* ModelOf(IdxRichEditControl* AControl) {
  IdxInnerControl* inner = AControl ? AControl->InnerControl() : nullptr;
  return inner ? inner->DocumentModel() : nullptr;
}

} // namespace zendrel::misc_dialogs
