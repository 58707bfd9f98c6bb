// The label switches of the model views' display settings: one int flag per label (0 off,
// anything else on), grouped as the views reset them, and the dialog switches of the label
// classes that the label dialog of the model turns on one at a time. The display-settings record
// of the views (GDisplaySetting) carries these flags; it is read and written whole.
//
// A new label gets its flag here, in its group, and its line in the group's reset. Every group
// default is off.
#pragma once

#include "types.h"

class GLabelDesign {
 public:
  static inline int m_bDgnLffdForDlg = 0;
  static inline int m_bDgnTrftForDlg = 0;
};

class GLabelQPWLoad {
 public:
  static inline int m_bQPWLdForDlg = 0;
  static inline int m_bSdspForDlg = 0;
};

class GLabelQPWBndr {
 public:
  static inline int m_bBndrRlsForDlg = 0;
  static inline int m_bBndrSptsForDlg = 0;
  static inline int m_bBndrElnkForDlg = 0;
  static inline int m_bBndrSbegForDlg = 0;
};

class GLabelQPWMember {
 public:
  static inline int m_bPSHGForDlg = 0;
  static inline int m_bIEHGForDlg = 0;
};

// The object labels of the record (wall openings).
class GLabelQPWObject {
 public:
  static inline int m_bQPWObjectForDlg = 0;

  int m_nWallOpening = 0;

  // The object labels as a new view shows them: off.
  void SetDefaultforInitialView() { m_nWallOpening = 0; }
  bool operator==(const GLabelQPWObject&) const = default;
};

// The number, name, property and boundary labels of the model views' own Label menus, one
// flag per menu command; all off in a new record.
class GLabelView {
 public:
  int m_nPointNum = 0, m_nMemberNum = 0, m_nPoint = 0, m_nMember = 0;
  int m_nPointName = 0, m_nColumnName = 0, m_nLineName = 0, m_nBeamName = 0, m_nWallName = 0,
      m_nSlabName = 0, m_nStoryName = 0;
  int m_nBndrSprt = 0, m_nBndrOffs = 0, m_nBndrRigd = 0, m_nBndrSspt = 0, m_nBndrSrls = 0,
      m_nBndrCglp = 0, m_nBndrDrls = 0, m_nBndrSkew = 0, m_nBndrElnk = 0;
  int m_nBndrFrlsSymb = 0, m_nBndrFrlsDigi = 0;
  int m_nBndrNlnkNumb = 0, m_nBndrNlnkType = 0, m_nBndrNlnkAxis = 0, m_nBndrNlnk = 0;
  int m_nLoadPtld = 0, m_nLoadLnld = 0, m_nLoadArld = 0, m_nLoadPmas = 0, m_nLoadSdsp = 0;
  int m_nPropMatlName = 0, m_nPropMatlNumb = 0, m_nPropSectName = 0, m_nPropSectNumb = 0,
      m_nPropSectSize = 0, m_nPropSectShap = 0, m_nPropThikName = 0, m_nPropThikNumb = 0,
      m_nPropThikSize = 0;
  int m_nMemberColumnNum = 0, m_nMemberBeamNum = 0, m_nMemberSBeamNum = 0, m_nMemberWallNum = 0,
      m_nMemberSlabNum = 0, m_nMemberBraceNum = 0, m_nMemberLineNum = 0, m_nMemberWallShortNum = 0,
      m_nMemberWBeamNum = 0, m_nMemberWBeamWallNum = 0, m_nMemberTrussBeamNum = 0,
      m_nMemberTrussBraceNum = 0;
  int m_nOpeningWall = 0, m_nOpeningSlab = 0;

  bool operator==(const GLabelView&) const = default;
};

class GDisplaySettingLabels {
 public:
  // The views label member attributes as the label dialog chose (1), else as the flags say.
  static inline int m_bMemberAttrLabelMode = 0;

  // --- Design labels
  int m_nDgnLfeg = 0;
  int m_nDgnLfcw = 0;
  int m_nDgnLfbm = 0;
  int m_nDgnMrft = 0;
  int m_nDgnSueq = 0;
  int m_nDgnKfac = 0;
  int m_nDgnFstf = 0;
  int m_nDgnWstf = 0;

