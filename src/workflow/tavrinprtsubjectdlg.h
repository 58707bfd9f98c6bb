// The practice dialog as logic: the tree of training subjects below the content's "Study/"
// folder, the subject's preview page, the selection of the first or of the remembered subject,
// and the choice that makes a new model and starts the workflow in practice mode on the subject.
// Its window (src/workflow/ui) implements ITavrinPrtSubjectWnd; tests fake it. One dialog at a
// time: the open one is g_pCurrentTavrinPrtSubjectDlg.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/wndmsg.h"
#include "src/workflow/tavrinstudyfolderfinder.h"

// A row of the subject tree, in tree order (a parent before its children).
struct T_TAVRIN_SUBJECT_NODE {
  static constexpr unsigned COLOR_TOP = 0x000000FF;    // red, as a COLORREF
  static constexpr unsigned COLOR_GROUP = 0x003C3C3C;  // dark grey
  static constexpr unsigned COLOR_SUBJECT = 0;         // black
  static constexpr int IMAGE_FOLDER = 0;
  static constexpr int IMAGE_SUBJECT = 1;

  int nParent = -1;  // index of the parent row, -1 for a top item
  std::string text;
  int nImage = IMAGE_FOLDER;
  unsigned nColor = COLOR_TOP;
  bool bBold = true;
  int nData = -1;  // the folder's position in the finder's list; -1 for the top item
};

class ITavrinPrtSubjectWnd {
 public:
  virtual ~ITavrinPrtSubjectWnd();
  virtual void SetCaption(const std::string& caption) = 0;
  // Builds the tree from the rows, every branch expanded.
  virtual void FillTree(const std::vector<T_TAVRIN_SUBJECT_NODE>& nodes) = 0;
  // Selects a row; the window then tells the change as the user's would.
  virtual void SelectNode(int nNode) = 0;
  // The selected row, -1 when none.
  virtual int GetSelectedNode() const = 0;
  virtual bool HasPageView() const = 0;
  virtual void ShowPage(const std::string& path) = 0;
  virtual void HideArrowButtons() = 0;
  virtual void EndDialog(int nCode) = 0;
};

class CTavrinPrtSubjectDlg : public CWndTarget {
 public:
  static constexpr UINT IDD = 429;
  static constexpr const char* kCaption = "Tavrin - Training Guide";
  static constexpr const char* kKind = "CTavrinPrtSubjectDlg";

  CTavrinPrtSubjectDlg();
  ~CTavrinPrtSubjectDlg() override;

  // 0 or 1: the first subject; 2: the remembered group and subject (1-based).
  void SetSelection(int nMode, int nGroup = 0, int nSubject = 0);
  void Attach(ITavrinPrtSubjectWnd* pWnd) { m_pWnd = pWnd; }
  // Makes the new model; true when one was made (the program sends File New).
  void SetFileNew(std::function<bool()> fn) { m_fnFileNew = std::move(fn); }

  // Caption, tree, selection, hidden arrows.
  void OnInitDialog();
  void OnTreeSelChanged(int nNode);
  void OnTreeDblClk();
  void OnOK();
  // A word of the preview page: "Preview" plays the video, "Next" presses OK.
  void OnChoice(const std::string& word);
  // Starts the subject's preview video ("Preview.avi", else "Preview.wmv"); false when there is
  // none or it could not be started.
  bool PlayPreviewVideo() const;

  // The group and subject indexes of a row, counted over the tree from the first top item.
  void CountPosition(int nNode, int& nGroup, int& nSubject) const;

  const std::vector<T_TAVRIN_SUBJECT_NODE>& GetNodes() const { return m_nodes; }
  const std::string& GetSubjectFolder() const { return m_strSubjectFolder; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool HasChildren(int nNode) const;
  bool IsTopOrItsChild(int nNode) const;

  ITavrinPrtSubjectWnd* m_pWnd = nullptr;
  int m_nSelectMode = 0;
  int m_nGroup = 0;
  int m_nSubject = 0;
  std::string m_strStudyFolder;
  std::string m_strSubjectFolder;
  CTavrinStudyFolderFinder m_finder;
  std::vector<T_TAVRIN_SUBJECT_NODE> m_nodes;
  std::function<bool()> m_fnFileNew;
};

extern CTavrinPrtSubjectDlg* g_pCurrentTavrinPrtSubjectDlg;
