#include "app/UntMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimeZone>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

#include "app/HelpFiles.h"
#include "app/PictureCommands.h"
#include "app/SkyViewer.h"
#include "app/TopicTitles.h"
#include "app/UntAccessibility.h"
#include "app/UntChartPicture.h"
#include "app/UntIcons.h"
#include "app/UntYearUpDown.h"
#include "chart/HoverHints.h"
#include "chart/Zhanxing.h"
#include "places/CityList.h"
#include "places/CoordinateText.h"
#include "places/ProvinceNames.h"
#include "places/TimeZones.h"
#include "platform/ProgramDir.h"
#include "platform/qt/QtChartCanvas.h"
#include "platform/qt/QtChartTextBox.h"

namespace chengyao {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString Q(const char* s) { return QString::fromUtf8(s); }
std::string S(const QString& s) { return s.toStdString(); }

QColor FromBgr(int bgr) { return QtChartCanvas::ToQColor(static_cast<std::uint32_t>(bgr)); }
int ToBgr(const QColor& c) { return c.blue() * 65536 + c.green() * 256 + c.red(); }

// The window's own font: "宋体" 12 pixels, as the chart picture maps it.
QFont WindowFont() {
  QFont font(QtChartCanvas::FamilyFor("宋体"));
  font.setPixelSize(12);
  return font;
}

// A font name of zxinit.ini as a family installed here, and back: "宋体"
// stands for the Song face the picture uses.
QString FamilyForSetting(const std::string& name) {
  return name == "宋体" ? QtChartCanvas::FamilyFor("宋体") : Q(name);
}
std::string SettingForFamily(const QString& family) {
  return family == QtChartCanvas::FamilyFor("宋体") ? std::string("宋体") : S(family);
}

void Name(QWidget* w, const char* accessible, const char* object_name) {
  w->setAccessibleName(Q(accessible));
  w->setObjectName(Q(object_name));
}

QComboBox* DropDownList(QWidget* parent, const char* accessible, const char* object_name, int shown) {
  auto* box = new QComboBox(parent);
  box->setEditable(false);
  box->setMaxVisibleItems(shown);
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(3);
  Name(box, accessible, object_name);
  return box;
}

void Fill(QComboBox* box, const std::vector<std::string>& items) {
  box->clear();
  for (const std::string& item : items) box->addItem(Q(item));
}

}  // namespace

TFrmMain::TFrmMain(QWidget* parent, std::unique_ptr<MainWindowServices> services)
    : QMainWindow(parent), services_(services ? std::move(services) : std::make_unique<QtMainWindowServices>()) {
  InstallAccessibleNames();
  setWindowTitle(Q(kApplicationTitle));
  // The installed icon of the desktop entry; our own drawing in a build tree.
  setWindowIcon(QIcon::fromTheme("chengyao", PaintedIcon(IconKind::Logo)));
  setObjectName("TFrmMain");
  setFont(WindowFont());
  resize(935, 619);
  BuildMenus();
  BuildTree();
  BuildPages();
  BuildPanel();

  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  Splitter1 = new QSplitter(Qt::Horizontal, central);
  Splitter1->setObjectName("Splitter1");
  Splitter1->setHandleWidth(3);
  Splitter1->setChildrenCollapsible(false);
  Splitter1->addWidget(Tree);
  Splitter1->addWidget(Page1);
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  row->addWidget(Splitter1, 1);
  // The panel scrolls when the window is shorter than its controls, so a
  // small window still reaches "本命盘".
  auto* panel_scroll = new QScrollArea(central);
  panel_scroll->setObjectName("Panel2Scroll");
  panel_scroll->setFrameShape(QFrame::NoFrame);
  panel_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  panel_scroll->setWidgetResizable(true);
  panel_scroll->setFixedWidth(kPanelWidth);
  panel_scroll->setMinimumHeight(1);
  panel_scroll->setWidget(Panel2);
  // The panel keeps its 90 pixels beside a scroll bar when it scrolls.
  QScrollBar* panel_bar = panel_scroll->verticalScrollBar();
  connect(panel_bar, &QScrollBar::rangeChanged, panel_scroll, [panel_scroll, panel_bar](int, int max) {
    panel_scroll->setFixedWidth(kPanelWidth + (max > 0 ? panel_bar->sizeHint().width() : 0));
  });
  row->addWidget(panel_scroll, 0);
  setCentralWidget(central);

  text_box_ = std::make_unique<QtChartTextBox>(*Redtzhanxing->document());
  file_canvas_ = std::make_unique<QtChartCanvas>(kPictureWidth, kPictureHeight);
  canvas_ = std::make_unique<MirroredCanvas>(*file_canvas_, nullptr);
  FormCreate();
  InstallDesktopWindows(*this);
  // A command no window has taken stays disabled, never a dead click.
  for (int c = 0; c < kMainCommandCount; ++c) {
    if (!commands_[c]) SetCommand(static_cast<MainCommand>(c), nullptr);
  }
}

TFrmMain::~TFrmMain() = default;

// --- building the window ---

