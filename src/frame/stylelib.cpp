#include "stylelib.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <utility>
#include <vector>

namespace {

std::string Trim(const char* text) {
  std::string s(text ? text : "");
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Integers separated by commas ("30, 31, 36"); false unless exactly nWanted numbers.
bool ReadInts(const std::string& text, std::vector<int>& out, size_t nWanted) {
  out.clear();
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t comma = text.find(',', pos);
    if (comma == std::string::npos) comma = text.size();
    const std::string part = Trim(text.substr(pos, comma - pos).c_str());
    int v = 0;
    const auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    if (part.empty() || ec != std::errc() || p != part.data() + part.size()) return false;
    out.push_back(v);
    pos = comma + 1;
  }
  return out.size() == nWanted;
}

// The text of a direct child tag; false when the tag is missing.
bool Value(const pugi::xml_node& node, const char* key, std::string& text) {
  const pugi::xml_node child = node.child(key);
  if (!child) return false;
  text = Trim(child.child_value());
  return true;
}

void ReadColor(const pugi::xml_node& node, const char* key, COLORREF& clr) {
  std::string text;
  std::vector<int> v;
  if (!Value(node, key, text) || !ReadInts(text, v, 3)) return;
  for (int c : v)
    if (c < 0 || c > 255) return;
  clr = StyleRGB(v[0], v[1], v[2]);
}

void ReadBool(const pugi::xml_node& node, const char* key, bool& b) {
  std::string text;
  if (!Value(node, key, text)) return;
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (text == "TRUE" || text == "1")
    b = true;
  else if (text == "FALSE" || text == "0")
    b = false;
}

void ReadInt(const pugi::xml_node& node, const char* key, int& n) {
  std::string text;
  std::vector<int> v;
  if (Value(node, key, text) && ReadInts(text, v, 1)) n = v[0];
}

void ReadDouble(const pugi::xml_node& node, const char* key, double& d) {
  std::string text;
  if (!Value(node, key, text)) return;
  double v = 0.0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (!text.empty() && ec == std::errc() && p == text.data() + text.size()) d = v;
}

void ReadSize(const pugi::xml_node& node, const char* key, CStyleSize& size) {
  std::string text;
  std::vector<int> v;
  if (Value(node, key, text) && ReadInts(text, v, 2)) size = {v[0], v[1]};
}

// A renderer: <KEY><IMAGE>file</IMAGE><COUNT>n</COUNT><CORNERS>l, t, r, b</CORNERS></KEY>. Without
// IMAGE the default image is the resource name's file ("<name>.png"); COUNT defaults to 1.
// Returns true when the tag was there.
bool ReadControlRenderer(const pugi::xml_node& node, const char* key, CStyleRenderer& r, const char* szDefaultImage) {
  const pugi::xml_node tag = node.child(key);
  if (!tag) return false;
  CStyleRenderer read;
  read.strImage = std::string(szDefaultImage) + ".png";
  std::string text;
  if (Value(tag, "IMAGE", text) && !text.empty()) read.strImage = text;
  read.nCount = 1;
  ReadInt(tag, "COUNT", read.nCount);
  std::vector<int> v;
  if (Value(tag, "CORNERS", text) && ReadInts(text, v, 4)) {
    read.nCornerLeft = v[0];
    read.nCornerTop = v[1];
    read.nCornerRight = v[2];
    read.nCornerBottom = v[3];
  }
  r = read;
  return true;
}

void ReadFlippedPair(const pugi::xml_node& node, const char* key, CStyleRenderer& r, CStyleRenderer& flipped,
                     const char* szDefaultImage) {
  if (ReadControlRenderer(node, key, r, szDefaultImage) && r.IsValid()) flipped = r.Flipped();
}

void ParseEdit(const pugi::xml_node& edit, T_OVRA_STYLE& s) {
  static const char* const kStates[ES_COUNT] = {"Normal", "Highlighted", "Focused", "ReadOnly", "Disabled"};
  for (int i = 0; i < ES_COUNT; ++i) ReadColor(edit, (std::string("Text") + kStates[i]).c_str(), s.clrEditText[i]);
  for (int i = 0; i < ES_COUNT; ++i) ReadColor(edit, (std::string("Back") + kStates[i]).c_str(), s.clrEditBack[i]);
  for (int i = 0; i < ES_COUNT; ++i) ReadColor(edit, (std::string("Line") + kStates[i]).c_str(), s.clrEditLine[i]);
}

void ParseCombo(const pugi::xml_node& combo, T_OVRA_STYLE& s) {
  static const char* const kStates[CS_COUNT] = {"Normal", "Highlighted", "DroppedDown", "Disabled", "Focused"};
  for (int i = 0; i < CS_COUNT; ++i)
    if (i != CS_FOCUSED) ReadColor(combo, (std::string("Text") + kStates[i]).c_str(), s.clrComboText[i]);
  for (int i = 0; i < CS_COUNT; ++i) ReadColor(combo, (std::string("Back") + kStates[i]).c_str(), s.clrComboBack[i]);
  for (int i = 0; i < CS_COUNT; ++i) ReadColor(combo, (std::string("Line") + kStates[i]).c_str(), s.clrComboLine[i]);
  ReadControlRenderer(combo, "BACK", s.ctrlComboBack, "DOCKDLG_GB_COMBO_BACK");
  ReadControlRenderer(combo, "BUTTON", s.ctrlComboButton, "DOCKDLG_GB_COMBO_BUTTON");
  ReadControlRenderer(combo, "ARROW", s.ctrlComboArrow, "DOCKDLG_GB_COMBO_ARROW");
  ReadControlRenderer(combo, "DROPDOWNLIST_BACK", s.ctrlComboDDLBack, "DOCKDLG_GB_COMBO_DDL_BACK");
  ReadControlRenderer(combo, "DROPDOWNLIST_BUTTON", s.ctrlComboDDLButton, "DOCKDLG_GB_COMBO_DDL_BUTTON");
  ReadControlRenderer(combo, "DROPDOWNLIST_ARROW", s.ctrlComboDDLArrow, "DOCKDLG_GB_COMBO_DDL_ARROW");
}

void ParseButton(const pugi::xml_node& button, T_OVRA_STYLE& s) {
  static const char* const kKeys[BT_COUNT] = {"TextNormal",  "TextHighlighted",      "TextPushed",
                                              "TextChecked", "TextCheckHighlighted", "TextDisabled"};
  for (int i = 0; i < BT_COUNT; ++i) ReadColor(button, kKeys[i], s.clrButtonText[i]);
  ReadControlRenderer(button, "BUTTON", s.ctrlButton, "DOCKDLG_GB_BUTTON");
}

}  // namespace

