// chengyao: the desktop program.
//   chengyao [--close-after MS]
// --close-after closes the window MS milliseconds after it was first painted
// (0: at once), so that start-up can be tested and timed as a whole process.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <cstring>

#include "app/UntApplication.h"
#include "app/UntMain.h"

namespace {

// Starts the close timer once the window's first paint has been handled.
class CloseAfterFirstPaint : public QObject {
 public:
  CloseAfterFirstPaint(QWidget& window, int ms) : window_(window), ms_(ms) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose) {
      watched->removeEventFilter(this);
      // Queued behind the paint that this event starts.
      QTimer::singleShot(ms_, &window_, &QWidget::close);
    }
    return false;
  }

 private:
  QWidget& window_;
  int ms_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  chengyao::SetUpApplication(app);
  chengyao::TFrmMain window;
  int close_after = -1;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--close-after") == 0) close_after = std::atoi(argv[i + 1]);
  }
  window.show();
  std::unique_ptr<CloseAfterFirstPaint> closer;
  if (close_after >= 0) {
    closer = std::make_unique<CloseAfterFirstPaint>(window, close_after);
    window.windowHandle()->installEventFilter(closer.get());
  }
  return QApplication::exec();
}
