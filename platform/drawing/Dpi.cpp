/*
 * Keeps one horizontal and one vertical DPI for the whole program, both starting at
 * DefaultScreenDpi.
 */
#include "platform/drawing/Dpi.h"

namespace zendrel {

namespace {

float DpiX = DefaultScreenDpi;
float DpiY = DefaultScreenDpi;

} // namespace

float ProgramDpiX() {
  return DpiX;
}

float ProgramDpiY() {
  return DpiY;
}

void SetProgramDpi(float ADpiX, float ADpiY) {
  DpiX = ADpiX;
  DpiY = ADpiY;
}

} // namespace zendrel
