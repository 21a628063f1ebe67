// What layout asks of the editor's spell checking: check laid-out pages
// from an index on, and start over. The editor supplies the real controller;
// until it does, the empty one checks nothing.
#pragma once

#include <cstdint>

namespace zendrel {

class TdxSpellCheckerControllerBase {
public:
  TdxSpellCheckerControllerBase() = default;
  TdxSpellCheckerControllerBase(const TdxSpellCheckerControllerBase&) = delete;
  TdxSpellCheckerControllerBase& operator=(const TdxSpellCheckerControllerBase&) = delete;
  virtual ~TdxSpellCheckerControllerBase() = default;

  virtual void CheckPages(int32_t AFrom) = 0;
  virtual void Reset() = 0;
  virtual void ResetCore() = 0;
};

class TdxEmptySpellCheckerController : public TdxSpellCheckerControllerBase {
public:
  void CheckPages(int32_t) override {}
  void Reset() override {}
  void ResetCore() override {}
};

} // namespace zendrel
