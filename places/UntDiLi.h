// TFrmDiLi: the place editor "经纬度设置" over skydat/dili.ini: province and
// city lists, the coordinates of the chosen city, and "修改", "删除",
// "增加". Every write goes to the file at once; a refused one is reported
// and leaves the file as it was. The rules live in PlaceEditorModel.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "places/PlaceEditorModel.h"
#include "platform/IniFile.h"
#include "platform/UserDialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace chengyao {

class TFrmDiLi : public QDialog {
  Q_OBJECT

 public:
  // program_dir ends in '/'; the file is program_dir + "skydat/dili.ini".
  TFrmDiLi(const std::string& program_dir, UserDialogs& ui, QWidget* parent = nullptr);
  ~TFrmDiLi() override;

  void CboShengClick();
  void CboShiClick();
  void BtoEditClick();
  void BtoDelClick();
  void BtoAddClick();

  QComboBox* CboSheng = nullptr;      // [省份]
  QComboBox* CboShi = nullptr;        // [市县]
  QLabel* Label1 = nullptr;           // "经度"
  QLabel* Label2 = nullptr;           // "纬度"
  QLineEdit* LedtJingDu = nullptr;    // [经度 度]
  QLineEdit* LedtJingFen = nullptr;   // [经度 分]
  QLineEdit* LedtWeiDu = nullptr;     // [纬度 度]
  QLineEdit* LedtWeiFen = nullptr;    // [纬度 分]
  QLineEdit* LedtShiName = nullptr;   // [新市或县名]
  QPushButton* BtoEdit = nullptr;     // "修改"
  QPushButton* BtoDel = nullptr;      // "删除"
  QPushButton* BtoAdd = nullptr;      // "增加"

 private:
  void ReadFields();
  void ShowFields();
  void ShowCities();

  UserDialogs& ui_;
  std::unique_ptr<IniFile> ini_;
  std::unique_ptr<PlaceEditorModel> model_;
};

}  // namespace chengyao
