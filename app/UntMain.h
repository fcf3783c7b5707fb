// The main window of the desktop program.
#pragma once

#include <QMainWindow>

namespace chengyao {

inline constexpr const char* kApplicationTitle = "澄曜天文占星v3.5";

class TFrmMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFrmMain(QWidget* parent = nullptr);
};

}  // namespace chengyao
