// The member attribute panel without its window: the selection it shows (members, or nodes
// with the radio "절점"), the two captions, the rows of the grid (a CPropList2) and the apply
// protocol that turns a committed row into a model change and selects the same items again.
// The wx panel (src/attr/ui) draws this state and hands its events here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/updatebus.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classoffs.h"
#include "platform/db/database.h"
#include "platform/db/selectupdator.h"
#include "proplist2.h"

class CDBDoc;
class DB_CDataBase;

// Truss edit mode belongs to the truss commands, which lie above the panel: the program hands
// the panel this view of it (none: the mode is off).
class IAttrTrussHost {
 public:
  virtual ~IAttrTrussHost() = default;
  virtual bool IsTrussEditMode() const = 0;
  // The truss members (251, 252) among the keys get the section or the material, in one step.
  virtual BOOL ChangeSection(const std::vector<UINT>& membs, UINT nSectK) = 0;
  virtual BOOL ChangeMaterial(const std::vector<UINT>& membs, UINT nMatlK) = 0;
};

// One entry of the table by which the apply side recognises a row.
struct T_ATTR_APPLY_RULE {
  enum EMatch { EXACT, SUBSTRING };
  std::vector<const char*> names;  // any of them matches
  EMatch nMatch = EXACT;
  int nMode = 1;  // 1 members, 0 nodes
  const char* szOperation = "";
  bool bActionOnly = false;  // runs on a row button only, never on a committed value
  bool Matches(const std::string& rowName) const;
};

class CMembAttrDockDlg : public CDBUpdateConnector {
 public:
  static constexpr int MODE_NODE = 0;
  static constexpr int MODE_MEMB = 1;
  static constexpr UINT IDD = 842;
  static constexpr UINT IDC_RADIO_NODE = 16424;
  static constexpr UINT IDC_RADIO_MEMB = 16425;
  static constexpr UINT IDC_SELECT_EDIT = 16427;
  static constexpr UINT IDC_MEMB_TYPE = 1714;
  static constexpr UINT IDC_STORY = 1717;
  static constexpr UINT IDC_PLACEHOLDER = 14119;

  CMembAttrDockDlg();

  // The rows in the order the apply side runs their operations.
  static const std::vector<T_ATTR_APPLY_RULE>& GetApplyRules();
  // The registered message numbers of the grid's notification and of the row buttons.
  static UINT WM_PROPLIST2_CHANGE_VALUE();
  static UINT ID_ATTR_ITEM_DEL();
  static UINT ID_ATTR_LINK_DEL();
  static UINT ID_ATTR_PILE_REDUCE();
  // Routes a message number to its handler; FALSE for a number the panel does not handle.
  BOOL OnMessage(UINT nMessage);

  // Member mode, the selection edit's target and the first refresh.
  void OnInitDialog();
  void OnClickedRadioMode(int nMode);
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;
  void UpdatePropList();