void TFrmMain::BuildMenus() {
  auto item = [this](QMenu* menu, const char* caption, QAction*& slot, const char* name,
                     std::optional<IconKind> icon = std::nullopt) {
    slot = menu->addAction(Q(caption));
    slot->setObjectName(Q(name));
    if (icon) slot->setIcon(PaintedIcon(*icon));
    return slot;
  };
  QMenu* file = menuBar()->addMenu(Q("文件(&F)"));
  item(file, "保存命例", N4, "N4", IconKind::SaveCase);
  file->addSeparator();
  item(file, "导入数据文件", mnuF_import, "mnuF_import", IconKind::ImportData);
  item(file, "导出数据文件", mnuF_export, "mnuF_export", IconKind::ExportData);
  item(file, "清除数据文件", mnuF_clear, "mnuF_clear", IconKind::ClearData);
  file->addSeparator();
  item(file, "导出为表格…", mnuF_exportTable, "mnuF_exportTable", IconKind::ExportData);
  item(file, "从表格导入…", mnuF_importTable, "mnuF_importTable", IconKind::ImportData);
  file->addSeparator();
  item(file, "退出程序", N6, "N6");
  connect(N6, &QAction::triggered, this, &TFrmMain::N6Click);

  QMenu* tools = menuBar()->addMenu(Q("辅助工具(&T)"));
  item(tools, "星空观测器", mnuT_sky, "mnuT_sky", IconKind::SkyViewer);
  item(tools, "血型测试", mnuT_xue, "mnuT_xue", IconKind::BloodTest);
  tools->addSeparator();
  item(tools, "经纬度设置", mnuT_dili, "mnuT_dili", IconKind::PlaceEditor);
  item(tools, "万年历", mnuT_wnl, "mnuT_wnl", IconKind::Calendar);
  tools->addSeparator();
  item(tools, "行运事件", mnuT_events, "mnuT_events");
  item(tools, "出生时间核对", mnuT_birthtime, "mnuT_birthtime");
  connect(mnuT_sky, &QAction::triggered, this, &TFrmMain::mnuT_skyClick);

  QMenu* options = menuBar()->addMenu(Q("选项(&O)"));
  QMenu* text = options->addMenu(Q("命稿设置"));
  item(text, "默认", Osetmo, "Osetmo");
  item(text, "字体设置", Omnusetfont, "Omnusetfont");
  item(text, "背景色设置", Omnusetcolor, "Omnusetcolor");
  item(options, "排盘设置", Omnusetcan, "Omnusetcan");

  QMenu* help = menuBar()->addMenu(Q("帮助(&H)"));
  item(help, "软件帮助", mnuH_help, "mnuH_help");
  connect(mnuH_help, &QAction::triggered, this, &TFrmMain::mnuH_helpClick);
}

void TFrmMain::BuildTree() {
  Tree = new QTreeView(this);
  Name(Tree, "命例", "Tree");
  TreeModel = new QStandardItemModel(Tree);
  auto* root = new QStandardItem(Q("命例"));
  root->setEditable(false);
  TreeModel->appendRow(root);
  Tree->setModel(TreeModel);
  Tree->setHeaderHidden(true);
  Tree->setMinimumWidth(kMinimumTreeWidth);
  Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tree->setCurrentIndex(TreeModel->index(0, 0));
}

void TFrmMain::BuildPages() {
  Page1 = new QTabWidget(this);
  Name(Page1, "页面", "Page1");
  // The pages scroll; a narrow window gives its width to the tree first.
  Page1->setMinimumWidth(60);

  TabSheet1 = new QWidget(Page1);
  Name(TabSheet1, "占星天宫图", "TabSheet1");
  auto* chart_layout = new QVBoxLayout(TabSheet1);
  chart_layout->setContentsMargins(0, 0, 0, 0);
  ScrollPan = new QScrollArea(TabSheet1);
  Name(ScrollPan, "星盘区域", "ScrollPan");
  ScrollPan->setWidgetResizable(false);
  ScrollPan->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Imgzhanxing = new ChartPictureView(ScrollPan);
  Name(Imgzhanxing, "星盘", "Imgzhanxing");
  Imgzhanxing->setFocusPolicy(Qt::StrongFocus);
  Imgzhanxing->setContextMenuPolicy(Qt::CustomContextMenu);
  Imgzhanxing->SetHintSource([this](int x, int y) {
    return engine_ ? Q(engine_->HoverText(x, y)) : Q(kNoHint);
  });
  ScrollPan->setWidget(Imgzhanxing);
  chart_layout->addWidget(ScrollPan);
  Page1->addTab(TabSheet1, PaintedIcon(IconKind::ChartPage), Q("占星天宫图"));

  PopZhangX = new QMenu(this);
  PopZhangX->setObjectName("PopZhangX");
  MenuItem2 = PopZhangX->addAction(PaintedIcon(IconKind::Copy), Q("复制"), this, &TFrmMain::MenuItem2Click);
  MenuItem3 = PopZhangX->addAction(PaintedIcon(IconKind::SavePicture), Q("另存为..."), this, &TFrmMain::MenuItem3Click);
  MenuItem4 = PopZhangX->addAction(PaintedIcon(IconKind::Print), Q("打印"), this, &TFrmMain::MenuItem4Click);
  connect(Imgzhanxing, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopZhangX->exec(Imgzhanxing->mapToGlobal(at)); });

  TabSheet2 = new QWidget(Page1);
  Name(TabSheet2, "天宫图解说", "TabSheet2");
  auto* text_layout = new QVBoxLayout(TabSheet2);
  text_layout->setContentsMargins(0, 0, 0, 0);
  text_layout->setSpacing(0);
  auto* strip = new QWidget(TabSheet2);
  strip->setFixedHeight(25);
  auto* strip_layout = new QHBoxLayout(strip);
  strip_layout->setContentsMargins(4, 0, 0, 0);
  Label3 = new QLabel(Q("点击选择主题"), strip);
  Label3->setObjectName("Label3");
  Label3->setStyleSheet("color: green;");
  LstTitle = new QListWidget(strip);
  Name(LstTitle, "点击选择主题", "LstTitle");
  LstTitle->setFlow(QListView::LeftToRight);
  LstTitle->setWrapping(false);
  LstTitle->setFixedHeight(23);
  LstTitle->setMinimumWidth(20);
  LstTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  LstTitle->setFrameShape(QFrame::NoFrame);
  LstTitle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LstTitle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LstTitle->setCursor(Qt::PointingHandCursor);
  LstTitle->setStyleSheet("QListWidget { color: blue; background: transparent; }"
                          "QListWidget::item { padding: 2px 8px; }");
  Label3->setBuddy(LstTitle);
  strip_layout->addWidget(Label3);
  strip_layout->addWidget(LstTitle, 1);
  text_layout->addWidget(strip);
  Redtzhanxing = new QTextEdit(TabSheet2);
  Name(Redtzhanxing, "解说", "Redtzhanxing");
  Redtzhanxing->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Redtzhanxing->setAcceptRichText(true);
  // The selection stays visible when the control loses the focus.
  QPalette palette = Redtzhanxing->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  Redtzhanxing->setPalette(palette);
  text_layout->addWidget(Redtzhanxing, 1);
  Page1->addTab(TabSheet2, PaintedIcon(IconKind::TextPage), Q("天宫图解说"));
}

