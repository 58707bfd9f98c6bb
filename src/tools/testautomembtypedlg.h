// The developer dialog "Test Auto Member Type" (383): a row of buttons for fixed checks of the
// open model and a combo box of further actions (testautomembtypeactions.h) that print to the
// command message window, open library dialogs, send menu commands to the main window, drive the
// profiler or change the model in one undoable step. Nothing of the ordinary work depends on it.
//
// This is the dialog's logic; its window (ui/testautomembtypedlgwnd) holds the input box and the
// combo and calls these handlers. What lies above this folder (the library dialogs' registry, the
// render view, the display settings) is reached through the host, which the application fills.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

class CDBDoc;
class DB_CDataBase;

class CTestAutoMembTypeDlg {
 public:
  static constexpr UINT IDD = 383;
  static constexpr const char* kClassName = "CTestAutoMembTypeDlg";
  static constexpr const char* kTitle = "Test Auto Member Type";
  // Controls.
  enum : UINT {
    IDC_INPUT = 1067,
    IDC_ACTION = 1236,
    IDC_REMOVE_SEGMENT_DATA = 174,
    IDC_CHANGE_TABLE_COLOR = 1128,
    IDC_DEBUG_TABLE = 1157,
    IDC_TEMPORARY_TEST = 1239,
    IDC_CHECK_DB_DATA = 1316,
    IDC_CHECK_PLAN_ID = 1521,
    IDC_DESIGN_REPORT = 1522,
    IDC_COUNT_TEAM_RECORDS = 1887,
    IDC_GO = 1621,
    IDC_CLOSE = 2,
  };
  // Menu commands the actions send to the main window.
  enum : UINT {
    ID_CHECK_ANALYSIS_MODEL = 32880,
    ID_RUN_DESIGN = 33654,
    ID_RUN_ANALYSIS = 33652,
    ID_IMPORT_IFC = 35005,
  };
  // Wall members of the result model that the hinge pick takes.
  static constexpr int kWallTypeA = 209;
  static constexpr int kWallTypeB = 210;

  // The client rectangle of the render view's window.
  struct T_VIEW_WINDOW {
    const void* pOwner = nullptr;
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  // What the application gives the dialog; a hook left empty is a missing target.
  struct T_HOST {
    // Runs the library dialog of a class name (modal, or modeless for the few that are) with a
    // number for it (0 when none); FALSE when no library registered it.
    std::function<bool(const std::string& key, bool bModeless, int nArg)> openLibDialog;
    // The render view's window, FALSE without a render model.
    std::function<bool(T_VIEW_WINDOW& wnd)> getRenderViewWindow;
  };
  static void SetHost(T_HOST host);
  static T_HOST& GetHost();

  // The window's side: the text of the input box and the combo's entries.
  struct T_WINDOW {
    std::function<std::string()> getInput;
    // The item data of the chosen entry, -1 when none is chosen.
    std::function<int()> getChosenAction;
  };

  explicit CTestAutoMembTypeDlg(CDBDoc* pDoc = nullptr) : m_pDoc(pDoc) {}
  void SetWindow(T_WINDOW wnd) { m_wnd = std::move(wnd); }
  CDBDoc* GetDocument() const;

  // Buttons.
  void OnRemoveSegmentData();
  void OnChangeTableColor();
  void OnDebugTable();
  void OnTemporaryTest();
  void OnCheckDbData();
  void OnCheckPlanId();
  void OnDesignReport();
  void OnCountTeamRecords();
  // Runs the chosen action.
  void OnGo();
  // Runs one action by its number (the combo's item data).
  void RunAction(int nAction);

  // The actions with more to them than a call.
  void PrintCmdList();
  void WallHingeSelect();
  void PerformanceTest();
  void SelectContinuousMembers(bool bBeam);
  void ShowPostStaticLoadLabel();
  void PrintWallStoryCounts();
  void TestViewState();
  void StoryCompare();
  void GroupCompare();

  // The member chains the continuous-member actions print: from a result member, the members of
  // its kind (beams or columns) that continue it in a straight line through shared end nodes, in
  // order along the chain from its lower end (in x, else y, else z).
  static void GetContinuousMembers(const DB_CDataBase* pPost, UINT nPMembK, bool bBeam, std::vector<UINT>& keys);
  // The story comparison: TRUE when the result model's stories are the model's (names and levels).
  static bool CompareStories(const DB_CDataBase* pModel, const DB_CDataBase* pPost);
  // The group comparison: TRUE when every member of every member group is still in the model and
  // has an analysis member in the results.
  static bool CompareGroups(const DB_CDataBase* pModel, const DB_CDataBase* pPost);

 private:
  DB_CDataBase* ModelDB() const;
  DB_CDataBase* PostDB() const;
  bool IsResultMode() const;
  std::string Input() const { return m_wnd.getInput ? m_wnd.getInput() : std::string(); }
  void OpenLibDialog(const std::string& key, bool bModeless, int nArg = 0);

  CDBDoc* m_pDoc;
  T_WINDOW m_wnd;
};
