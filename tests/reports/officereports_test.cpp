// The safety and seismic reports written as workbooks and Word documents from the templates
// beside the program: every file is read back with our own readers. The suites OfficeReportFiles
// and OfficeReportConverted serve the office-labelled entry, which has an office suite convert
// the written files and finds the texts in what it made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/base/docxdocument.h"
#include "platform/base/modal.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "platform/base/reporteditor.h"
#include "platform/base/reporteditorlib.h"
#include "platform/base/testenv.h"
#include "platform/base/xlsxworkbook.h"
#include "platform/db/database.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/unitctrl.h"
#include "platform/db/unitindex.h"
#include "src/frame/loadwordlib.h"
#include "src/reports/officereportfile.h"
#include "src/reports/structsafetyexcelreport.h"
#include "src/reports/structsafetyreport.h"
#include "src/reports/structseismicexcelreport.h"
#include "src/reports/structseismicreport.h"
#include "tests/platform/base/scopedenv.h"

namespace fs = std::filesystem;

namespace {

// Every group of the report data is filled here, so a test starts from a complete report and then
// switches off or changes only the fields it is about. The expected texts in the tests below are
// traced from these numbers, so a changed value here means changed expectations in several tests.
T_SAFETY_REPORT SampleReport() {
  T_SAFETY_REPORT d;
  d.bGeneral = 1;
  d.strProject = "한빛 타워";
  d.strLocation = "서울특별시 중구 세종대로 110";
  d.strPurpose = "업무시설";
  d.strImportance = "중요도(1)";
  d.dArea = 12345.6;
  d.strAreaUnit = "m²";
  d.strStory = "지하 2층, 지상 10층";
  d.strCode = "KDS 41 17 00";
  d.strStructType = "철근콘크리트 모멘트골조";
  d.strSoilClass = "S4";
  d.bWaterLevel = 1;
  d.dWaterLevel = -3.5;
  d.strWaterLevelUnit = "m";
  d.bSoilBearing = 1;
  d.dSoilBearing = 300;
  d.strSoilBearingUnit = "kN/m²";
  // In order: the flag that there is pile data, the diameter with its unit, and the bearing force
  // with its unit. They come out as "적용파일직경=500mm" and "fp=800kN".
  d.pile = {1, 500, "mm", 800, "kN"};
  T_SAFETY_REPORT_WIND& w = d.wind;
  w.dBasicSpeed = 30;
  // Exposure counts from 1: 1 prints A, 2 B, 3 C and 4 D. Values outside that range print A, as
  // the cases with 0 and 5 show.
  w.nExposure = 3;
  w.strGustFactor = "2.01";
  w.dImportance = 1.0;
  w.bWindLoad = 1;
  w.dTopDispX = 10.5;
  w.dTopDispY = 11.25;
  w.dDriftX = 1.2;
  w.dDriftY = 1.3;
  w.bTopDispFound = w.bDriftFoundX = w.bDriftFoundY = 1;
  d.mode.bEigen = 1;
  // The third mode is switched off although its period and mass ratio are filled below. The
  // expected "-" in C37 and FREQ_3ST therefore proves that the flag decides, not the presence of a
  // value.
  d.mode.bMode = {1, 1, 0};
  d.mode.dPeriod = {1.23456, 1.1, 0.9};
  d.mode.strDirection = {"X", "Y", "RZ"};
  d.mode.dMassRatio = {78.5, 77.1, 70.2};
  T_SAFETY_REPORT_SEIS& s = d.seis;
  s.bSeismic = 1;
  s.bDynamic = 1;
  // Unlike the exposure, the category counts from 0, so 2 prints C. A value past D, such as 7,
  // prints A.
  s.nCategory = 2;
  s.dImportance = 1.2;
  // Also counted from 0: 1 ticks USEGROUP_2 in the Word document and gives the allowable drift
  // 0.015hs in the workbook. Groups 0 and 2 give 0.010hs and 0.020hs.
  s.nUseGroup = 1;
  s.bSysDiscontinuity = 0;
  // Index 0 is the X direction and 1 is Y. The two differ only in the system name and the largest
  // drift, so those are the texts that would reveal a mix-up of directions. The allowable drift is
  // 45 in both, which is why it prints as one value and not as a pair.
  for (int i = 0; i < 2; ++i) {
    T_SAFETY_REPORT_SEIS_DIR& r = s.dir[i];
    r.strSystem = i ? "철근콘크리트 전단벽" : "철근콘크리트 중간모멘트골조";
    r.dR = 5;
    r.dCs = 0.05;
    r.dPeriod = 0.5;
    r.dOmega = 2.5;
    r.dCd = 5;
    r.dBaseShear = 1234.5;
    r.dDriftMax = i ? 10.5 : 12.34;
    r.dDriftRatio = 0.00412;
    r.dDriftAllow = 45;
    r.bDriftFound = 1;
  }
  d.user.strName = "홍길동";
  d.user.strPhone = "02-123-4567";
  d.user.strYear = "2026";
  d.user.strMonth = "12";
  d.user.strDay = "16";
  d.strNonStructBuilding = "외벽 마감";
  d.strEtc = "비고 𠀀";  // outside every Windows code page
  d.strStoryLoad = "45678.9";
  d.strStoryLoadUnit = "kN";
  d.bPiloti = 0;
  // This is the only one of the four yes/no irregularity flags that is set, so exactly one of them
  // must read "유" (F39 or F27 in the books, DISLOCATIO_Y in the Word document). Values put in the
  // wrong rows would show at once.
  d.bOffset = 1;
  d.bElemDiscontinuity = 0;
  return d;
}

T_SEISMIC_REPORT SeismicInput(double dS, const std::string& project = "", const std::string& company = "",
                              const std::string& signer = "") {
  T_SEISMIC_REPORT r;
  r.strProject = project;
  r.strCompany = company;
  r.strSigner = signer;
  // Worked values: 0.225 gives 0.150, inside the range 0.133 to 0.264, and 6.2865 gives 4.191,
  // where the topmost range "4.191이상" begins.
  r.dFactor1 = dS;  // with I and Fa of 1 the PGA is 2/3 of S
  r.dFactor2 = 1.0;
  r.dFactor3 = 1.0;
  return r;
}

// The reports over given values, as tests build them.
class CGivenSafetyExcel : public CStructSafetyExcelReport {
 public:
  // Both database pointers are null because the overrides below supply what would otherwise be
  // gathered from the model. The overrides take effect only once the base constructor has
  // finished, as with any virtual call in C++. The model path decides where the output goes:
  // work/tower.tvlq leads to work/tower.xlsx.
  CGivenSafetyExcel(const T_SAFETY_REPORT& d, BOOL b6F, const fs::path& model)
      : CStructSafetyExcelReport(nullptr, nullptr, model.string(), model.filename().string()),
        m_given(d),
        m_b6FGiven(b6F) {}