void TFrmMain::BuildPanel() {
  Panel2 = new QWidget(this);
  Name(Panel2, "出生资料", "Panel2");
  // Narrow choices, so that two radio buttons share a row of 90 pixels.
  Panel2->setStyleSheet("QRadioButton, QCheckBox { spacing: 1px; }");
  auto* column = new QVBoxLayout(Panel2);
  column->setContentsMargins(2, 3, 2, 3);
  column->setSpacing(2);

  auto* logo = new QFrame(Panel2);
  logo->setFrameShape(QFrame::Panel);
  logo->setFrameShadow(QFrame::Raised);
  auto* logo_row = new QHBoxLayout(logo);
  logo_row->setContentsMargins(2, 2, 2, 2);
  logo_row->setSpacing(2);
  Image1 = new QLabel(logo);
  Image1->setObjectName("Image1");
  Image1->setPixmap(LogoPixmap(20, devicePixelRatioF()));
  Label5 = new QLabel(Q("澄曜占星"), logo);
  Label5->setObjectName("Label5");
  Label5->setStyleSheet("color: red; font-weight: bold; font-size: 15px;");
  for (QLabel* l : {Image1, Label5}) {
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTip(Q("去看看软件最新版"));
    l->setAccessibleName(Q("去看看软件最新版"));
    l->installEventFilter(this);
    logo_row->addWidget(l);
  }
  Label5->setFocusPolicy(Qt::TabFocus);  // the web page is reached by keyboard too
  column->addWidget(logo);

  BtoNew = new QPushButton(Q("新建"), Panel2);
  Name(BtoNew, "新建", "BtoNew");
  BtoNew->setToolTip(Q("新建命例"));
  column->addWidget(BtoNew);

  auto* calendar = new QWidget(Panel2);
  auto* calendar_row = new QHBoxLayout(calendar);
  calendar_row->setContentsMargins(0, 0, 0, 0);
  calendar_row->setSpacing(0);
  Rdogl = new QRadioButton(Q("公历"), calendar);
  Name(Rdogl, "公历", "Rdogl");
  Rdonl = new QRadioButton(Q("农历"), calendar);
  Name(Rdonl, "农历", "Rdonl");
  Rdogl->setChecked(true);
  calendar_row->addWidget(Rdogl);
  calendar_row->addWidget(Rdonl);
  column->addWidget(calendar);

  auto* leap = new QWidget(Panel2);
  auto* leap_row = new QHBoxLayout(leap);
  leap_row->setContentsMargins(0, 0, 0, 0);
  leap_row->setSpacing(0);
  Chkrun = new QCheckBox(Q("农历闰月"), leap);
  Name(Chkrun, "农历闰月", "Chkrun");
  SbtoNow = new QToolButton(leap);
  Name(SbtoNow, "现在时间", "SbtoNow");
  SbtoNow->setIcon(PaintedIcon(IconKind::Clock));
  SbtoNow->setToolTip(Q("现在时间"));
  SbtoNow->setAutoRaise(true);
  SbtoNow->setFixedSize(18, 18);
  SbtoNow->setIconSize(QSize(14, 14));
  leap_row->addWidget(Chkrun, 1);
  leap_row->addWidget(SbtoNow);
  column->addWidget(leap);

  auto* year = new QWidget(Panel2);
  auto* year_row = new QHBoxLayout(year);
  year_row->setContentsMargins(0, 0, 0, 0);
  year_row->setSpacing(1);
  EdtYear = new QLineEdit(year);
  Name(EdtYear, "年", "EdtYear");
  EdtYear->setMaxLength(kYearFieldMaxLength);
  QFont bold = EdtYear->font();
  bold.setBold(true);
  EdtYear->setFont(bold);
  UpDyear = new YearUpDown(year);
  UpDyear->setObjectName("UpDyear");
  year_row->addWidget(EdtYear, 1);
  year_row->addWidget(UpDyear);
  column->addWidget(year);

  cbom = DropDownList(Panel2, "月", "cbom", 12);
  cbod = DropDownList(Panel2, "日", "cbod", 31);
  cbos = DropDownList(Panel2, "时", "cbos", 24);
  cbomin = DropDownList(Panel2, "分", "cbomin", 31);
  for (QComboBox* box : {cbom, cbod, cbos, cbomin}) {
    box->setFont(bold);
    column->addWidget(box);
  }

  auto* name_label = new QLabel(Q("姓名"), Panel2);
  Edtname = new QLineEdit(Q(kDefaultName), Panel2);
  Name(Edtname, "姓名", "Edtname");
  name_label->setBuddy(Edtname);
  column->addWidget(name_label);
  column->addWidget(Edtname);

  auto* sex = new QWidget(Panel2);
  auto* sex_row = new QHBoxLayout(sex);
  sex_row->setContentsMargins(0, 0, 0, 0);
  Rdona = new QRadioButton(Q("男"), sex);
  Name(Rdona, "男", "Rdona");
  Rdonv = new QRadioButton(Q("女"), sex);
  Name(Rdonv, "女", "Rdonv");
  Rdona->setChecked(true);
  sex_row->addWidget(Rdona);
  sex_row->addWidget(Rdonv);
  column->addWidget(sex);

  CboXue = DropDownList(Panel2, "血型", "CboXue", 8);
  Cboshiqu = DropDownList(Panel2, "时区", "Cboshiqu", 25);
  Cboshiqu->setToolTip(Q("时区"));
  // Daylight saving time: said beside the zone, corrected only when asked.
  LabDst = new QLabel(Q("出生时为夏令时"), Panel2);
  LabDst->setObjectName(Q("LabDst"));
  LabDst->setAccessibleName(Q("夏令时提示"));
  LabDst->setStyleSheet(Q("color: #c00000;"));
  LabDst->setWordWrap(true);
  LabDst->setVisible(false);
  ChkDst = new QCheckBox(Q("夏令时校正"), Panel2);
  Name(ChkDst, "夏令时校正", "ChkDst");
  ChkDst->setToolTip(Q("出生时实行夏令时：按标准时间（减去夏令时）排盘"));
  cbodiZ = DropDownList(Panel2, "省份", "cbodiZ", 25);
  cbodiC = DropDownList(Panel2, "城市", "cbodiC", 25);
  cbodiC->setToolTip(Q("选择邻近城市"));
  column->addWidget(CboXue);
  column->addWidget(Cboshiqu);
  column->addWidget(LabDst);
  column->addWidget(ChkDst);
  for (QComboBox* box : {cbodiZ, cbodiC}) column->addWidget(box);

  auto labelled = [this, column](const char* caption, const char* object_name, int max_length,
                                 const char* text) {
    auto* label = new QLabel(Q(caption), Panel2);
    auto* edit = new QLineEdit(Q(text), Panel2);
    Name(edit, caption, object_name);
    edit->setMaxLength(max_length);
    label->setBuddy(edit);
    column->addWidget(label);
    column->addWidget(edit);
    return edit;
  };
  ledtjing = labelled("经度", "ledtjing", kLongitudeFieldMaxLength, kDefaultLongitudeText);
  ledtwei = labelled("纬度", "ledtwei", kLatitudeFieldMaxLength, kDefaultLatitudeText);

  auto* buttons = new QWidget(Panel2);
  auto* buttons_row = new QHBoxLayout(buttons);
  buttons_row->setContentsMargins(0, 0, 0, 0);
  buttons_row->setSpacing(2);
  SBtoSave = new QPushButton(Q("存新"), buttons);
  Name(SBtoSave, "存新", "SBtoSave");
  SBtoSave->setToolTip(Q("保存命例"));
  SbtoZw_liu = new QPushButton(Q("流"), buttons);
  Name(SbtoZw_liu, "流年盘", "SbtoZw_liu");
  SbtoZw_liu->setToolTip(Q("流年盘"));
  for (QPushButton* b : {SBtoSave, SbtoZw_liu}) {
    b->setMinimumWidth(20);
    buttons_row->addWidget(b);
  }
  column->addWidget(buttons);
  Btnpai = new QPushButton(Q("本命盘"), Panel2);
  Name(Btnpai, "本命盘", "Btnpai");
  Btnpai->setDefault(true);
  column->addWidget(Btnpai);
  column->addStretch(1);

  connect(SbtoNow, &QToolButton::clicked, this, &TFrmMain::SbtoNowClick);
  connect(UpDyear, &YearUpDown::clicked, this, &TFrmMain::UpDyearClick);
  connect(Btnpai, &QPushButton::clicked, this, &TFrmMain::BtnpaiClick);
  connect(SbtoZw_liu, &QPushButton::clicked, this, &TFrmMain::SbtoZw_liuClick);
  connect(cbodiZ, &QComboBox::activated, this, &TFrmMain::cbodiZClick);
  connect(cbodiC, &QComboBox::activated, this, &TFrmMain::cbodiCClick);
  for (QComboBox* list : {cbom, cbod, cbos, cbomin, cbodiZ}) {
    connect(list, &QComboBox::currentIndexChanged, this, &TFrmMain::UpdateDaylightSavingNotice);
  }
  connect(EdtYear, &QLineEdit::textChanged, this, &TFrmMain::UpdateDaylightSavingNotice);
  for (QAbstractButton* choice : {static_cast<QAbstractButton*>(Rdogl), static_cast<QAbstractButton*>(Rdonl),
                                  static_cast<QAbstractButton*>(Chkrun)}) {
    connect(choice, &QAbstractButton::toggled, this, &TFrmMain::UpdateDaylightSavingNotice);
  }
  EdtYear->installEventFilter(this);
  // Enter in a field of the panel asks for the chart, like its default button.
  for (QLineEdit* field : {EdtYear, Edtname, ledtjing, ledtwei}) {
    connect(field, &QLineEdit::returnPressed, this, &TFrmMain::BtnpaiClick);
  }
}

