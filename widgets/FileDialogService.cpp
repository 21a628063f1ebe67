#include "widgets/FileDialogService.h"

#include <algorithm>

#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeView>

#include "platform/io/Files.h"

namespace zendrel {

namespace {

QString FileDialogQString(const String& AText) {
  return QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size()));
}

String FileDialogString(const QString& AText) {
  return String(reinterpret_cast<const char16_t*>(AText.utf16()),
                static_cast<size_t>(AText.size()));
}

QString& LastFolderChosen() {
  static QString folder;
  return folder;
}

// The parent passed down is the engine's view of the control, not a
// window: the dialogs belong to the window that is active now, or, before
// the desktop has activated one (a message at start-up), to the one window
// on the screen.
QWidget* FileDialogParent() {
  if (QWidget* active = QApplication::activeWindow())
    return active;
  QWidget* shown = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->windowType() == Qt::Window && window->isVisible()) {
      if (shown)
        return nullptr;
      shown = window;
    }
  return shown;
}

// The extension of a name filter's first pattern ("rtf" of "Rich Text
// Format (*.rtf)"); empty for a pattern of any extension.
QString FilterSuffix(const QString& AFilter) {
  const qsizetype open = AFilter.lastIndexOf(u'(');
  const qsizetype close = AFilter.lastIndexOf(u')');
  if (open < 0 || close < open)
    return QString();
  const QString first = AFilter.mid(open + 1, close - open - 1).section(u' ', 0, 0);
  if (!first.startsWith(QStringLiteral("*.")))
    return QString();
  const QString suffix = first.mid(2);
  return suffix.contains(u'*') || suffix.contains(u'?') ? QString() : suffix;
}

} // namespace

QString TdxQtFileDialogService::QtNameFilters(const String& AFilter) {
  const QStringList parts = FileDialogQString(AFilter).split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i].trimmed();
    // Qt reads the patterns from the parentheses at the end of the name.
    const qsizetype open = name.lastIndexOf(u'(');
    if (open > 0 && name.endsWith(u')'))
      name = name.left(open).trimmed();
    QString patterns = parts[i + 1];
    patterns.replace(u';', u' ');
    filters << QStringLiteral("%1 (%2)").arg(name, patterns.simplified());
  }
  return filters.join(QStringLiteral(";;"));
}

QString TdxQtFileDialogService::LastFolder() {
  return LastFolderChosen();
}

void TdxQtFileDialogService::ForgetLastFolder() {
  LastFolderChosen().clear();
}

QString TdxQtFileDialogService::StartFolder() {
  return LastFolder().isEmpty() ? FileDialogQString(UserDocumentsDirectory()) : LastFolder();
}

void TdxQtFileDialogService::ShowWholeNames(QFileDialog& ADialog) {
  // Wide enough for a name, its size, type and date side by side; once the
  // folder is read, each column takes its longest text (a file type's
  // description is often longer than the name).
  const QSize wanted(860, 520);
  QSize size = ADialog.sizeHint().expandedTo(wanted);
  // No larger than the window it belongs to.
  if (const QWidget* owner = ADialog.parentWidget())
    size = size.boundedTo(owner->window()->size());
  ADialog.resize(size);
  // The places beside the files show their names whole.
  auto* sidebar = ADialog.findChild<QListView*>(QStringLiteral("sidebar"));
  auto* splitter = ADialog.findChild<QSplitter*>(QStringLiteral("splitter"));
  if (sidebar && splitter && sidebar->model() && splitter->count() == 2) {
    int widest = 0;
    for (int row = 0; row < sidebar->model()->rowCount(); ++row)
      widest = std::max(widest, sidebar->sizeHintForIndex(sidebar->model()->index(row, 0)).width());
    const int width = widest + 2 * sidebar->frameWidth() +
                      sidebar->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    splitter->setSizes({width, std::max(1, size.width() - width)});
  }
  auto* tree = ADialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  QAbstractItemModel* model = tree ? tree->model() : nullptr;
  if (!model)
    return;
  // A folder of long names scrolls sideways rather than cutting them.
  const auto fit = [tree] {
    const int columns = tree->model() ? tree->model()->columnCount(tree->rootIndex()) : 0;
    for (int column = 0; column < columns; ++column)
      tree->resizeColumnToContents(column);
  };
  QObject::connect(model, &QAbstractItemModel::rowsInserted, tree, fit);
  QObject::connect(model, &QAbstractItemModel::dataChanged, tree, fit);
}