 protected:
  void GatherReportData(T_SAFETY_REPORT& d) override { d = m_given; }
  // This answer picks the template, structsafereport_6F.xlsx or structsafereport_5F.xlsx, and with
  // it whether wind and mode values are written. It is given separately from the story text in the
  // data, so the same sample can serve both layouts.
  BOOL IsBuildingFrom6F() const override { return m_b6FGiven; }

 private:
  T_SAFETY_REPORT m_given;
  BOOL m_b6FGiven;
};

class CGivenSafetyWord : public CStructSafetyReport {
 public:
  // The Word counterpart of the class above. Here the six-story answer picks
  // structsafereport2.docx and the other one structsafereport.docx, and the output takes the
  // model's name with .docx.
  CGivenSafetyWord(const T_SAFETY_REPORT& d, BOOL b6F, const fs::path& model)
      : CStructSafetyReport(nullptr, nullptr, model.string(), model.filename().string()), m_given(d), m_b6FGiven(b6F) {}

 protected:
  void GatherReportData(T_SAFETY_REPORT& d) override { d = m_given; }
  BOOL IsBuildingFrom6F() const override { return m_b6FGiven; }

 private:
  T_SAFETY_REPORT m_given;
  BOOL m_b6FGiven;
};

class CGivenSeismicExcel : public CStructSeismicExcelReport {
 public:
  CGivenSeismicExcel(const T_SEISMIC_REPORT& d, const fs::path& model)
      : CStructSeismicExcelReport(nullptr, model.string(), model.filename().string()), m_given(d) {}

 protected:
  // Returning TRUE reports the values as read, so the report goes on with the given input and
  // needs no database.
  BOOL ReadSeismicData(T_SEISMIC_REPORT& d) override {
    d = m_given;
    return TRUE;
  }

 private:
  T_SEISMIC_REPORT m_given;
};

class CGivenSeismicWord : public CStructSeismicReport {
 public:
  CGivenSeismicWord(const T_SEISMIC_REPORT& d, const fs::path& model)
      : CStructSeismicReport(nullptr, model.string(), model.filename().string()), m_given(d) {}
  BOOL ReadSeismicData(T_SEISMIC_REPORT& d) override {
    d = m_given;
    return TRUE;
  }

 private:
  T_SEISMIC_REPORT m_given;
};

// An editor library that records every call (name and texts) and hands it to the program's own
// editor, so that the document is still written. Names in hidden are missing from it.
struct CRecordingEditorLib : IReportEditorLib {
  // The entries are handed out as plain function pointers, which carry no object, so what they
  // record has to be static. It therefore outlives a test, and SetUp clears all three containers.
  static inline std::vector<std::string> log;
  // GetProc answers null for these names, which is how a test plays an editor library that lacks a
  // function.
  static inline std::set<std::string> hidden;
  // One entry per inserted text: the unit set that was current at that moment. Ticking a box
  // through Change adds nothing here.
  static inline std::vector<T_UNIT_INDEX> unitsWhileWriting;

  // Looks the entry up by name in the program's own editor and casts it to Fn. The cast checks
  // nothing, so the function type and the name in each call below must belong together.
  template <class Fn>
  static Fn Real(const char* name) {
    return reinterpret_cast<Fn>(calyra::reporteditor::FindReportEditorEntry(name));
  }
  // As in the other entries, the call is logged before it is handed on, so the log also holds
  // calls that the real editor then refuses. The exact spelling of the line matters, because a
  // test compares the whole log as text.
  static int Create(int a, const char* prog, const char* product, const char* model, const char* lang) {
    log.push_back(std::string("Create ") + std::to_string(a) + " " + prog + " " + product + " " + model + " " + lang);
    return Real<calyra::reporteditor::EditorCreateFn>("EditorCreate")(a, prog, product, model, lang);
  }
  static int Load(int a, const char* path, int b) {
    log.push_back("Load " + std::to_string(a) + " " + path + " " + std::to_string(b));
    return Real<calyra::reporteditor::EditorLoadFn>("EditorLoad")(a, path, b);
  }
  // "I" marks an inserted text and "M" a changed mark. The unit set is sampled here because this
  // is the moment a formatted value reaches the document.
  static int Insert(const char* name, const char* text) {
    log.push_back(std::string("I ") + name + "=" + text);
    unitsWhileWriting.push_back(CUnitIndexCtrl::GetUnitIndexCurrent());
    return Real<calyra::reporteditor::EditorInsertText2BookMarkFn>("EditorInsertText2BookMark")(name, text);
  }
  static int Change(const char* name, int a, int b) {
    log.push_back(std::string("M ") + name + " " + std::to_string(a) + " " + std::to_string(b));
    return Real<calyra::reporteditor::EditorChangeText2BookMarkFn>("EditorChangeText2BookMark")(name, a, b);
  }
  static int Save(const char* path) {
    log.push_back(std::string("Save ") + path);
    return Real<calyra::reporteditor::EditorSaveFn>("EditorSave")(path);
  }
  static void Quit() {
    log.push_back("Quit");
    Real<calyra::reporteditor::EditorQuitFn>("EditorQuit")();
  }
  static int Execute(const char* path) {
    log.push_back(std::string("Execute ") + path);
    return Real<calyra::reporteditor::ExecuteWordFn>("ExecuteWord")(path);
  }

