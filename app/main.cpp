#include "app/MainWindow.h"

int main(int argc, char** argv) {
  return zendrel::RunZendrel(argc, argv);
}
