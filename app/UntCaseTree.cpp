/*
 * Shows the case store as a tree of root, categories and cases, and runs the commands that view,
 * edit, move, delete, search and save cases. CaseTreeItemModel wraps a plain tree for Qt;
 * CaseRecords handles the events and changes store records before the matching rows. A case's slot
 * in the store ties its row to its record and is read back from the row's text. shown_ holds the
 * record on view as last read, so that SaveCase can tell whether the store has changed since.
 * InstallCaseRecords connects the commands to the window.
 */
#include "app/UntCaseTree.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeView>

#include "app/CaseView.h"
#include "app/UntMain.h"
#include "app/UntYearUpDown.h"
#include "cases/CaseSave.h"
#include "cases/CaseTree.h"
#include "cases/CategoryList.h"
#include "cases/CategoryRename.h"
#include "cases/RecordBatch.h"
#include "cases/SearchForm.h"
#include "cases/UntCedit.h"
#include "cases/UntFLei.h"
#include "cases/UntInfo.h"
#include "cases/UntSearch.h"
#include "platform/FileIo.h"

namespace chengyao {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }

// internalId of the root and of category rows; a case row carries its
// category's position.
constexpr quintptr kRootId = ~quintptr(0);
// Both markers sit at the top of the number range, so a category position, which counts up from 0,
// does not meet them.
constexpr quintptr kCategoryId = ~quintptr(0) - 1;

// --- the node pictures, our own artwork on a 16 × 16 grid ---

void Face(QPainter& p, QColor skin) {
  p.setPen(QPen(QColor(120, 80, 50), 0.8));
  p.setBrush(skin);
  p.drawEllipse(QRectF(3.5, 3.5, 9, 10));
}

void Eyes(QPainter& p, double y) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 30, 30));
  p.drawEllipse(QRectF(5.6, y, 1.4, 1.4));
  p.drawEllipse(QRectF(9.0, y, 1.4, 1.4));
}

void PaintWoman(QPainter& p) {
  // Long hair falling behind the face, a red mouth.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 40, 25));
  QPainterPath hair;
  hair.moveTo(2, 15);
  hair.cubicTo(0.5, 4, 4, 0.8, 8, 0.8);
  hair.cubicTo(12, 0.8, 15.5, 4, 14, 15);
  hair.closeSubpath();
  p.drawPath(hair);
  // Drawn after the hair so that it covers the middle of it. Face also leaves its pen set, which
  // gives the fringe below an outline.
  Face(p, QColor(255, 214, 180));
  p.setBrush(QColor(70, 40, 25));
  // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock, so 0 and 180
  // * 16 give the upper half of the ellipse.
  p.drawChord(QRectF(3.5, 2.5, 9, 6), 0, 180 * 16);
  Eyes(p, 7.6);
  p.setPen(QPen(QColor(210, 40, 60), 1.2));
  p.drawLine(QPointF(6.8, 11.2), QPointF(9.2, 11.2));
}

void PaintMan(QPainter& p) {
  // Short dark hair, a straight mouth and a blue collar.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 90, 180));
  p.drawRect(QRectF(4, 13.5, 8, 2.5));
  Face(p, QColor(240, 200, 160));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(35, 30, 30));
  p.drawChord(QRectF(3.3, 2.2, 9.4, 6.5), 0, 180 * 16);
  Eyes(p, 7.8);
  p.setPen(QPen(QColor(120, 60, 40), 1.0));
  p.drawLine(QPointF(6.5, 11.0), QPointF(9.5, 11.0));
}

void PaintCategory(QPainter& p) {
  // A page with lines of text and a small figure standing beside it.
  p.setPen(QPen(QColor(90, 90, 110), 0.8));
  p.setBrush(QColor(255, 255, 245));
  p.drawRect(QRectF(6.5, 1.5, 8, 13));
  p.setPen(QPen(QColor(120, 140, 190), 0.8));
  for (double y = 4.5; y < 13; y += 2.5) p.drawLine(QPointF(8, y), QPointF(13, y));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 80, 40));
  p.drawEllipse(QRectF(1.2, 4, 3.6, 3.6));
  QPainterPath body;
  body.moveTo(0.8, 15);
  body.lineTo(1.6, 8.5);
  body.lineTo(4.4, 8.5);
  body.lineTo(5.2, 15);
  body.closeSubpath();
  p.drawPath(body);
}

void PaintRoot(QPainter& p) {
  // A yellow smiling face.
  p.setPen(QPen(QColor(170, 120, 0), 0.9));
  p.setBrush(QColor(255, 210, 40));
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  Eyes(p, 5.5);
  p.setPen(QPen(QColor(110, 60, 0), 1.1));
  p.setBrush(Qt::NoBrush);
  // Starts at 200 degrees and runs 140 degrees counter-clockwise to 340, passing 270 at the
  // bottom, which makes the smile.
  p.drawArc(QRectF(4.5, 5.5, 7, 6), 200 * 16, 140 * 16);
}