// The logo opens the web page; the year field takes Up and Down as its
// up-down's arrows.
bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == Image1 || watched == Label5) && event->type() == QEvent::MouseButtonRelease) {
    Image1Click();
    return true;
  }
  if (watched == Label5 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      Image1Click();
      return true;
    }
  }
  if (watched == EdtYear && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      (key->key() == Qt::Key_Up ? UpDyear->up_button() : UpDyear->down_button())->click();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// --- seams ---

void TFrmMain::RebuildCaseTree(const std::vector<int>& records) {
  if (case_tree_builder_) case_tree_builder_(records);
}

std::vector<QObject*> TFrmMain::CommandControls(MainCommand command) const {
  switch (command) {
    case MainCommand::SaveCase: return {N4, SBtoSave};
    case MainCommand::NewCase: return {BtoNew};
    case MainCommand::ImportDataFiles: return {mnuF_import};
    case MainCommand::ExportDataFiles: return {mnuF_export};
    case MainCommand::ClearDataFiles: return {mnuF_clear};
    case MainCommand::BloodTest: return {mnuT_xue};
    case MainCommand::PlaceEditor: return {mnuT_dili};
    case MainCommand::PerpetualCalendar: return {mnuT_wnl};
    case MainCommand::TextDefault: return {Osetmo};
    case MainCommand::TextFont: return {Omnusetfont};
    case MainCommand::TextBackground: return {Omnusetcolor};
    case MainCommand::ChartSettings: return {Omnusetcan};
    case MainCommand::ExportTable: return {mnuF_exportTable};
    case MainCommand::ImportTable: return {mnuF_importTable};
    case MainCommand::TransitEvents: return {mnuT_events};
    case MainCommand::BirthTimeCheck: return {mnuT_birthtime};
  }
  return {};
}

void TFrmMain::SetCommand(MainCommand command, std::function<void()> handler) {
  const int c = static_cast<int>(command);
  commands_[c] = std::move(handler);
  for (QObject* control : CommandControls(command)) {
    if (!control) continue;  // before the controls exist (constructor order)
    if (auto* action = qobject_cast<QAction*>(control)) {
      QObject::disconnect(action, &QAction::triggered, this, nullptr);
      connect(action, &QAction::triggered, this, [this, c] { if (commands_[c]) commands_[c](); });
      action->setEnabled(static_cast<bool>(commands_[c]));
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
      QObject::disconnect(button, &QPushButton::clicked, this, nullptr);
      connect(button, &QPushButton::clicked, this, [this, c] { if (commands_[c]) commands_[c](); });
      button->setEnabled(static_cast<bool>(commands_[c]));
    }
  }
}

bool TFrmMain::HasCommand(MainCommand command) const {
  return static_cast<bool>(commands_[static_cast<int>(command)]);
}

// --- life of the window ---

void TFrmMain::FormCreate() {
  std::string notice;  // where the data is, when not in the usual place
  Result<std::string> home = ResolveProgramDir(SystemFileIo(), &notice);
  if (home) {
    program_dir_ = *home;
    startup_notice_ = Q(notice);
  } else {
    program_dir_ = ExecutableDir();
    startup_notice_ = Q(home.message());
  }
  if (program_dir_.empty() || program_dir_.back() != '/') program_dir_ += '/';
  Redtzhanxing->clear();
  Page1->setCurrentIndex(0);
}

// FormShow runs once, before the window first appears, so that the stored
// geometry and state are those it appears with.
void TFrmMain::setVisible(bool visible) {
  const bool first = visible && !shown_once_;
  if (first) {
    shown_once_ = true;
    FormShow();
  }
  QMainWindow::setVisible(visible);
  if (first && windowHandle()) {
    connect(windowHandle(), &QWindow::screenChanged, this, &TFrmMain::MatchScreenDensity);
  }
}

void TFrmMain::FillPanelLists() {
  Fill(Cboshiqu, ZoneTexts());
  LstTitle->clear();
  for (const std::string& t : TopicTitles()) LstTitle->addItem(Q(t));
  Fill(cbom, MonthItems());
  Fill(cbos, HourItems());
  Fill(cbod, DayItems());
  cbodiZ->clear();
  for (std::string_view p : ProvinceNames) cbodiZ->addItem(Q(std::string(p)));
  Fill(cbomin, MinuteItems());
  cbodiC->clear();
  cbodiC->addItem(Q(std::string(kUnknownPlaceName)));
  Fill(CboXue, BloodTypeItems());
}

void TFrmMain::SetPanelDate(const DateTimeParts& now) {
  const int year = PanelStartYear(now.year);
  UpDyear->SetPosition(year);
  EdtYear->setText(QString::number(year));
  cbom->setCurrentIndex(now.month - 1);
  cbod->setCurrentIndex(now.day - 1);
  cbos->setCurrentIndex(now.hour);
  cbomin->setCurrentIndex(now.minute);
}

void TFrmMain::ApplyGeometry(const MainSettings& s) {
  move(s.left, s.top);
  resize(s.width, s.height);
  if (s.state == 1) setWindowState(windowState() | Qt::WindowMinimized);
  if (s.state == 2) setWindowState(windowState() | Qt::WindowMaximized);
  const int tree = ShownTreeWidth(s.treewid);
  Tree->resize(tree, Tree->height());
  Splitter1->setSizes({tree, std::max(1, s.width - tree - kPanelWidth)});
}

void TFrmMain::ApplyTextLook(const MainSettings& s) {
  QFont text_font(FamilyForSetting(s.fname));
  text_font.setPointSize(s.fsize > 0 ? s.fsize : 10);
  Redtzhanxing->setFont(text_font);
  Redtzhanxing->document()->setDefaultFont(text_font);
  QPalette palette = Redtzhanxing->palette();
  palette.setColor(QPalette::Base, FromBgr(s.bcolor));
  Redtzhanxing->setPalette(palette);
}

void TFrmMain::FormShow() {
  FillPanelLists();
  const DateTimeParts now = services_->Now().Parts();
  SetPanelDate(now);
  transit_moment_ = TransitMoment{static_cast<std::int16_t>(PanelStartYear(now.year)),
                                  static_cast<std::int16_t>(now.month), static_cast<std::int16_t>(now.day),
                                  static_cast<std::int16_t>(now.hour), static_cast<std::int16_t>(now.minute),
                                  static_cast<std::uint8_t>(kDefaultZoneCode), transit_moment_.place};
  cbodiZ->setCurrentIndex(kUnknownProvince);
  cbodiC->setCurrentIndex(0);
  Cboshiqu->setCurrentIndex(kDefaultZoneCode);
  CboXue->setCurrentIndex(0);
  city_longitudes_ = {kUnknownPlaceLongitude};
  city_latitudes_ = {kUnknownPlaceLatitude};

  settings_ini_ = std::make_unique<IniFile>(program_dir_ + "skydat/zxinit.ini");
  settings_ = LoadMainSettings(*settings_ini_);
  ApplyGeometry(settings_);
  ApplyTextLook(settings_);
  ClearChartPicture();
  Status opened = store_.Open(program_dir_, kThisProgramKind);
  // What the open mended after an interrupted operation, or left to the user.
  for (const std::string& notice : store_.notices()) {
    ShowBox({notice, kApplicationTitle, BoxIcon::Information, BoxButtons::Ok});
  }
  if (!opened) ShowBox({opened.message(), kApplicationTitle, BoxIcon::Error, BoxButtons::Ok});
  CreateEngine();
  std::vector<int> first_records(kStartupCaseSlots);
  for (int i = 0; i < kStartupCaseSlots; ++i) first_records[i] = i;
  RebuildCaseTree(first_records);
  cbodiZ->setCurrentIndex(IndexOrFirst(settings_.sheng, cbodiZ->count()));
  cbodiZClick();
  const int city = IndexOrFirst(settings_.shi, cbodiC->count());
  cbodiC->setCurrentIndex(city < cbodiC->count() ? city : -1);
  cbodiCClick();
  if (!startup_notice_.isEmpty()) statusBar()->showMessage(startup_notice_);
}

void TFrmMain::CreateEngine() {
  MatchScreenDensity();
  engine_ = std::make_unique<MZhanXingEx>(*text_box_, *canvas_, program_dir_);
  ClearChartPicture();
}

// A second, sharper copy of the picture for a screen of more than one device
// pixel per pixel. A copy made after the last drawing is blank, so the file
// picture is shown (scaled) until the engine draws again.
void TFrmMain::MatchScreenDensity() {
  const qreal dpr = devicePixelRatioF();
  if (dpr <= 1.0) {
    screen_canvas_.reset();
  } else if (!screen_canvas_ || screen_canvas_->image().devicePixelRatio() != dpr) {
    screen_canvas_ = std::make_unique<QtChartCanvas>(kPictureWidth, kPictureHeight, dpr);
    screen_copy_current_ = false;
  }
  canvas_->SetSecond(screen_canvas_.get());
  Imgzhanxing->SetImage(screen_canvas_ && screen_copy_current_ ? screen_canvas_->image() : file_canvas_->image());
}

void TFrmMain::closeEvent(QCloseEvent* event) {
  if (!closed_) FormClose();
  event->accept();
}

void TFrmMain::FormClose() {
  closed_ = true;
  city_longitudes_.clear();
  city_latitudes_.clear();
  if (!settings_ini_) settings_ini_ = std::make_unique<IniFile>(program_dir_ + "skydat/zxinit.ini");
  MainSettings s = settings_;
  const Qt::WindowStates state = windowState();
  const bool normal = !(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  if (normal) {
    s.left = x();
    s.top = y();
    s.width = width();
    s.height = height();
  }
  s.treewid = Tree->width();
  s.state = state & Qt::WindowMinimized ? 1 : (state & (Qt::WindowMaximized | Qt::WindowFullScreen) ? 2 : 0);
  const QFont text_font = Redtzhanxing->document()->defaultFont();
  s.fname = SettingForFamily(text_font.family());
  s.fsize = text_font.pointSize();
  s.bcolor = ToBgr(Redtzhanxing->palette().color(QPalette::Base));
  s.sheng = cbodiZ->currentIndex();
  s.shi = cbodiC->currentIndex();
  if (Status written = SaveMainSettings(*settings_ini_, s, normal); !written) {
    ShowBox({written.message(), kApplicationTitle, BoxIcon::Error, BoxButtons::Ok});
  }
  engine_.reset();
}

// --- the picture ---

void TFrmMain::ClearChartPicture() {
  canvas_->SetPenColor(0x000000);
  canvas_->SetBrushColor(0xFFFFFF);
  canvas_->Rectangle(0, 0, canvas_->Width(), canvas_->Height());
  PictureChanged();
}

void TFrmMain::PictureChanged() {
  screen_copy_current_ = true;  // every drawing covers the whole picture
  Imgzhanxing->SetImage(screen_canvas_ ? screen_canvas_->image() : file_canvas_->image());
}

const QImage& TFrmMain::ChartImage() const { return file_canvas_->image(); }

const DrawingJournal& TFrmMain::ChartDrawing() const { return file_canvas_->drawing(); }

void TFrmMain::MenuItem2Click() { QApplication::clipboard()->setImage(ChartImage()); }

void TFrmMain::MenuItem3Click() {
  std::optional<FileChoice> choice = services_->AskSaveFile(
      this, {Q("另存为Bmp图片"), Q("bmp格式 (*.bmp);;jpg格式 (*.jpg)"), QStringLiteral("picture")});
  if (!choice) return;
  const std::string path = PictureFileName(S(choice->path), choice->filterIndex);
  if (Status s = file_canvas_->Save(path); !s) {
    ShowBox({s.message(), kApplicationTitle, BoxIcon::Error, BoxButtons::Ok});
    return;
  }
  services_->ShowPlain(this, "已保存！");
}

void TFrmMain::MenuItem4Click() {
  if (services_->ShowBox(this, {"准备开始打印吗?", "打印", BoxIcon::Information, BoxButtons::YesNo}) !=
      BoxAnswer::Yes) {
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!services_->AskPrint(this, printer)) return;
  QPainter painter;
  bool printed = painter.begin(&printer);
  if (printed) {
    PrintRect r = PrintRectangle(painter.device()->width());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)), ChartImage());
    printed = painter.end();
  }
  if (!printed) ShowBox({"请检查打印机能否正常工作！", "打印错误", BoxIcon::Error, BoxButtons::Ok});
}

