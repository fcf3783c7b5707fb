// TFrmMain: the main window of the desktop program, which lives for the
// whole run. From left to right: the case tree, a 3-pixel splitter, the page
// control (chart page "占星天宫图", text page "天宫图解说") and the birth-data
// panel. The window binds widgets to toolkit-free rules (app/BirthPanel.h,
// app/MainSettings.h, places/, chart/); message boxes, the clock and the
// dialogs reach it through MainWindowServices so that tests can answer them.
//
// Life: the constructor builds the widgets and runs FormCreate; the first
// show runs FormShow (lists, zxinit.ini, store, engine, case tree, place);
// closing runs FormClose (zxinit.ini written, engine destroyed).
//
// Where other windows plug in
// ---------------------------
// - Commands of other windows: SetCommand(MainCommand, handler) enables the
//   menu item or button and runs the handler on a click. Until a command is
//   set its controls stay disabled. InstallDesktopWindows (UntDesktopWindows.cpp)
//   is the one place where each window registers its commands, called at the
//   end of the constructor:
//     window.SetCommand(MainCommand::BloodTest, [&window] { TFrmXue d(&window); d.exec(); });
// - The transit-time dialog: SetTransitDialog(f). f shows TransitMoment and
//   writes it back when confirmed, returning true; the window then runs
//   ComputeTransit and reports a failure (TFrmLiuNian, installed in
//   UntDesktopWindows.cpp).
// - The case tree: Tree (a QTreeView named "命例") with a model holding the
//   root "命例"; the case records may give it their own model and menu.
//   SetCaseTreeBuilder(f) is called by FormShow with the slots 0..299;
//   RebuildCaseTree(slots) calls it again.
// - The text page: Redtzhanxing (QTextEdit named "解说"), LstTitle (the topic
//   list, filled by FormShow), Label3, TabSheet2; text_box() is the engine's
//   ChartTextBox over the page's document.
// - Shared state: engine(), store(), settings_ini(), program_dir(),
//   birth_record(), current_case(), transit_moment(), chart_ready() /
//   SetChartReady(), case_view(), services(), ShowNatalChart(), the panel's
//   ReadPanel() / WritePanel() and the place handlers cbodiZClick / cbodiCClick.
// - After the engine drew into its canvas outside a request of this window
//   (e.g. the chart settings redrew the chart), call PictureChanged().
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ApplicationTitle.h"
#include "app/BirthPanel.h"
#include "app/MainSettings.h"
#include "app/UntMainServices.h"
#include "cases/CaseRecord.h"
#include "cases/Database.h"
#include "chart/BirthTime.h"
#include "chart/ChartTypes.h"
#include "platform/IniFile.h"
#include "platform/MirroredCanvas.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSplitter;
class QStandardItemModel;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QTreeView;

namespace chengyao {

class ChartPictureView;
class DrawingJournal;
class MZhanXingEx;
class QtChartCanvas;
class QtChartTextBox;
class YearUpDown;

inline constexpr int kPictureWidth = 665;
inline constexpr int kPictureHeight = 568;
inline constexpr int kPanelWidth = 90;
inline constexpr int kStartupCaseSlots = 300;

// Commands whose windows live elsewhere; see SetCommand.
enum class MainCommand {
  SaveCase,           // "保存命例" and the button "存新"
  NewCase,            // the button "新建"
  ImportDataFiles,    // "导入数据文件"
  ExportDataFiles,    // "导出数据文件"
  ClearDataFiles,     // "清除数据文件"
  BloodTest,          // "血型测试"
  PlaceEditor,        // "经纬度设置"
  PerpetualCalendar,  // "万年历"
  TextDefault,        // "命稿设置" / "默认"
  TextFont,           // "命稿设置" / "字体设置"
  TextBackground,     // "命稿设置" / "背景色设置"
  ChartSettings,      // "排盘设置"
  ExportTable,        // "导出为表格…"
  ImportTable,        // "从表格导入…"
  TransitEvents,      // "行运事件"
  BirthTimeCheck,     // "出生时间核对"
};
inline constexpr int kMainCommandCount = 16;

// The case-viewing state of the case records: while viewingStoredCase is
// true a save updates the slot viewedCaseIndex.
struct CaseViewState {
  bool viewingStoredCase = false;
  int viewedCaseIndex = 0;
};

// Shows TransitMoment in a dialog owned by the window and writes the
// confirmed year, month, day, hour, minute and zone back; false when cancelled.
using TransitDialog = std::function<bool(QWidget* owner, TransitMoment& moment)>;
// Fills the case tree with the given record slots.
using CaseTreeBuilder = std::function<void(const std::vector<int>& records)>;

class TFrmMain : public QMainWindow {
  Q_OBJECT