  BOOL LoadEditorLibrary() override { return TRUE; }
  // There is no real module behind this library. The address of the log merely serves as a handle
  // that is not null.
  void* GetModule() const override { return &log; }
  void* GetProc(const char* name) const override {
    // Checked before the names below, so hiding works for each of them.
    if (hidden.count(name)) return nullptr;
    const std::string n = name;
    if (n == "EditorCreate") return reinterpret_cast<void*>(&Create);
    if (n == "EditorLoad") return reinterpret_cast<void*>(&Load);
    if (n == "EditorInsertText2BookMark") return reinterpret_cast<void*>(&Insert);
    if (n == "EditorChangeText2BookMark") return reinterpret_cast<void*>(&Change);
    if (n == "EditorSave") return reinterpret_cast<void*>(&Save);
    if (n == "EditorQuit") return reinterpret_cast<void*>(&Quit);
    if (n == "ExecuteWord") return reinterpret_cast<void*>(&Execute);
    return nullptr;
  }
  // Has the form SetGetter expects. One instance is enough, since everything that is recorded
  // lives in the static members.
  static IReportEditorLib& Get() {
    static CRecordingEditorLib lib;
    return lib;
  }
};

// Runs a report in a temporary folder and catches both of its outward effects: programs it would
// start land in m_started, and message boxes land in m_boxes. Tests compare these lists whole, so
// an unexpected extra start or message fails them too. A test that makes several reports must
// clear the lists in between wherever it expects exactly one entry.
class OfficeReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Templates are looked for beside the program, so the program path has to point to the build
    // folder before a report is made.
    CProduct::SetProgramPathForTest(CALYRA_BINARY_DIR);
    CRegistry::Reload();
    CUnitCtrl::ResetDocSettings();
    // Nothing is really opened during the tests. Answering true makes the report believe that the
    // viewer started.
    calyra::SetProcessStarterForTest([this](const std::vector<std::string>& argv) {
      m_started.push_back(argv);
      return true;
    });
    // The handler answers OK at once, so a message box cannot block the run. The previous handler
    // is kept and put back in TearDown.
    m_before = SetModalHandler([this](const ModalRequest& r) {
      m_boxes.push_back(r.text);
      return ModalResult{IDOK, {}, {}};
    });
    CRecordingEditorLib::log.clear();
    CRecordingEditorLib::hidden.clear();
    CRecordingEditorLib::unitsWhileWriting.clear();
    fs::create_directories(m_tmp.Path() / "work");
    // Taken last, after the document settings were reset, so it is the state a report run must
    // return to.
    m_units = CUnitIndexCtrl::GetUnitIndexCurrent();
  }
  // The units are compared before the settings are reset further down, while they still are what
  // the report left behind. The replaced hooks are then removed, because the starter and the modal
  // handler capture this fixture and must not be called once it is gone.
  void TearDown() override {
    // Every run leaves the unit set as it found it.
    EXPECT_EQ(CUnitIndexCtrl::GetUnitIndexCurrent(), m_units);
    SetModalHandler(m_before);
    calyra::SetProcessStarterForTest(nullptr);
    IReportEditorLib::SetGetter(nullptr);
    CLoadWordLib::GetInstance().FreeEditorLibrary();
    CProduct::SetProgramPathForTest("");
    CUnitCtrl::ResetDocSettings();
    CRegistry::Reload();
  }

  // Only the folder is created, never this file. The reports made from given values use the path
  // for the folder and the name of their output.
  fs::path Model() const { return m_tmp.Path() / "work" / "tower.tvlq"; }
  // Exactly one start with exactly two arguments, in the shape of m_started.
  std::vector<std::vector<std::string>> Opened(const fs::path& file) const { return {{"xdg-open", file.string()}}; }
  // Built from the build folder and not from the current program path, so the expectation stays
  // put when a test moves that path.
  static std::string Template(const char* name) { return (fs::path(CALYRA_BINARY_DIR) / name).string(); }

  // Must be declared before m_xdg, whose initializer uses its path. Members are destroyed in
  // reverse order, so the environment guard goes before the folder it points to.
  CTempFolder m_tmp;
  CScopedEnv m_xdg{"XDG_CONFIG_HOME", m_tmp.Path().string()};
  std::vector<std::vector<std::string>> m_started;
  std::vector<std::string> m_boxes;
  ModalHandler m_before;
  // A test that changes the current units itself has to store the new set here, or the check in
  // TearDown fails.
  T_UNIT_INDEX m_units;
};

// The cells of a book's active sheet in A1:H80 that differ from the template's.
std::map<std::string, std::string> ChangedCells(const fs::path& book, const std::string& templ,
                                                const std::string& sheet) {
  // Both books are read with the same reader and compared by text. A cell that was written with
  // the very text the template already has does not count as changed, and cells outside A1:H80 are
  // not looked at.
  CXlsxWorkbook a, b;
  EXPECT_TRUE(a.Open(book) && a.SetActiveSheet(sheet));
  EXPECT_TRUE(b.Open(templ) && b.SetActiveSheet(sheet));
  std::map<std::string, std::string> changed;
  for (char col = 'A'; col <= 'H'; ++col)
    for (int row = 1; row <= 80; ++row) {
      // A char added to a std::string gives a string, so 'B' and row 3 make "B3".
      const std::string cell = col + std::to_string(row);
      if (a.GetCellText(cell) != b.GetCellText(cell)) changed[cell] = a.GetCellText(cell);
    }
  return changed;
}

// One expected cell. Each pair in subs is a subscript run as first character, counted from 1, and
// length. Characters are counted, not UTF-8 bytes: in "Δax = 0.015hs" the last "s" is character
// 13, so the run is {13, 1}, and "x-max" in "δx-max" is {2, 5}.
struct CellCase {
  const char* cell;
  const char* text;
  std::vector<std::pair<int, int>> subs;
};

// Subscripts are compared for every case, so an empty list asserts that the cell has none. The
// ASSERT lines leave only this function: the calling test is marked as failed but goes on.
void ExpectCells(const fs::path& path, const std::string& sheet, const std::vector<CellCase>& cases) {
  CXlsxWorkbook book;
  ASSERT_TRUE(book.Open(path));
  ASSERT_TRUE(book.SetActiveSheet(sheet));
  for (const CellCase& c : cases) {
    EXPECT_EQ(book.GetCellText(c.cell), c.text) << c.cell;
    EXPECT_EQ(book.GetSubscripts(c.cell), c.subs) << c.cell;
  }
}

