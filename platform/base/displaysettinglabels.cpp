/*
 * Sets groups of label flags back to 0 by looping over a list of pointers to the int members. Each
 * group's reset leaves the other groups alone, and a flag missing from its list keeps its old
 * value. The group resets change one record, while SetDefaultForDlg clears static switches that
 * all records share.
 */
#include "displaysettinglabels.h"

#include <initializer_list>

void GDisplaySettingLabels::SetDefaultDgn() {
  for (int* p : {&m_nDgnLfeg, &m_nDgnLfcw, &m_nDgnLfbm, &m_nDgnMrft, &m_nDgnSueq, &m_nDgnKfac, &m_nDgnFstf, &m_nDgnWstf})
    *p = 0;
}

// Forgets the chosen load case along with the load flags; position 0 lies outside the list of
// cases, which counts from 1.
void GDisplaySettingLabels::SetDefaultLd() {
  for (int* p : {&m_nBeamLoad, &m_nSlabLoad, &m_nWallLoad, &m_nLineLoad, &m_nColumnLoad, &m_nPointLoad,
                 &m_nSpecifiedDisp, &m_nMembTempLoad, &m_nAttrTemp, &m_nEarthPressure, &m_nWaterPressure,
                 &m_nConvOuterWallLoad, &m_nConvDoorWallLoad, &m_nConvWindowWallLoad, &m_nConvRoofSlabLoad,
                 &m_nNuclOuterWallLoad, &m_nNuclDoorWallLoad, &m_nNuclWindowWallLoad, &m_nNuclRoofSlabLoad,
                 &m_nNuclBottomSlabLoad, &m_nAreaLoad, &m_nSnowLoad, &m_nLdCaseChosen, &m_nLdCasePos, &m_nLdCaseOn})
    *p = 0;
  // The key is a UINT, so its address cannot stand in the list of int pointers above.
  m_nLdCaseKey = 0;
}

void GDisplaySettingLabels::SetDefaultBndr() {
  for (int* p : {&m_nFrameRelease, &m_nBndrRelease, &m_nSupport, &m_nElasticLink, &m_nElasticLinkAttr,
                 &m_nMembOffset, &m_nAttrOffset})
    *p = 0;
}

void GDisplaySettingLabels::SetDefaultMisc() { m_nMass = m_nMassValue = 0; }

// The flags of no group, such as m_nSlabEdge and m_nStair, are not reset here or by the other
// group resets.
void GDisplaySettingLabels::SetDefaultProp() {
  for (int* p : {&m_nMatlName, &m_nSectName, &m_nThikName, &m_nMembAxis, &m_nColmLowStory, &m_nColmWidth,
                 &m_nColmSquare, &m_nColmVoluntary, &m_nImbType, &m_nBeamCantilever, &m_nBeamUnHeighB,
                 &m_nBeamTransB, &m_nWallShear, &m_nWallInforce, &m_nWallGjrj, &m_nWallLvl, &m_nWallLfww,
                 &m_nBeamTrft, &m_nUnbracedLength, &m_nLimitingRatio, &m_nEquivMomFct, &m_nUncertLcomFct,
                 &m_nBeamGeneral1, &m_nBeamGeneral2, &m_nBeamGeneral3, &m_nBeamVari1, &m_nBeamVari2, &m_nWallIbmb1,
                 &m_nWallIbmb2, &m_nWallIbmb3, &m_nWallIbmb4, &m_nWallIbmb5, &m_nWallIbmb6, &m_nWallIbmb7, &m_nSlabUp1,
                 &m_nSlabUp2})
    *p = 0;
}

// Clearing m_bMemberAttrLabelMode too makes the views follow the records' own flags again; those
// flags are not changed here.
void GDisplaySettingLabels::SetDefaultForDlg() {
  for (int* p : {&GLabelDesign::m_bDgnLffdForDlg, &GLabelDesign::m_bDgnTrftForDlg, &GLabelQPWLoad::m_bQPWLdForDlg,
                 &GLabelQPWLoad::m_bSdspForDlg, &GLabelQPWBndr::m_bBndrRlsForDlg, &GLabelQPWBndr::m_bBndrSptsForDlg,
                 &GLabelQPWBndr::m_bBndrElnkForDlg, &GLabelQPWBndr::m_bBndrSbegForDlg, &GLabelQPWMember::m_bPSHGForDlg,
                 &GLabelQPWMember::m_bIEHGForDlg, &GLabelQPWObject::m_bQPWObjectForDlg, &m_bMemberAttrLabelMode})
    *p = 0;
}
