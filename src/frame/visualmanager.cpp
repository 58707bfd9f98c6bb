/*
 * Keeps one process-wide record of the current look, its library folder and the manager object,
 * and turns a look number into a folder whose style text is parsed. OnUpdateSystemColors resets
 * the style, checks the display, selects the library if none is loaded and parses the text, then
 * calls the hook whether or not a style came out. The parsed style lives in the manager object and
 * not in the shared record, so a newly made manager starts with defaults until the next update.
 */
#include "visualmanager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "platform/base/testenv.h"

namespace {

struct T_LOOK_STATE {
  int nCurrentLook = 1;
  std::string strLibraryFolder;  // empty: no library loaded
  CVisualManagerOvra2014::EManager eManager = CVisualManagerOvra2014::MANAGER_NONE;
  std::unique_ptr<CVisualManagerOvra2014> pManager;
  std::function<void()> fnStyleChanged;
};

T_LOOK_STATE& State() {
  static T_LOOK_STATE state;
  return state;
}

class CStandardManager : public CVisualManagerOvra2014 {
 public:
  CStandardManager() : CVisualManagerOvra2014(false) {}
};

bool ReadFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

CVisualManagerOvra2014& CVisualManagerOvra2014::Get() {
  T_LOOK_STATE& st = State();
  // Creating the standard manager here leaves eManager alone: GetDefaultManager still answers
  // MANAGER_NONE, and SetStyleLibrary still just stores the number.
  if (!st.pManager) st.pManager = std::make_unique<CStandardManager>();
  return *st.pManager;
}

void CVisualManagerOvra2014::SetDefaultManager(EManager eManager) {
  T_LOOK_STATE& st = State();
  st.eManager = eManager;
  // The assignment destroys the previous manager, so a reference taken from Get() earlier must be
  // fetched again. MANAGER_NONE also ends up with a standard object.
  if (eManager == MANAGER_CLASSIC)
    st.pManager = std::make_unique<CVisualManagerOvraClassic>();
  else
    st.pManager = std::make_unique<CStandardManager>();
}

CVisualManagerOvra2014::EManager CVisualManagerOvra2014::GetDefaultManager() { return State().eManager; }

std::string CVisualManagerOvra2014::GetStyleLibraryName(int nLook) {
  static const char* const kNames[] = {"vlxOvra_Luna",  "vlxOvra_Black", "vlxOvra_Aqua",
                                       "vlxOvra_Silver", "OV_style",     "OV_style_classic"};
  if (nLook < 0 || nLook > kMaxLook) return "";
  return kNames[nLook];
}

std::string CVisualManagerOvra2014::GetStyleResourceName(int nLook) {
  return nLook == 4 || nLook == 5 ? "VLX_2014_STYLE" : "IDR_VLX_STYLE";
}

bool CVisualManagerOvra2014::SetStyleLibrary(int nLook, const std::string& strFolder) {
  T_LOOK_STATE& st = State();
  if (st.eManager == MANAGER_NONE) {
    st.nCurrentLook = nLook;
    return true;
  }
  // strFolder plays no part on this path: asking again for the loaded look does not move it to
  // another folder.
  if (nLook == st.nCurrentLook && !st.strLibraryFolder.empty()) return true;
  if (nLook < 0 || nLook > kMaxLook) return false;

  const std::string name = GetStyleLibraryName(nLook);
  std::filesystem::path path;
  if (!strFolder.empty())
    path = std::filesystem::path(strFolder) / name;
  else
    path = std::filesystem::path(CProduct::GetProgramPath()) / "styles" / name;

  st.strLibraryFolder.clear();  // the previous library is released first
  std::error_code ec;
  // The error_code form reports a failed lookup as false instead of throwing, so an unreadable
  // path counts as a missing folder.
  if (!std::filesystem::is_directory(path, ec)) return false;
  st.strLibraryFolder = path.string();
  st.nCurrentLook = nLook;
  return true;
}

int CVisualManagerOvra2014::GetCurrentLook() { return State().nCurrentLook; }

const std::string& CVisualManagerOvra2014::GetStyleLibraryFolder() { return State().strLibraryFolder; }

bool CVisualManagerOvra2014::IsStyleLibraryLoaded() { return !State().strLibraryFolder.empty(); }

void CVisualManagerOvra2014::ResetForTest() {
  // The hook is taken out before the record is overwritten and put back after, so listeners
  // survive the reset.
  std::function<void()> fn = std::move(State().fnStyleChanged);
  State() = T_LOOK_STATE();
  State().fnStyleChanged = std::move(fn);
}

void CVisualManagerOvra2014::SetStyleChangedHook(std::function<void()> fn) { State().fnStyleChanged = std::move(fn); }

void CVisualManagerOvra2014::CleanUp() {
  m_style.CleanUp();
  m_bStyleLoaded = false;
}

bool CVisualManagerOvra2014::OnUpdateSystemColors(const CStyleDisplayInfo& display) {
  LoadStyle(display);
  if (State().fnStyleChanged) State().fnStyleChanged();
  return m_bStyleLoaded;
}

void CVisualManagerOvra2014::LoadStyle(const CStyleDisplayInfo& display) {
  CleanUp();
  if (display.nBitsPerPixel <= 8 || display.bHighContrast) return;
  // With MANAGER_NONE this call loads nothing, which is why the same test is repeated on the next
  // line.
  if (!IsStyleLibraryLoaded()) SetStyleLibrary(GetCurrentLook());
  if (!IsStyleLibraryLoaded()) return;

  std::string text;
  const std::filesystem::path file =
      std::filesystem::path(GetStyleLibraryFolder()) / (GetStyleResourceName(GetCurrentLook()) + ".xml");
  if (!ReadFile(file, text)) return;
  T_OVRA_STYLE style;
  // Parsing goes into a local record, so a failed parse leaves m_style at the defaults set by
  // CleanUp.
  m_bStyleLoaded = ParseStyleXML(text, style);
  if (m_bStyleLoaded) m_style = style;
}

std::string CVisualManagerOvra2014::GetImagePath(const CStyleRenderer& renderer) const {
  if (!renderer.IsValid() || !IsStyleLibraryLoaded()) return "";
  return (std::filesystem::path(GetStyleLibraryFolder()) / renderer.strImage).string();
}

bool CVisualManagerOvra2014::IsInDockingDialog(const IStyleWindow* pWnd) {
  if (!pWnd || !pWnd->HasHandle()) return false;
  // The walk starts at the parent, so the window's own kind does not count.
  for (const IStyleWindow* p = pWnd->GetParentWindow(); p; p = p->GetParentWindow())
    if (p->GetKind() != IStyleWindow::OTHER) return true;
  return false;
}