// The six-story layout over the full sample, with texts and subscripts. Drifts and displacements
// print with four decimals, so 12.34 becomes "12.3400mm", while a whole amplification factor stays
// "5".
TEST_F(OfficeReportTest, ASixStoryBookFillsTheWindSeismicAndModeCellsBesideTheModel) {
  CGivenSafetyExcel report(SampleReport(), TRUE, Model());
  ASSERT_TRUE(report.Make());
  const fs::path out = m_tmp.Path() / "work" / "tower.xlsx";
  EXPECT_EQ(report.m_strTemplatePath, Template("structsafereport_6F.xlsx"));
  EXPECT_EQ(m_started, Opened(out));
  EXPECT_TRUE(m_boxes.empty());
  // Two of these rows depend on a choice. C27 shows a single 45.00mm because both directions allow
  // the same drift, and C37 shows "-" because the third mode is switched off.
  ExpectCells(out, "sheet1",
              {{"B3", "한빛 타워", {}},
               {"C7", "12345.6m²", {}},
               {"G10", "-3.5m", {}},
               {"C12", "fe = 300kN/m²", {}},
               {"G12", "적용파일직경=500mm\nfp=800kN", {}},
               {"C13", "V0 = 30 m/s", {{2, 1}}},
               {"G13", "C", {}},
               {"G14", "Iw = 1.00", {{2, 1}}},
               {"C16", "δx-max = 10.5000mm", {{2, 5}}},
               {"F17", "Δy,max = 1.3000mm", {{2, 5}}},
               {"C19", "내진설계범주 : C", {}},
               {"C20", "동적해석법", {}},
               {"C21", "IE = 1.20", {{2, 1}}},
               {"G21", "W = 45678.9kN", {}},
               {"C23", "철근콘크리트 중간모멘트골조", {}},
               {"F24", "Ry = 5.00", {{2, 1}}},
               {"C25", "ΩOx = 2.50", {{2, 2}}},
               {"C26", "Cdx = 5", {{2, 2}}},
               {"C27", "Δax = 0.015hs = 45.00mm", {{13, 1}}},
               {"C29", "CSx = 0.0500", {{2, 2}}},
               {"F30", "VSy = 1234.50kN", {{2, 2}}},
               {"C31", "Tax = 0.50sec", {{2, 2}}},
               {"C32", "Δx,max = 12.3400mm\n(변위비=0.00412hs)", {{2, 5}}},
               {"C35", "1.23456 sec", {}},
               {"F36", "Y : 77.10%", {}},
               {"C37", "-", {}},
               {"F38", "무", {}},
               {"F39", "유", {}},
               {"F41", "무", {}},
               {"C42", "외벽 마감", {}},
               {"B44", "비고 𠀀", {}},
               {"A46", "2026년 12월 16일", {}},
               {"H47", "홍길동", {}},
               {"E48", "주  소 :", {}},  // an empty address leaves the template's text
               {"E49", "연락처 : 02-123-4567", {}}});
}

// The sample still holds complete wind and mode data, so their absence from the book comes from
// the FALSE answer alone.
TEST_F(OfficeReportTest, AFiveStoryBookTouchesNoWindOrModeCell) {
  CGivenSafetyExcel report(SampleReport(), FALSE, Model());
  ASSERT_TRUE(report.Make());
  const fs::path out = m_tmp.Path() / "work" / "tower.xlsx";
  EXPECT_EQ(report.m_strTemplatePath, Template("structsafereport_5F.xlsx"));
  const std::map<std::string, std::string> expected = {{"B3", "한빛 타워"},
                                                       {"B4", "서울특별시 중구 세종대로 110"},
                                                       {"B5", "업무시설"},
                                                       {"B6", "중요도(1)"},
                                                       {"C7", "12345.6m²"},
                                                       {"G7", "지하 2층, 지상 10층"},
                                                       {"B8", "KDS 41 17 00"},
                                                       {"B9", "철근콘크리트 모멘트골조"},
                                                       {"C10", "S4"},
                                                       {"G10", "-3.5m"},
                                                       {"C12", "fe = 300kN/m²"},
                                                       {"G12", "적용파일직경=500mm\nfp=800kN"},
                                                       {"C13", "내진설계범주 : C"},
                                                       {"C14", "동적해석법"},
                                                       {"C15", "IE = 1.20"},
                                                       {"G15", "W = 45678.9kN"},
                                                       {"C17", "철근콘크리트 중간모멘트골조"},
                                                       {"F17", "철근콘크리트 전단벽"},
                                                       {"C18", "Rx = 5.00"},
                                                       {"F18", "Ry = 5.00"},
                                                       {"C19", "Δax = 0.015hs = 45.00mm"},
                                                       {"C21", "CSx = 0.0500"},
                                                       {"F21", "CSy = 0.0500"},
                                                       {"C22", "VSx = 1234.50kN"},
                                                       {"F22", "VSy = 1234.50kN"},
                                                       {"C23", "Tax = 0.50sec"},
                                                       {"F23", "Tay = 0.50sec"},
                                                       {"C24", "Δx,max = 12.3400mm\n(변위비=0.00412hs)"},
                                                       {"F24", "Δy,max = 10.5000mm\n(변위비=0.00412hs)"},
                                                       {"F26", "무"},
                                                       {"F27", "유"},
                                                       {"F28", "무"},
                                                       {"F29", "무"},
                                                       {"C30", "외벽 마감"},
                                                       {"B32", "비고 𠀀"},
                                                       {"A34", "2026년 12월 16일"},
                                                       {"H35", "홍길동"},
                                                       {"E37", "연락처 : 02-123-4567"}};
  // The whole map is compared, so a cell that is written but not listed fails as much as a missing
  // one. Nothing is listed for the address, since the sample has none.
  EXPECT_EQ(ChangedCells(out, Template("structsafereport_5F.xlsx"), "sheet1"), expected);
}

