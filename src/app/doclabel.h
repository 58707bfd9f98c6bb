// The label commands of the model document as data: each id switches label flags of the views'
// display settings (read whole, changed, written back whole). Some act only while the label
// dialog of the model (modeless dialog 16262) is open; without it they do not even read.
#pragma once

#include <array>
#include <span>

#include "platform/base/displaysettinglabels.h"
#include "platform/base/types.h"

inline constexpr UINT IDD_LABEL_DLG = 16262;

enum class EDocLabelRule {
  Flip,           // each flag flipped, dialog or not
  FlipWithDlg,    // each flag flipped, only while the label dialog is open
  AllOnOrFlip,    // flags all equal: each flipped; else every flag that is off turns on
  SoloWithDlg,    // only while the dialog is open: the group reset, the dialog labels reset, the
                  // member-attribute label mode and the label's own switch on
};

using LabelFlag = int GDisplaySettingLabels::*;
using LabelGroupReset = void (GDisplaySettingLabels::*)();

struct T_DOC_LABEL_ROW {
  UINT nID;
  EDocLabelRule rule;
  std::array<LabelFlag, 7> flags{};  // the flags, unused entries null
  LabelGroupReset reset = nullptr;   // SoloWithDlg: the group reset
  int* pSwitch = nullptr;            // SoloWithDlg: the label's dialog switch
  size_t FlagCount() const;
};

// Every label command of the table, each id once.
std::span<const T_DOC_LABEL_ROW> GetDocLabelRows();
// The row of an id, or null.
const T_DOC_LABEL_ROW* FindDocLabel(UINT nID);
// TRUE while the label dialog is registered with the current model's modeless dialogs.
BOOL IsLabelDlgOpen();

// The flags after the all-on-or-flip rule.
void ApplyAllOnOrFlip(GDisplaySettingLabels& s, std::span<const LabelFlag> flags);