  LRESULT OnPropListChangeValue(WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT OnAttrItemDel(WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT OnAttrLinkDel(WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT OnAttrPileReduce(WPARAM wParam = 0, LPARAM lParam = 0);

  // "RC", "Steel", "SRC", "User Defined" or empty by the member's material type.
  void GetMatlTypeText(UINT nMembK, std::string& text) const;

  int GetMode() const { return m_nMode; }
  BOOL IsBusy() const { return m_bBusy; }
  BOOL IsMixed() const { return m_bMixed; }
  const std::vector<UINT>& GetSelKeys() const { return m_keys; }
  const std::string& GetMembTypeCaption() const { return m_strTypeCaption; }
  const std::string& GetStoryCaption() const { return m_strStoryCaption; }
  const std::string& GetMatlText() const { return m_strMatl; }
  CPropList2& GetPropList() { return m_list; }
  CSelectUpdator& GetSelectUpdator() { return m_sel; }
  CDBDoc* GetDocument() const { return m_pDoc; }

  // Hooks to the program: showing the bar, handing a keyword to the command engine, telling
  // the window that captions and rows were rebuilt. Defaults use the main frame's services.
  void SetShowBarFn(std::function<void(BOOL bShow)> fn) { m_fnShowBar = std::move(fn); }
  void SetCommandFn(std::function<void(const std::string&)> fn) { m_fnCommand = std::move(fn); }
  void SetRefreshedFn(std::function<void()> fn) { m_fnRefreshed = std::move(fn); }
  // Whether the program has its main window. Without one the panel ignores the update codes,
  // except that a detached document is always forgotten.
  void SetMainWindowFn(std::function<bool()> fn) { m_fnMainWindow = std::move(fn); }
  int GetRefreshCount() const { return m_nRefreshes; }
  static void SetTrussHost(IAttrTrussHost* pHost) { s_pTrussHost = pHost; }
  static IAttrTrussHost* GetTrussHost() { return s_pTrussHost; }

 protected:
  // The operation of a recognised row: the offset, level and geometry edits and the two row
  // removals; the other rows' edits come later and change nothing until then.
  virtual void ApplyOperation(const T_ATTR_APPLY_RULE& rule);

  // The offset, level and geometry edits (membattredits.cpp). Each reads the selected row.
  void ApplyEccentricity();
  void ApplyRefMember();
  void ApplyRefDirection();
  void ApplyLevelMove();
  void ApplyNodeLevel();
  void ApplyLength();
  void ApplyOpening();
  void DeleteOpeningItem();
  void DeleteSlabLink();

  // The edits of attribute records and member fields (membattrrecedits.cpp). FALSE when the
  // operation is not one of them.
  bool ApplyRecordOperation(const std::string& op);
  void ApplyBetaAngle();
  void ApplyJEndDepth();
  void ApplyLevelDiff();
  void ApplyEndRelease();
  void ApplyFrameStiffFactor();
  void ApplyWallStiffFactor();
  void ApplySlabStiffFactor();
  void ApplyMembColor();
  void ApplyBorderColor();
  void ApplyTransparency();
  void ApplySupportCond();
  // The name typed in the name row, for every selected member or node, in one step.
  void ApplyMembName();
  void ApplyNodeName();
  // The edits of keyed choices and section data (membattrsectedits.cpp).
  void ApplySection();
  void ApplyMaterial();
  void ApplyUnitWeight();
  void ApplyStepCount();
  void ApplyPileCount();
  void ApplyPileRowsLeft() { ApplyPileRows(true); }
  void ApplyPileRowsRight() { ApplyPileRows(false); }
  void ApplyPileRows(bool bLeft);
  void ApplyCrane();
  void ApplyRibDirection();
  void ApplySupportFlag();
  // The design variables (membattrdsgnedits.cpp), written under the analysis members of the
  // selected members.
  void ApplyMomentRedist();
  void ApplyEffLengthFactor();
  void ApplyUnbracedLength();
  void ApplySlenderLimit();
  void ApplyRebarDirection();
  void ApplySlabRebarType();
  // Outside automatic member-type mode asks whether to go on and makes the design model; then
  // the analysis members of the selection (pmembs) with the member each belongs to (owners).
  // FALSE when the user did not go on.
  bool PrepareDesignKeys(std::vector<UINT>& pmembs, std::vector<UINT>& owners);
  // The section-information edits: fn changes the record of one key and answers whether to
  // write it.
  void ApplySectionInfo(const std::function<bool(T_SINF_D& r)>& fn);
  // The colour edits: fn changes the record of one key (bHad: the key had one) and answers
  // whether to write it.
  void ApplyColorRecord(const std::function<bool(T_MCOR_D& r, bool bHad)>& fn);
  bool IsTrussEditMode() const { return s_pTrussHost && s_pTrussHost->IsTrussEditMode(); }

  // The committed value of the selected row as a number: a number row's value, or the number
  // a text row holds (a "다양함" row that was typed over). FALSE when it holds no number.
  BOOL GetCurSelNumber(double& dValue) const;
  // The same, typed in the row's unit, in the database's unit.
  BOOL GetCurSelLength(double& dStored) const;
  BOOL GetCurSelUnitWeight(double& dStored) const;
  // The option code of the selected combo row's value. FALSE when the value is none of its
  // options (a typed text, or "다양함" typed over) or the row has no codes.
  BOOL GetCurSelOptionCode(UINT& nCode) const;

 private:
  bool HaveDocument() const;
  void ForgetDocument();
  void UnselectAndReselect();
  void UpdateMemberTypeCaption();
  void UpdateStoryCaption();

  // Row builders.
  void AddShapeGroup();
  void AddNodeCoordProps();
  // The name of the members or nodes ("다양함" when they differ).
  void AddNameProp();
  void AddBeamDepthProps();
  void AddBetaAngleProp();
  void AddStepCountProp();
  void AddPileCountProp();
  void AddPileRowsProp(bool bLeft);
  void AddMaterialGroup();
  void AddMaterialNameProp();
  void AddUnitWeightProp();
  void AddCraneProp();
  void AddBoundaryGroup();
  void AddConnectedMembersProp();
  void AddLevelDiffProp();
  void AddDesignGroup();
  void AddFactorsProp(const char* label, const std::vector<std::vector<double>>& values);
  void AddMomentRedistProp();
  void AddEffLengthFactorProp();
  void AddUnbracedLengthProp();
  void AddSlendernessLimitProp();
  void AddRebarDirProp();
  void AddSlabRebarTypeProp();
  void AddDeckRibDirProp();
  void AddDeckSupportProp();
  // Rows derived from geometry, releases, supports, offsets, openings, links and colours
  // (membattrderived.cpp).
  void AddSectionProp();
  // A list-only combo of keyed options: "다양함" first when the members differ, else the
  // member's key selected, or "정의되지 않음" (code 0) first when the list lacks it.
  void AddKeyChoiceRow(const char* szName, const std::vector<UINT>& keys, std::vector<std::string> options,
                       std::vector<UINT> codes, UINT k0, bool bVaries);
  void AddSizeProps();
  void AddNodeLevelProps();
  void AddOpeningGroup();
  void AddSupportProp();
  void AddFrameEndProp();
  void AddEccentricityProps();
  void AddReferenceMemberProps();
  void AddNodeLinkProps();
  void AddLevelShiftRows(const T_OFFS_D& o, bool bDirVaries, bool bDistVaries);
  void AddFillColorProp();
  void AddEdgeColorProp();
  void AddTransparencyProp();
  void AddSlabLinkGroup();
  // The member's type as the rows treat it: 251 for a truss beam, 252 for a truss brace.
  int EffectiveType(const T_MEMB_D& m) const;

  int FirstType() const { return m_membs.empty() ? 0 : m_membs.front().nMembType; }
  template <class T>
  T* Table() const {
    return m_pDB ? m_pDB->GetTable<T>() : nullptr;
  }

  CSelectUpdator m_sel;
  CPropList2 m_list;
  int m_nMode = MODE_NODE;
  std::vector<UINT> m_keys;
  BOOL m_bMixed = FALSE;
  std::string m_strMatl;
  std::vector<T_MEMB_D> m_membs;
  BOOL m_bBusy = FALSE;
  CDBDoc* m_pDoc = nullptr;
  DB_CDataBase* m_pDB = nullptr;
  CClassMemb* m_pMemb = nullptr;
  std::string m_strTypeCaption;
  std::string m_strStoryCaption;
  int m_nRefreshes = 0;
  std::function<void(BOOL)> m_fnShowBar;
  std::function<void(const std::string&)> m_fnCommand;
  std::function<void()> m_fnRefreshed;
  std::function<bool()> m_fnMainWindow;
  static inline IAttrTrussHost* s_pTrussHost = nullptr;
};