QPixmap PicturePixmap(int picture, qreal ratio) {
  QPixmap pixmap(QSize(16, 16) * ratio);
  // With the ratio set, the painter works in logical units: at ratio 2 the pixmap has 32 × 32
  // device pixels, yet the drawing code still uses the 16 × 16 grid.
  pixmap.setDevicePixelRatio(ratio);
  // A new QPixmap has undefined contents, so it is cleared before anything is drawn.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // data() picks icons by CaseTreePicture cast to int, so these numbers have to agree with that
  // enum's values.
  switch (picture) {
    case 0: PaintWoman(p); break;
    case 1: PaintMan(p); break;
    case 2: PaintCategory(p); break;
    default: PaintRoot(p); break;
  }
  return pixmap;
}

MessageBoxRequest Box(std::string text, const char* title, BoxIcon icon, BoxButtons buttons = BoxButtons::Ok) {
  return {std::move(text), title, icon, buttons};
}

}  // namespace

QIcon CaseTreeIcon(int picture) {
  QIcon icon;
  for (qreal ratio : {1.0, 2.0}) {
    const QPixmap pixmap = PicturePixmap(picture, ratio);
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected);  // the same picture when selected
  }
  return icon;
}

// --- the item model ---

CaseTreeItemModel::CaseTreeItemModel(QObject* parent) : QAbstractItemModel(parent) {
  for (int i = 0; i < 4; ++i) icons_[i] = CaseTreeIcon(i);
}

// Works as a pair with parent(), which must undo exactly what is encoded here. The third case of
// category 1 gets row 2 and id 1; parent() turns that id into row 1 with kCategoryId, and from
// there to the root. Rows out of range give an invalid index.
QModelIndex CaseTreeItemModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  if (!parent.isValid()) return row == 0 ? createIndex(0, 0, kRootId) : QModelIndex();
  if (parent.internalId() == kRootId) {
    return row < tree_.CategoryCount() ? createIndex(row, 0, kCategoryId) : QModelIndex();
  }
  if (parent.internalId() == kCategoryId) {
    const int c = parent.row();
    // A parent index from before a removal may name a category that is gone, so its row is checked
    // before the tree is read.
    if (c >= tree_.CategoryCount() || row >= static_cast<int>(tree_.Category(c).cases.size())) return {};
    return createIndex(row, 0, static_cast<quintptr>(c));
  }
  return {};
}

QModelIndex CaseTreeItemModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kRootId) return {};
  if (child.internalId() == kCategoryId) return RootIndex();
  return createIndex(static_cast<int>(child.internalId()), 0, kCategoryId);
}

int CaseTreeItemModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return 1;
  if (parent.column() != 0) return 0;
  if (parent.internalId() == kRootId) return tree_.CategoryCount();
  if (parent.internalId() == kCategoryId) return static_cast<int>(tree_.Category(parent.row()).cases.size());
  return 0;
}

int CaseTreeItemModel::columnCount(const QModelIndex&) const { return 1; }

QVariant CaseTreeItemModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const quintptr id = index.internalId();
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) {
    if (role == Qt::ToolTipRole) return {};  // tool tips off
    if (id == kRootId) return Q(kCaseTreeRootText);
    if (id == kCategoryId) return Q(tree_.Category(index.row()).name);
    return Q(tree_.Case({static_cast<int>(id), index.row()}).Text());
  }
  if (role == Qt::DecorationRole) {
    if (id == kRootId) return icons_[static_cast<int>(CaseTreePicture::Root)];
    if (id == kCategoryId) return icons_[static_cast<int>(CaseTreePicture::Category)];
    return icons_[static_cast<int>(PictureForCase(tree_.Case({static_cast<int>(id), index.row()}).male))];
  }
  return {};
}

