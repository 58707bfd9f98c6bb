// The "Create Members" tool window of the temporary 3-D view (dialog 157, opened by the view's
// Help > Test): the user chooses a member kind and a method, and creates members on the view's
// story by picking in any temporary 3-D view of the document. For the pair chosen the dialog
// pushes one picking state with one of its callbacks; the callbacks turn the picked points,
// rectangles and ranges into calls of the creation service (CTestCreateModeler), every creation
// in one undo step named by IDS_MAIN_RIBBON_MEMB_CreateMemb, cancelled as a whole on failure.
//
// This is the dialog's logic; the window (ui/testcreatemembdlgwnd) shows its state and hands
// the control notifications to it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/point3d.h"
#include "src/graphic/geometry.h"
#include "src/graphic/viewparam.h"

class C3DView;
class CWnd;
class CViewStatusDefault;
class CViewStatusGetPos3D;
class CViewStatusGet2Pos3D;
class CViewStatusGetMultiPos3D;
class CViewStatusMgr;
class CTestCreateModeler;
class DB_CDataBase;

// A member kind of the kind combo.
struct T_TESTCREATE_KIND {
  const char* szTextKey;
  int nCode;  // member type code, the item data
  const char* szDefaultName;
  int nRow;  // the property row shown: CTestCreateMembDlg::ROW_*
};

// A method of the method combo (item data = its position) and what it pushes.
struct T_TESTCREATE_METHOD {
  int nData;
  const char* szTextKey;
  int nState;     // CTestCreateMembDlg::STATE_*
  int nCallback;  // CTestCreateMembDlg::CB_*
};

// What the window shows of the logic's state.
class ITestCreateMembDlgHost {
 public:
  virtual ~ITestCreateMembDlgHost() = default;
  // The method list, the selections, the rows shown and the enabling changed.
  virtual void RefreshControls() = 0;
};

class CTestCreateMembDlg {
 public:
  static constexpr UINT IDD = 157;
  static constexpr UINT IDC_FRAME = 65535;
  static constexpr UINT IDC_TYPE = 1020;
  static constexpr UINT IDC_KIND = 183;
  static constexpr UINT IDC_MORE = 1006;
  static constexpr UINT IDC_SECT_LABEL = 186;
  static constexpr UINT IDC_SECT_EDIT = 187;
  static constexpr UINT IDC_SECT_COMBO = 184;
  static constexpr UINT IDC_THIK_LABEL = 188;
  static constexpr UINT IDC_THIK_EDIT = 179;
  static constexpr UINT IDC_THIK_COMBO = 185;
  static constexpr UINT IDC_METHOD_LABEL = 1008;
  static constexpr UINT IDC_METHOD = 1007;
  static constexpr const char* kKind = "CTestCreateMembDlg";
  static constexpr const char* kTitle = "Create Members";
  static constexpr const char* kFontName = "굴림";
  static constexpr int kFontPoints = 9;
  // The dialog ends this many pixels below the method combo.
  static constexpr int kBottomMargin = 12;

  enum { ROW_NONE = 0, ROW_SECT = 1, ROW_THIK = 2 };
  enum { STATE_DEFAULT = 0, STATE_POS, STATE_2POS, STATE_RECT, STATE_MULTI };
  enum { CB_TRACING = 0, CB_POS, CB_2POS, CB_SELECT, CB_RECT, CB_POLYGON };

  static const std::vector<T_TESTCREATE_KIND>& GetKinds();
  // The methods of a kind's list; empty for an unknown kind.
  static const std::vector<T_TESTCREATE_METHOD>& GetMethods(int nKind);
  // The method combo's dropped-down width for a kind's list.
  static int GetDropWidth(int nKind);
  static std::string GetDefaultName(int nKind);
  // A control's own text ("Type", "...", "Sect.", "Thick.", "Method"); empty for the others.
  static const char* GetControlText(UINT nID);

  CTestCreateMembDlg();
  ~CTestCreateMembDlg();
  CTestCreateMembDlg(const CTestCreateMembDlg&) = delete;
  CTestCreateMembDlg& operator=(const CTestCreateMembDlg&) = delete;

  void SetHost(ITestCreateMembDlgHost* pHost) { m_pHost = pHost; }

  // Initialisation: remembered methods emptied, column kind chosen, the first section and
  // thickness of the model chosen, then SetupPicking.
  void InitControls();
  // Method list of the kind, its remembered method, the state pushed, the rows.
  void SetupPicking();
  void OnKindChanged(int nKindIndex);
  void OnMethodChanged(int nMethodIndex);
  void OnTypeCheck(bool bChecked);
  void OnMoreButton();
  // The window is gone: the state pushed is popped.
  void PostNcDestroy();