TEST_F(OfficeReportTest, TheAllowableDriftExposureAndCategoryTexts) {
  // The first case differs by 5e-8 between X and Y and still prints one value. The second, 45
  // against 40.5, prints both. The last two use group, exposure or category values out of range:
  // groups 3 and -1 fall back to 0.010hs, exposures 0 and 5 to A, and category 7 to A. The
  // subscript stays at character 13 throughout, because the drift values come after it.
  struct Case {
    double dX, dY;
    int nUseGroup, nExposure, nCategory;
    const char* allow;
    std::vector<std::pair<int, int>> subs;
    const char* exposure;
    const char* category;
  } cases[] = {
      {45, 45 + 5e-8, 0, 1, 0, "Δax = 0.010hs = 45.00mm", {{13, 1}}, "A", "내진설계범주 : A"},
      {45, 40.5, 2, 4, 3, "Δax = 0.020hs = (45.00, 40.50)mm", {{13, 1}}, "D", "내진설계범주 : D"},
      {45, 45, 3, 0, 7, "Δax = 0.010hs = 45.00mm", {{13, 1}}, "A", "내진설계범주 : A"},
      {30, 30, -1, 5, 1, "Δax = 0.010hs = 30.00mm", {{13, 1}}, "A", "내진설계범주 : B"},
  };
  // Each round writes the same tower.xlsx again, so the cells read back belong to the current case
  // only because a new run replaces the older book.
  for (const Case& c : cases) {
    T_SAFETY_REPORT d = SampleReport();
    d.seis.dir[0].dDriftAllow = c.dX;
    d.seis.dir[1].dDriftAllow = c.dY;
    d.seis.nUseGroup = c.nUseGroup;
    d.wind.nExposure = c.nExposure;
    d.seis.nCategory = c.nCategory;
    CGivenSafetyExcel report(d, TRUE, Model());
    ASSERT_TRUE(report.Make());
    ExpectCells(m_tmp.Path() / "work" / "tower.xlsx", "sheet1",
                {{"C27", c.allow, c.subs}, {"G13", c.exposure, {}}, {"C19", c.category, {}}});
  }
}

TEST_F(OfficeReportTest, WithoutSeismicDataTheConditionalCellsKeepTheTemplateAndMissingResultsPrintADash) {
  T_SAFETY_REPORT d = SampleReport();
  d.seis.bSeismic = 0;
  // Drift is flagged per direction, so only the Y cell F17 keeps the template's text while C17
  // still shows 1.2000mm. The top displacement has one flag for both directions, so clearing it
  // leaves both C16 and F16 alone.
  d.wind.bDriftFoundY = 0;
  d.wind.bTopDispFound = 0;
  // This switch outranks the flags of the single modes: the first mode is still marked as present,
  // yet C35 and F35 stay as they were.
  d.mode.bEigen = 0;
  d.user.strPhone.clear();
  CGivenSafetyExcel report(d, TRUE, Model());
  ASSERT_TRUE(report.Make());
  const auto changed =
      ChangedCells(m_tmp.Path() / "work" / "tower.xlsx", Template("structsafereport_6F.xlsx"), "sheet1");
  for (const char* cell : {"C19", "C20", "C21", "C23", "F23", "C24", "C25", "C26", "F26", "C29",
                           "C30", "C31", "C32", "F32", "C16", "F16", "F17", "C35", "F35", "E49"})
    EXPECT_EQ(changed.count(cell), 0u) << cell;  // the template's "-" or text stays
  // The allowable drift and the weight do not hang on the seismic flag, so they are written even
  // now. If a cell were missing, at() would throw and the test would fail.
  EXPECT_EQ(changed.at("C27"), "Δax = 0.015hs = 45.00mm");
  EXPECT_EQ(changed.at("G21"), "W = 45678.9kN");
  EXPECT_EQ(changed.at("C17"), "Δx,max = 1.2000mm");
  // The last three seismic values are written all the same; F41 holds "무" as it did.
  ExpectCells(m_tmp.Path() / "work" / "tower.xlsx", "sheet1", {{"F41", "무", {}}});

  // A drift that no result row gave prints "-".
  d = SampleReport();
  // Only Y loses its result, so C24 must still carry the X drift with its ratio. This shows that
  // the two directions are judged separately.
  d.seis.dir[1].bDriftFound = 0;
  CGivenSafetyExcel again(d, FALSE, Model());
  ASSERT_TRUE(again.Make());
  ExpectCells(m_tmp.Path() / "work" / "tower.xlsx", "sheet1",
              {{"F24", "-", {}}, {"C24", "Δx,max = 12.3400mm\n(변위비=0.00412hs)", {{2, 5}}}});
}

// Uses the real report class over a new, empty model, so the program's own gathering of data runs
// here and not an override. The run must end with one message, no output file and no program
// started.
TEST_F(OfficeReportTest, WithoutBuildingInformationTheUserIsToldAndNothingIsWritten) {
  CMDBCtrl mdb;
  mdb.GetDB()->InitNewModel();
  // The model's own units differ from the report's: the run restores them.
  T_UNIT_INDEX units = m_units;
  units.nLength = 1;
  ASSERT_TRUE(CUnitIndexCtrl::SetUnitIndexCurrent(units));
  // TearDown compares against m_units, so it has to hold the units this test has just set. This is
  // what checks that a run that gives up early also restores them.
  m_units = CUnitIndexCtrl::GetUnitIndexCurrent();
  CStructSafetyExcelReport report(mdb.GetDB(), mdb.GetDBPost(), Model().string(), "tower.tvlq");
  EXPECT_FALSE(report.Make());
  EXPECT_EQ(m_boxes, std::vector<std::string>{"IDS_OFFICE_REPORT_NO_BUILDING_INFO"});
  EXPECT_TRUE(m_started.empty());
  EXPECT_FALSE(fs::exists(m_tmp.Path() / "work" / "tower.xlsx"));
  EXPECT_EQ(report.m_data.bGeneral, 0);
}

TEST_F(OfficeReportTest, AnOlderBookIsReplacedWholeAndARunThatCannotFinishIsToldAndOpensNothing) {
  const fs::path out = m_tmp.Path() / "work" / "tower.xlsx";
  // The temporary stream is closed at the end of the statement, so all 200000 bytes are on disk
  // before the report runs. Had the new book merely been written over the beginning of the old
  // file, the size would not fall below 200000.
  std::ofstream(out) << std::string(200000, 'x');
  CGivenSafetyExcel report(SampleReport(), TRUE, Model());
  ASSERT_TRUE(report.Make());
  EXPECT_LT(fs::file_size(out), 200000u);
  ExpectCells(out, "sheet1", {{"C19", "내진설계범주 : C", {}}});
  EXPECT_EQ(m_started.size(), 1u);

  // The output's place is taken by a folder: the save fails, the user is told, nothing opens.
  m_started.clear();
  const fs::path taken = m_tmp.Path() / "work" / "taken.tvlq";
  // A folder with the name of the output makes the save fail without depending on file
  // permissions.
  fs::create_directories(m_tmp.Path() / "work" / "taken.xlsx");
  CGivenSafetyExcel blocked(SampleReport(), TRUE, taken);
  EXPECT_FALSE(blocked.Make());
  EXPECT_EQ(m_boxes, std::vector<std::string>{"IDS_OFFICE_REPORT_SAVE_FAILED_s"});
  EXPECT_TRUE(m_started.empty());

  // Templates that are not beside the program: the user is told which one.
  m_boxes.clear();
  // The temporary folder holds no templates. The path is put back right after this part, so that
  // the next one can fail only because of the missing model path.
  CProduct::SetProgramPathForTest(m_tmp.Path());
  CGivenSeismicExcel noTemplate(SeismicInput(0.225), Model());
  EXPECT_FALSE(noTemplate.Make());
  EXPECT_EQ(m_boxes, std::vector<std::string>{"IDS_OFFICE_REPORT_TEMPLATE_FAILED_s"});
  EXPECT_TRUE(m_started.empty());
  CProduct::SetProgramPathForTest(CALYRA_BINARY_DIR);

  // A model that was never saved has no folder for its report.
  m_boxes.clear();
  // An empty path gives an empty folder and an empty file name. The message differs from those for
  // a failed save and a missing template, so the check on m_boxes tells the three causes apart.
  CGivenSafetyExcel unsaved(SampleReport(), TRUE, fs::path());
  EXPECT_FALSE(unsaved.Make());
  EXPECT_EQ(m_boxes, std::vector<std::string>{"IDS_OFFICE_REPORT_NO_MODEL_FILE"});
  EXPECT_TRUE(m_started.empty());
}