 public:
  // services: nullptr for the real desktop's (QtMainWindowServices).
  explicit TFrmMain(QWidget* parent = nullptr, std::unique_ptr<MainWindowServices> services = nullptr);
  ~TFrmMain() override;
  void setVisible(bool visible) override;

  // --- seams for the other windows (see the header comment) ---
  void SetCommand(MainCommand command, std::function<void()> handler);
  bool HasCommand(MainCommand command) const;
  void SetTransitDialog(TransitDialog dialog) { transit_dialog_ = std::move(dialog); }
  void SetCaseTreeBuilder(CaseTreeBuilder builder) { case_tree_builder_ = std::move(builder); }
  // Fills the case tree anew with these slots (through the builder set
  // above; FormShow gives 0..299), after commands that add many cases.
  void RebuildCaseTree(const std::vector<int>& records);

  MainWindowServices& services() { return *services_; }
  const std::string& program_dir() const { return program_dir_; }
  IniFile& settings_ini() { return *settings_ini_; }  // after FormShow
  MDataBase& store() { return store_; }
  MZhanXingEx* engine() { return engine_.get(); }     // nullptr before FormShow and after FormClose
  QtChartTextBox& text_box() { return *text_box_; }
  BirthRecord& birth_record() { return birth_record_; }
  CaseRecord& current_case() { return current_case_; }
  TransitMoment& transit_moment() { return transit_moment_; }
  CaseViewState& case_view() { return case_view_; }
  bool chart_ready() const { return chart_ready_; }
  void SetChartReady(bool ready) { chart_ready_ = ready; }
  // A notice shown once at start-up (e.g. where the data folder is), or "".
  void SetStartupNotice(QString notice) { startup_notice_ = std::move(notice); }

  // The panel as its controls hold it, and the controls set from one
  // (the year up-down to year_position; the city list refilled for the
  // province, then its city chosen).
  PanelInput ReadPanel() const;
  void WritePanel(const PanelInput& input, int year_position);
  // Step 13 of a chart request: ComputeNatal with the record; on success
  // TransitMoment takes its place and zone, the chart page comes to the
  // front scrolled to its corner and the chart is ready; on failure the
  // engine's message in a box titled "错误".
  bool ShowNatalChart(const BirthRecord& birth);
  // The transit ring of a moment inside the natal chart on show; the
  // engine's message in a box on failure.
  bool ShowTransitChart(const TransitMoment& moment);
  // The daylight-saving check of the last chart request's birth, and
  // whether "夏令时校正" moved it to standard time.
  const DaylightSavingDecision& daylightSaving() const { return daylight_saving_; }
  // The notice beside the zone list follows the panel's date, time and province.
  void UpdateDaylightSavingNotice();
  // Paints the picture over (black outline, white inside), as at start-up.
  void ClearChartPicture();
  // Shows what the engine last drew (each drawing covers the whole picture).
  void PictureChanged();
  // The picture as files take it: 665 × 568, whatever the screen's density.
  const QImage& ChartImage() const;
  // What the picture on show was drawn with, for painting it as SVG or PDF.
  const DrawingJournal& ChartDrawing() const;

  // --- handlers, named after their controls ---
  void FormShow();
  void SbtoNowClick();
  void UpDyearClick();
  void BtnpaiClick() { RequestNatalChart(); }
  void RequestNatalChart();
  void SbtoZw_liuClick();
  void cbodiZClick();
  void cbodiCClick();
  void MenuItem2Click();  // picture: "复制"
  void MenuItem3Click();  // picture: "另存为..."
  void MenuItem4Click();  // picture: "打印"
  void mnuH_helpClick();
  void mnuT_skyClick();
  void Image1Click();     // the logo's web page (also Label5)
  void N6Click() { close(); }