  // --- Load labels
  int m_nBeamLoad = 0;
  int m_nSlabLoad = 0;
  int m_nWallLoad = 0;
  int m_nLineLoad = 0;
  int m_nColumnLoad = 0;
  int m_nPointLoad = 0;
  int m_nSpecifiedDisp = 0;
  int m_nMembTempLoad = 0;
  int m_nAttrTemp = 0;
  int m_nEarthPressure = 0;
  int m_nWaterPressure = 0;
  // Blast loads of protective structures: conventional and nuclear weapons, by face.
  int m_nConvOuterWallLoad = 0;
  int m_nConvDoorWallLoad = 0;
  int m_nConvWindowWallLoad = 0;
  int m_nConvRoofSlabLoad = 0;
  int m_nNuclOuterWallLoad = 0;
  int m_nNuclDoorWallLoad = 0;
  int m_nNuclWindowWallLoad = 0;
  int m_nNuclRoofSlabLoad = 0;
  int m_nNuclBottomSlabLoad = 0;
  int m_nAreaLoad = 0;
  int m_nSnowLoad = 0;
  // The load case the load labels are drawn for: chosen (1) or not (0), the case's key, its
  // place in the list of static load cases (from 1), and whether the case's own labels are on.
  int m_nLdCaseChosen = 0;
  UINT m_nLdCaseKey = 0;
  int m_nLdCasePos = 0;
  int m_nLdCaseOn = 0;

  // --- Boundary labels
  int m_nFrameRelease = 0;
  int m_nBndrRelease = 0;  // the second release flag of the attribute labels
  int m_nSupport = 0;
  int m_nElasticLink = 0;
  int m_nElasticLinkAttr = 0;
  int m_nMembOffset = 0;
  int m_nAttrOffset = 0;

  // --- Miscellaneous labels: the nodal masses (symbol and value).
  int m_nMass = 0;
  int m_nMassValue = 0;

  // --- Member attribute labels
  int m_nMatlName = 0;
  int m_nSectName = 0;
  int m_nThikName = 0;
  int m_nMembAxis = 0;
  int m_nColmLowStory = 0;
  int m_nColmWidth = 0;
  int m_nColmSquare = 0;
  int m_nColmVoluntary = 0;
  int m_nImbType = 0;
  int m_nBeamGeneral1 = 0, m_nBeamGeneral2 = 0, m_nBeamGeneral3 = 0;
  int m_nBeamCantilever = 0;
  int m_nBeamUnHeighB = 0;
  int m_nBeamVari1 = 0, m_nBeamVari2 = 0;
  int m_nBeamTransB = 0;
  int m_nWallShear = 0;
  int m_nWallInforce = 0;
  int m_nWallGjrj = 0;
  int m_nWallIbmb1 = 0, m_nWallIbmb2 = 0, m_nWallIbmb3 = 0, m_nWallIbmb4 = 0, m_nWallIbmb5 = 0, m_nWallIbmb6 = 0,
      m_nWallIbmb7 = 0;
  int m_nWallLvl = 0;
  int m_nSlabUp1 = 0, m_nSlabUp2 = 0;
  int m_nWallLfww = 0;
  int m_nBeamTrft = 0;
  int m_nUnbracedLength = 0;
  int m_nLimitingRatio = 0;
  int m_nEquivMomFct = 0;
  int m_nUncertLcomFct = 0;

  // --- Labels of no group
  int m_nSlabRebarDir = 0;
  int m_nSlabEdge = 0;
  int m_nStair = 0;
  // Four labels that only the model library's own commands switch (ids 33619, 33660, 34064,
  // 34065).
  int m_nLibLabel33619 = 0, m_nLibLabel33660 = 0, m_nLibLabel34064 = 0, m_nLibLabel34065 = 0;

  // --- Objects
  GLabelQPWObject m_object;
  // --- Labels of the model views' Label menus
  GLabelView m_view;

  // --- Blending of the drawn faces: members other than slabs, and slabs.
  int m_nUseEtcBlending = 0;
  int m_nUseSlabBlending = 0;

  // Each group back to its defaults (off).
  void SetDefaultDgn();
  void SetDefaultLd();
  void SetDefaultBndr();
  void SetDefaultMisc();
  void SetDefaultProp();
  // The object labels back to a new view's.
  void SetDefaultObjectForInitialView() { m_object.SetDefaultforInitialView(); }
  // The label dialog's switches off, and the member-attribute label mode with them.
  static void SetDefaultForDlg();

  bool operator==(const GDisplaySettingLabels&) const = default;
};