void TdxQtFileDialogService::RememberFolderOf(const QString& AFileName) {
  if (AFileName.isEmpty())
    return;
  const String folder = ExtractFileDir(ExpandFileName(FileDialogString(AFileName)));
  if (!folder.empty())
    LastFolderChosen() = FileDialogQString(folder);
}

bool TdxQtFileDialogService::Execute(TdxFileDialog& ADialog, void*, bool ASave) {
  QFileDialog dialog(FileDialogParent());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(ASave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  const bool mustExist = !ASave && ADialog.Options.Contains(TdxFileDialogOption::FileMustExist);
  dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (ASave && !ADialog.Options.Contains(TdxFileDialogOption::OverwritePrompt))
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = QtNameFilters(ADialog.Filter).split(QStringLiteral(";;"));
  dialog.setNameFilters(filters);
  if (ADialog.FilterIndex >= 1 && ADialog.FilterIndex <= filters.size())
    dialog.selectNameFilter(filters[ADialog.FilterIndex - 1]);
  if (!ADialog.DefaultExt.empty()) {
    const QString defaultSuffix = FileDialogQString(ADialog.DefaultExt);
    dialog.setDefaultSuffix(defaultSuffix);
    // A name typed without an extension takes that of the type the user
    // chose: "letter" saved as Rich Text is letter.rtf, not letter.docx. A
    // type of any extension gives the dialog's own again.
    if (ASave)
      QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                       [&dialog, defaultSuffix](const QString& AFilter) {
                         const QString suffix = FilterSuffix(AFilter);
                         dialog.setDefaultSuffix(suffix.isEmpty() ? defaultSuffix : suffix);
                       });
  }
  dialog.setDirectory(ADialog.InitialDir.empty() ? StartFolder()
                                                 : FileDialogQString(ADialog.InitialDir));
  ShowWholeNames(dialog);
  if (!ADialog.FileName.empty())
    dialog.selectFile(FileDialogQString(ADialog.FileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  ADialog.FileName = FileDialogString(dialog.selectedFiles().first());
  RememberFolderOf(dialog.selectedFiles().first());
  const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
  if (index >= 0)
    ADialog.FilterIndex = static_cast<int32_t>(index) + 1;
  return true;
}

bool TdxQtFileDialogService::ExecuteOpenDialog(TdxFileDialog& ADialog, void* AParent) {
  return Execute(ADialog, AParent, false);
}

bool TdxQtFileDialogService::ExecuteSaveDialog(TdxFileDialog& ADialog, void* AParent) {
  return Execute(ADialog, AParent, true);
}

bool TdxQtFileDialogService::ConfirmWarning(const String& AText) {
  return QMessageBox::warning(FileDialogParent(), QApplication::applicationDisplayName(),
                              FileDialogQString(AText), QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) == QMessageBox::Yes;
}

int32_t TdxQtFileDialogService::ShowWarningMessage(const String& AText) {
  QMessageBox::warning(FileDialogParent(), QApplication::applicationDisplayName(),
                       FileDialogQString(AText));
  return 1;
}

int32_t TdxQtFileDialogService::ShowErrorMessage(const String& AText) {
  QMessageBox::critical(FileDialogParent(), QApplication::applicationDisplayName(),
                        FileDialogQString(AText));
  return 1;
}

} // namespace zendrel
