/*
 * Builds the calendar window from Qt widgets and connects them to a PerpetualCalendar, which holds
 * the behaviour. User events go through Run: the widgets are copied into the controls, the
 * calendar handles the event, and controls and view are copied back. The calendar draws on
 * canvas_, and the picture widget paints that same canvas with the marker laid over it. The
 * constructor only fills the controls; the first month is drawn when the window is first shown.
 */
#include "tools/UntWnl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "platform/NumberText.h"
#include "platform/UntFormStyle.h"
#include "platform/UntMomentWidgets.h"
#include "platform/UntUpDown.h"
#include "platform/qt/QtChartCanvas.h"

namespace chengyao {
namespace {

const QColor kWindowColor(255, 255, 200);  // 13172735
const QColor kNavy(0, 0, 128);
// A light green: ANDed with the picture it keeps blue and red texts dark and
// legible, where the pure dark green would swallow them.
const QColor kMarkerFill(150, 238, 150);
const QColor kMarkerBorder(180, 180, 180);  // the colour of active window borders

QComboBox* MakeList(QWidget* parent, const char* name, const std::vector<std::string>& texts, int visible) {
  auto* list = new QComboBox(parent);
  FillList(list, texts, visible);
  list->setFont(SongFont(13, true));
  list->setAccessibleName(U(name));
  list->setToolTip(U(name));
  return list;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, const QColor& color, int pixels, int lines) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setReadOnly(true);
  memo->setFont(SongFont(pixels));
  memo->setAccessibleName(U(name));
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setTabChangesFocus(true);
  // The font must be set before this line, since the height comes from its metrics: with a line
  // spacing of 18 pixels, 4 lines take 4 × 18 + 10 = 82. The scroll bars are off, so text beyond
  // `lines` would be cut from sight.
  memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines + 10);
  memo->document()->setDocumentMargin(2);
  SetTextColor(memo, color);
  return memo;
}

QToolButton* MakeButton(QWidget* parent, QStyle::StandardPixmap icon, const char* hint) {
  auto* button = new QToolButton(parent);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setToolTip(U(hint));
  button->setAccessibleName(U(hint));
  button->setText(U(hint));
  return button;
}

}  // namespace

// The widget has exactly the canvas's size, so mouse positions are picture coordinates and can go
// to DayAt unchanged. The canvas is held by reference and read again at every paint.
CalendarPicture::CalendarPicture(const QtChartCanvas& canvas, QWidget* parent)
    : QWidget(parent), canvas_(canvas) {
  setFixedSize(canvas.Width(), canvas.Height());
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(U("月历"));
  setAccessibleDescription(U("方向键选择日期"));
}

// Works on a copy of the canvas image, so the marker never gets into the canvas and moving it
// leaves no trace. The marker is empty until a month has been drawn. ANDing with the fill turns
// the background 255, 255, 200 into 150, 238, 128, while pure blue 0, 0, 255 becomes 0, 0, 150.
QImage CalendarPicture::Shown() const {
  QImage shown = canvas_.image().convertToFormat(QImage::Format_RGB32);
  if (marker_.isEmpty()) return shown;
  // Shape1 in mask mode: fill and dashed border are ANDed with the picture,
  // so the cell turns green and its texts stay as they were, only darker.
  QPainter painter(&shown);
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  painter.fillRect(marker_, kMarkerFill);
  QPen border(kMarkerBorder, 3, Qt::DashLine);
  painter.setPen(border);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(marker_.adjusted(1, 1, -2, -2));
  return shown;
}

void CalendarPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Shown());
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    // A 1-pixel outline is drawn one pixel beyond the rectangle's width and height; without the -1
    // its right and bottom sides would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void CalendarPicture::mousePressEvent(QMouseEvent* event) {
  // Any button gives the picture the focus, so the arrow keys work after a click; only the left
  // one chooses a day.
  setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::LeftButton && on_left_click) {
    on_left_click(event->position().toPoint().x(), event->position().toPoint().y());
  }
}

bool CalendarPicture::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && tooltipAt) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = tooltipAt(help->pos().x(), help->pos().y());
    if (text.isEmpty()) {
      // Takes away a tip still showing for another day when the pointer rests where there are no
      // notes.
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
  }
  // Everything else must reach the base class, which hands out the paint, mouse and key events to
  // the handlers above and below.
  return QWidget::event(event);
}

// Left and right move by a day, up and down by a week, which is one row of the grid. Other keys go
// to the base class, which leaves them to the parent, so Esc still reaches the dialog.
void CalendarPicture::keyPressEvent(QKeyEvent* event) {
  const int days = event->key() == Qt::Key_Left    ? -1
                   : event->key() == Qt::Key_Right ? 1
                   : event->key() == Qt::Key_Up    ? -7
                   : event->key() == Qt::Key_Down  ? 7
                                                   : 0;
  if (days == 0 || !on_arrow) {
    QWidget::keyPressEvent(event);
    return;
  }
  on_arrow(days);
}

