/*
 * Searches a span of dates for transit events and lists them. A search copies the widgets into the
 * model, checks the span, and runs the computation on a worker thread; when that ends, the
 * window's thread fills the list. Rows stand in the model's order, so a row's number is also the
 * index that finds its moment. The pointer search_ marks a running search and holds off a second
 * one.
 */
#include "chart/UntTransitEvents.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/UntFormStyle.h"

namespace chengyao {
namespace {

// The date is set before the range, so a start value outside 1800 to 2200 is moved to the nearer
// limit.
QDateEdit* DateField(const char* name, int year, int month, int day, QWidget* parent) {
  auto* edit = new QDateEdit(QDate(year, month, day), parent);
  edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  edit->setCalendarPopup(true);
  edit->setDateRange(QDate(1800, 1, 1), QDate(2200, 12, 31));
  edit->setAccessibleName(U(name));
  // The field's own line edit speaks for it too.
  if (auto* line = edit->findChild<QLineEdit*>()) line->setAccessibleName(U(name));
  return edit;
}

QCheckBox* KindBox(const char* caption, bool on, QWidget* parent) {
  auto* box = new QCheckBox(U(caption), parent);
  box->setChecked(on);
  return box;
}

// Enter on a row opens it, as a double-click does.
class EventList : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  // Receives the index of the current top-level row; while it is empty, Enter is left to the base
  // class.
  std::function<void(int)> on_open;

 protected:
  // Returning without the base class keeps the key event accepted. Otherwise Enter would travel on
  // to the dialog and press its default button, BtnSearch, starting a new search instead of
  // opening the row.
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem() && on_open) {
      on_open(indexOfTopLevelItem(currentItem()));
      return;
    }
    QTreeWidget::keyPressEvent(event);
  }
};

}  // namespace

// The start values of the fields come from the model, which gets the current time from ui. The
// dialog keeps a reference to ui, so ui must outlive it.
TFrmTransitEvents::TFrmTransitEvents(const ChartRecord& natal, int zone_hours, UserDialogs& ui,
                                     std::function<void(const TransitMoment&)> openTransit, QWidget* parent)
    : QDialog(parent), ui_(ui), open_transit_(std::move(openTransit)), model_(natal, zone_hours, ui.Now()) {
  setWindowTitle(U(kTransitEventsCaption));
  setAccessibleName(U(kTransitEventsCaption));
  const TransitEventsModel::Controls& c = model_.controls();
  auto* from_label = new QLabel(U("开始日期"), this);
  DteFrom = DateField("开始日期", c.fromYear, c.fromMonth, c.fromDay, this);
  from_label->setBuddy(DteFrom);
  auto* to_label = new QLabel(U("结束日期"), this);
  DteTo = DateField("结束日期", c.toYear, c.toMonth, c.toDay, this);
  to_label->setBuddy(DteTo);
  auto* body_label = new QLabel(U("星体"), this);
  CboBody = new QComboBox(this);
  // The model's own list fixes the order, because ReadControls hands back the bare index as the
  // chosen body.
  for (const std::string& name : TransitEventsModel::BodyChoices()) CboBody->addItem(U(name));
  CboBody->setAccessibleName(U("星体"));
  body_label->setBuddy(CboBody);
  // The positions in kinds are aspects, signs, houses, stations; ReadControls writes them in the
  // same order, so change both together.
  ChkAspects = KindBox("相位", c.kinds[0], this);
  ChkSigns = KindBox("入座", c.kinds[1], this);
  ChkHouses = KindBox("入宫", c.kinds[2], this);
  ChkStations = KindBox("停滞", c.kinds[3], this);
  BtnSearch = new QPushButton(U("查询"), this);
  BtnSearch->setDefault(true);

  auto* list = new EventList(this);
  list->on_open = [this](int row) { ListOpen(row); };
  LstEvents = list;
  LstEvents->setAccessibleName(U("事件"));
  LstEvents->setColumnCount(3);
  LstEvents->setHeaderLabels({U("时间"), U("农历"), U("事件")});
  LstEvents->setRootIsDecorated(false);
  LstEvents->setUniformRowHeights(true);
  LstEvents->setAlternatingRowColors(true);
  LstEvents->header()->setStretchLastSection(true);
  LstEvents->setColumnWidth(0, 130);
  LstEvents->setColumnWidth(1, 130);
  LstEvents->setMinimumSize(560, 360);
  LstEvents->setToolTip(U("双击或按回车查看该时刻的流年盘"));
  LabCount = new QLabel(this);
  BtnClose = new QPushButton(U("关闭"), this);

  auto* criteria = new QGridLayout;
  criteria->addWidget(from_label, 0, 0);
  criteria->addWidget(DteFrom, 0, 1);
  criteria->addWidget(to_label, 0, 2);
  criteria->addWidget(DteTo, 0, 3);
  criteria->addWidget(body_label, 0, 4);
  criteria->addWidget(CboBody, 0, 5);
  auto* kinds = new QHBoxLayout;
  for (QCheckBox* box : {ChkAspects, ChkSigns, ChkHouses, ChkStations}) kinds->addWidget(box);
  kinds->addStretch(1);
  kinds->addWidget(BtnSearch);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(LabCount, 1);
  bottom->addWidget(BtnClose);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(criteria);
  outer->addLayout(kinds);
  outer->addWidget(LstEvents, 1);
  outer->addLayout(bottom);

  SetTabChain({DteFrom, DteTo, CboBody, ChkAspects, ChkSigns, ChkHouses, ChkStations, BtnSearch, LstEvents,
               BtnClose});
  connect(BtnSearch, &QPushButton::clicked, this, &TFrmTransitEvents::BtnSearchClick);
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(LstEvents, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { ListOpen(LstEvents->indexOfTopLevelItem(item)); });
}

