// TFrmSearch "查找命例": collects the conditions of a case search into the
// caller's SearchCriteria (lastSearch, kept for the run), runs the store's
// Search and, when the user agrees, leaves the hits with tag() = 1 for the
// caller to show in the tree.
#pragma once

#include <QDialog>
#include <vector>

#include "app/UntMainServices.h"
#include "cases/Database.h"
#include "cases/SearchCriteria.h"
#include "cases/SearchForm.h"
#include "platform/IniFile.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace chengyao {

class TFrmSearch : public QDialog {
  Q_OBJECT

 public:
  TFrmSearch(QWidget* parent, MainWindowServices& services, MDataBase& store, const IniFile& settings,
             SearchCriteria& criteria);

  int tag() const { return tag_; }
  const std::vector<int>& hits() const { return hits_; }

  void FormShow();
  void BtoAllClick();
  void BtnSearchClick();
  void BtoCancelClick();
  bool RunSearch();

  QGroupBox* RdoSex = nullptr;     // [性别]
  QRadioButton* RdoSexItems[3] = {};
  QComboBox* cbodiZ = nullptr;     // [省份]
  QLineEdit* LedtY1 = nullptr;     // [出生年从]
  QLineEdit* LedtY2 = nullptr;     // [到]
  QLabel* Label2 = nullptr;
  QComboBox* CboFenLei = nullptr;  // [类别]
  QCheckBox* ChkClass = nullptr;   // [类别全字匹配]
  QLineEdit* Edtname = nullptr;    // [姓名]
  QCheckBox* ChkName = nullptr;    // [姓名全字匹配]
  QPushButton* BtoAll = nullptr;
  QPushButton* BtnSearch = nullptr;
  QPushButton* BtoCancel = nullptr;
  QLabel* Animate1 = nullptr;      // "正在查找…" while a search runs

 private:
  SearchFields ReadFields() const;
  void WriteFields(const SearchFields& fields);
  void SetBusy(bool busy);

  MainWindowServices& services_;
  MDataBase& store_;
  const IniFile& settings_;
  SearchCriteria& criteria_;
  QButtonGroup* sex_group_ = nullptr;
  std::vector<int> hits_;
  int tag_ = 0;
};

}  // namespace chengyao
