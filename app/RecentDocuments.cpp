/*
 * Keeps two newest-first lists of paths, one of documents and one of their folders, and carries
 * them to and from a settings file. Adding a file feeds both lists under the same limit and then
 * raises a single notification. Saving numbers the items from the oldest up, so loading can replay
 * them through the same Add and end with the order that was saved.
 */
#include "app/RecentDocuments.h"

#include <algorithm>
#include <cstdint>

#include "app/ApplicationSettings.h"

namespace zendrel {

// Trailing slashes go first, so "/srv/docs/" gives "docs". A path without a slash comes back
// whole, since lastIndexOf answers -1.
QString TdxRecentItem::Caption() const {
  QString path = Hint;
  while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
    path.chop(1);
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString TdxRecentItem::Description() const {
  QString text = Hint;
  return text.replace(QLatin1Char('/'), QStringLiteral(" \u00BB "));
}

void TdxRecentList::Add(const QString& APath, int AMaxCount) {
  if (APath.isEmpty())
    return;
  const auto found = std::find_if(FItems.begin(), FItems.end(),
                                  [&](const TdxRecentItem& AItem) { return AItem.Hint == APath; });
  TdxRecentItem item{APath, false};
  if (found != FItems.end()) {
    // The copy carries the pin over to the new top item and must come before the erase, which
    // invalidates the iterator.
    item = *found;
    FItems.erase(found);
  }
  FItems.insert(FItems.begin(), item);
  // Pinned items go like any other once the list is full.
  while (static_cast<int>(FItems.size()) > std::max(AMaxCount, 0))
    FItems.pop_back();
}

void TdxRecentList::SetPinned(int AIndex, bool AValue) {
  if (AIndex >= 0 && AIndex < static_cast<int>(FItems.size()))
    FItems[static_cast<size_t>(AIndex)].Pinned = AValue;
}

// Lists that are already longer are not cut here; the new limit is applied by the next Add or
// load.
void TdxRibbonRecentDocumentsController::SetMaxCount(int AValue) {
  FMaxCount = std::max(AValue, 0);
}

void TdxRibbonRecentDocumentsController::Changed() const {
  if (OnChanged)
    OnChanged();
}

void TdxRibbonRecentDocumentsController::Add(const QString& AFileName) {
  if (AFileName.isEmpty())
    return;
  FRecentDocuments.Add(AFileName, FMaxCount);
  // "/srv/docs/a.txt" files the folder "/srv/docs"; "/a.txt" has its separator at 0 and files "/".
  const qsizetype separator = AFileName.lastIndexOf(QLatin1Char('/'));
  // A document in the root keeps the root as its folder.
  FRecentPaths.Add(separator <= 0 ? QStringLiteral("/") : AFileName.left(separator), FMaxCount);
  Changed();
}

namespace {

QString SectionOf(bool ADocuments) {
  return ADocuments ? QStringLiteral("RecentDocuments") : QStringLiteral("RecentPaths");
}

} // namespace

void TdxRibbonRecentDocumentsController::LoadFromIniFile(const QString& AFileName) {
  const TdxSettingsFile file(AFileName);
  for (TdxRecentList* list : {&FRecentDocuments, &FRecentPaths}) {
    const QString section = SectionOf(list == &FRecentDocuments);
    list->Clear();
    const int count = file.ReadInteger(section, QStringLiteral("Count"), 0);
    // Only the numbers whose items can stay are read: the newest MaxCount.
    // (A damaged count as low as an integer goes must not wrap round.)
    const int first = static_cast<int>(std::max<int64_t>(0, int64_t{count} - FMaxCount));
    // With Count 25 and a limit of 19 this reads 6 to 24; a negative count reads nothing.
    for (int i = first; i < count; ++i) {
      const QString key = QString::number(i);
      const QString path = file.ReadString(section, key, QString());
      if (path.isEmpty())
        continue;
      list->Add(path, FMaxCount);
      // Add has just put this path at index 0, even when it was a duplicate, so the pin lands on
      // it. An empty path has to be skipped above, or its pin would go to the item added before.
      list->SetPinned(0, file.ReadBool(section, key + QStringLiteral("Pinned"), false));
    }
  }
  Changed();
}

bool TdxRibbonRecentDocumentsController::SaveToIniFile(const QString& AFileName) const {
  TdxSettingsFile file(AFileName);
  for (const TdxRecentList* list : {&FRecentDocuments, &FRecentPaths}) {
    const QString section = SectionOf(list == &FRecentDocuments);
    // Without this, a list that has shrunk would leave its old higher numbers in the section.
    file.EraseSection(section);
    const std::vector<TdxRecentItem>& items = list->Items();
    file.WriteInteger(section, QStringLiteral("Count"), static_cast<int>(items.size()));
    // From the bottom up: "0" is the oldest.
    int number = 0;
    for (auto item = items.rbegin(); item != items.rend(); ++item, ++number) {
      file.WriteString(section, QString::number(number), item->Hint);
      file.WriteBool(section, QString::number(number) + QStringLiteral("Pinned"), item->Pinned);
    }
  }
  return file.UpdateFile();
}

} // namespace zendrel
