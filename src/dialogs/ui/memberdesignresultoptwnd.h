// The windows of "통합 구조계산서 출력" (the type grid and the group grid, whose text cells carry
// a small button that starts a member pick) and of "부재설계결과근거" (the two plate options).
// CMemberDesignResultOptNewDlg decides; these show.
#pragma once

#include <functional>
#include <vector>

#include <wx/grid.h>

#include "platform/base/wndmsg.h"

#include "platform/ui/dlgmove.h"
#include "src/dialogs/memberdesignresultoptnewdlg.h"

// A grid of the dialog: a check column ("사용") and a read-only text column. With buttons, a
// click on the small button of a text cell selects its row and sends "WM_GRIDBUTTON_CLICK2" to
// the grid, which hands it to its button handler.
class CPrintOptGrid : public wxGrid, public CWndTarget {
 public:
  CPrintOptGrid(wxWindow* parent, wxWindowID id, const char* szTextTitle, bool bButtons);
  // Replaces the rows.
  void Fill(const std::vector<CMemberDesignResultOptNewDlg::T_ROW>& rows);
  // The ticks of the rows (1 ticked).
  std::vector<int> GetChecks() const;
  void SetButtonHandler(std::function<void()> fn) { m_fnButton = std::move(fn); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::function<void()> m_fnButton;
};

class CMemberDesignResultOptWnd : public MDlgMove {
 public:
  CMemberDesignResultOptWnd(wxWindow* parent, CMemberDesignResultOptNewDlg* pDlg);
  CPrintOptGrid* GetTypeGrid() const { return m_pTypes; }
  CPrintOptGrid* GetGroupGrid() const { return m_pGroups; }
  // "WM_GRIDBUTTON_CLICK2" of the group grid: the button of the selected row was clicked.
  void OnGridButtonClick();
  // The dialog while it is shown, else null.
  static CMemberDesignResultOptWnd* GetShown();
  ~CMemberDesignResultOptWnd() override;

 private:
  void FillGroups();
  void ReadGrids();
  void Save(int nCloseWith);

  CMemberDesignResultOptNewDlg* m_pDlg;
  CPrintOptGrid* m_pTypes = nullptr;
  CPrintOptGrid* m_pGroups = nullptr;
};

// Registers the two dialogs.
void RegisterMemberDesignResultOptWindows();
