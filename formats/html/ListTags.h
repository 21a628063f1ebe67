// The list tags of the HTML reader: ol and ul make numbering lists of the
// document, each nesting level one level of the list; li makes its
// paragraph a member at the current level. Definition lists add nothing.
#pragma once

#include "formats/html/TagBase.h"

namespace zendrel {

class TdxAbstractListLevel;

class TdxNumberingListTagBase : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  bool IsBlock() const override { return true; }
  // With numbering allowed: the hanging indent of a level, then the CSS.
  void ApplyCssProperties(TdxHtmlFormattingState& AState) override;
  // A new list for an outermost list; the next level takes the list's
  // format, start and bullet font.
  void StateReady(TdxHtmlFormattingState& AState) override;
  // A close of the list first closes its open item.
  void DeleteOldOpenTag() override;
  // The numbering list the list's last item joined, which the items after
  // it join; -1 before its first.
  int32_t ItemsList() const { return FItemsList; }
  void SetItemsList(int32_t AList) { FItemsList = AList; }

protected:
  // The tag's own type and start over the list values of AState.
  virtual void ApplyListAttributes(TdxHtmlFormattingState& AState) = 0;
  virtual void CreateNumberingList() = 0;
  void InsertDefaultSimpleNumberingList();
  void InsertDefaultBulletNumberingList();
  // Closes the innermost open li of the innermost list.
  void CloseOpenListItem();

private:
  int32_t FItemsList = -1;
};

class TdxNumberingListTag : public TdxNumberingListTagBase {
public:
  using TdxNumberingListTagBase::TdxNumberingListTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;

protected:
  void ApplyListAttributes(TdxHtmlFormattingState& AState) override;
  void CreateNumberingList() override { InsertDefaultSimpleNumberingList(); }
};

class TdxBulletListTag : public TdxNumberingListTagBase {
public:
  using TdxNumberingListTagBase::TdxNumberingListTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;

protected:
  void ApplyListAttributes(TdxHtmlFormattingState& AState) override;
  void CreateNumberingList() override { InsertDefaultBulletNumberingList(); }
};

class TdxLevelTag : public TdxNumberingListTagBase {
public:
  using TdxNumberingListTagBase::TdxNumberingListTagBase;
  // No paragraph spacing; the level's bullet style under the item's type.
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
  void ApplyCssProperties(TdxHtmlFormattingState& AState) override;
  void StateReady(TdxHtmlFormattingState& AState) override;
  // The paragraph joins the list ("•  " outside any list).
  void OpenTagProcessCore() override;
  // Every li first closes the open one.
  void DeleteOldOpenTag() override;
  // "<li/>" starts an item that the next item or the list's end closes.
  bool OpensWhenEmpty() const override { return true; }
  // A close never reaches an item outside the innermost list.
  int32_t GetStartIndexAllowedSearchScope() const override;
  // Without leading spaces.
  void AppendTextContent(const String& AText) override;

protected:
  void ApplyListAttributes(TdxHtmlFormattingState& AState) override;
  void CreateNumberingList() override;

private:
  // Whether the item's label is a bullet.
  bool ShowsBullet(const TdxHtmlFormattingState& AState) const;
  // The font of the item's bullet, when the item names one.
  const String* BulletFont(const TdxHtmlFormattingState& AState) const;
  // The level's display format and bullet font.
  void FinishLevel(IdxListLevel* ALevel, const TdxHtmlFormattingState& AState) const;
  // The level of the list made for an item whose level values differ from
  // those of a level items already show.
  TdxAbstractListLevel* RestartLevel(const TdxHtmlFormattingState& AState, int32_t AList,
                                     bool AOwnLevel) const;

  // The item's own value attribute gives its number.
  bool FOwnValue = false;
};

} // namespace zendrel
