// The backstage's recent lists: documents opened lately and the folders
// they came from, newest first, each item with a pin. They survive restarts
// in "RecentDocuments.ini", one section per list ("RecentDocuments",
// "RecentPaths") with "Count", the paths under "0", "1", … from the oldest
// to the newest and the pins under "0Pinned", "1Pinned", ….
#pragma once

#include <QtCore/QString>

#include <functional>
#include <vector>

namespace zendrel {

class TdxSettingsFile;

struct TdxRecentItem {
  // The full path, the item's identity (compared exactly: case matters on
  // this system).
  QString Hint;
  bool Pinned = false;
  // The file-name part (a folder's last component).
  QString Caption() const;
  // The path with its separators shown as " » ".
  QString Description() const;
};

class TdxRecentList {
public:
  const std::vector<TdxRecentItem>& Items() const { return FItems; }
  // Moves the path's item to the top, adding it when it is new; an empty
  // path adds nothing.
  void Add(const QString& APath, int AMaxCount);
  void SetPinned(int AIndex, bool AValue);
  void Clear() { FItems.clear(); }

private:
  std::vector<TdxRecentItem> FItems;
};

class TdxRibbonRecentDocumentsController {
public:
  int MaxCount() const { return FMaxCount; }
  void SetMaxCount(int AValue);
  TdxRecentList& RecentDocuments() { return FRecentDocuments; }
  TdxRecentList& RecentPaths() { return FRecentPaths; }
  // The document to the documents list, its folder to the folders list.
  void Add(const QString& AFileName);
  // Reads both lists; only the last MaxCount numbers below "Count" are
  // read, so a damaged count costs nothing.
  void LoadFromIniFile(const QString& AFileName);
  // False when the file could not be written.
  bool SaveToIniFile(const QString& AFileName) const;
  // Raised after any change of a list.
  std::function<void()> OnChanged;

private:
  void Changed() const;

  int FMaxCount = 19;
  TdxRecentList FRecentDocuments;
  TdxRecentList FRecentPaths;
};

} // namespace zendrel
