/*
 * Builds the display texts of nonlinear records by joining the record's name with catalogue texts
 * and formatted numbers. Each function reads only the record passed in and keeps no state, so they
 * can be called in any order. Coded fields go through a bounded lookup that turns an unknown value
 * into an empty text while the separators around it stay. A ground entry also reads its forcing
 * functions from a table and is the one text that can fail.
 */
#include "nonlinearlabels.h"

#include <cmath>
#include <initializer_list>

#include "platform/base/msgdll.h"

namespace {

std::string T(const char* key) { return CMsgDll::pfuncLoadStr(key); }

// The text of a value in a list of keys; empty outside it.
std::string Pick(int nValue, std::initializer_list<const char*> keys) {
  // The range test guards the pointer arithmetic below. The position in the list is the coded
  // value, so reordering the keys at a call changes the meaning of stored records.
  if (nValue < 0 || nValue >= static_cast<int>(keys.size())) return {};
  return T(*(keys.begin() + nValue));
}

std::string Factor(double d, double dTolerance) {
  if (std::fabs(d - 1.0) < dTolerance) return {};
  return FormatC("%g", d);
}

}  // namespace

std::string CNonlinearLabels::InitialLoad(const T_INLD_D& rec, double dTolerance) {
  return SubstituteMsgArgs(T("IDS_MAIN_WORKSTREE_INITIAL_LOAD__s__DL__s__LL"),
                           {Factor(rec.dDeadFactor, dTolerance), Factor(rec.dLiveFactor, dTolerance)});
}

std::string CNonlinearLabels::PushoverCase(const T_POLC_D& rec) {
  const std::string kind = Pick(rec.nLoadKind, {"IDS_MAIN_WORKSTREE_Static", "IDS_MAIN_WORKSTREE_ACCEL",
                                                "IDS_MAIN_RIBBON_MODE_Mode", "IDS_MAIN_WORKSTREE_Inertial_Force"});
  const std::string control =
      Pick(rec.nControl, {"IDS_MAIN_WORKSTREE_AUTO", "IDS_MAIN_MAINFRM_Load", "IDS_MAIN_WORKSTREE_DISP"});
  const std::string increment =
      Pick(rec.nIncrement, {"IDS_MAIN_WORKSTREE_AUTO", "IDS_MAIN_WORKSTREE_EQUAL", "IDS_MAIN_WORKSTREE_INC_FUNC"});
  // An unknown control value leaves its place empty, as in "name [kind /  / increment]", so the
  // position of each part still tells what it is.
  return rec.strName + " [" + kind + " / " + control + " / " + increment + "]";
}

std::string CNonlinearLabels::TimeHistoryCase(const T_THNL_D& rec) {
  std::string desc;
  if (rec.nDirKind == 0) {
    desc += T("IDS_TWCI_SINGLE_DIR");
    // The count is checked before the first entry is read, so a case without ground entries shows
    // the direction kind alone. An nDirKind other than 0 or 1 adds neither.
    if (rec.GetGroundCount() > 0)
      desc += Pick(static_cast<int>(rec.GetGround(0).nDirection), {"IDS_TWCI_X_DIR", "IDS_TWCI_Y_DIR", "IDS_TWCI_Z_DIR"});
  } else if (rec.nDirKind == 1) {
    desc += T("IDS_TWCI_MULTI_DIR");
  }
  desc += Pick(rec.nMethod, {"IDS_TWCI_MODAL", "IDS_TWCI_DIRECT_INTEG"});
  desc += Pick(rec.nDamping, {"IDS_TWCI_MODAL_DAMP", "IDS_TWCI_MASS_STIFF"});
  return rec.strName + " [" + desc + "]";
}