// --- the panel ---

void TFrmMain::ShowBox(const MessageBoxRequest& box) { services_->ShowBox(this, box); }

PanelInput TFrmMain::ReadPanel() const {
  PanelInput in;
  in.lunar = Rdonl->isChecked();
  in.leap_month = Chkrun->isChecked();
  in.year_text = S(EdtYear->text());
  in.month_index = cbom->currentIndex();
  in.day_index = cbod->currentIndex();
  in.hour_index = cbos->currentIndex();
  in.minute_index = cbomin->currentIndex();
  in.name = S(Edtname->text());
  in.male = Rdona->isChecked();
  in.blood_type = CboXue->currentIndex();
  in.zone = Cboshiqu->currentIndex();
  in.province = cbodiZ->currentIndex();
  in.city = cbodiC->currentIndex();
  in.city_name = in.city >= 0 ? S(cbodiC->currentText()) : std::string();
  in.longitude_text = S(ledtjing->text());
  in.latitude_text = S(ledtwei->text());
  return in;
}

void TFrmMain::WritePanel(const PanelInput& in, int year_position) {
  UpDyear->SetPosition(year_position);
  EdtYear->setText(Q(in.year_text));
  cbom->setCurrentIndex(in.month_index);
  cbod->setCurrentIndex(in.day_index);
  cbos->setCurrentIndex(in.hour_index);
  cbomin->setCurrentIndex(in.minute_index);
  (in.lunar ? Rdonl : Rdogl)->setChecked(true);
  Chkrun->setChecked(in.leap_month);
  (in.male ? Rdona : Rdonv)->setChecked(true);
  Edtname->setText(Q(in.name));
  CboXue->setCurrentIndex(in.blood_type);
  Cboshiqu->setCurrentIndex(in.zone);
  cbodiZ->setCurrentIndex(in.province);
  cbodiZClick();
  cbodiC->setCurrentIndex(in.city >= 0 && in.city < cbodiC->count() ? in.city : (cbodiC->count() ? 0 : -1));
  ledtjing->setText(Q(in.longitude_text));
  ledtwei->setText(Q(in.latitude_text));
}

