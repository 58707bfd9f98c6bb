// Class ids of the result database's tables. A table declares its id with
//   DB_DECLARE_TABLE(CClassPNode, RCID_PNODE, PNODE)
// The ids are written into the model file with each table: never renumber one.
#pragma once

#include "platform/base/types.h"

// The analysis model.
inline constexpr UINT RCID_PSTOR = 101;
inline constexpr UINT RCID_PMDUL = 102;
inline constexpr UINT RCID_PNODE = 103;
inline constexpr UINT RCID_PELEM = 104;
inline constexpr UINT RCID_PMEMB = 105;
inline constexpr UINT RCID_PSECT = 106;
inline constexpr UINT RCID_PTHIK = 107;
inline constexpr UINT RCID_PMATL = 108;
inline constexpr UINT RCID_PCONS = 109;
inline constexpr UINT RCID_PFRLS = 110;
inline constexpr UINT RCID_POFFS = 111;
inline constexpr UINT RCID_PPOFS = 112;
inline constexpr UINT RCID_PCURV = 113;
inline constexpr UINT RCID_PWALL = 114;
inline constexpr UINT RCID_PSEMAP = 115;
inline constexpr UINT RCID_PNDTF = 116;
inline constexpr UINT RCID_PBMTF = 117;
inline constexpr UINT RCID_PCMTF = 118;
inline constexpr UINT RCID_PWLTF = 119;

// Load cases and combinations.
inline constexpr UINT RCID_PSTLD = 131;
inline constexpr UINT RCID_PLCOM = 132;
// Response-spectrum cases.
inline constexpr UINT RCID_PSPLC = 133;

// Runs and result sets.
inline constexpr UINT RCID_PRUN = 136;
inline constexpr UINT RCID_PRSET = 137;

// Result values.
inline constexpr UINT RCID_DISP = 141;
inline constexpr UINT RCID_REAC = 142;
inline constexpr UINT RCID_STRG = 143;
inline constexpr UINT RCID_MBCL = 144;
inline constexpr UINT RCID_MBBR = 145;
inline constexpr UINT RCID_MBWC = 146;
inline constexpr UINT RCID_MBWG = 147;

// Eigen-analysis load cases.
inline constexpr UINT RCID_PECLC = 150;

// Modes, construction stages, pushover and time-history cases.
inline constexpr UINT RCID_PEIGV = 151;
inline constexpr UINT RCID_PERSQ = 152;
inline constexpr UINT RCID_POLC = 153;
inline constexpr UINT RCID_THNL = 154;

// Loads of the analysis model, by load case.
inline constexpr UINT RCID_PCNLD = 155;
inline constexpr UINT RCID_PBMLD = 156;
inline constexpr UINT RCID_PWLLD = 157;
inline constexpr UINT RCID_PPRES = 158;
inline constexpr UINT RCID_PSPRES = 159;
inline constexpr UINT RCID_PSDSP = 160;

// Reserved tables.
inline constexpr UINT RCID_PRSTR = 161;
inline constexpr UINT RCID_PCHKR = 162;

// Copied onto the analysis model by its generation (emptied by a generation like ids 101-130).
inline constexpr UINT RCID_PELNK = 163;
inline constexpr UINT RCID_PFRSF = 164;
inline constexpr UINT RCID_PWSSF = 165;
inline constexpr UINT RCID_PMEMG = 166;

// Story results: rows of the static sets, and the story family's weights and masses.
inline constexpr UINT RCID_PDSP = 171;
inline constexpr UINT RCID_PDFT = 172;
inline constexpr UINT RCID_PSSFR = 173;
inline constexpr UINT RCID_TSLD = 174;
inline constexpr UINT RCID_TSWT = 175;
inline constexpr UINT RCID_TSMS = 176;
// Design results, by owner (a member group, an analysis member or an analysis element).
inline constexpr UINT RCID_RBEM = 201;
inline constexpr UINT RCID_RCOL = 202;
inline constexpr UINT RCID_RCOL_ELSE = 203;
inline constexpr UINT RCID_RSRC = 204;
inline constexpr UINT RCID_RWAL = 205;
inline constexpr UINT RCID_RWAL_ELSE = 206;
inline constexpr UINT RCID_RFND = 207;
inline constexpr UINT RCID_RSLB = 208;
inline constexpr UINT RCID_RUMD = 209;
inline constexpr UINT RCID_RSBP = 210;

// Group design records, by member group; the lower-mat design areas.
inline constexpr UINT RCID_GDWL = 211;
inline constexpr UINT RCID_GDBW = 212;
inline constexpr UINT RCID_GDCO = 213;
inline constexpr UINT RCID_GDSL = 214;
inline constexpr UINT RCID_GDDS = 215;
inline constexpr UINT RCID_GDBE = 216;
inline constexpr UINT RCID_GDFM = 217;
inline constexpr UINT RCID_GDFC = 218;
inline constexpr UINT RCID_GDFP = 219;
inline constexpr UINT RCID_GDFL = 220;
inline constexpr UINT RCID_GDCB = 221;
inline constexpr UINT RCID_GDCG = 222;
inline constexpr UINT RCID_GDPG = 223;
inline constexpr UINT RCID_CLMD = 224;
