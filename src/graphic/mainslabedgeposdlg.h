// The slab-edge dialog (dialog 709, "슬래브 경계조건 설정"): the user types or picks a slab's
// number, sees its outline and clicks an edge to give it the condition of the checked radio
// button: "핀" (pin), "고정" (fixed), "자유단" (free) or "자동" (decided by the program). One
// modeless dialog is open at a time (the document's commands bring it forward); a service
// request runs it modally as well. It closes by itself when committed changes touch the member
// states.
//
// This is the dialog's logic; the window (ui/mainslabedgeposdlgwnd) implements
// IMainSlabEdgePosDlgHost.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/updatebus.h"
#include "src/graphic/3dgraphicwnd_slabedge.h"

class DB_CDataBase;

class IMainSlabEdgePosDlgHost {
 public:
  virtual ~IMainSlabEdgePosDlgHost() = default;
  // Destroys the dialog's window.
  virtual void DestroyDialog() = 0;
  // The preview's window, to attach the slab's picture to; null without one.
  virtual I3DGraphicWndHost* GetPreviewHost(int& nWidth, int& nHeight) = 0;
};

class CMainSlabEdgePosDlg : public CDBUpdateConnector {
 public:
  static constexpr UINT IDD = 709;
  static constexpr const char* kKind = "CMainSlabEdgePosDlg";
  static constexpr const char* kTitle = "슬래브 경계조건 설정";
  static constexpr UINT IDC_STATIC_SLAB = 16354;
  static constexpr UINT IDC_EDIT_MEMBER = 16360;
  static constexpr UINT IDC_STATIC_OUTLINE = 16356;
  static constexpr UINT IDC_RADIO_PIN = 16355;
  static constexpr UINT IDC_RADIO_FIXED = 16357;
  static constexpr UINT IDC_RADIO_FREE = 16358;
  static constexpr UINT IDC_RADIO_AUTO = 16359;
  static constexpr UINT IDC_STATIC_PICK = 16361;
  static constexpr UINT IDC_PREVIEW = 1326;
  static constexpr UINT IDC_SELECT = 1677;
  // "Label > Slab Edge": switches the slab-edge labels of the model views.
  static constexpr UINT ID_LABEL_SLAB_EDGE = 34693;
  // The usage key counted for every edge pick.
  static constexpr const char* kUsageKey = "SLBEDG";

  CMainSlabEdgePosDlg();
  ~CMainSlabEdgePosDlg() override;

  // The radio buttons in the order of their index.
  static const std::vector<UINT>& GetRadioIds();
  // The texts of the controls by id.
  static const char* GetControlText(UINT nID);

  // The database the slab is read from and written to; null: the open document's.
  void SetDataBase(DB_CDataBase* pDB);
  void SetHost(IMainSlabEdgePosDlgHost* pHost) { m_pHost = pHost; }
  // The one modeless dialog: it registers once its window exists and leaves when the window
  // goes; a modal one never registers.
  static BOOL IsOpen();
  static CMainSlabEdgePosDlg* OpenInstance();
  void OnModelessCreated();
  void OnWindowDestroyed();

  // The window is up: the first radio checked, the picture empty (no slab yet).
  void OnInitDialog();
  // A radio clicked (index into GetRadioIds, -1: none reported).
  void OnEdgeConditionRadio(int nIndex) { m_nCheckedRadio = nIndex; }
  // Enter in the member-number edit, or a member picked into it.
  LRESULT OnRunMemberNumber(const std::string& strText);
  // The edge picked in the picture, by index over all segments of the slab.
  void ApplyEdgeCondition();
  // TRUE when the changes of a commit touch the member states: the dialog closes then.
  static bool CheckCommittedChanges(const CObject* pHint);
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

  C3DGraphicWnd_SlabEdge m_preview;
  int m_nPickedEdge = 0;
  int m_nCheckedRadio = -1;
  BOOL m_bWindowAlive = FALSE;

 private:
  DB_CDataBase* DB() const;

  DB_CDataBase* m_pDB = nullptr;
  IMainSlabEdgePosDlgHost* m_pHost = nullptr;
};