void TFrmMain::SbtoNowClick() {
  Rdogl->setChecked(true);
  Chkrun->setChecked(false);
  SetPanelDate(services_->Now().Parts());
}

void TFrmMain::UpDyearClick() { EdtYear->setText(QString::number(YearAtPosition(UpDyear->position()))); }

void TFrmMain::RequestNatalChart() {
  chart_ready_ = false;
  const PanelInput in = ReadPanel();
  const RequestCheck check = CheckNatalRequest(in);
  if (!check.ok) {
    ShowBox(check.box);
    if (check.focus_year) EdtYear->setFocus();
    return;
  }
  birth_record_ = BirthFromPanel(in, check);
  UpDyear->SetPosition(check.year);
  CopyBirthToCase(in, birth_record_, current_case_);
  // The case keeps the time as typed; the chart may take it in standard time.
  Result<DaylightSavingDecision> dst =
      ApplyDaylightSaving(birth_record_, ChkDst->isChecked() ? DstMode::Auto : DstMode::Off);
  daylight_saving_ = dst ? *dst : DaylightSavingDecision{};
  ShowNatalChart(birth_record_);
}

bool TFrmMain::ShowNatalChart(const BirthRecord& birth) {
  if (!engine_) return false;
  if (!engine_->ComputeNatal(birth)) {
    ShowBox({engine_->ErrorMessage(), "错误", BoxIcon::Error, BoxButtons::Ok});
    return false;
  }
  transit_moment_.place = birth.place;
  transit_moment_.zone = static_cast<std::uint8_t>(birth.zone);
  PictureChanged();
  // The text page opens at the beginning of the new text.
  Redtzhanxing->moveCursor(QTextCursor::Start);
  Redtzhanxing->ensureCursorVisible();
  Page1->setCurrentIndex(0);
  ScrollPan->horizontalScrollBar()->setValue(0);
  ScrollPan->verticalScrollBar()->setValue(0);
  chart_ready_ = true;
  emit natalChartShown();
  return true;
}