// Runs only when no search is under way, so the criteria do not change beneath a running Compute.
void TFrmTransitEvents::ReadControls() {
  TransitEventsModel::Controls& c = model_.controls();
  const QDate from = DteFrom->date(), to = DteTo->date();
  c.fromYear = from.year();
  c.fromMonth = from.month();
  c.fromDay = from.day();
  c.toYear = to.year();
  c.toMonth = to.month();
  c.toDay = to.day();
  c.body = CboBody->currentIndex();
  c.kinds = {ChkAspects->isChecked(), ChkSigns->isChecked(), ChkHouses->isChecked(), ChkStations->isChecked()};
}

TFrmTransitEvents::~TFrmTransitEvents() {
  // Compute works on model_, a member of this object, so the thread has to end before the members
  // are destroyed. Closing during a long search therefore blocks here until it is done.
  if (search_ != nullptr) search_->wait();
}

void TFrmTransitEvents::BtnSearchClick() {
  if (Searching()) return;
  ReadControls();
  // When the span is refused the model is given ui to tell the user; the button, the cursor and
  // the old rows are left as they were.
  if (!model_.CheckSpan(ui_)) return;
  BtnSearch->setEnabled(false);
  LabCount->setText(U("正在查询…"));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Only the computation runs on the worker, because widgets may be touched only from the window's
  // thread.
  search_ = QThread::create([this] { model_.Compute(); });
  // With this as the context object the handler runs on the dialog's thread, so it may use the
  // widgets. It undoes each step taken before the start: the thread pointer, the busy cursor and
  // the disabled button.
  connect(search_, &QThread::finished, this, [this] {
    search_->deleteLater();
    // Cleared so that Searching() turns false and the next click is accepted; the thread object
    // itself is deleted later by the event loop.
    search_ = nullptr;
    QApplication::restoreOverrideCursor();
    BtnSearch->setEnabled(true);
    ShowRows();
  });
  search_->start();
}

void TFrmTransitEvents::ShowRows() {
  LstEvents->clear();
  QList<QTreeWidgetItem*> items;
  for (const TransitEventsModel::Row& row : model_.rows()) {
    items << new QTreeWidgetItem(QStringList{U(row.moment), U(row.lunar), U(row.event)});
  }
  LstEvents->addTopLevelItems(items);
  LabCount->setText(U("共 ") + QString::number(items.size()) + U(" 个事件"));
  // A current row is needed for Enter to open anything, so the first one is chosen at once.
  if (!items.isEmpty()) LstEvents->setCurrentItem(items.front());
}

void TFrmTransitEvents::ListOpen(int row) {
  // indexOfTopLevelItem gives -1 for an item it does not find, hence the test for negative rows.
  // Without a callback, opening a row does nothing.
  if (row < 0 || static_cast<std::size_t>(row) >= model_.rows().size() || !open_transit_) return;
  open_transit_(model_.MomentOf(static_cast<std::size_t>(row)));
}

}  // namespace chengyao
