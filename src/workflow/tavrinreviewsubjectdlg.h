// The review mode's subject dialog: the model file to review with its building information, the
// twenty section check buttons and the review items of the review folder's "Start.htm" as a tree
// with check marks. The first item is the root, items keyed "1" to "20" are sections, every other
// item belongs to the section its key starts with (up to the first "-"). On OK the checked items
// of the sections left in become the workflow's chosen keys, the model opens and the workflow
// opens in review mode.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "src/workflow/tavrinbuildinginfo.h"
#include "src/workflow/tavrinitem.h"

class ITavrinReviewWnd {
 public:
  virtual ~ITavrinReviewWnd() = default;
  // Draws the dialog's state again.
  virtual void Refresh() = 0;
  virtual void EndDialog(int nResult) = 0;
};

// One shown review item.
struct T_REVIEW_NODE {
  std::string strKey;
  int nPos = -1;  // position in the review item list
  int nImage = 0;
  bool bChecked = false;
  T_REVIEW_NODE* pParent = nullptr;
  std::vector<T_REVIEW_NODE*> children;
};

struct T_REVIEW_SECTION {
  const char* pKey;
  UINT nID;
  const char* pLabel;
  int nGroup;  // 0 modelling, 1 analysis and design input, 2 results
};

class CTavrinReviewSubjectDlg {
 public:
  static constexpr UINT IDD = 433;
  static constexpr const char* kClassName = "CTavrinReviewSubjectDlg";
  static constexpr const char* kCaption = "Tavrin - Review Mode";
  static constexpr UINT IDC_PATH = 1244, IDC_BROWSE = 1239, IDC_HELP = 1219, IDC_TREE = 1261;
  static constexpr UINT IDC_SHOW_ALL = 4, IDC_SHOW_SELECTED = 5;
  static constexpr const char* kGroupTitles[3] = {"모델링 정보", "해석 및 설계 입력정보", "결과 정보"};
  static constexpr int kDescPageReview = 3;

  CTavrinReviewSubjectDlg();
  ~CTavrinReviewSubjectDlg();
  CTavrinReviewSubjectDlg(const CTavrinReviewSubjectDlg&) = delete;
  CTavrinReviewSubjectDlg& operator=(const CTavrinReviewSubjectDlg&) = delete;

  void SetRestore(int nRestore) { m_nRestore = nRestore; }
  void SetReviewFile(const std::string& path) { m_strReviewFile = path; }
  void Attach(ITavrinReviewWnd* pWnd) { m_pWnd = pWnd; }

  // The twenty section buttons in key order.
  static const std::vector<T_REVIEW_SECTION>& GetSections();
  // The button of a section key, 0 for any other text.
  static UINT GetSectionButtonId(const std::string& key);
  // The picture of an item by its menu id.
  static int GetItemImage(int nMenuID);
  // The part of a key before the first separator, without double quotes, trimmed.
  static std::string GetNamePrefix(const std::string& key, char cSep = '-');

  void OnInitDialog();
  // Reads the review items of a folder's "Start.htm" and builds the tree from the workflow's
  // chosen keys; FALSE (the tree as it was) when the file has no item section.
  BOOL LoadReviewItems(const std::string& folder);
  void BuildTreeFromSelection();

  // A section button changed.
  void ToggleSection(UINT nButtonID, bool bChecked);
  // A click on an item's check box, picture or label turns its mark over.
  void OnTreeClick(const T_REVIEW_NODE* pNode);
  void OnShowSelected();
  void OnShowAll();
  // The open dialog with the model's preview; a cancelled dialog keeps the file chosen before.
  void OnBrowseReviewFile();
  void OnHelp();
  void OnOK();
  void OnDestroyed();

  // The root key, then the checked items of every section left in.
  std::vector<std::string> CollectCheckedItems() const;

  // What the window shows.
  const std::vector<T_REVIEW_NODE*>& GetTopNodes() const { return m_tops; }
  const T_REVIEW_NODE* FindNode(const std::string& key) const;
  const std::vector<T_TAVRIN_ITEM>& GetItems() const { return m_items; }
  const std::string& GetRootKey() const { return m_strRootKey; }
  const std::string& GetPathText() const { return m_strPathText; }
  const std::string& GetReviewFile() const { return m_strReviewFile; }
  bool IsOkEnabled() const { return m_bOkEnabled; }
  bool IsShowAll() const { return m_bShowAllVisible; }  // "Show All" is the visible button
  bool IsSectionChecked(UINT nButtonID) const;
  // 1 when the section is left out of the review.
  int GetSectionOff(const std::string& key) const;
  const CTavrinBuildingInfo& GetInfo() const { return m_info; }
  // Counts changes of the tree's shape, so a window knows when to draw it again.
  int GetShapeCount() const { return m_nShape; }

 private:
  T_REVIEW_NODE* InsertNode(int nPos, bool bChecked);
  T_REVIEW_NODE* NewNode(int nPos, bool bChecked);
  void DeleteNode(T_REVIEW_NODE* pNode);
  void DeleteAll();
  void ForgetKeys(const T_REVIEW_NODE* pNode);
  void SetChildrenCheck(T_REVIEW_NODE* pNode, bool bNew, int nOld);
  void CheckAncestors(T_REVIEW_NODE* pNode);
  void ReadBuildingInfo();
  void Refresh();

  ITavrinReviewWnd* m_pWnd = nullptr;
  std::vector<std::unique_ptr<T_REVIEW_NODE>> m_pool;
  std::vector<T_REVIEW_NODE*> m_tops;
  std::vector<T_TAVRIN_ITEM> m_items;
  std::map<std::string, int> m_posMap;
  std::vector<std::string> m_sectionKeys;
  std::map<std::string, int> m_sectionOff;
  std::map<std::string, int> m_checkState;
  std::map<std::string, T_REVIEW_NODE*> m_nodeMap;
  std::map<UINT, std::string> m_buttonKeys;
  std::map<UINT, bool> m_buttonChecked;
  std::string m_strReviewFile;
  std::string m_strPathText;
  std::string m_strRootKey;
  CTavrinBuildingInfo m_info;
  int m_nRestore = 0;
  bool m_bOkEnabled = false;
  bool m_bShowAllVisible = false;
  int m_nShape = 0;
};

// The open review subject dialog, or null.
extern CTavrinReviewSubjectDlg* g_pTavrinReviewSubjectDlg;

// The review content folder: the workflow's folder followed by "Review/".
std::string GetTavrinReviewFolder();