void TFrmMain::SbtoZw_liuClick() {
  if (!chart_ready_) {
    ShowBox(TransitRefusal());
    return;
  }
  if (!transit_dialog_ || !transit_dialog_(this, transit_moment_)) return;
  ShowTransitChart(transit_moment_);
}

bool TFrmMain::ShowTransitChart(const TransitMoment& moment) {
  if (!engine_) return false;
  transit_moment_.year = moment.year;
  transit_moment_.month = moment.month;
  transit_moment_.day = moment.day;
  transit_moment_.hour = moment.hour;
  transit_moment_.minute = moment.minute;
  transit_moment_.zone = moment.zone;
  const bool drawn = engine_->ComputeTransit(transit_moment_);
  if (!drawn) ShowBox({engine_->ErrorMessage(), "错误", BoxIcon::Error, BoxButtons::Ok});
  PictureChanged();
  if (drawn) Page1->setCurrentIndex(0);
  return drawn;
}

void TFrmMain::UpdateDaylightSavingNotice() {
  if (LabDst == nullptr || Btnpai == nullptr) return;  // while the panel is being built
  PanelInput in = ReadPanel();
  in.name = "夏";  // only the date, time and place matter here
  const RequestCheck check = CheckNatalRequest(in);
  bool in_force = false;
  if (check.ok) {
    BirthRecord birth = BirthFromPanel(in, check);
    Result<DaylightSavingDecision> dst = ApplyDaylightSaving(birth, DstMode::Off);
    in_force = dst && dst->check.in_force;
    if (in_force) LabDst->setToolTip(Q(DescribeDaylightSaving(dst->check)));
  }
  LabDst->setVisible(in_force);
}

