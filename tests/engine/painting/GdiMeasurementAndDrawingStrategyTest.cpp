/*
 * Checks which painter and measurer each of the two strategies hands out after Initialize, using
 * one shared model and a small bitmap as the drawing target.
 */
#include "engine/painting/GdiMeasurementAndDrawingStrategy.h"

#include <gtest/gtest.h>

#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/painting/Painter.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel {
namespace {

TEST(GdiMeasurementAndDrawingStrategyTest, AWindowPaintsTheMeasuredRunsAServerNothing) {
  test::MeasuringModel model;
  auto image = Bitmap::Create(10, 10, 0xFFFFFFFF);
  TdxGraphics graphics(image.get());

  TdxGdiMeasurementAndDrawingStrategy window(model.Model.get());
  window.Initialize();
  ASSERT_NE(window.MeasureGraphics(), nullptr);
  // The measuring surfaces work in the model's layout unit.
  EXPECT_EQ(window.MeasureGraphics()->PageUnit(), TdxGraphicUnit::guDocument);
  EXPECT_EQ(window.HdcMeasureGraphics()->PageUnit(), TdxGraphicUnit::guDocument);
  // The measurer works on the strategy's own measuring surface, while the painter made below
  // shares that measurer but draws on the graphics passed to it.
  auto* measurer = dynamic_cast<TdxGdiBoxMeasurerLockHdc*>(window.Measurer());
  ASSERT_NE(measurer, nullptr);
  EXPECT_EQ(measurer->Graphics(), window.MeasureGraphics());
  std::unique_ptr<TdxPainter> painter = window.CreateDocumentPainter(&graphics);
  auto* richEdit = dynamic_cast<TdxRichEditGdiPainter*>(painter.get());
  ASSERT_NE(richEdit, nullptr);
  EXPECT_EQ(richEdit->Measurer(), measurer);
  EXPECT_EQ(richEdit->Graphics(), &graphics);

  TdxServerGdiMeasurementAndDrawingStrategy server(model.Model.get());
  server.Initialize();
  std::unique_ptr<TdxPainter> empty = server.CreateDocumentPainter(&graphics);
  ASSERT_NE(dynamic_cast<TdxEmptyPainter*>(empty.get()), nullptr);
  EXPECT_EQ(empty->DpiY(), 96);
  // The model's unit has not changed here, so the call must leave the server's measuring surface
  // in document units, the same as the window's.
  server.OnLayoutUnitChanged();
  EXPECT_EQ(server.MeasureGraphics()->PageUnit(), TdxGraphicUnit::guDocument);
}

} // namespace
} // namespace zendrel