TFrmWnl::TFrmWnl(UserDialogs& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      // Painted at the screen's density so that the grid stays sharp there.
      canvas_(std::make_unique<QtChartCanvas>(kCalendarPictureWidth, kCalendarPictureHeight, devicePixelRatioF())),
      calendar_(std::make_unique<PerpetualCalendar>(ui, *canvas_)) {
  // Closing deletes the window, so it must be created with new and pointers kept to it should be
  // QPointers.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(U(kCalendarCaption));
  setFont(SongFont(12));
  SetBackground(this, kWindowColor);
  Build();
  // FormCreate: today; the picture's font is "宋体".
  canvas_->SetFontName("宋体");
  calendar_->Create();
  // Nothing is drawn yet, so this fills the input widgets and leaves the labels, memos and marker
  // alone.
  ShowControls();
}

// Defined here because the header only forward-declares QtChartCanvas, and the unique_ptr needs
// the complete type to delete it.
TFrmWnl::~TFrmWnl() = default;

void TFrmWnl::Build() {
  labxiao = new QLabel(this);
  labxiao->setFont(SongFont(16, true));
  SetTextColor(labxiao, kNavy);
  labxiao->setAccessibleName(U("生肖"));
  labtitle = new QLabel(this);
  labtitle->setFont(SongFont(16, true));
  labtitle->setAccessibleName(U("年月"));
  BitBtn2 = MakeButton(this, QStyle::SP_ArrowLeft, "上一月");
  BitBtn1 = MakeButton(this, QStyle::SP_ArrowRight, "下一月");
  sbtnnow = MakeButton(this, QStyle::SP_BrowserReload, "当前时间");
  sbtnnow->setAutoRaise(true);
  sbtnnow->setCursor(Qt::PointingHandCursor);
  Img1 = new CalendarPicture(*canvas_, this);

  EdtYear = new QLineEdit(this);
  EdtYear->setMaxLength(4);
  EdtYear->setFont(SongFont(13, true));
  EdtYear->setAccessibleName(U("年"));
  EdtYear->setToolTip(U("年"));
  // Positions are years since 1900: 2024 is position 124.
  UdYear = new UpDown(0, kCalendarYearSteps, U("年份"), this);
  UdYear->AttachTo(EdtYear);
  cbom = MakeList(this, "月", NumberedTexts(1, 12, "月"), 12);
  cbod = MakeList(this, "日", NumberedTexts(1, 31, "日"), 31);
  cbos = MakeList(this, "时", NumberedTexts(0, 23, "时"), 24);
  cbomin = MakeList(this, "分", NumberedTexts(0, 59, "分"), 31);
  memjie1 = MakeMemo(this, "本月节", Qt::red, 12, 1);
  memjie2 = MakeMemo(this, "本月气", Qt::red, 12, 1);
  chkjq = new QCheckBox(U("节气换月"), this);
  chkjq->setChecked(true);
  chkjq->setToolTip(U("年和月在节气交替"));
  memgz = MakeMemo(this, "四柱", Qt::blue, 15, 4);

  auto* top = new QHBoxLayout;
  top->addWidget(BitBtn2);
  top->addStretch(1);
  top->addWidget(labxiao);
  top->addSpacing(12);
  top->addWidget(labtitle);
  top->addStretch(1);
  top->addWidget(BitBtn1);
  top->addSpacing(8);
  top->addWidget(sbtnnow);
  auto* left = new QVBoxLayout;
  left->addLayout(top);
  left->addWidget(Img1);
  left->addStretch(1);

  auto* right = new QVBoxLayout;
  right->setSpacing(3);
  auto* year = new QHBoxLayout;
  year->setSpacing(1);
  year->addWidget(EdtYear);
  year->addWidget(UdYear);
  right->addLayout(year);
  for (QWidget* w : std::initializer_list<QWidget*>{cbom, cbod, cbos, cbomin, memjie1, memjie2, chkjq, memgz}) {
    right->addWidget(w);
  }
  right->addStretch(1);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(6, 4, 6, 6);
  outer->addLayout(left);
  outer->addLayout(right);
  // Ties the dialog to its size hint, so the user can't resize it.
  outer->setSizeConstraint(QLayout::SetFixedSize);
  // Wide enough for the longest term on one line.
  const int column = QFontMetrics(SongFont(12)).horizontalAdvance(U("立春24日23时59分")) + 16;
  // The check box is left out and keeps its natural width.
  for (QWidget* w : std::initializer_list<QWidget*>{cbom, cbod, cbos, cbomin, memjie1, memjie2, memgz}) {
    w->setFixedWidth(column);
  }
  // Field, 1 pixel of spacing and spin buttons together fill the column: with a column of 140 and
  // buttons of 20, the field gets 119.
  EdtYear->setFixedWidth(column - UdYear->sizeHint().width() - 1);

  connect(UdYear, &UpDown::clicked, this, &TFrmWnl::UdYearClick);
  connect(EdtYear, &QLineEdit::returnPressed, this, &TFrmWnl::EdtYearKeyPress);
  // `activated` and the check box's `clicked` come only from the user, not from setting values in
  // code, so ShowControls doesn't start a new event.
  for (QComboBox* list : {cbom, cbod, cbos, cbomin}) {
    connect(list, &QComboBox::activated, this, &TFrmWnl::ListChange);
  }
  connect(chkjq, &QCheckBox::clicked, this, &TFrmWnl::ListChange);
  connect(BitBtn2, &QToolButton::clicked, this, &TFrmWnl::BitBtn2Click);
  connect(BitBtn1, &QToolButton::clicked, this, &TFrmWnl::BitBtn1Click);
  connect(sbtnnow, &QToolButton::clicked, this, &TFrmWnl::sbtnnowClick);
  Img1->on_left_click = [this](int x, int y) { Img1MouseDown(x, y); };
  // Only reads the month last drawn, so it doesn't go through Run.
  Img1->tooltipAt = [this](int x, int y) {
    const std::optional<int> day = DayAt(calendar_->view().month, x, y);
    QStringList lines;
    if (day) {
      for (const std::string& line : calendar_->NotesOf(*day)) lines << U(line);
    }
    return lines.join('\n');
  };
  Img1->on_arrow = [this](int days) { Run([days](PerpetualCalendar& c) { c.MoveDay(days); }); };
  SetTabChain({EdtYear, cbom, cbod, cbos, cbomin, chkjq, Img1, BitBtn2, BitBtn1, sbtnnow});
}

void TFrmWnl::ReadControls() {
  MomentWidgets{EdtYear, UdYear, cbom, cbod, cbos, cbomin}.Read(calendar_->controls());
  calendar_->controls().months_at_terms = chkjq->isChecked();
}

void TFrmWnl::ShowControls() {
  MomentWidgets{EdtYear, UdYear, cbom, cbod, cbos, cbomin}.Show(calendar_->controls());
  chkjq->setChecked(calendar_->controls().months_at_terms);
  const PerpetualCalendar::View& v = calendar_->view();
  // After a refused redraw the view still holds the last good month, so texts and marker go on
  // matching the picture even when the input widgets hold something else.
  if (!v.drawn) return;
  labtitle->setText(U(v.pillars.title));
  labxiao->setText(U(v.pillars.animal));
  memjie1->setPlainText(U(v.term1));
  memjie2->setPlainText(U(v.term2));
  memgz->setPlainText(U(v.pillars.Memo()));
  // SetMarker also schedules the repaint that brings a newly drawn canvas to the screen, so it is
  // needed even when the cell is the same.
  Img1->SetMarker(QRect(v.month.marker_x, v.month.marker_y, v.month.cw, v.month.ch));
}

void TFrmWnl::SetNotesProvider(PerpetualCalendar::NotesProvider provider) {
  calendar_->SetNotesProvider(std::move(provider));
  // Before the first show the provider is only stored; the redraw in showEvent will use it.
  if (shown_once_) Run([](PerpetualCalendar& c) { c.Redraw(); });
}

// Reading first lets the event act on what the widgets hold now; showing afterwards brings back
// what it changed, such as the day list after a click on the grid.
void TFrmWnl::Run(const std::function<void(PerpetualCalendar&)>& event) {
  ReadControls();
  event(*calendar_);
  ShowControls();
}

void TFrmWnl::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Qt sends this event each time the window is shown again; only the first draws and centres, so
  // a window the user has moved stays there.
  if (shown_once_) return;
  shown_once_ = true;
  // FormShow draws; the window sits in the middle of the screen.
  Run([](PerpetualCalendar& c) { c.Redraw(); });
  // Subtracting the window's own centre gives its top-left corner: a screen centre of 959, 519 and
  // a window centre of 299, 199 put it at 660, 320.
  if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void TFrmWnl::UdYearClick() {
  Run([this](PerpetualCalendar& c) { c.YearSpun(UdYear->position()); });
}
void TFrmWnl::EdtYearKeyPress() {
  Run([](PerpetualCalendar& c) { c.YearEntered(); });
}
void TFrmWnl::ListChange() {
  Run([](PerpetualCalendar& c) { c.SelectionChanged(); });
}
void TFrmWnl::BitBtn2Click() {
  Run([](PerpetualCalendar& c) { c.PreviousMonth(); });
}
void TFrmWnl::BitBtn1Click() {
  Run([](PerpetualCalendar& c) { c.NextMonth(); });
}
void TFrmWnl::sbtnnowClick() {
  Run([](PerpetualCalendar& c) { c.GoToNow(); });
}
void TFrmWnl::Img1MouseDown(int x, int y) {
  Run([x, y](PerpetualCalendar& c) { c.Click(x, y); });
}

// `ui` and `owner` matter only when a window is created; an existing one keeps those it was given.
// A minimized window is restored first, then raised and activated so that it comes to the front
// with the keyboard focus.
TFrmWnl* ShowPerpetualCalendar(QPointer<TFrmWnl>& window, UserDialogs& ui, QWidget* owner) {
  if (!window) window = new TFrmWnl(ui, owner);
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace chengyao
