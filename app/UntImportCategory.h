// TFrmImportCategory "从表格导入": asked after the table file is chosen,
// before any row is checked: keep each row's category (the default), or put
// every row into one category, picked from the category list or typed. The
// rule lives in ImportCategoryChoice (app/ImportCategoryChoice.h); after an
// OK close category() is what ImportCaseTable takes.
//
//   TFrmImportCategory d(&window, window.services(), window.settings_ini(), "cases.csv");
//   if (d.exec() == QDialog::Accepted) ImportCaseTable(store, bytes, format, d.category(), false);
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "app/ImportCategoryChoice.h"
#include "app/UntMainServices.h"
#include "platform/IniFile.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace chengyao {

class TFrmImportCategory : public QDialog {
  Q_OBJECT

 public:
  // file_name: the chosen file as the dialog names it (no folder needed).
  TFrmImportCategory(QWidget* parent, MainWindowServices& services, const IniFile& settings,
                     const QString& file_name);

  // After an OK close: the category of every row, or nullopt to keep each row's.
  const std::optional<std::string>& category() const { return category_; }

  void BtnOkClick();

  QLabel* LabFile = nullptr;
  QGroupBox* GrpCategory = nullptr;  // [导入命例的类别]
  QRadioButton* RdoKeep = nullptr;   // [保留表格中每行的类别]
  QRadioButton* RdoOne = nullptr;    // [全部归入一个类别]
  QComboBox* CboFenLei = nullptr;    // [归入的类别]
  QPushButton* BtnOk = nullptr;      // [导入]
  QPushButton* BtnCancel = nullptr;  // [取消]

 private:
  void ModeChanged();
  MainWindowServices& services_;
  ImportCategoryChoice choice_;
  std::optional<std::string> category_;
};

}  // namespace chengyao
