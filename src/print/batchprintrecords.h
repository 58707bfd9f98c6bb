// The option records of the batch figure print: one record per figure kind (its story list, for
// some a second list of loads or modes, then its switches), the figure-kind switches and the
// text-result options. The figure generator and the dialog-state store take them by reference,
// so the order and the widths of the fields stay as they are: every switch is a signed 32-bit
// integer (0 off, 1 on), every list a vector of T_CHECK_LIST. A record is built in the state
// its initialiser gives, and the initialiser puts that state back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One selectable item of a list.
struct T_CHECK_LIST {
  // Kind codes of the load items.
  static constexpr int32_t KIND_STATIC = 1;
  static constexpr int32_t KIND_SPLC = 4;
  static constexpr int32_t KIND_SMLC = 9;
  static constexpr int32_t KIND_LCOM_0 = 10;
  static constexpr int32_t KIND_LCOM_1 = 11;
  static constexpr int32_t KIND_SERVICEABILITY = 13;
  static constexpr int32_t KIND_ESPC = 16;
  static constexpr int32_t KIND_ESST = 26;

  int32_t nKey = 0;   // story key, load-case or combination key, or mode number
  int32_t nKey1 = 0;  // a story entry's first key (the report's one-story items), else 0
  int32_t nKey2 = 0;  // its second key, else 0
  int32_t nKind = 0;  // the kind code of a load item; 0 for stories and modes
  int32_t bCheck = 0;
  std::string strName;

  bool operator==(const T_CHECK_LIST&) const = default;
};

using CCheckList = std::vector<T_CHECK_LIST>;

// The figure-kind switches in kind order (1 to 11) and the option page last shown (0 to 11).
struct T_CHK_GRAPHIC {
  int32_t nMember = 1, nLoad = 1, nSteel = 0, nRebar = 0, nDeform = 0, nCrack = 0, nAxial = 0, nMembForce = 1,
          nDsgnForce = 0, nReaction = 0, nMode = 1;
  int32_t nCurPage = 0;

  void Initialize();
  bool operator==(const T_CHK_GRAPHIC&) const = default;
};

// The text-result options: fourteen switches and three integer lists.
struct T_CHECK_TEXT {
  std::array<int32_t, 14> nSwitch{1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0};
  std::vector<int32_t> aList1, aList2, aList3;

  void Initialize();
  bool operator==(const T_CHECK_TEXT&) const = default;
};

// Structure plan.
struct T_CHK_PRINT_MEMBER {
  CCheckList aStory;
  int32_t nBeam = 0, nColumn = 0, nSlab = 0, nWallColumn = 0, nWallBeam = 0, nBrace = 0;
  int32_t nDisplay1 = 1, nDisplay2 = 1, nDisplay3 = 1, nDisplay4 = 1;
  int32_t nHidden1 = 0, nHidden2 = 0, nHidden3 = 0;
  int32_t nMembNo = 0, nSectName = 0, nMatlName = 0;
  int32_t nCenterMass = 0;   // "질심"
  int32_t nCenterRigid = 0;  // "강심"
  int32_t nSelectAll = 0;

  void Initialize();
  bool operator==(const T_CHK_PRINT_MEMBER&) const = default;
};

// Floor loads.
struct T_CHK_PRINT_LOAD {
  CCheckList aStory;
  int32_t nSlabLoad = 0, nBeamLoad = 0, nLineLoad = 0, nDeadLoad = 0, nLiveLoad = 0, nSelfWeight = 0, nValue = 0,
          nLabel = 0;
  int32_t nSelectAll = 0;

  void Initialize();
  bool operator==(const T_CHK_PRINT_LOAD&) const = default;
};

// Required reinforcement.
struct T_CHK_PRINT_STEEL {
  CCheckList aStory;
  int32_t nByKind = 0, nBeam = 0, nColumn = 0, nSlab = 0, nWallColumn = 0, nWallBeam = 0, nBrace = 0;
  int32_t nWallEdge = 0, nEdgeMember = 0, nEdgeColumn = 0;
  int32_t nBeamEnvelope = 0, nStairSlab = 0;
  int32_t nSelectAll = 0;

  void Initialize();
  bool operator==(const T_CHK_PRINT_STEEL&) const = default;
};