// With S = 0.225 the PGA is 0.225 x 2/3 = 0.150, which lies in the range 0.133 to 0.264 and so
// gives grade Ⅶ and magnitudes 5.0~5.9. Without a project name the sentence in B45 speaks of "본
// 건축물".
TEST_F(OfficeReportTest, TheSeismicBookWritesTheCapacitySentences) {
  CGivenSeismicExcel report(SeismicInput(0.225), Model());
  ASSERT_TRUE(report.Make());
  const fs::path out = m_tmp.Path() / "work" / "tower.xlsx";
  EXPECT_EQ(m_started, Opened(out));
  const std::map<std::string, std::string> expected = {
      {"G42", "0.150g"},
      {"B43", "이 값은 0.133이상 0.264미만에 속하며 3조에 의한 수정 메르칼리 진도 등급(MMI등급)은 Ⅶ입니다."},
      {"B45", "따라서 본 건축물의 내진능력은"},
      {"B46", "Ⅶ-0.150 g 입니다."},
      {"B48", "또한 <지진 규모와 진도의 관계>표에 의해 5.0~5.9 수준의 지진에 저항"},
      {"B49", "할 수 있습니다."}};
  // An empty office and signer leave E68 and F70 as the template has them.
  EXPECT_EQ(ChangedCells(out, Template("structseisreport.xlsx"), "Sheet1"), expected);

  // The same output is written again, now with names and with a PGA of 6.2865 x 2/3 = 4.191, which
  // reaches the highest range. The project name takes the place of "본 건축물" in B45, and the office
  // and signer cells are now filled.
  CGivenSeismicExcel named(SeismicInput(6.2865, "한빛 타워", "한빛구조", "김철수"), Model());
  ASSERT_TRUE(named.Make());
  ExpectCells(out, "Sheet1",
              {{"B45", "따라서 한빛 타워의 내진능력은", {}},
               {"E68", "한빛구조", {}},
               {"F70", "김철수", {}},
               {"G42", "4.191g", {}},
               {"B48", "또한 <지진 규모와 진도의 관계>표에 의해 7.0이상 수준의 지진에 저항", {}}});
}

// The two failure texts differ from each other and from an empty string, so a test can expect ""
// and still notice a missing bookmark or an unreadable file. The document is loaded anew on each
// call and so shows what is on disk at that time.
std::string BookmarkText(const fs::path& file, const std::string& name) {
  CDocxDocument doc;
  std::string text = "(no document)";
  // The lookup runs only after a successful load. If it fails, whatever it may have left in text
  // is replaced by the marker.
  if (doc.Load(file) && !doc.GetBookmarkText(name, text)) text = "(no bookmark)";
  return text;
}

TEST_F(OfficeReportTest, TheSeismicWordDocumentFillsItsBookmarksThroughTheProgramsEditor) {
  // Has to come before the report is made, so that the program's own editor is there to be loaded.
  // A report that cannot get an editor library ends with a message, as the last test on the editor
  // shows.
  CLoadWordLib::InstallReportEditorHost();
  // The first case leaves all names empty and so covers the texts that stand in for them. The
  // second reaches the highest range, whose text "4.191이상" has no upper limit, and passes an
  // office name with a character beyond the Windows code pages through the editor.
  struct Case {
    double dS;
    const char* company;
    std::map<std::string, std::string> bookmarks;
  } cases[] = {
      {0.225,
       "",
       {{"PROJECT_NAME", "본 건축물"},
        {"COMPANY_NAME", "(사무소명)"},
        {"SEISMIC_PGA", "0.150"},
        {"SEISMIC_PGA_RAN", "0.133이상 0.264미만"},
        {"SEISMIC_MMI", "Ⅶ"},
        {"SEISMIC_ALLOW", "Ⅶ-0.150"},
        {"SEISMIC_RESIST", "5.0~5.9"}}},
      {6.2865,
       "한빛구조 𠀀",
       {{"COMPANY_NAME", "한빛구조 𠀀"}, {"SEISMIC_PGA_RAN", "4.191이상"}, {"SEISMIC_RESIST", "7.0이상"}}},
  };
  const fs::path out = m_tmp.Path() / "work" / "tower.docx";
  for (const Case& c : cases) {
    // Opened() describes a single start, so the one from the previous case has to go first.
    m_started.clear();
    CGivenSeismicWord report(SeismicInput(c.dS, "", c.company), Model());
    ASSERT_TRUE(report.MakeWordReport());
    EXPECT_EQ(report.m_strTemplatePath, Template("structseisreport.docx"));
    EXPECT_EQ(m_started, Opened(out));
    for (const auto& [name, text] : c.bookmarks) EXPECT_EQ(BookmarkText(out, name), text) << name;
  }
  EXPECT_TRUE(m_boxes.empty());
}