BOOL CNonlinearLabels::GroundEntry(const T_THNL_D& rec, const T_THNL_GROUND& entry, const CClassThnf* pThnf,
                                   std::string& text) {
  std::string what;
  T_THNF_D fn;
  if (rec.nDirKind == 0) {
    if (!pThnf || !pThnf->Get(entry.nFuncX, fn)) return FALSE;
    what = fn.strName;
  } else {
    const bool bX = entry.nOnX != 0, bY = entry.nOnY != 0, bZ = entry.nOnZ != 0;
    // Only directions that are switched on need a readable function. The contents of fn are not
    // used here, just the success of the read.
    for (auto [bOn, nFunc] : {std::pair{bX, entry.nFuncX}, std::pair{bY, entry.nFuncY}, std::pair{bZ, entry.nFuncZ}})
      if (bOn && (!pThnf || !pThnf->Get(nFunc, fn))) return FALSE;
    // The bits index the table below, so its order is fixed: X and Z on give 1 + 4 = 5, the X_Z
    // text, and no direction gives 0.
    const int nMask = (bX ? 1 : 0) | (bY ? 2 : 0) | (bZ ? 4 : 0);
    static const char* const kDirKeys[8] = {"IDS_MAIN_WORKSTREE_NO_DIR",  "IDS_MAIN_WORKSTREE_X_DIR",
                                            "IDS_MAIN_WORKSTREE_Y_DIR",   "IDS_MAIN_WORKSTREE_X_Y_DIR",
                                            "IDS_MAIN_WORKSTREE_Z_DIR",   "IDS_MAIN_WORKSTREE_X_Z_DIR",
                                            "IDS_MAIN_WORKSTREE_Y_Z_DIR", "IDS_MAIN_WORKSTREE_X_Y_Z_DIR"};
    what = T(kDirKeys[nMask]);
  }
  text = entry.strName + " [" + what + FormatC(" / %g / %g", entry.dValue1, entry.dValue2) + "]";
  return TRUE;
}

std::string CNonlinearLabels::ForcingFunction(const T_THNF_D& rec) {
  return rec.strName + " [" + FormatC("Tg : %g / EPA: %g", rec.dTg, rec.dEpa) + "]";
}

std::string CNonlinearLabels::HingeProperty(const T_HINGE_PROP& rec, bool bInelastic) {
  const std::string kind = Pick(rec.nMembKind, {"IDS_MAIN_WORKSTREE_BEAM_COLUMN", "IDS_MAIN_RIBBON_LOAD_Wall",
                                                "IDS_MAIN_WORKSTREE_TRUSS"});
  const std::string material = Pick(rec.nMaterial, {"IDS_MAIN_WORKSTREE_RC", "IDS_MAIN_WORKSTREE_STEEL"});
  const std::string interaction =
      bInelastic ? Pick(rec.nInteraction, {"IDS_MAIN_WORKSTREE_NONE", "IDS_MAIN_WORKSTREE_PM", "IDS_MAIN_WORKSTREE_PMM"})
                 : Pick(rec.nInteraction, {"IDS_MAIN_WORKSTREE_NONE", "IDS_MAIN_WORKSTREE_PMM"});
  if (rec.nMembKind == 1) return rec.strName + " [" + kind + " ; " + material + "]";
  if (rec.nMembKind != 0) return rec.strName + " [" + kind + " ; " + material + " ; " + interaction + "]";
  return rec.strName + " [" + kind + " ; " + material + " ; " + interaction + " ; " + ComponentCode(rec) + "]";
}

std::string CNonlinearLabels::ComponentCode(const T_HINGE_PROP& rec) {
  std::string code;
  for (int i = 0; i < T_HINGE_PROP::kComponents; ++i) {
    if (rec.Switch(i) == 0) {
      code += "0";
    } else if (rec.nDefMode == 0) {
      const UINT nPos = rec.Position(i);
      // Positions 0, 1 and 2 give I, J and A; a higher one adds no character, which makes the code
      // shorter than the number of components.
      if (nPos <= 2) code += "IJA"[nPos];
    } else if (rec.nDefMode == 1) {
      code += FormatC("%d", static_cast<int>(rec.Count(i)));
    }
    // Separators are needed because counts may have several digits. Components with count 2, off
    // and count 3 read "2/0/3"; in the mode by end the characters follow each other directly.
    if (rec.nDefMode == 1 && i + 1 < T_HINGE_PROP::kComponents) code += "/";
  }
  return code;
}