  // --- the controls, by their form names (accessible names in brackets) ---
  QTreeView* Tree = nullptr;               // [命例]
  QStandardItemModel* TreeModel = nullptr; // holds the root "命例"
  QSplitter* Splitter1 = nullptr;
  QTabWidget* Page1 = nullptr;
  QWidget* TabSheet1 = nullptr;            // [占星天宫图]
  QScrollArea* ScrollPan = nullptr;
  ChartPictureView* Imgzhanxing = nullptr; // [星盘]
  QMenu* PopZhangX = nullptr;
  QAction* MenuItem2 = nullptr;
  QAction* MenuItem3 = nullptr;
  QAction* MenuItem4 = nullptr;
  QWidget* TabSheet2 = nullptr;            // [天宫图解说]
  QLabel* Label3 = nullptr;                // "点击选择主题"
  QListWidget* LstTitle = nullptr;
  QTextEdit* Redtzhanxing = nullptr;       // [解说]
  QWidget* Panel2 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label5 = nullptr;
  QPushButton* BtoNew = nullptr;           // [新建]
  QRadioButton* Rdogl = nullptr;           // [公历]
  QRadioButton* Rdonl = nullptr;           // [农历]
  QCheckBox* Chkrun = nullptr;             // [农历闰月]
  QLabel* LabDst = nullptr;                // the notice "出生时为夏令时"
  QCheckBox* ChkDst = nullptr;             // "夏令时校正"
  QToolButton* SbtoNow = nullptr;          // [现在时间]
  QLineEdit* EdtYear = nullptr;            // [年]
  YearUpDown* UpDyear = nullptr;
  QComboBox* cbom = nullptr;               // [月]
  QComboBox* cbod = nullptr;               // [日]
  QComboBox* cbos = nullptr;               // [时]
  QComboBox* cbomin = nullptr;             // [分]
  QLineEdit* Edtname = nullptr;            // [姓名]
  QRadioButton* Rdona = nullptr;           // [男]
  QRadioButton* Rdonv = nullptr;           // [女]
  QComboBox* CboXue = nullptr;             // [血型]
  QComboBox* Cboshiqu = nullptr;           // [时区]
  QComboBox* cbodiZ = nullptr;             // [省份]
  QComboBox* cbodiC = nullptr;             // [城市]
  QLineEdit* ledtjing = nullptr;           // [经度]
  QLineEdit* ledtwei = nullptr;            // [纬度]
  QPushButton* SBtoSave = nullptr;         // [存新]
  QPushButton* SbtoZw_liu = nullptr;       // [流年盘]
  QPushButton* Btnpai = nullptr;           // [本命盘]
  // Menu items, by their form names where they have one.
  QAction* N4 = nullptr;                   // "保存命例"
  QAction* mnuF_import = nullptr;          // "导入数据文件"
  QAction* mnuF_export = nullptr;          // "导出数据文件"
  QAction* mnuF_clear = nullptr;           // "清除数据文件"
  QAction* mnuF_exportTable = nullptr;     // "导出为表格…"
  QAction* mnuF_importTable = nullptr;     // "从表格导入…"
  QAction* N6 = nullptr;                   // "退出程序"
  QAction* mnuT_sky = nullptr;             // "星空观测器"
  QAction* mnuT_xue = nullptr;             // "血型测试"
  QAction* mnuT_dili = nullptr;            // "经纬度设置"
  QAction* mnuT_wnl = nullptr;             // "万年历"
  QAction* mnuT_events = nullptr;          // "行运事件"
  QAction* mnuT_birthtime = nullptr;       // "出生时间核对"
  QAction* Osetmo = nullptr;               // "默认"
  QAction* Omnusetfont = nullptr;          // "字体设置"
  QAction* Omnusetcolor = nullptr;         // "背景色设置"
  QAction* Omnusetcan = nullptr;           // "排盘设置"
  QAction* mnuH_help = nullptr;            // "软件帮助"

 signals:
  // Emitted after every successful natal chart shown by ShowNatalChart.
  void natalChartShown();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormClose();
  void BuildMenus();
  void BuildTree();
  void BuildPages();
  void BuildPanel();
  void FillPanelLists();
  void ApplyGeometry(const MainSettings& settings);
  void ApplyTextLook(const MainSettings& settings);
  void SetPanelDate(const DateTimeParts& now);
  void ShowBox(const MessageBoxRequest& box);
  // Hands a local file to the desktop; a box names it when it is missing
  // or nothing opens it.
  void OpenLocalFile(const std::string& path, const std::string& title);
  std::vector<QObject*> CommandControls(MainCommand command) const;
  void CreateEngine();
  void MatchScreenDensity();

  std::unique_ptr<MainWindowServices> services_;
  std::string program_dir_;
  std::unique_ptr<IniFile> settings_ini_;
  MainSettings settings_;
  MDataBase store_;
  std::unique_ptr<QtChartTextBox> text_box_;
  std::unique_ptr<QtChartCanvas> file_canvas_;    // 665 × 568, what files take
  std::unique_ptr<QtChartCanvas> screen_canvas_;  // the same at the screen's density, or none
  bool screen_copy_current_ = false;  // screen_canvas_ holds the last drawing
  std::unique_ptr<MirroredCanvas> canvas_;
  std::unique_ptr<MZhanXingEx> engine_;
  bool chart_ready_ = false;
  BirthRecord birth_record_;
  DaylightSavingDecision daylight_saving_;
  CaseRecord current_case_;
  TransitMoment transit_moment_;
  CaseViewState case_view_;
  std::vector<float> city_longitudes_{120.0f};
  std::vector<float> city_latitudes_{30.0f};
  std::array<std::function<void()>, kMainCommandCount> commands_;
  TransitDialog transit_dialog_;
  CaseTreeBuilder case_tree_builder_;
  QString startup_notice_;
  bool shown_once_ = false;
  bool closed_ = false;
};

// Registers the commands of the other windows (UntDesktopWindows.cpp).
void InstallDesktopWindows(TFrmMain& window);

}  // namespace chengyao
