// A ribbon edit item over a value action: the box shows the action's value
// (empty where the selection mixes values) and a chosen or typed entry
// becomes the action's value, which runs its command. Enter applies the
// typed entry, Escape drops it; either, like a choice from the list, gives
// the keyboard back to the document.
#pragma once

#include <QtWidgets/QComboBox>

#include "widgets/BasicAction.h"

namespace zendrel {

enum class TdxRibbonComboValueKind { Text, Number };

class TdxRibbonComboBox : public QComboBox, public IdxActionValueClient {
public:
  TdxRibbonComboBox(TdxBasicAction* AAction, TdxRibbonComboValueKind AKind, QWidget* AParent);
  ~TdxRibbonComboBox() override;

  TdxBasicAction* Action() const { return FAction; }
  // The list of entries; the box keeps showing the action's value.
  void SetItems(const QStringList& AItems);
  // A fixed list takes only its own entries; otherwise any text is taken.
  void SetFixedList(bool AValue);
  // Wide enough to show ASample whole in the box's own font and style.
  void SetWidthForText(const QString& ASample);
  void ActionValueChanged(const TdxActionVariant& AValue) override;

protected:
  void keyPressEvent(QKeyEvent* AEvent) override;

private:
  void Apply(const QString& AText);
  // The document the action edits takes the keyboard back.
  void ReturnFocus();

  // The window may free its actions before its items.
  TdxBasicAction* FAction;
  TdxRibbonComboValueKind FKind;
};

} // namespace zendrel
