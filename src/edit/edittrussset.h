// The truss set edit dialog (8075, "세트편집"): a small modeless dialog with four buttons that add
// the selected members to the set being edited, take them out, cancel every edit and save every
// edit. Truss edit mode is on from its start to its destruction, however it is closed.
//
// This is the dialog's logic without a toolkit. A window, when the program has registered a
// maker for it, shows the buttons and hands the clicks back; without a maker the dialog runs
// windowless, which is what the unit tests drive.
#pragma once

#include <functional>

#include "platform/base/types.h"

class CDBDoc;
class CMainTrussEditDlg;

class ITrussEditWnd {
 public:
  virtual ~ITrussEditWnd() = default;
  virtual void ShowWnd(bool bShow) = 0;
  // Moves the window (no resize) to the top-left corner of the active view.
  virtual void MoveToViewCorner() = 0;
  // The logic goes away: the window forgets it and destroys itself.
  virtual void DetachLogic() = 0;
};

class CMainTrussEditDlg {
 public:
  static constexpr UINT IDD = 8075;
  static constexpr int IDC_ADD = 8252;
  static constexpr int IDC_SUBTRACT = 8253;
  static constexpr int IDC_CANCEL_ALL = 8254;
  static constexpr int IDC_SAVE_ALL = 8255;

  using WndMaker = std::function<ITrussEditWnd*(CMainTrussEditDlg*)>;
  static void SetWindowMaker(WndMaker maker);

  // The dialog registered under 8075 with the current document, or null.
  static CMainTrussEditDlg* Find();
  // Makes the dialog for the document, starts it (truss edit mode on) and registers it under
  // 8075. Null without a document or when its window cannot be made.
  static CMainTrussEditDlg* Create(CDBDoc* pDoc);

  void Show();
  void OnAddTrussMemb();
  void OnSubtractTrussMemb();
  // Yes/no questions; yes cancels every edit and closes, no keeps editing.
  void OnCancelAllEdit();
  // Yes saves every edit, no drops them; either way the dialog closes.
  void OnSaveAllEdit();
  // Closes and destroys the dialog (the object is deleted).
  void Close();
  // The window went away on its own (its parent closed): the dialog ends with it.
  void OnWindowDestroyed() {
    m_pWnd = nullptr;
    Close();
  }

 private:
  explicit CMainTrussEditDlg(CDBDoc* pDoc) : m_pDoc(pDoc) {}
  ~CMainTrussEditDlg() = default;
  void OnInitDialog();
  void PostNcDestroy();

  CDBDoc* m_pDoc = nullptr;
  ITrussEditWnd* m_pWnd = nullptr;
};