// Actual reinforcement.
struct T_CHK_PRINT_REBAR {
  CCheckList aStory;
  int32_t nByKind = 0, nBeam = 0, nColumn = 0, nSlab = 0, nWallColumn = 0, nWallBeam = 0, nBrace = 0;
  int32_t nWallEdge = 0, nEdgeMember = 0, nEdgeColumn = 0;
  int32_t nSelectAll = 0;

  void Initialize();
  bool operator==(const T_CHK_PRINT_REBAR&) const = default;
};

// Deflection.
struct T_CHK_PRINT_DEFORM {
  CCheckList aStory, aLoad;
  int32_t nSlab = 0, nBeam = 0;
  int32_t nSlabElastic = 0, nSlabLongTerm = 0;
  int32_t nBeamElasticRel = 0, nBeamElasticAbs = 0, nBeamLongTerm = 0;
  int32_t nRatio = 0;  // "발생값 (1/000)"
  int32_t nValue = 0;  // "발생값"
  int32_t nSelectAll = 0;

  void Initialize();
  bool operator==(const T_CHK_PRINT_DEFORM&) const = default;
};

// Crack width.
struct T_CHK_PRINT_CRACK {
  CCheckList aStory;
  int32_t nSlab = 0, nBeam = 0;
  int32_t nSlabValue = 0, nSlabRatio = 0, nBeamValue = 0, nBeamRatio = 0;
  int32_t nSelectAll = 0;

  void Initialize();
  bool operator==(const T_CHK_PRINT_CRACK&) const = default;
};

// Column axial ratio.
struct T_CHK_PRINT_AXIAL {
  CCheckList aStory;
  int32_t nSelectAll = 0;

  void Initialize();
  bool operator==(const T_CHK_PRINT_AXIAL&) const = default;
};

// The member-force switches shared by the load-case and the design-force records.
struct T_FORCE_SWITCHES {
  int32_t nSlabMoment = 0, nBeamMoment = 0, nBeamShear = 0, nColumnForce = 0, nWallForce = 0;
  int32_t nColumnTop = 0, nColumnBottom = 0, nWallColumnTop = 0, nWallColumnBottom = 0;
  int32_t nWallBeamMoment = 0, nWallBeamShear = 0;

  bool operator==(const T_FORCE_SWITCHES&) const = default;
};

// Member forces by load case.
struct T_CHK_PRINT_MEMBFORCE {
  CCheckList aStory, aLoad;
  T_FORCE_SWITCHES sw;
  int32_t nSelectAll = 0;

  void Initialize();
  bool operator==(const T_CHK_PRINT_MEMBFORCE&) const = default;
};

// Member design forces by combination.
struct T_CHK_PRINT_DSGNFORCE {
  CCheckList aStory, aLoad;
  int32_t nSlabMomentEnv = 0, nBeamMomentEnv = 0, nBeamShearEnv = 0;
  T_FORCE_SWITCHES sw;
  int32_t nSelectAll = 0;

  void Initialize();
  bool operator==(const T_CHK_PRINT_DSGNFORCE&) const = default;
};

// Lowest-story column and wall maximum combination forces: seven switches of the basic and of
// the standard combination ("Vymax", "Vzmax", "Nmax", "Nmin", "Mymax", "Mzmax", "영구조합(DL+LL)"),
// the quasi-permanent combination, select-all.
struct T_CHK_PRINT_REACTION {
  std::array<int32_t, 7> nBasic{};
  std::array<int32_t, 7> nStandard{};
  int32_t nQuasiPermanent = 0;
  int32_t nSelectAll = 0;

  void Initialize();
  bool operator==(const T_CHK_PRINT_REACTION&) const = default;
};

// 2D mode shapes: one item per mode.
struct T_CHK_PRINT_MODE {
  CCheckList aMode;
  int32_t nSelectAll = 0;

  void Initialize();
  bool operator==(const T_CHK_PRINT_MODE&) const = default;
};

// The bearing figure: the story it is drawn for.
struct T_CHK_PRINT_BEARING {
  int32_t nKey = 0;
  int32_t nStoryKey1 = 0;  // the story entry's first key
  int32_t nStoryKey2 = 0;  // its second key (1 for a floor story)
  int32_t nKind = 0;
  int32_t bCheck = 0;
  std::string strName;
  int32_t nOption = 0;

  bool operator==(const T_CHK_PRINT_BEARING&) const = default;
};