CStyleRenderer CStyleRenderer::Flipped() const {
  CStyleRenderer r = *this;
  r.bFlipped = !bFlipped;
  std::swap(r.nCornerTop, r.nCornerBottom);
  return r;
}

bool GetRendererPicture(const CStyleRenderer& r, int nImageWidth, int nImageHeight, int nIndex, CStyleRect& rc) {
  if (!r.IsValid() || nImageWidth <= 0 || nImageHeight < r.nCount || nIndex < 0 || nIndex >= r.nCount) return false;
  const int cy = nImageHeight / r.nCount;
  const int nRow = r.bFlipped ? r.nCount - 1 - nIndex : nIndex;
  rc = {0, nRow * cy, nImageWidth, cy};
  return true;
}

bool ParseOvraStyleXML(const std::string& strContent, T_OVRA_STYLE& s) {
  if (Trim(strContent.c_str()).empty()) return false;
  pugi::xml_document doc;
  if (!doc.load_buffer(strContent.data(), strContent.size(), pugi::parse_default | pugi::parse_fragment)) return false;

  if (const pugi::xml_node dlg = doc.child("DOCKING_DIALOG")) {
    ReadColor(dlg, "BackColor", s.clrDlgBack);
    ReadColor(dlg, "TextNormal", s.clrDlgTextNormal);
    ReadColor(dlg, "TextHighlighted", s.clrDlgTextHighlighted);
    ReadColor(dlg, "TextDisabled", s.clrDlgTextDisabled);

    if (const pugi::xml_node global = dlg.child("GLOBAL")) {
      if (const pugi::xml_node edit = global.child("EDIT")) ParseEdit(edit, s);
      ReadControlRenderer(global, "CHECKBOX", s.ctrlCheckBox, "DOCKDLG_GB_CHECKBOX");
      ReadControlRenderer(global, "RADIOBTN", s.ctrlRadioBtn, "DOCKDLG_GB_RADIOBTN");
      if (const pugi::xml_node combo = global.child("COMBOBOX")) ParseCombo(combo, s);
      if (const pugi::xml_node button = global.child("BUTTON")) ParseButton(button, s);
      if (const pugi::xml_node group = global.child("GROUP")) {
        ReadColor(group, "TextColor", s.clrGroupText);
        ReadColor(group, "LineColor", s.clrGroupLine);
        ReadControlRenderer(group, "GROUP", s.ctrlGroup, "DOCKDLG_GB_BUTTON");
      }
    }
    if (const pugi::xml_node tabs = dlg.child("TABS")) {
      ReadColor(tabs, "TextColorActive", s.clrTabTextActive);
      ReadColor(tabs, "TextColorInactive", s.clrTabTextInactive);
      ReadColor(tabs, "TextColorHighlighted", s.clrTabTextHighlighted);
      ReadBool(tabs, "IconOnly", s.bTabIconOnly);
      ReadBool(tabs, "TabAnimation", s.bTabAnimation);
      ReadDouble(tabs, "TabAnimationAcceleration", s.dTabAnimationAcceleration);
      ReadFlippedPair(tabs, "TAB_AREA_BACK", s.ctrlTabAreaBack, s.ctrlTabAreaBackFlipped, "DOCKDLG_TAB_ICON_AREABACK");
      ReadFlippedPair(tabs, "TAB_BACK", s.ctrlTabBack, s.ctrlTabBackFlipped, "DOCKDLG_TAB_ICON_BACK");
      ReadInt(tabs, "LeftTabMargin", s.nTabLeftMargin);
      ReadInt(tabs, "TabGap", s.nTabGap);
      ReadInt(tabs, "TabMinWidth", s.nTabMinWidth);
      ReadSize(tabs, "TabPadding", s.sizeTabPadding);
    }
    if (const pugi::xml_node tc = dlg.child("TAB_CTRL")) {
      ReadColor(tc, "TextColorActive", s.clrDlgTabTextActive);
      ReadColor(tc, "TextColorInactive", s.clrDlgTabTextInactive);
      ReadColor(tc, "TextColorHighlighted", s.clrDlgTabTextHighlighted);
      ReadColor(tc, "BorderColor", s.clrDlgTabBorder);
      ReadColor(tc, "AreaColor", s.clrDlgTabArea);
      ReadFlippedPair(tc, "TAB_BACK", s.ctrlDlgTabBack, s.ctrlDlgTabBackFlipped, "DOCKDLG_TABCTRL_TAB_BACK");
      ReadInt(tc, "TabMinWidth", s.nDlgTabMinWidth);
      ReadSize(tc, "TabPadding", s.sizeDlgTabPadding);
    }
    if (const pugi::xml_node gd = dlg.child("GROUP_DESIGN_DLG")) {
      ReadControlRenderer(gd, "TREE_SEPERATOR", s.ctrlTreeSeparator, "DOCKDLG_TREE_SEP");
      ReadColor(gd, "TreeSeperatorTopLine", s.clrTreeSepTopLine);
      ReadColor(gd, "TreeSeperatorBottomLine", s.clrTreeSepBottomLine);
      ReadColor(gd, "OuterTopBack", s.clrGroupDesignOuterTop);
      ReadColor(gd, "OuterBottomBack", s.clrGroupDesignOuterBottom);
      ReadColor(gd, "DlgBack", s.clrGroupDesignDlgBack);
      ReadColor(gd, "DlgTop", s.clrGroupDesignDlgTop);
    }
  }
  if (const pugi::xml_node sb = doc.child("STATUS_BAR"))
    if (const pugi::xml_node ds = sb.child("DIVIDE_SNAP")) ReadControlRenderer(ds, "FIX_BUTTON", s.ctrlFixButton, "SB_DS_FIX_BTN");
  return true;
}

