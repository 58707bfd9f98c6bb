// The rows of the document's command map, one file for each group of commands, and the builders
// of their actions. GetDocCommandRows (doccommandmap.cpp) joins the groups of one list; a new group
// is a file of rows, its function here and one entry of that list.
#pragma once

#include <span>

#include "src/app/doccommandmap.h"

// The general dispatcher, Undo and Redo, and the handlers that do nothing (docrowsgeneral.cpp).
std::span<const T_DOC_COMMAND_ROW> GetGeneralDocRows();
// Keyword hand-offs, information commands and single keywords (docrowskeyword.cpp).
std::span<const T_DOC_COMMAND_ROW> GetKeywordDocRows();
// Result, model-data, member-control, material-member, rebar, property and docked tables
// (docrowstables.cpp).
std::span<const T_DOC_COMMAND_ROW> GetTableDocRows();
// Structure detail and member edits (docrowsedit.cpp).
std::span<const T_DOC_COMMAND_ROW> GetEditDocRows();
// Member creation and the property, plan and story dialogs (docrowscreate.cpp).
std::span<const T_DOC_COMMAND_ROW> GetCreateDocRows();

namespace docrows {

using F = EDocFamily;
using A = EDocAction;
using L = EDlgLibrary;
using C = EDlgCall;
using R = ERunKind;

inline constexpr T_DOC_ACTION Act(A kind) {
  T_DOC_ACTION a;
  a.kind = kind;
  return a;
}
inline constexpr T_DOC_ACTION Lib(L lib, C call, const char* key, int p1 = 0, int p2 = 0, int p3 = 0) {
  T_DOC_ACTION a = Act(A::LibDialog);
  a.lib = lib;
  a.call = call;
  a.key = key;
  a.p1 = p1;
  a.p2 = p2;
  a.p3 = p3;
  return a;
}
inline constexpr T_DOC_ACTION Mode(int nMode, int nSubKind = -1) {
  T_DOC_ACTION a = Act(A::DlgBarMode);
  a.nMode = nMode;
  a.nSubKind = nSubKind;
  return a;
}
inline constexpr T_DOC_ACTION ModeAuto(int nMode) {
  T_DOC_ACTION a = Mode(nMode);
  a.bAuto = true;
  return a;
}
inline constexpr T_DOC_ACTION ModeTwice(int nMode, int nSubKind) {
  T_DOC_ACTION a = Mode(nMode, nSubKind);
  a.bTwice = true;
  return a;
}
inline constexpr T_DOC_ACTION DesignModelMode(int nMode) {
  T_DOC_ACTION a = Mode(nMode);
  a.bDesignModel = true;
  return a;
}
inline constexpr T_DOC_ACTION SlabEdgeWithDesignModel() {
  T_DOC_ACTION a = Act(A::SlabEdgeDialog);
  a.bDesignModel = true;
  return a;
}
inline constexpr T_DOC_ACTION Change(int nKind) {
  T_DOC_ACTION a = Act(A::ChangeMemb);
  a.nMode = 1124;
  a.nValue = nKind;
  return a;
}
inline constexpr T_DOC_ACTION Run(R run, bool bPin = true, bool bPreOnly = false) {
  T_DOC_ACTION a = Act(A::Run);
  a.run = run;
  a.bPin = bPin;
  a.bPreOnly = bPreOnly;
  return a;
}
inline constexpr T_DOC_ACTION Key(const char* keyword, int nPage = -1) {
  T_DOC_ACTION a = Act(A::Keyword);
  a.key = keyword;
  a.nPage = nPage;
  return a;
}
inline constexpr T_DOC_ACTION NoKey() { return Key(nullptr); }
inline constexpr T_DOC_ACTION KeyWithoutEnd(const char* keyword) {
  T_DOC_ACTION a = Key(keyword);
  a.bEndRunning = false;
  return a;
}
inline constexpr T_DOC_ACTION Post(UINT nID) {
  T_DOC_ACTION a = Act(A::PostCommand);
  a.nTarget = nID;
  return a;
}
inline constexpr T_DOC_ACTION Own(const char* name, int n1 = 0, int n2 = 0, bool bCheck = false) {
  T_DOC_ACTION a = Act(A::OwnDialog);
  a.key = name;
  a.p1 = n1;
  a.p2 = n2;
  a.bCheck = bCheck;
  return a;
}
inline constexpr T_DOC_ACTION FileOp(int nOp, int nArg, bool bNewFirst) {
  T_DOC_ACTION a = Act(A::FileOperation);
  a.nFileOp = nOp;
  a.nValue = nArg;
  a.bNewFirst = bNewFirst;
  return a;
}
inline constexpr T_DOC_ACTION PreTable(int nKind, int nKindPost = -1) {
  T_DOC_ACTION a = Act(A::ModelTable);
  a.nKind = nKind;
  a.nKindPost = nKindPost;
  return a;
}
inline constexpr T_DOC_ACTION TableOf(UINT nID) {
  T_DOC_ACTION a = Act(A::ModelTable);
  a.nTarget = nID;
  return a;
}
inline constexpr T_DOC_ACTION PostTable(int nKind, const char* sheet, int nArg = -1) {
  T_DOC_ACTION a = Act(A::ResultTable);
  a.nKind = nKind;
  a.key = sheet;
  a.nValue = nArg;
  return a;
}
inline constexpr T_DOC_ACTION Kind(int nKind, int nKindPost = -1) {
  T_DOC_ACTION a = Act(A::TableKind);
  a.nKind = nKind;
  a.nKindPost = nKindPost;
  return a;
}
inline constexpr T_DOC_ACTION CreateDlg(int nMembType) {
  T_DOC_ACTION a = Act(A::CreateMembDialog);
  a.nValue = nMembType;
  return a;
}
inline constexpr T_DOC_ACTION Dock(UINT nDockID) {
  T_DOC_ACTION a = Act(A::DockToggle);
  a.nTarget = nDockID;
  return a;
}
// A docked table on a tab: kinds in the modelling and the result mode (-1: not in the result
// mode) and what each mode takes off its kind.
inline constexpr T_DOC_ACTION DockTab(UINT nDockID, int nKind, int nKindPost, int nBase, int nBasePost) {
  T_DOC_ACTION a = Act(A::DockTab);
  a.nTarget = nDockID;
  a.nKind = nKind;
  a.nKindPost = nKindPost;
  a.nTabBase = nBase;
  a.nTabBasePost = nBasePost;
  return a;
}

}  // namespace docrows
