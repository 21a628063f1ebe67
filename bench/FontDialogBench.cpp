// Opening the font dialog through the editor's font command up to the first
// paint of its laid-out preview, offscreen: with the installed families, and with
// N families from the font-list seam. The time should grow linearly with
// the families and stay under 150 ms at 500.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QApplication>

#include <memory>
#include <string>

#include "bench/EditorWindowApplication.h"
#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/text/FontDialogForm.h"
#include "engine/control/InnerControl.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentModel.h"
#include "platform/io/Stream.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel {
namespace {

// Notes the preview's first paint.
class TFontDialogPaintWatch : public QObject {
public:
  bool Painted = false;
  bool eventFilter(QObject*, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Paint)
      Painted = true;
    return false;
  }
};

// AFamilies 0: the installed families; else that many from the seam.
void BM_FontDialogOpensToItsPreview(benchmark::State& AState) {
  EnsureEditorWindowApplication();
  const int families = int(AState.range(0));
  if (families > 0)
    SetFontFamiliesSource([families] {
      QStringList list;
      for (int i = 0; i < families; ++i)
        list << QStringLiteral("Bench Family %1").arg(i, 4, 10, QLatin1Char('0'));
      return list;
    });
  RegisterFontDialogForm();
  TdxRichEditControl control;
  const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 Some words "
                          "\\b of text\\b0  to format.\\par}";
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  control.InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf);
  control.InnerControlObject()->CreateCommand(TdxRichEditCommandId::SelectAll)->Execute();
  SetModalRunner([](TdxRichEditDialogFormBase& AForm) {
    TFontDialogPaintWatch watch;
    QWidget* preview = static_cast<TdxRichEditFontDialogForm&>(AForm).Preview();
    preview->installEventFilter(&watch);
    AForm.show();
    while (!watch.Painted)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    preview->removeEventFilter(&watch);
    // Up to a paint of the laid-out sample, should the window have shown
    // before the preview's layout was done.
    auto* control = static_cast<TdxRichEditControlBase*>(preview);
    if (TdxBackgroundFormatter* formatter = control->InnerControlObject()->BackgroundFormatter())
      formatter->WaitForPrimaryLayoutComplete();
    while (control->IsControlUpdateLocked())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    preview->repaint();
    AForm.hide();
    return mrCancel;
  });
  int listed = 0;
  for (auto _ : AState) {
    control.InnerControlObject()->CreateCommand(TdxRichEditCommandId::ShowFontForm)->Execute();
    listed = InstalledFontFamilies().size();
  }
  SetModalRunner(nullptr);
  SetFontFamiliesSource(nullptr);
  UnregisterDialogForm(TdxRichEditDialog::Font);
  AState.counters["families"] = listed;
}
BENCHMARK(BM_FontDialogOpensToItsPreview)
    ->Arg(0)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel
