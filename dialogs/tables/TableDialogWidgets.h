// What the table dialogs' forms share when they build their controls.
#pragma once

#include <QtWidgets/QWidget>

namespace zendrel {

// The widget, given the object name tests and translations find it by.
template <class T>
T* Named(T* AWidget, const char* AName) {
  AWidget->setObjectName(QString::fromLatin1(AName));
  return AWidget;
}

} // namespace zendrel
