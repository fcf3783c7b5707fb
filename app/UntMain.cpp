#include "app/UntMain.h"

namespace chengyao {

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  resize(935, 619);
}

}  // namespace chengyao