Qt::ItemFlags CaseTreeItemModel::flags(const QModelIndex& index) const {
  // Without Qt::ItemIsEditable the view opens no editor of its own; names change through the menu
  // commands.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// A reset drops the view's selection and expansion, so BuildCaseTree expands and selects the root
// again afterwards.
void CaseTreeItemModel::Reset(const std::vector<CaseRecord>& records) {
  beginResetModel();
  tree_.Build(records);
  endResetModel();
}

// Qt wants the new row announced before the data changes, so its number is taken from the count,
// which relies on the tree appending at its end. Duplicates are not checked here: the callers look
// for an existing category first.
int CaseTreeItemModel::AddCategory(const std::string& name) {
  const int c = tree_.CategoryCount();
  beginInsertRows(RootIndex(), c, c);
  tree_.AddCategory(name);
  endInsertRows();
  return c;
}

void CaseTreeItemModel::RenameCategory(int c, const std::string& name) {
  tree_.RenameCategory(c, name);
  emit dataChanged(CategoryIndex(c), CategoryIndex(c));
}

void CaseTreeItemModel::RemoveCategory(int c) {
  beginRemoveRows(RootIndex(), c, c);
  tree_.RemoveCategory(c);
  endRemoveRows();
}

// Appends the case to category c, which must exist, and returns its place so that MoveCaseClick
// can select it.
CaseNodeRef CaseTreeItemModel::AddCase(int c, CaseNode node) {
  const int row = static_cast<int>(tree_.Category(c).cases.size());
  beginInsertRows(CategoryIndex(c), row, row);
  tree_.AddCase(c, std::move(node));
  endInsertRows();
  return {c, row};
}

// Later cases of the category move up one row, so a CaseNodeRef taken before the call may name
// another case afterwards.
void CaseTreeItemModel::RemoveCase(const CaseNodeRef& at) {
  beginRemoveRows(CategoryIndex(at.category), at.row, at.row);
  tree_.RemoveCase(at);
  endRemoveRows();
}

// The row stays where it is, so dataChanged is enough and the selection survives.
void CaseTreeItemModel::SetCase(const CaseNodeRef& at, CaseNode node) {
  tree_.SetCase(at, std::move(node));
  emit dataChanged(CaseIndex(at), CaseIndex(at));
}

// --- the case records of the window ---

CaseRecords::CaseRecords(TFrmMain& window) : QObject(&window), window_(window) {
  setObjectName("CaseRecords");
  model_ = new CaseTreeItemModel(this);
  QTreeView* tree = window_.Tree;
  tree->setModel(model_);
  tree->setIndentation(19);
  tree->setIconSize(QSize(16, 16));
  tree->setUniformRowHeights(true);
  // A double click views a case here, so it must not fold the node as well.
  tree->setExpandsOnDoubleClick(false);
  tree->setContextMenuPolicy(Qt::DefaultContextMenu);
  tree->setCurrentIndex(model_->RootIndex());
  // Key events go to the tree and mouse events to its viewport, so both are filtered.
  tree->installEventFilter(this);
  tree->viewport()->installEventFilter(this);
  connect(tree, &QTreeView::doubleClicked, this, [this] { pop_ming_paiClick(); });
  BuildMenu();
}

void CaseRecords::BuildMenu() {
  PopMingLi = new QMenu(&window_);
  PopMingLi->setObjectName("PopMingLi");
  PopMingLi->setAccessibleName(Q("命例菜单"));
  auto item = [this](const char* caption, const char* name, void (CaseRecords::*handler)()) {
    QAction* a = PopMingLi->addAction(Q(caption));
    a->setObjectName(Q(name));
    connect(a, &QAction::triggered, this, handler);
    return a;
  };
  pop_ming_pai = item("查看命例", "pop_ming_pai", &CaseRecords::pop_ming_paiClick);
  pop_ming_edit = item("编辑命例", "pop_ming_edit", &CaseRecords::pop_ming_editClick);
  pop_ming_move = PopMingLi->addMenu(Q("移动到"));
  pop_ming_move->setObjectName("pop_ming_move");
  pop_ming_move->menuAction()->setObjectName("pop_ming_move_item");
  // The submenu's signal reports whichever entry was chosen, so the entries that TreeMouseDown
  // adds later need no connections of their own.
  connect(pop_ming_move, &QMenu::triggered, this, &CaseRecords::MoveCaseClick);
  pop_ming_delete = item("删除命例", "pop_ming_delete", &CaseRecords::pop_ming_deleteClick);
  PopMingLi->addSeparator();
  pop_class_add = item("增加类别", "pop_class_add", &CaseRecords::pop_class_addClick);
  pop_class_edit = item("修改类名", "pop_class_edit", &CaseRecords::pop_class_editClick);
  pop_class_delete = item("删除类别", "pop_class_delete", &CaseRecords::pop_class_deleteClick);
  pop_class_editfile = item("编辑类别文件", "pop_class_editfile", &CaseRecords::pop_class_editfileClick);
  PopMingLi->addSeparator();
  pop_search = item("查找", "pop_search", &CaseRecords::pop_searchClick);
  pop_s_full = item("显示全部命例", "pop_s_full", &CaseRecords::pop_s_fullClick);
  PopMingLi->addSeparator();
  pop_node_kai = item("展开", "pop_node_kai", &CaseRecords::pop_node_kaiClick);
  pop_node_shou = item("收缩", "pop_node_shou", &CaseRecords::pop_node_shouClick);
}

bool CaseRecords::eventFilter(QObject* watched, QEvent* event) {
  QTreeView* tree = window_.Tree;
  if (watched == tree->viewport() && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    return true;  // the right button does not move the selection
  }
  if ((watched == tree->viewport() || watched == tree) && event->type() == QEvent::ContextMenu) {
    auto* menu_event = static_cast<QContextMenuEvent*>(event);
    QPoint at = menu_event->globalPos();
    // A menu asked for by key has no useful mouse position, so it opens under the current row, or
    // at the viewport's corner when that row has no visible rectangle.
    if (menu_event->reason() == QContextMenuEvent::Keyboard) {
      const QRect r = tree->visualRect(tree->currentIndex());
      at = tree->viewport()->mapToGlobal(r.isValid() ? r.bottomLeft() : QPoint(0, 0));
    }
    ShowPopup(at);
    return true;
  }
  if (watched == tree && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      pop_ming_paiClick();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void CaseRecords::ShowPopup(const QPoint& global) {
  // exec blocks until the menu closes, so the enabled states and the move targets have to be set
  // first.
  TreeMouseDown();
  PopMingLi->exec(global);
}

QModelIndex CaseRecords::Selected() const { return window_.Tree->currentIndex(); }

CaseRecords::Level CaseRecords::SelectedLevel() const {
  const QModelIndex at = Selected();
  if (!at.isValid()) return Level::None;
  if (at.internalId() == kRootId) return Level::Root;
  if (at.internalId() == kCategoryId) return Level::Category;
  return Level::Case;
}

// The slot is parsed from the row's text, so what the node's Text() produces must stay readable
// for CaseIndexInNodeText. -1 means that no case is selected, and callers treat a negative result
// that way.
int CaseRecords::SelectedCaseIndex() const {
  if (SelectedLevel() != Level::Case) return -1;
  return CaseIndexInNodeText(S(Selected().data().toString()));
}

// Fits the menu to the current row. Without a current row, or without a rule for its level, the
// entries keep their last state.
void CaseRecords::TreeMouseDown() {
  const Level level = SelectedLevel();
  if (level == Level::None) return;
  const TreeLevel rule = level == Level::Root ? TreeLevel::Root
                         : level == Level::Category ? TreeLevel::Category : TreeLevel::Case;
  const std::optional<CaseMenuState> s = MenuStateFor(rule);
  if (!s) return;
  pop_ming_pai->setEnabled(s->view);
  pop_ming_edit->setEnabled(s->edit);
  pop_ming_move->menuAction()->setEnabled(s->move);
  pop_ming_delete->setEnabled(s->remove);
  pop_class_add->setEnabled(s->addCategory);
  pop_class_edit->setEnabled(s->renameCategory);
  pop_class_delete->setEnabled(s->deleteCategory);
  pop_class_editfile->setEnabled(s->editCategoryFile);
  pop_search->setEnabled(s->search);
  pop_s_full->setEnabled(s->showAll);
  pop_node_kai->setEnabled(s->expand);
  pop_node_shou->setEnabled(s->collapse);
  if (level != Level::Case) return;
  // The targets depend on the category the case is in, so they are rebuilt for each opening;
  // clear() also deletes the old actions, which belong to the submenu.
  pop_ming_move->clear();
  for (const MoveTarget& t : MoveTargets(model_->tree().CategoryNames(), Selected().parent().row())) {
    QAction* a = pop_ming_move->addAction(Q(t.caption));
    // MoveCaseClick reads this tag back as the position of the target category.
    a->setData(t.tag);
    a->setObjectName("MoveCaseItem");
  }
}

// True means that the error box has been shown, so a caller can write "if (Failed(...)) return;".
bool CaseRecords::Failed(const Status& status) {
  if (status) return false;
  StoreFailure(status.message());
  return true;
}

void CaseRecords::StoreFailure(const std::string& message) {
  window_.services().ShowBox(&window_, Box(message, "错误", BoxIcon::Error));
}

// Replaces the whole tree with the records of the given slots. On a read error the old tree and
// its search state stay. On success the search flag is cleared, so pop_searchClick has to set it
// after this call, not before.
bool CaseRecords::BuildCaseTree(const std::vector<int>& records) {
  Result<std::vector<CaseRecord>> read = ReadLiveRecords(window_.store(), records);
  if (!read) {
    StoreFailure(read.message());
    return false;
  }
  showing_search_ = false;
  QTreeView* tree = window_.Tree;
  tree->setUpdatesEnabled(false);
  model_->Reset(*read);
  tree->setUpdatesEnabled(true);
  tree->expand(model_->RootIndex());
  tree->setCurrentIndex(model_->RootIndex());
  return true;
}

// nullopt means that the tree shows no search result; an empty vector means that it does, but none
// of its cases are left.
std::optional<std::vector<int>> CaseRecords::SearchResultSlots() const {
  if (!showing_search_) return std::nullopt;
  return model_->tree().CaseSlots();
}

// Brings shown_ up to date after this program changed the slot on view; otherwise a later SaveCase
// would take that change for another program's. shown_ is dropped when the record is gone or
// cannot be read, and other slots are ignored.
void CaseRecords::RefreshShown(int slot) {
  if (!shown_ || shown_->index != slot) return;
  CaseRecord now;
  Result<bool> read = window_.store().ReadRecord(slot, now);
  if (read && *read) {
    shown_ = now;
  } else {
    shown_.reset();
  }
}

void CaseRecords::Relabel(int slot, const CaseRecord& record) {
  const std::optional<CaseNodeRef> at = model_->tree().FindCase(slot);
  if (!at) return;
  // The record may carry another index than the slot it was saved to. The copy gets the slot
  // before its label is made, since SelectedCaseIndex later reads the slot from that label.
  CaseRecord labelled = record;
  labelled.index = slot;
  model_->SetCase(*at, CaseNodeOf(labelled));
}

// Puts the case under its category, which is appended if the tree lacks it. record.index must
// already be the slot in the store, because the new row's text is made from it.
void CaseRecords::AddCaseNode(const CaseRecord& record, bool expand) {
  const std::string category = record.category.Utf8();
  int c = model_->tree().FindCategory(category);
  if (c < 0) c = model_->AddCategory(category);
  model_->AddCase(c, CaseNodeOf(record));
  window_.Tree->expand(model_->RootIndex());
  if (expand) ExpandAll(model_->CategoryIndex(c), true);
}

void CaseRecords::SelectCategory(int c) { window_.Tree->setCurrentIndex(model_->CategoryIndex(c)); }

// --- view and edit ---

void CaseRecords::pop_ming_paiClick() {
  const int slot = SelectedCaseIndex();
  if (slot < 0) {
    window_.services().ShowPlain(&window_, kSelectCaseFirst);
    return;
  }
  ViewCase(slot);
}

// Reads the record afresh, writes it to the panel and draws the chart from what the panel then
// holds, so the check sees the same values as the user.
void CaseRecords::ViewCase(int slot) {
  CaseRecord record;
  Result<bool> read = window_.store().ReadRecord(slot, record);
  if (!read) {
    StoreFailure(read.message());
    return;
  }
  if (!*read) return;
  // From here on the record carries its slot, by which RefreshShown and SaveCase find it again.
  record.index = slot;
  window_.current_case() = record;
  shown_ = record;
  const PanelFromCase panel = PanelInputFromCase(record);
  window_.WritePanel(panel.input, panel.year_position);
  // The chart drawn so far no longer fits the panel. If the check below fails, the window is left
  // without a ready chart.
  window_.SetChartReady(false);
  const PanelInput in = window_.ReadPanel();
  const RequestCheck check = CheckCaseView(in);
  if (!check.ok) {
    window_.services().ShowBox(&window_, check.box);
    if (check.focus_year) window_.EdtYear->setFocus();
    return;
  }
  window_.UpDyear->SetPosition(check.year);
  window_.birth_record() = BirthFromCaseView(in, check, record);
  SetSaveButton(true);
  // Set only after the check has passed. From here SaveCase treats the chart as a stored case, and
  // deleting this slot asks a second question.
  window_.case_view() = {true, slot};
  window_.ShowNatalChart(window_.birth_record());
}

void CaseRecords::pop_ming_editClick() {
  const int slot = SelectedCaseIndex();
  if (slot < 0) {
    window_.services().ShowPlain(&window_, kSelectCaseFirst);
    return;
  }
  TFrmInfo dialog(&window_, window_.services(), window_.program_dir());
  Result<bool> read = window_.store().ReadRecord(slot, dialog.record());
  if (!read) {
    StoreFailure(read.message());
    return;
  }
  if (!*read) return;
  if (dialog.exec() != QDialog::Accepted) return;
  // Only the dialog's fields, onto the record as it is now: a change another
  // program made while the dialog was open (a move) is kept.
  const InfoFields fields = dialog.fields();
  Result<std::optional<CaseRecord>> edited =
      window_.store().ChangeRecord(slot, [&fields](CaseRecord& r) { (void)ApplyInfoFields(fields, r); });
  if (!edited) {
    StoreFailure(edited.message());
    return;
  }
  // ChangeRecord has three outcomes: an error, an empty optional when the slot no longer holds a
  // record, and the changed record.
  if (!*edited) {
    StoreFailure("命例（第 " + std::to_string(slot) + " 号记录）已不在记录库中，无法保存修改");
    return;
  }
  RefreshShown(slot);
  if (model_->tree().FindCase(slot)) {
    Relabel(slot, **edited);
    window_.services().ShowBox(&window_, Box("完成修改", "完成", BoxIcon::Information));
  }
}

// --- move and delete ---

void CaseRecords::MoveCaseClick(QAction* item) {
  if (!item || SelectedLevel() != Level::Case) return;
  const QModelIndex selected = Selected();
  const int slot = CaseIndexInNodeText(S(selected.data().toString()));
  const int target = item->data().toInt();
  // The tag dates from when the menu was filled, so it is checked against the tree as it is now.
  if (target < 0 || target >= model_->tree().CategoryCount()) return;
  // Read and written under one lock: another program's change to the case
  // in between is kept.
  const std::string category = S(item->text());
  Result<std::optional<CaseRecord>> moved =
      window_.store().ChangeRecord(slot, [&category](CaseRecord& r) { r.category.Set(category); });
  if (!moved) {
    StoreFailure(moved.message());
    return;
  }
  if (!*moved) {
    StoreFailure("命例（第 " + std::to_string(slot) + " 号记录）已不在记录库中，无法移动");
    return;
  }
  RefreshShown(slot);
  const CaseNodeRef from{static_cast<int>(selected.internalId()), selected.row()};
  // Copied out before RemoveCase takes the node away. Removing a case moves no category, so target
  // still names the right one when the node is added there.
  CaseNode node = model_->tree().Case(from);
  node.male = (*moved)->male != 0;
  model_->RemoveCase(from);
  const CaseNodeRef to = model_->AddCase(target, std::move(node));
  window_.Tree->setCurrentIndex(model_->CaseIndex(to));
}

void CaseRecords::pop_ming_deleteClick() {
  const int slot = SelectedCaseIndex();
  if (slot < 0) {
    window_.services().ShowPlain(&window_, kSelectCaseFirst);
    return;
  }
  const QModelIndex selected = Selected();
  const std::string name = ShownCaseName(S(selected.data().toString()));
  if (window_.services().ShowBox(&window_, Box("确定要删除“" + name + "”这个命例吗？", "注意", BoxIcon::Warning,
                                               BoxButtons::YesNo)) != BoxAnswer::Yes) {
    return;
  }
  const CaseViewState view = window_.case_view();
  // BtoNewClick clears only the flag, so the index alone may be left over from an earlier view.
  const bool viewed = view.viewingStoredCase && slot == view.viewedCaseIndex;
  if (viewed) {
    if (window_.services().ShowBox(&window_, Box("确定要删除当前正在查看的命例吗？", "提示", BoxIcon::Warning,
                                                 BoxButtons::YesNo)) != BoxAnswer::Yes) {
      return;
    }
  }
  if (Failed(window_.store().DeleteRecord(slot))) return;
  if (viewed) window_.SetChartReady(false);
  model_->RemoveCase({static_cast<int>(selected.internalId()), selected.row()});
}

// --- categories ---

std::optional<std::string> CaseRecords::AskCategoryName(const char* title, const char* prompt,
                                                         const std::string& initial, const char* taken) {
  // nullopt covers three cases: the user cancelled, CheckCategoryName refused the name, or the
  // tree already has it. The last two show a message, and a duplicate is also selected in the
  // tree. Callers get the name as CheckCategoryName returned it, not the typed text.
  std::optional<QString> typed = window_.services().AskText(&window_, Q(title), Q(prompt), Q(initial));
  if (!typed) return std::nullopt;
  const std::optional<std::string> name = CheckCategoryName(S(*typed));
  if (!name) {
    window_.services().ShowPlain(&window_, kCategoryNameMessage);
    return std::nullopt;
  }
  if (const int same = model_->tree().FindCategory(*name); same >= 0) {
    window_.services().ShowBox(&window_, Box(taken, "提示", BoxIcon::Warning));
    SelectCategory(same);
    return std::nullopt;
  }
  return name;
}

void CaseRecords::pop_class_addClick() {
  const std::optional<std::string> name = AskCategoryName("新建类别", "请输入新建类别名：", "新类别", "已有这个类别了！");
  if (!name) return;
  // No record is written for a category without cases: until a case joins it, it lives only in the
  // tree and in the category list.
  model_->AddCategory(*name);
  window_.Tree->expand(model_->RootIndex());
  if (Status s = AddToCategoryList(window_.settings_ini(), *name); !s) StoreFailure(s.message());
}

void CaseRecords::pop_class_editClick() {
  if (SelectedLevel() != Level::Category) return;
  const int c = Selected().row();
  const std::string old_name = model_->tree().Category(c).name;
  // Renaming to the same name, in any letter case, is refused too.
  const std::optional<std::string> name =
      AskCategoryName("修改类别名", "请输入新的类别名：", old_name, "已有这个类别了，请另起一个名称！");
  if (!name) return;
  // Every record of the category is renamed, or none.
  std::vector<int> case_slots;
  for (const CaseNode& node : model_->tree().Category(c).cases) case_slots.push_back(node.index);
  Result<std::vector<CaseRecord>> renamed = RenameCategoryInStore(window_.store(), case_slots, old_name, *name);
  if (!renamed) {
    StoreFailure(renamed.message());
    return;
  }
  // The record on view may be one of these; RefreshShown ignores the others.
  for (const CaseRecord& record : *renamed) RefreshShown(record.index);
  // The records already carry the new name, so a failure to change the list is shown and the tree
  // is renamed all the same.
  if (Status s = RenameInCategoryList(window_.settings_ini(), old_name, *name); !s) StoreFailure(s.message());
  model_->RenameCategory(c, *name);
}

void CaseRecords::pop_class_deleteClick() {
  if (SelectedLevel() != Level::Category) return;
  const int c = Selected().row();
  const std::string name = model_->tree().Category(c).name;
  if (window_.services().ShowBox(&window_, Box("确定要删除“" + name + "”这个类别吗？", "注意", BoxIcon::Warning,
                                               BoxButtons::YesNo)) != BoxAnswer::Yes) {
    return;
  }
  const std::vector<CaseNode> cases = model_->tree().Category(c).cases;
  // Stops at the first failure. The clean-up then uses row 0 each time because the rows move up:
  // with a failure at k = 2, two calls at row 0 take out the first two cases.
  for (std::size_t k = 0; k < cases.size(); ++k) {
    if (Status s = window_.store().DeleteRecord(cases[k].index); !s) {
      // The ones deleted so far are gone from the store: so from the tree.
      for (std::size_t done = 0; done < k; ++done) model_->RemoveCase({c, 0});
      StoreFailure(s.message());
      return;
    }
  }
  model_->RemoveCategory(c);
  window_.Tree->setCurrentIndex(model_->RootIndex());
}

void CaseRecords::pop_class_editfileClick() {
  TFrmClassEdit dialog(&window_, window_.services(), window_.settings_ini());
  dialog.exec();
}

// --- search, show all, expand ---

void CaseRecords::pop_searchClick() {
  TFrmSearch dialog(&window_, window_.services(), window_.store(), window_.settings_ini(), last_search_);
  dialog.exec();
  if (dialog.tag() == 1 && BuildCaseTree(dialog.hits())) showing_search_ = true;
}

// A store without records and a search without hits get different messages, and in both cases the
// tree stays as it is.
void CaseRecords::pop_s_fullClick() {
  Result<int> count = window_.store().RecordCount();
  if (!count) {
    StoreFailure(count.message());
    return;
  }
  if (*count == 0) {
    window_.services().ShowPlain(&window_, kNoRecordsMessage);
    return;
  }
  SearchCriteria all = SearchCriteria::Everything();
  std::vector<int> found;
  if (Failed(window_.store().Search(all, found))) return;
  if (found.empty()) {
    window_.services().ShowBox(&window_, NothingFoundBox());
    return;
  }
  BuildCaseTree(found);
}

// Collapsing goes one level down, which is enough here: below the root come the categories, and
// cases have nothing to fold.
void CaseRecords::ExpandAll(const QModelIndex& index, bool expand) {
  if (expand) {
    window_.Tree->expandRecursively(index);
  } else {
    // Collapse the node and every node below it.
    for (int c = 0; c < model_->rowCount(index); ++c) window_.Tree->collapse(model_->index(c, 0, index));
    window_.Tree->collapse(index);
  }
}

void CaseRecords::ExpandSelected(bool expand) {
  const Level level = SelectedLevel();
  if (level == Level::Root || level == Level::Category) ExpandAll(Selected(), expand);
}

// --- saving ---

void CaseRecords::SetSaveButton(bool viewing) {
  // The caption tells the user whether a save is meant for the stored case on view or for a new
  // one; the accessible name follows it.
  const QString caption = Q(viewing ? "存旧" : "存新");
  window_.SBtoSave->setText(caption);
  window_.SBtoSave->setAccessibleName(caption);
  window_.SBtoSave->setStyleSheet(viewing ? "color: blue;" : "color: black;");
}

// Saves the chart's case in three stages: gather the state into SaveInput, let DecideSave pick the
// action, then write the store and, after that, the tree and the view state.
void CaseRecords::SaveCase() {
  MDataBase& store = window_.store();
  CaseRecord& current = window_.current_case();
  SaveInput in;
  in.viewingStoredCase = window_.case_view().viewingStoredCase;
  in.chartReady = window_.chart_ready();
  in.currentCaseIndex = current.index;
  in.shown = shown_;
  if (in.viewingStoredCase && shown_) {
    CaseRecord now;
    Result<bool> read = store.ReadRecord(shown_->index, now);
    if (!read) {
      StoreFailure(read.message());
      return;
    }
    // storedNow is what the slot holds at this moment. It stays empty when the record is gone, so
    // DecideSave can tell that from a record that has changed.
    if (*read) in.storedNow = now;
  }
  const SaveDecision decision = DecideSave(in);
  switch (decision.action) {
    case SaveAction::NeedChart:
      window_.services().ShowBox(&window_, Box(kNeedChartMessage, "提示", BoxIcon::Information));
      return;
    case SaveAction::Update:
    case SaveAction::AddAsNew: {
      if (window_.services().ShowBox(&window_, Box("要修改“" + current.name.Utf8() + "”这条记录吗？", "提示",
                                                   BoxIcon::Information, BoxButtons::YesNo)) != BoxAnswer::Yes) {
        return;
      }
      int slot = decision.slot;
      bool updated = false;
      if (decision.action == SaveAction::Update) {
        // Changed by another program while the question was open: kept as new.
        Result<bool> unchanged = UpdateIfUnchanged(store, slot, *shown_, current);
        if (!unchanged) {
          StoreFailure(unchanged.message());
          return;
        }
        // False when the slot no longer matched shown_; the save then goes the same way as
        // AddAsNew.
        updated = *unchanged;
      }
      if (updated) {
        Relabel(slot, current);
      } else {
        // The record on view is gone or holds another case now: this one is
        // kept as a new case of its own category, overwriting nothing.
        CaseRecord added = current;
        // The store gets a copy, so a failure leaves current as it was.
        Result<int> i = store.AddRecord(added);
        if (!i) {
          StoreFailure(i.message());
          return;
        }
        slot = *i;
        current = added;
        AddCaseNode(added, false);
      }
      // On both paths the window now views this slot, the new one if a case was added: after
      // viewing slot 5 and adding at 12, the window views 12.
      window_.case_view() = {true, slot};
      shown_ = current;
      shown_->index = slot;
      // Works only once shown_->index equals slot, hence the line above. It replaces shown_ with
      // what the store really holds, the base for the next save's comparison.
      RefreshShown(slot);
      window_.services().ShowPlain(&window_, updated ? kUpdatedMessage
                                                     : "查看的命例已不在原处，已另存为一个新命例。");
      return;
    }
    case SaveAction::Add: {
      TFrmFenLei dialog(&window_, window_.services(), window_.settings_ini());
      if (dialog.exec() != QDialog::Accepted) return;
      // Category and memo come from the dialog, the rest from the current case; current takes them
      // over only once the store has the record.
      CaseRecord added = current;
      added.category.Set(dialog.category());
      added.memo.Set(dialog.memo());
      Result<int> i = store.AddRecord(added);
      if (!i) {
        StoreFailure(i.message());
        return;
      }
      current = added;
      AddCaseNode(added, true);
      return;
    }
  }
}

void CaseRecords::BtoNewClick() {
  window_.ClearChartPicture();
  // current_case and shown_ are left as they are; the flag cleared next is what keeps SaveCase
  // from reading the viewed slot again.
  window_.Redtzhanxing->clear();
  window_.case_view().viewingStoredCase = false;
  SetSaveButton(false);
  window_.SetChartReady(false);
}

// --- the data files ---

void CaseRecords::ReopenStore() {
  // After the files were replaced a slot may hold another case, so the view state is dropped
  // first, before Open can fail and return.
  window_.case_view() = {};
  shown_.reset();
  SetSaveButton(false);
  if (Failed(window_.store().Open(window_.program_dir(), kThisProgramKind))) return;
  std::vector<int> first(kStartupCaseSlots);
  for (int i = 0; i < kStartupCaseSlots; ++i) first[i] = i;
  BuildCaseTree(first);
}

void CaseRecords::N7Click() {
  MainWindowServices& services = window_.services();
  if (services.ShowBox(&window_, Box("执行此操作将覆盖现有的历史记录，要继续吗？", "注意了", BoxIcon::Warning,
                                     BoxButtons::YesNo)) != BoxAnswer::Yes) {
    return;
  }
  std::optional<FileChoice> chosen =
      services.AskOpenFile(&window_, {Q("导入数据文件"), Q("all.dat (*.dat)"), QStringLiteral("import")});
  if (!chosen) return;
  // The store is replaced in one step by the staged import, which never
  // loses it, not even for files chosen in the store folder itself.
  Result<StoreHeader> imported = window_.store().ImportFiles(S(QDir::cleanPath(chosen->path)));
  if (!imported) {
    StoreFailure(imported.message());
    return;
  }
  // A store of another kind is copied under its own prefix; ours is then
  // cleared, as the question said it would be replaced.
  if (imported->kind != kThisProgramKind && Failed(window_.store().DeleteFiles())) return;
  // The view state and the tree still refer to the replaced records, so both are renewed before
  // success is reported.
  ReopenStore();
  services.ShowPlain(&window_, "成功导入！");
}

void CaseRecords::N8Click() {
  MainWindowServices& services = window_.services();
  std::optional<QString> folder = services.AskFolder(&window_, Q("导出数据文件"));
  if (!folder || folder->isEmpty()) return;
  std::string path = S(QDir::cleanPath(*folder));
  FileIo& io = SystemFileIo();
  if (!io.IsDirectory(path)) {
    if (services.ShowBox(&window_, Box("文件夹“" + path + "”不存在，要建立它吗？", "导出数据文件",
                                       BoxIcon::Question, BoxButtons::YesNo)) != BoxAnswer::Yes) {
      return;
    }
    if (Failed(io.MakeDirectories(path))) return;
  }
  // cleanPath leaves no trailing slash except on the root, so /home/u becomes /home/u/ while /
  // stays as it is.
  if (path.empty() || path.back() != '/') path += '/';
  if (Failed(window_.store().ExportFiles(path))) return;
  services.ShowPlain(&window_, "成功导出，已保存到" + path + "目录下");
}

void CaseRecords::N9Click() {
  MainWindowServices& services = window_.services();
  // The second question appears only after a Yes to the first, as || stops at the first refusal.
  if (services.ShowBox(&window_, Box("这将清除所有历史记录，要继续吗？", "注意了", BoxIcon::Warning,
                                     BoxButtons::YesNo)) != BoxAnswer::Yes ||
      services.ShowBox(&window_, Box("确定要清除吗？", "注意了", BoxIcon::Warning, BoxButtons::YesNo)) !=
          BoxAnswer::Yes) {
    return;
  }
  const Status cleared = window_.store().DeleteFiles();
  // Comes before the result is checked, so that after a failed deletion the window is rebuilt from
  // whatever the store still holds.
  ReopenStore();
  if (Failed(cleared)) return;
  services.ShowPlain(&window_, "清除完成。");
}

void InstallCaseRecords(TFrmMain& window) {
  // Not deleted here: the constructor makes the window its parent, so the commands below may keep
  // the pointer, and ExportCasesToTable finds the object through findChild.
  auto* records = new CaseRecords(window);
  // The result is dropped because BuildCaseTree has already shown a failure in a box.
  window.SetCaseTreeBuilder([records](const std::vector<int>& shown) { records->BuildCaseTree(shown); });
  window.SetCommand(MainCommand::SaveCase, [records] { records->SaveCase(); });
  window.SetCommand(MainCommand::NewCase, [records] { records->BtoNewClick(); });
  window.SetCommand(MainCommand::ImportDataFiles, [records] { records->N7Click(); });
  window.SetCommand(MainCommand::ExportDataFiles, [records] { records->N8Click(); });
  window.SetCommand(MainCommand::ClearDataFiles, [records] { records->N9Click(); });
}

}  // namespace chengyao
