#include "engine/model/ModelObjectPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextManipulatorHelper.h"
#include "platform/core/BlockArray.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZENDREL_TEST_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENDREL_TEST_LEAK_CHECKER 1
#endif
#endif
#ifdef ZENDREL_TEST_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace zendrel {
namespace {

struct TObject {
  unsigned char* Bytes;
  size_t Size;
  unsigned char Fill;
};

// The carving must give each object room of its own, aligned for pointers
// and 64-bit integers, that outlives the pool; each block must go back with its last
// object whichever thread frees it and whether the pool is still open (the
// leak check at exit sees a block kept, the address checker one freed
// twice; the count of large blocks in use one mapped and never given back,
// which the leak check does not see). Sizes run past the largest pooled
// one, the pool carves past its small blocks into large ones, and a pool
// opens inside another.
TEST(ModelObjectPoolTest, ObjectsKeepTheirOwnRoomAndAreFreedInAnyOrderOnAnyThread) {
  const int64_t largeBefore = LargeBlockBytesInUse();
  std::vector<TObject> objects;
  auto make = [&objects](size_t AIndex) {
    const size_t size = 1 + (AIndex * 97) % 5000;
    auto* bytes = static_cast<unsigned char*>(TdxModelObjectPool::Allocate(size));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % alignof(int64_t), 0u) << AIndex;
    const auto fill = static_cast<unsigned char>(AIndex * 31 + 1);
    std::memset(bytes, fill, size);
    objects.push_back({bytes, size, fill});
  };
  auto intact = [](const TObject& AObject) {
    for (size_t i = 0; i < AObject.Size; ++i)
      if (AObject.Bytes[i] != AObject.Fill)
        return false;
    return true;
  };
  {
    TdxModelObjectPool pool;
    for (size_t i = 0; i < 1500; ++i) {
      make(i);
      // Some die while the pool still carves from their block.
      if (i % 5 == 4) {
        ASSERT_TRUE(intact(objects[i - 2]));
        TdxModelObjectPool::Free(objects[i - 2].Bytes);
        objects[i - 2].Bytes = nullptr;
      }
      if (i == 700) {
        TdxModelObjectPool inner;
        for (size_t k = 0; k < 300; ++k)
          make(5000 + k);
      }
    }
  }
  EXPECT_GT(LargeBlockBytesInUse(), largeBefore);
  for (size_t i = 0; i < 200; ++i)
    make(9000 + i);
  for (const TObject& object : objects)
    if (object.Bytes)
      ASSERT_TRUE(intact(object)) << object.Size;
  // Half freed here, from the last; the rest on another thread.
  const size_t half = objects.size() / 2;
  for (size_t i = objects.size(); i-- > half;)
    TdxModelObjectPool::Free(objects[i].Bytes);
  std::thread([&] {
    for (size_t i = 0; i < half; ++i)
      TdxModelObjectPool::Free(objects[i].Bytes);
  }).join();
  EXPECT_EQ(LargeBlockBytesInUse(), largeBefore);
}

#ifdef ZENDREL_TEST_LEAK_CHECKER
// Kept out of line, so that no copy of the heap pointers stays in the
// caller's frame for the leak checker to find there.
[[gnu::noinline]] void HandHeapBlocksTo(const std::vector<void*>& AObjects) {
  for (void* object : AObjects)
    *static_cast<int**>(object) = new int[16]();
}

// A run's or a paragraph's own heap blocks are reached only through the
// object, which past the first few blocks lies in memory mapped from the
// system: the leak checker must scan that memory, or every such block of a
// large document is reported as leaked while the document is open.
TEST(ModelObjectPoolTest, TheLeakCheckerFindsHeapBlocksThroughObjectsInMappedBlocks) {
  const int64_t largeBefore = LargeBlockBytesInUse();
  std::vector<void*> objects;
  {
    TdxModelObjectPool pool;
    std::vector<void*> small;
    while (LargeBlockBytesInUse() == largeBefore)
      small.push_back(TdxModelObjectPool::Allocate(64));
    for (int i = 0; i < 64; ++i)
      objects.push_back(TdxModelObjectPool::Allocate(64));
    for (void* object : small)
      TdxModelObjectPool::Free(object);
  }
  HandHeapBlocksTo(objects);
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
  for (void* object : objects) {
    delete[] * static_cast<int**>(object);
    TdxModelObjectPool::Free(object);
  }
  EXPECT_EQ(LargeBlockBytesInUse(), largeBefore);
}
#endif

// Runs and paragraphs of a loaded text are carved from the loader's pool:
// edits that delete and remake them, undo and the model's end, on another
// thread, must treat them as any other.
TEST(ModelObjectPoolTest, ALoadedTextIsEditedUndoneAndFreedLikeAnyOther) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  String text;
  for (int32_t line = 0; line < 3000; ++line)
    text += u"line " + IntToStr(line) + u"\r\n";
  model->BeginSetContent();
  TdxTextManipulatorHelper::SetText(model->MainPieceTable(), text);
  model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
  TdxPieceTable* main = model->MainPieceTable();
  const int32_t loaded = main->Paragraphs()->Count();
  ASSERT_EQ(loaded, 3000);
  main->DeleteContent(100, 20000, false);
  const int32_t left = main->Paragraphs()->Count();
  EXPECT_LT(left, loaded);
  main->InsertText(50, u"typed", false);
  model->History()->Undo();
  model->History()->Undo();
  EXPECT_EQ(main->Paragraphs()->Count(), loaded);
  model->History()->Redo();
  EXPECT_EQ(main->Paragraphs()->Count(), left);
  std::thread([&model] { model.reset(); }).join();
}

} // namespace
} // namespace zendrel