bool ParseStyleXML(const std::string& strText, T_OVRA_STYLE& s) {
  pugi::xml_document doc;
  if (!doc.load_buffer(strText.data(), strText.size())) return false;
  const pugi::xml_node style = doc.child("STYLE");
  if (!style) return false;
  if (const pugi::xml_node ovra = style.child("OVRA")) {
    struct Writer : pugi::xml_writer {
      std::string text;
      void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    for (const pugi::xml_node child : ovra.children()) child.print(writer, "", pugi::format_raw);
    ParseOvraStyleXML(writer.text, s);
  }
  return true;
}

namespace {

COLORREF Or(COLORREF clr, COLORREF clrElse) { return clr != kStyleNoColor ? clr : clrElse; }

}  // namespace

// ---- edits

EStyleEditState GetEditState(const CEditFlags& f) {
  if (f.bDisabled) return ES_DISABLED;
  if (f.bReadOnly) return ES_READONLY;
  if (f.bHighlighted) return ES_HIGHLIGHTED;
  if (f.bFocused) return ES_FOCUSED;
  return ES_NORMAL;
}

COLORREF GetEditTextColor(const T_OVRA_STYLE& s, const CKitColors& k, const CEditFlags& f) {
  const EStyleEditState e = GetEditState(f);
  switch (e) {
    case ES_DISABLED:
      return Or(s.clrEditText[e], Or(s.clrDlgTextDisabled, k.clrTextDisabled));
    case ES_HIGHLIGHTED:
    case ES_FOCUSED:
      return Or(s.clrEditText[e], Or(s.clrDlgTextHighlighted, k.clrTextHighlighted));
    default:
      return Or(s.clrEditText[e], Or(s.clrDlgTextNormal, k.clrText));
  }
}

CStyleBrush GetEditBackBrush(const T_OVRA_STYLE& s, const CKitColors& k, const CEditFlags& f) {
  const std::pair<bool, EStyleEditState> order[] = {
      {f.bDisabled, ES_DISABLED}, {f.bReadOnly, ES_READONLY}, {f.bHighlighted, ES_HIGHLIGHTED},
      {f.bFocused, ES_FOCUSED},   {true, ES_NORMAL}};
  for (const auto& [bHolds, e] : order)
    if (bHolds && s.clrEditBack[e] != kStyleNoColor) return {CStyleBrush::STYLE, s.clrEditBack[e]};
  return {CStyleBrush::KIT_ITEM, k.clrItemBrush};
}

COLORREF GetEditBorderColor(const T_OVRA_STYLE& s, const CKitColors& k, const CEditFlags& f) {
  return Or(s.clrEditLine[GetEditState(f)], k.clrBorder);
}

COLORREF GetEditInnerBorderColor(const T_OVRA_STYLE& s, const CKitColors& k, const CEditFlags& f) {
  return Or(s.clrEditBack[GetEditState(f)], k.clrBorder);
}

// ---- combo boxes

EStyleComboState GetComboState(bool bDisabled, bool bDroppedDown, bool bHighlighted, bool bFocused) {
  if (bDisabled) return CS_DISABLED;
  if (bDroppedDown) return CS_DROPPEDDOWN;
  if (bHighlighted) return CS_HIGHLIGHTED;
  if (bFocused) return CS_FOCUSED;
  return CS_NORMAL;
}

COLORREF GetComboTextColor(const T_OVRA_STYLE& s, const CKitColors& k, EStyleComboState e) {
  return Or(s.clrComboText[e == CS_FOCUSED ? CS_NORMAL : e], k.clrText);
}

CStyleBrush GetComboBackBrush(const T_OVRA_STYLE& s, const CKitColors& k, EStyleComboState e) {
  if (s.clrComboBack[e] != kStyleNoColor) return {CStyleBrush::STYLE, s.clrComboBack[e]};
  return {CStyleBrush::KIT_COMBO, k.clrComboBrush};
}

COLORREF GetComboBackColor(const T_OVRA_STYLE& s, const CKitColors& k, EStyleComboState e) {
  return Or(s.clrComboBack[e], k.clrText);
}

COLORREF GetComboLineColor(const T_OVRA_STYLE& s, const CKitColors& k, EStyleComboState e) {
  return Or(s.clrComboLine[e], k.clrText);
}

// ---- push buttons

COLORREF GetButtonTextColor(const T_OVRA_STYLE& s, const CKitColors& k, const CButtonFlags& f) {
  if (f.bDisabled) return Or(s.clrButtonText[BT_DISABLED], k.clrTextDisabled);
  COLORREF clr;
  if (f.bChecked)
    clr = Or(s.clrButtonText[f.bHighlighted ? BT_CHECKHIGHLIGHTED : BT_CHECKED], k.clrTextChecked);
  else
    clr = Or(s.clrButtonText[f.bHighlighted ? BT_HIGHLIGHTED : BT_NORMAL], k.clrText);
  if (f.bPressed && f.bHighlighted) clr = Or(s.clrButtonText[BT_PUSHED], k.clrTextPushed);
  return clr;
}

int GetButtonImageIndex(const CButtonFlags& f, int nImageCount) {
  if (f.bDisabled) return 6;
  int n = 0;
  if (f.bChecked)
    n = 3;
  else if (nImageCount > 7 && f.bFocused && !f.bHighlighted)
    n = 7;
  else if (f.bDefault && !f.bHighlighted)
    n = 5;
  if (f.bHighlighted) n = f.bPressed ? 2 : n + 1;
  return n;
}

// ---- check boxes, radio buttons, static texts

int GetCheckImageIndex(int nCheck, bool bDisabled, bool bPressed, bool bHighlighted) {
  int n = 4 * nCheck;
  if (bDisabled)
    n += 3;
  else if (bPressed && bHighlighted)
    n += 2;
  else if (bHighlighted)
    n += 1;
  return n;
}

COLORREF GetCheckTextColor(const T_OVRA_STYLE& s, const CKitColors& k, bool bDisabled) {
  return bDisabled ? Or(s.clrDlgTextDisabled, k.clrTextDisabled) : Or(s.clrDlgTextNormal, k.clrText);
}

COLORREF GetStaticTextColor(const T_OVRA_STYLE& s, const CKitColors& k, bool bDisabled) {
  return GetCheckTextColor(s, k, bDisabled);
}

// ---- group boxes

COLORREF GetGroupTextColor(const T_OVRA_STYLE& s, const CKitColors& k) {
  return Or(s.clrGroupText, Or(s.clrDlgTextNormal, k.clrText));
}

COLORREF GetGroupLineColor(const T_OVRA_STYLE& s, const CKitColors& k) { return Or(s.clrGroupLine, k.clrGroupLine); }

// ---- tabs

COLORREF GetTabTextColor(const T_OVRA_STYLE& s, const CKitColors& k, bool bActive, bool bHighlighted,
                         COLORREF clrTabOwn) {
  if (clrTabOwn != kStyleNoColor) return clrTabOwn;
  const COLORREF clr = bActive ? s.clrTabTextActive : bHighlighted ? s.clrTabTextHighlighted : s.clrTabTextInactive;
  return Or(clr, k.clrTextDisabled);
}

int GetTabImageIndex(bool bActive, bool bHighlighted, bool bSuppressActive) {
  if (bActive && bSuppressActive) return 5;
  return (bActive ? 3 : 0) + (bHighlighted ? 1 : 0);
}

COLORREF GetDlgTabTextColor(const T_OVRA_STYLE& s, bool bActive, bool bHighlighted) {
  if (bHighlighted) return s.clrDlgTabTextHighlighted;
  return bActive ? s.clrDlgTabTextActive : s.clrDlgTabTextInactive;
}

int GetDlgTabImageIndex(int nState1, int nState2) { return 2 * nState1 + nState2; }

const CStyleRenderer& GetDlgTabRenderer(const T_OVRA_STYLE& s, bool bBottomTabs) {
  return bBottomTabs ? s.ctrlDlgTabBackFlipped : s.ctrlDlgTabBack;
}

// ---- status bar

int GetFixButtonImageIndex(bool bDisabled, bool bPressed, bool bChecked, bool bHighlighted) {
  if (bDisabled) return 5;
  if (bPressed) return 2;
  return (bChecked ? 3 : 0) + (bHighlighted ? 1 : 0);
}

// ---- group design dialog

COLORREF GetGroupDesignDlgBackColor(const T_OVRA_STYLE& s, const CKitColors& k) {
  return Or(s.clrGroupDesignDlgBack, k.clrBorder);
}
COLORREF GetGroupDesignDlgTopColor(const T_OVRA_STYLE& s, const CKitColors& k) {
  return Or(s.clrGroupDesignDlgTop, k.clrTextChecked);
}
COLORREF GetGroupDesignOuterTopColor(const T_OVRA_STYLE& s, const CKitColors& k) {
  return Or(s.clrGroupDesignOuterTop, k.clrOuterBack);
}
COLORREF GetGroupDesignOuterBottomColor(const T_OVRA_STYLE& s, const CKitColors& k) {
  return Or(s.clrGroupDesignOuterBottom, k.clrOuterBack);
}
COLORREF GetTreeSeparatorTopColor(const T_OVRA_STYLE& s, const CKitColors& k) {
  return Or(s.clrTreeSepTopLine, k.clrTextDisabled);
}
COLORREF GetTreeSeparatorBottomColor(const T_OVRA_STYLE& s, const CKitColors& k) {
  return Or(s.clrTreeSepBottomLine, k.clrTextChecked);
}

int GetTreeSeparatorHeight(const T_OVRA_STYLE& s, int nImageHeight) {
  return s.ctrlTreeSeparator.IsValid() && nImageHeight > 0 ? nImageHeight : 2;
}
