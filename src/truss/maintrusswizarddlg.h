// The truss wizard's start dialog (759): five picture buttons choose the kind of truss, four
// space kinds for the space-truss dialog (760) and the plane truss for the plane-truss dialog
// (7367). A choice opens (or only shows) that dialog and closes the start dialog. Each of the
// three dialogs is open at most once, known to the document's modeless-dialog manager by its
// id; the windows layer gives the makers, each of which registers its dialog there.
#pragma once

#include <functional>

#include "platform/base/types.h"

class CDlgModelessMgr;

class CMainTrussWizardDlg {
 public:
  static constexpr UINT IDD = 759;
  static constexpr UINT IDC_RECT_TRUSS = 1244;
  static constexpr UINT IDC_CIRCLE_TRUSS = 1245;
  static constexpr UINT IDC_SPHERE_TRUSS = 1246;
  static constexpr UINT IDC_COLFACE_TRUSS = 1247;
  static constexpr UINT IDC_PLANE_TRUSS = 1248;
  static constexpr UINT IDC_CANCEL = 2;

  // What the windows layer does: make a dialog (registered under its id; null when it could
  // not), and show and activate an open one (known by its id).
  struct T_WINDOWS {
    std::function<void*()> makeStart;
    std::function<void*()> makeSpace;
    std::function<void*()> makePlane;
    std::function<void(UINT, void*)> show;
  };
  static void SetWindows(T_WINDOWS windows);

  // The manager the dialogs are looked up in: the given one, else the open document's.
  static void SetManager(CDlgModelessMgr* pMgr);
  static CDlgModelessMgr* GetManager();

  // Shows the open start dialog, or makes one; the dialog (null without a document).
  static void* Open();

  // destroy closes the start dialog's window.
  explicit CMainTrussWizardDlg(std::function<void()> destroy) : m_destroy(std::move(destroy)) {}

  void OnRectTruss() { OnSpaceTruss(1); }
  void OnCircleTruss() { OnSpaceTruss(2); }
  void OnSphereTruss() { OnSpaceTruss(3); }
  void OnColFaceTruss() { OnSpaceTruss(4); }
  void OnPlaneTruss();
  void OnCancel();

 private:
  // Shows the open dialog of the id, or makes one (a space dialog of the type), then closes.
  void OpenChoice(UINT nID, int nSpaceType);
  void OnSpaceTruss(int nType);

  std::function<void()> m_destroy;
};