// Compares the complete list of editor calls, so a call too many, too few or out of place fails.
// The recorder hands every call on to the real editor, which is why the finished document can be
// read back at the end.
TEST_F(OfficeReportTest, TheSafetyWordDocumentCallsTheEditorInOrder) {
  IReportEditorLib::SetGetter(&CRecordingEditorLib::Get);
  T_SAFETY_REPORT d = SampleReport();
  // Phone, remarks and the address, which the sample never fills, are empty. No insert is expected
  // for them: their bookmarks are left alone and not overwritten with an empty text.
  d.user.strPhone.clear();
  d.strEtc.clear();
  CGivenSafetyWord report(d, FALSE, Model());
  ASSERT_TRUE(report.MakeWordReport());
  const std::string prog = CProduct::GetProgramPath();
  const std::string out = (m_tmp.Path() / "work" / "tower.docx").string();
  // With the FALSE answer there are no wind or mode entries. All X values come before all Y
  // values. Number formats differ from the workbook's: the base shear is "1234.5kN" here and
  // "1234.50kN" there, and the period is "0.5000sec" against "0.50sec". "M name 1 1" ticks a box.
  const std::vector<std::string> expected = {"Create 0 " + prog + " OVRA " + (m_tmp.Path() / "work").string() + "/ KR",
                                             "Load 0 " + prog + "structsafereport.docx 1",
                                             "I PROJECT=한빛 타워",
                                             "I LOCATION=서울특별시 중구 세종대로 110",
                                             "I PURPOSE=업무시설",
                                             "I IMPORTANT=중요도(1)",
                                             "I AREA=12345.6m²",
                                             "I STORY=지하 2층, 지상 10층",
                                             "I CODE=KDS 41 17 00",
                                             "I TYPE=철근콘크리트 모멘트골조",
                                             "I SOILKIND=S4",
                                             "I WATERLEVEL=-3.5m",
                                             "I SOILFORCE=300kN/m²",
                                             "I PILEDIST=적용파일직경=500mm",
                                             "I PILEFP=fp=800kN",
                                             "M RESPONSE 1 1",
                                             "M SDC_C 1 1",
                                             "M USEGROUP_2 1 1",
                                             "I IMPORTANCE=1.20",
                                             "I CATEGORY_X=철근콘크리트 중간모멘트골조",
                                             "I MODICOEF_X=5.00",
                                             "I CSX=0.0500",
                                             "I VSX=1234.5kN",
                                             "I TX=0.5000sec",
                                             "I DRIFTX=12.3400mm\n(변위비=0.00412hs)",
                                             "I CATEGORY_Y=철근콘크리트 전단벽",
                                             "I MODICOEF_Y=5.00",
                                             "I CSY=0.0500",
                                             "I VSY=1234.5kN",
                                             "I TY=0.5000sec",
                                             "I DRIFTY=10.5000mm\n(변위비=0.00412hs)",
                                             "I DRIFT_ALLOW=45.00mm",
                                             "M SYS_DISCON_N 1 1",
                                             "I STORY_LOAD=45678.9kN",
                                             "M PILING_N 1 1",
                                             "M DISLOCATIO_Y 1 1",
                                             "M ELEM_DISCON_N 1 1",
                                             "I DATE_YEAR=2026",
                                             "I DATE_MONTH=12",
                                             "I DATE_DAY=16",
                                             "I USER_SIGN=홍길동",
                                             "I NONSTRUCT_BUILDING=외벽 마감",
                                             "Save " + out,
                                             "Quit",
                                             "Execute " + out};
  EXPECT_EQ(CRecordingEditorLib::log, expected);
  // Written under the report's unit set.
  ASSERT_FALSE(CRecordingEditorLib::unitsWhileWriting.empty());
  // Each text was inserted while the report's own units were current. The check that the list is
  // not empty matters, since this loop would pass over an empty one without testing anything.
  for (const T_UNIT_INDEX& u : CRecordingEditorLib::unitsWhileWriting) EXPECT_EQ(u, COfficeReportFile::kReportUnits);
  EXPECT_EQ(m_started, Opened(out));
  EXPECT_EQ(BookmarkText(out, "DRIFTX"), "12.3400mm\n(변위비=0.00412hs)");
  // The tick call turned this mark into a filled box. The category that was not chosen keeps its
  // empty box, as no call was made for it.
  EXPECT_EQ(BookmarkText(out, "SDC_C"), "■");
  EXPECT_EQ(BookmarkText(out, "SDC_A"), "□");
  // The bookmark exists and is empty. Had it been missing, the helper would have returned its
  // marker text.
  EXPECT_EQ(BookmarkText(out, "USER_ADDR"), "");
}

TEST_F(OfficeReportTest, TheSixStorySafetyDocumentWithoutBuildingOrPileData) {
  CLoadWordLib::InstallReportEditorHost();
  T_SAFETY_REPORT d = SampleReport();
  // The building values themselves stay filled, so the "-" in each of the eleven bookmarks comes
  // from this flag. The Word report is still made and returns success.
  d.bGeneral = 0;
  // Without piles the diameter becomes an empty text and the force reads "해당없음". Both bookmarks
  // are written, so neither keeps a leftover from the template.
  d.pile.bPile = 0;
  d.seis.nCategory = 7;
  d.wind.nExposure = 2;
  CGivenSafetyWord report(d, TRUE, Model());
  ASSERT_TRUE(report.MakeWordReport());
  EXPECT_EQ(report.m_strTemplatePath, Template("structsafereport2.docx"));
  const fs::path out = m_tmp.Path() / "work" / "tower.docx";
  for (const char* name : {"PROJECT", "LOCATION", "PURPOSE", "IMPORTANT", "AREA", "STORY", "CODE", "TYPE", "SOILKIND",
                           "WATERLEVEL", "SOILFORCE"})
    EXPECT_EQ(BookmarkText(out, name), "-") << name;
  // Category 7 is out of range and ticks A, as in the workbook, and exposure 2 ticks B. The mass
  // ratio prints without the percent sign that the workbook adds, and the third mode is "-"
  // because its flag is off.
  const std::map<std::string, std::string> expected = {{"PILEDIST", ""},
                                                       {"PILEFP", "해당없음"},
                                                       {"SDC_A", "■"},
                                                       {"SDC_C", "□"},
                                                       {"WINDCTGR_B", "■"},
                                                       {"WINDCTGR_A", "□"},
                                                       {"BASICWINDSPEED", "30"},
                                                       {"WINDLOADIF", "1.00"},
                                                       {"DSPWINDY", "11.2500mm"},
                                                       {"DFTWINDX", "1.2000mm"},
                                                       {"OVERCOEF_X", "2.50"},
                                                       {"DSPAMPCOEF_Y", "5"},
                                                       {"FREQ_1ST", "1.23456 sec"},
                                                       {"MASS_2ST", "Y : 77.10"},
                                                       {"FREQ_3ST", "-"},
                                                       {"ETC", "비고 𠀀"},
                                                       {"DRIFTY", "10.5000mm\n(변위비=0.00412hs)"}};
  for (const auto& [name, text] : expected) EXPECT_EQ(BookmarkText(out, name), text) << name;
}

