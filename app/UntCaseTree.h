// The case records in the main window: the case tree `Tree` with its popup
// menu `PopMingLi`, saving a case ("存新"/"存旧", "保存命例", "新建") and the
// data-file commands of the file menu. CaseRecords binds the window's
// widgets to the toolkit-free rules (cases/CaseTree.h, CaseTreeModel.h,
// CaseSave.h, CategoryList.h, app/CaseView.h); every question and message
// goes through the window's services, so tests can answer them.
//
// Every store operation is checked: a failure shows a box with the store's
// message (which names the file) and leaves the tree as the store is.
//
//   InstallCaseRecords(window);   // in InstallDesktopWindows
//   auto* records = window.findChild<CaseRecords*>();
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QObject>
#include <array>
#include <optional>
#include <vector>

#include "cases/CaseRecord.h"
#include "cases/CaseTreeModel.h"
#include "cases/SearchCriteria.h"

class QAction;
class QMenu;

namespace chengyao {

class TFrmMain;
struct MessageBoxRequest;

// The four 16 × 16 node pictures, in their order: a woman's face, a man's
// face, a figure beside a page, a smiling face.
QIcon CaseTreeIcon(int picture);

// The Qt face of CaseTreeModel: the root "命例" at row 0, its categories,
// their cases; rows are answered on demand.
class CaseTreeItemModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit CaseTreeItemModel(QObject* parent = nullptr);

  CaseTreeModel& tree() { return tree_; }
  const CaseTreeModel& tree() const { return tree_; }

  // Changes that keep the views in step.
  void Reset(const std::vector<CaseRecord>& records);
  int AddCategory(const std::string& name);
  void RenameCategory(int c, const std::string& name);
  void RemoveCategory(int c);
  CaseNodeRef AddCase(int c, CaseNode node);
  void RemoveCase(const CaseNodeRef& at);
  void SetCase(const CaseNodeRef& at, CaseNode node);

  QModelIndex RootIndex() const { return index(0, 0); }
  QModelIndex CategoryIndex(int c) const { return index(c, 0, RootIndex()); }
  QModelIndex CaseIndex(const CaseNodeRef& at) const { return index(at.row, 0, CategoryIndex(at.category)); }

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  CaseTreeModel tree_;
  std::array<QIcon, 4> icons_;
};

class CaseRecords : public QObject {
  Q_OBJECT

 public:
  explicit CaseRecords(TFrmMain& window);

  CaseTreeItemModel* model() const { return model_; }
  SearchCriteria& lastSearch() { return last_search_; }

  // --- the tree ---
  // False when the store could not be read (the box shown, the tree as it was).
  bool BuildCaseTree(const std::vector<int>& records);
  // While the tree shows the hits of "查找" (until the next rebuild): the
  // slots of the cases it lists now, ascending; nullopt otherwise.
  std::optional<std::vector<int>> SearchResultSlots() const;
  int SelectedCaseIndex() const;
  // The right button on the tree: menu states by the selected node's level,
  // and the "移动到" items rebuilt for a case.
  void TreeMouseDown();
  void pop_ming_paiClick();
  void pop_ming_editClick();
  void MoveCaseClick(QAction* item);
  void pop_ming_deleteClick();
  void pop_class_addClick();
  void pop_class_editClick();
  void pop_class_deleteClick();
  void pop_class_editfileClick();
  void pop_searchClick();
  void pop_s_fullClick();
  void pop_node_kaiClick() { ExpandSelected(true); }
  void pop_node_shouClick() { ExpandSelected(false); }

  // --- saving ---
  void SaveCase();
  void BtoNewClick();

  // --- the data files ---
  void N7Click();  // 导入数据文件
  void N8Click();  // 导出数据文件
  void N9Click();  // 清除数据文件

  QMenu* PopMingLi = nullptr;
  QAction* pop_ming_pai = nullptr;
  QAction* pop_ming_edit = nullptr;
  QMenu* pop_ming_move = nullptr;
  QAction* pop_ming_delete = nullptr;
  QAction* pop_class_add = nullptr;
  QAction* pop_class_edit = nullptr;
  QAction* pop_class_delete = nullptr;
  QAction* pop_class_editfile = nullptr;
  QAction* pop_search = nullptr;
  QAction* pop_s_full = nullptr;
  QAction* pop_node_kai = nullptr;
  QAction* pop_node_shou = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Level { None, Root, Category, Case };
  Level SelectedLevel() const;
  QModelIndex Selected() const;
  void BuildMenu();
  void ShowPopup(const QPoint& global);
  void ExpandSelected(bool expand);
  void ExpandAll(const QModelIndex& index, bool expand);
  void SetSaveButton(bool viewing);
  // A failure of the store: a box with its message; true when it failed.
  bool Failed(const Status& status);
  void StoreFailure(const std::string& message);
  // After a write of this window to a slot: the shown record follows it.
  void RefreshShown(int slot);
  void Relabel(int slot, const CaseRecord& record);
  void AddCaseNode(const CaseRecord& record, bool expand);
  void SelectCategory(int c);
  // The input box of a category command and the name rules; nullopt when
  // cancelled or refused (the message shown, an existing same category selected).
  std::optional<std::string> AskCategoryName(const char* title, const char* prompt, const std::string& initial,
                                             const char* taken);
  void ReopenStore();
  void ViewCase(int slot);

  TFrmMain& window_;
  CaseTreeItemModel* model_ = nullptr;
  SearchCriteria last_search_;
  bool showing_search_ = false;  // the tree was last built from the hits of a search
  // The record a view last read from the store (see cases/CaseSave.h).
  std::optional<CaseRecord> shown_;
};

// Creates the case records of the window and registers their commands.
void InstallCaseRecords(TFrmMain& window);

}  // namespace chengyao