  // What the window shows.
  int GetKindIndex() const { return m_nKindIndex; }
  int GetKind() const;
  int GetMethod() const;
  int GetMethodIndex() const { return m_nMethodIndex; }
  const std::vector<T_TESTCREATE_METHOD>& GetMethodList() const { return GetMethods(GetKind()); }
  bool IsTypeChecked() const { return m_bTypeChecked; }
  bool IsKindEnabled() const { return !m_bTypeChecked; }
  bool IsMethodEnabled() const { return !m_bTypeChecked; }
  BOOL IsSectRowShown() const { return m_bSectRow; }
  BOOL IsThikRowShown() const { return m_bThikRow; }
  BOOL IsPushed() const { return m_bPushed; }
  // The keys of the section and thickness pairs.
  void SetSectKey(UINT nKey) { m_nSectK = nKey; }
  void SetThikKey(UINT nKey) { m_nThikK = nKey; }
  UINT GetSectKey() const { return m_nSectK; }
  UINT GetThikKey() const { return m_nThikK; }

  // The callbacks of the pushed states; the user data is the dialog.
  static int OnPickTracing(CViewStatusDefault* pState, CWnd* pView, void* pUserData);
  static int OnPickSelect(CViewStatusDefault* pState, CWnd* pView, void* pUserData);
  static int OnPickPos(CViewStatusGetPos3D* pState, CWnd* pView, void* pUserData);
  static int OnPick2Pos(CViewStatusGet2Pos3D* pState, CWnd* pView, void* pUserData);
  static int OnPickRect(CViewStatusGet2Pos3D* pState, CWnd* pView, void* pUserData);
  static int OnPickPolygon(CViewStatusGetMultiPos3D* pState, CWnd* pView, void* pUserData);

  // The creation routines, on the view's story.
  BOOL CreateLineMember(C3DView* pView, const C3DPoint& a, const C3DPoint& b, BOOL bOwnStep);
  BOOL CreateColumnAt(C3DView* pView, const C3DPoint& pt);
  BOOL CreateColumnsAtCrossings(C3DView* pView, const T_PIXEL& press, const T_PIXEL& release);
  BOOL CreateAreas(C3DView* pView, const std::vector<C3DPoint>& pts, BOOL bOwnStep);
  BOOL CreateOnPickedSegment(C3DView* pView, const T_PIXEL& p);
  BOOL CreateFromRange(C3DView* pView, BOOL bRange, const T_PIXEL& press, const T_PIXEL& release);
  BOOL CreateOnTracingLines(C3DView* pView, BOOL bRange, const T_PIXEL& start, const T_PIXEL& end);
  BOOL CreateWallOnWallTracingLines(C3DView* pView, const T_PIXEL& start, const T_PIXEL& end);

  // The two extreme points of points on one line (at least two); FALSE when one lies off the
  // line of the first two.
  static BOOL FindLineEnds(const std::vector<T_POINT3D>& pts, int& nEndA, int& nEndB);
  // The nodes that exist, sorted by their plan distance from the line a-b; the same distances
  // by node key.
  static void SortByDistanceToLine(const DB_CDataBase* pDB, const C3DPoint& a, const C3DPoint& b,
                                   const std::vector<UINT>& keys, std::vector<UINT>& out);
  static void MapDistanceToLine(const DB_CDataBase* pDB, const C3DPoint& a, const C3DPoint& b,
                                const std::vector<UINT>& keys, std::map<UINT, double>& out);

 private:
  void PushState(CViewStatusMgr* pMgr);
  void PopState();
  void Refresh() {
    if (m_pHost) m_pHost->RefreshControls();
  }
  // The plan list of the view's story and the story; FALSE without its record.
  BOOL GetStoryPlan(C3DView* pView, std::vector<UINT>& plans) const;
  // The node at the position on the view's story, made when there is none; 0 on failure.
  UINT FindOrCreatePoint(C3DView* pView, const std::vector<UINT>& plans, const C3DPoint& pt);
  // Property keys of new members.
  UINT GetLinePropKey() const;
  UINT GetAreaPropKey() const { return m_bThikRow ? m_nThikK : 0; }
  CTestCreateModeler& Modeler(C3DView* pView) const;
  BOOL CreateAreaBySplit(C3DView* pView, const std::vector<UINT>& plans, const std::vector<C3DPoint>& pts);

  ITestCreateMembDlgHost* m_pHost = nullptr;
  int m_nKindIndex = 0;
  int m_nMethodIndex = 0;
  bool m_bTypeChecked = false;
  BOOL m_bPushed = FALSE;
  std::map<int, int> m_methods;  // remembered method per kind
  BOOL m_bSectRow = FALSE;
  BOOL m_bThikRow = FALSE;
  UINT m_nSectK = 0;
  UINT m_nThikK = 0;
};