// Every way of failing must leave nothing opened. Once the editor has been started, Quit must also
// be the last call, whether a function is missing or the save fails.
TEST_F(OfficeReportTest, AMissingEditorFunctionOrAnUnwritableOutputEndsTheEditorAndOpensNothing) {
  IReportEditorLib::SetGetter(&CRecordingEditorLib::Get);
  CRecordingEditorLib::hidden = {"EditorChangeText2BookMark"};
  CGivenSafetyWord report(SampleReport(), TRUE, Model());
  EXPECT_FALSE(report.MakeWordReport());
  // A full run inserts many texts before its first tick, so a log of only three calls shows that
  // the missing function is noticed before the document is filled. The ASSERT also guards back()
  // against an empty log.
  ASSERT_EQ(CRecordingEditorLib::log.size(), 3u);
  EXPECT_EQ(CRecordingEditorLib::log.back(), "Quit");
  EXPECT_FALSE(fs::exists(m_tmp.Path() / "work" / "tower.docx"));
  EXPECT_TRUE(m_started.empty());
  // This failure brings up no message. The false return value is the only sign of it.
  EXPECT_TRUE(m_boxes.empty());

  // The seismic document: an output whose place is taken, and a library that cannot be had.
  CRecordingEditorLib::hidden.clear();
  CRecordingEditorLib::log.clear();
  // Created only now, because the first part has just checked that nothing exists under this name.
  // As with the workbook, the folder makes the save fail.
  fs::create_directories(m_tmp.Path() / "work" / "tower.docx");
  CGivenSeismicWord seismic(SeismicInput(0.225), Model());
  EXPECT_FALSE(seismic.MakeWordReport());
  EXPECT_EQ(CRecordingEditorLib::log.back(), "Quit");
  EXPECT_EQ(m_boxes, std::vector<std::string>{"IDS_OFFICE_REPORT_SAVE_FAILED_s"});
  EXPECT_TRUE(m_started.empty());

  IReportEditorLib::SetGetter(nullptr);
  // The message about the failed save is still in the list and would spoil the comparison below.
  m_boxes.clear();
  CGivenSeismicWord none(SeismicInput(0.225), Model());
  EXPECT_FALSE(none.MakeWordReport());
  EXPECT_EQ(m_boxes, std::vector<std::string>{"Mfc Dll failure !"});
}

// The office-labelled entry: the first suite writes every kind of file into CALYRA_OFFICE_DIR,
// an office suite converts them all in one run, and the second suite finds the texts.
const char* OfficeDir() { return std::getenv("CALYRA_OFFICE_DIR"); }

// The same fixture under another suite name, so that the office-labelled entry can pick these
// tests by name.
class OfficeReportFiles : public OfficeReportTest {};

TEST_F(OfficeReportFiles, WritesEveryKindOfFile) {
  // The environment variable is set only for that entry. In an ordinary run the test is skipped
  // and writes nothing.
  if (!OfficeDir()) GTEST_SKIP() << "run by the office-labelled entry";
  const fs::path dir = OfficeDir();
  CLoadWordLib::InstallReportEditorHost();
  // The five model names become the names of the written files. They must match the keys of the
  // map in the second suite, which looks for a converted text file under each of them.
  EXPECT_TRUE(CGivenSafetyExcel(SampleReport(), TRUE, dir / "safety6f-book.tvlq").Make());
  EXPECT_TRUE(CGivenSafetyExcel(SampleReport(), FALSE, dir / "safety5f-book.tvlq").Make());
  EXPECT_TRUE(CGivenSeismicExcel(SeismicInput(0.225), dir / "seismic-book.tvlq").Make());
  EXPECT_TRUE(CGivenSafetyWord(SampleReport(), TRUE, dir / "safety6f-doc.tvlq").MakeWordReport());
  EXPECT_TRUE(CGivenSeismicWord(SeismicInput(0.225), dir / "seismic-doc.tvlq").MakeWordReport());
  EXPECT_EQ(m_started.size(), 5u);
}

// The converted text with every blank removed, so that the converter's spacing does not count.
std::string ConvertedText(const std::string& name) {
  // Expects the converted text in the subfolder "conv" under the report's name. If the file cannot
  // be opened the result is an empty string, which the caller reports as not converted.
  std::ifstream in(fs::path(OfficeDir()) / "conv" / (name + ".txt"), std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f'; });
  return text;
}

// Needs no fixture, since it makes no report and only reads text files. It can succeed only after
// the first suite has written its files and the conversion has run.
TEST(OfficeReportConverted, TheOfficeSuiteReadsTheWrittenTexts) {
  if (!OfficeDir()) GTEST_SKIP() << "run by the office-labelled entry";
  const std::map<std::string, std::vector<std::string>> expected = {
      {"safety6f-book", {"내진설계범주 : C", "한빛 타워", "2026년 12월 16일", "W = 45678.9kN", "1.23456 sec"}},
      {"safety5f-book", {"내진설계범주 : C", "동적해석법", "외벽 마감"}},
      {"seismic-book", {"0.150g", "따라서 본 건축물의 내진능력은", "5.0~5.9 수준의 지진에 저항"}},
      {"safety6f-doc", {"한빛 타워", "■ C", "1234.5kN", "12.3400mm", "(변위비=0.00412hs)"}},
      {"seismic-doc", {"0.133이상 0.264미만", "Ⅶ-0.150 g 입니다.", "본 건축물"}}};
  for (const auto& [name, texts] : expected) {
    const std::string text = ConvertedText(name);
    ASSERT_FALSE(text.empty()) << name << " was not converted";
    // Taken by value because the blanks are removed from the copy. The expected texts contain no
    // blank other than the space, so erasing that one matches what ConvertedText does: "■ C" is
    // searched for as "■C".
    for (std::string t : texts) {
      std::erase(t, ' ');
      EXPECT_NE(text.find(t), std::string::npos) << name << ": " << t;
    }
  }
}

}  // namespace