void TFrmMain::cbodiZClick() {
  const int province = cbodiZ->currentIndex();
  if (province < 0) return;
  city_longitudes_.clear();
  city_latitudes_.clear();
  cbodiC->clear();
  if (IsUnknownProvince(province)) {
    cbodiC->addItem(Q(std::string(kUnknownPlaceName)));
    cbodiC->setCurrentIndex(0);
    city_longitudes_ = {kUnknownPlaceLongitude};
    city_latitudes_ = {kUnknownPlaceLatitude};
    return;
  }
  const IniFile dili(program_dir_ + "skydat/dili.ini");
  const CityList list = ReadCityList(dili, province);
  for (const City& city : list.cities) {
    cbodiC->addItem(Q(city.name));
    city_longitudes_.push_back(city.longitude);
    city_latitudes_.push_back(city.latitude);
  }
  if (!list.status) {
    ShowBox({list.status.message(), kApplicationTitle, BoxIcon::Error, BoxButtons::Ok});
    return;
  }
  cbodiC->setCurrentIndex(list.cities.empty() ? -1 : 0);
  cbodiCClick();
}

void TFrmMain::cbodiCClick() {
  const int province = cbodiZ->currentIndex(), city = cbodiC->currentIndex();
  if (province < 0 || city < 0) return;
  if (IsUnknownProvince(province)) {
    ledtjing->setText(Q(kDefaultLongitudeText));
    ledtwei->setText(Q(kDefaultLatitudeText));
    return;
  }
  if (city >= static_cast<int>(city_longitudes_.size())) return;
  ledtjing->setText(Q(FormatCoordinate(city_longitudes_[city])));
  ledtwei->setText(Q(FormatCoordinate(city_latitudes_[city])));
}

// --- help and external tools ---

void TFrmMain::OpenLocalFile(const std::string& path, const std::string& title) {
  if (std::optional<MessageBoxRequest> missing = MissingFileBox(path, title)) {
    ShowBox(*missing);
    return;
  }
  if (!services_->OpenUrl(QUrl::fromLocalFile(Q(path)))) ShowBox(NotOpenedBox(path, title));
}

void TFrmMain::mnuH_helpClick() { OpenLocalFile(HelpIndexPath(), kHelpBoxTitle); }

void TFrmMain::Image1Click() {
  if (settings_.webpage.empty()) {
    OpenLocalFile(AboutPagePath(), kPageBoxTitle);
    return;
  }
  if (!services_->OpenUrl(QUrl::fromUserInput(Q(settings_.webpage)))) {
    ShowBox(NotOpenedBox(settings_.webpage, kPageBoxTitle));
  }
}

void TFrmMain::mnuT_skyClick() {
  auto find = [](const std::string& name) {
    const QString n = Q(name);
    if (n.contains('/')) return QFileInfo(n).isExecutable() ? name : std::string();
    return S(QStandardPaths::findExecutable(n));
  };
  std::optional<std::string> program = FindSkyViewer(settings_.skyviewer, find);
  if (!program) {
    ShowBox(NoSkyViewerBox());
    return;
  }
  std::optional<SkyScene> scene;
  if (chart_ready_ && engine_) {
    // The reference moment is civil time of UTC+8; the viewer wants this
    // computer's local time.
    const DateTimeParts t = engine_->ReferenceMoment().Parts();
    QDateTime utc8(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute), QTimeZone(8 * 3600));
    const QDateTime local = utc8.toLocalTime();
    if (auto moment = DateTime::FromParts(local.date().year(), local.date().month(), local.date().day(),
                                          local.time().hour(), local.time().minute(), local.time().second())) {
      scene = SkyScene{*moment, birth_record_.longitude, birth_record_.latitude};
    }
  }
  QStringList arguments;
  for (const std::string& a : SkyViewerArguments(*program, scene)) arguments << Q(a);
  if (!services_->StartProgram(Q(*program), arguments)) ShowBox(SkyViewerFailedBox(*program));
}

}  // namespace chengyao
