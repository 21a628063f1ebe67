/*
 * Registers the printing service first, so it is in place before the application runs.
 */
#include "app/MainWindow.h"
#include "app/printing/PrintingService.h"

int main(int argc, char** argv) {
  zendrel::RegisterRichEditPrintingService();
  return zendrel::RunZendrel(argc, argv);
}
