// The style of docking dialogs, styled tabs, group boxes and the status bar's fix-snap button: the
// "OVRA" part of a look's style text read into one record, and the pure rules that turn a
// control's state into the colour, brush or picture number it is drawn with. Unset values fall
// back to the toolkit's own colours, which the caller hands in (CKitColors).
#pragma once

#include <cstdint>
#include <string>

using COLORREF = std::uint32_t;

// An unset colour (-1 as a colour value).
inline constexpr COLORREF kStyleNoColor = 0xFFFFFFFFu;

inline constexpr COLORREF StyleRGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

struct CStyleSize {
  int cx = 0;
  int cy = 0;
  bool operator==(const CStyleSize&) const = default;
};

// A strip of same-sized pictures (stacked top to bottom) in one image file of the look's folder,
// with the corner sizes that stay unscaled when a picture is stretched.
struct CStyleRenderer {
  std::string strImage;   // file name in the look's folder; empty: no image
  int nCount = 0;         // number of pictures
  int nCornerLeft = 0, nCornerTop = 0, nCornerRight = 0, nCornerBottom = 0;
  bool bFlipped = false;  // a vertically flipped copy (tabs at the bottom)

  bool IsValid() const { return !strImage.empty() && nCount > 0; }
  // The vertically flipped copy of this renderer (only of a valid one).
  CStyleRenderer Flipped() const;
  bool operator==(const CStyleRenderer&) const = default;
};

// Edit states, in the order of the record's arrays.
enum EStyleEditState { ES_NORMAL, ES_HIGHLIGHTED, ES_FOCUSED, ES_READONLY, ES_DISABLED, ES_COUNT };
// Combo-box states: the numbers are the picture numbers of the combo renderers.
enum EStyleComboState { CS_NORMAL = 0, CS_HIGHLIGHTED = 1, CS_DROPPEDDOWN = 2, CS_DISABLED = 3, CS_FOCUSED = 4, CS_COUNT = 5 };
// Push-button text colours.
enum EStyleButtonText { BT_NORMAL, BT_HIGHLIGHTED, BT_PUSHED, BT_CHECKED, BT_CHECKHIGHLIGHTED, BT_DISABLED, BT_COUNT };

// Every value of the "OVRA" tag. A brush exists exactly for each back colour that is set, so
// the record keeps only the colours.
struct T_OVRA_STYLE {
  // DOCKING_DIALOG
  COLORREF clrDlgBack = kStyleNoColor;
  COLORREF clrDlgTextNormal = kStyleNoColor;
  COLORREF clrDlgTextHighlighted = kStyleNoColor;
  COLORREF clrDlgTextDisabled = kStyleNoColor;

  // GLOBAL/EDIT, indexed by EStyleEditState
  COLORREF clrEditText[ES_COUNT] = {kStyleNoColor, kStyleNoColor, kStyleNoColor, kStyleNoColor, kStyleNoColor};
  COLORREF clrEditBack[ES_COUNT] = {kStyleNoColor, kStyleNoColor, kStyleNoColor, kStyleNoColor, kStyleNoColor};
  COLORREF clrEditLine[ES_COUNT] = {kStyleNoColor, kStyleNoColor, kStyleNoColor, kStyleNoColor, kStyleNoColor};

  // GLOBAL
  CStyleRenderer ctrlCheckBox;
  CStyleRenderer ctrlRadioBtn;

  // GLOBAL/COMBOBOX, indexed by EStyleComboState (there is no focused text colour)
  COLORREF clrComboText[CS_COUNT] = {kStyleNoColor, kStyleNoColor, kStyleNoColor, kStyleNoColor, kStyleNoColor};
  COLORREF clrComboBack[CS_COUNT] = {kStyleNoColor, kStyleNoColor, kStyleNoColor, kStyleNoColor, kStyleNoColor};
  COLORREF clrComboLine[CS_COUNT] = {kStyleNoColor, kStyleNoColor, kStyleNoColor, kStyleNoColor, kStyleNoColor};
  CStyleRenderer ctrlComboBack, ctrlComboButton, ctrlComboArrow;
  CStyleRenderer ctrlComboDDLBack, ctrlComboDDLButton, ctrlComboDDLArrow;

  // GLOBAL/BUTTON, indexed by EStyleButtonText
  COLORREF clrButtonText[BT_COUNT] = {kStyleNoColor, kStyleNoColor, kStyleNoColor,
                                      kStyleNoColor, kStyleNoColor, kStyleNoColor};
  CStyleRenderer ctrlButton;

  // GLOBAL/GROUP
  COLORREF clrGroupText = kStyleNoColor;
  COLORREF clrGroupLine = kStyleNoColor;
  CStyleRenderer ctrlGroup;

  // TABS
  COLORREF clrTabTextActive = kStyleNoColor;
  COLORREF clrTabTextInactive = kStyleNoColor;
  COLORREF clrTabTextHighlighted = kStyleNoColor;
  bool bTabIconOnly = false;
  bool bTabAnimation = false;
  double dTabAnimationAcceleration = 0.1;
  CStyleRenderer ctrlTabAreaBack, ctrlTabAreaBackFlipped;
  CStyleRenderer ctrlTabBack, ctrlTabBackFlipped;
  int nTabLeftMargin = 0;
  int nTabGap = 0;
  int nTabMinWidth = 0;
  CStyleSize sizeTabPadding;

  // TAB_CTRL
  COLORREF clrDlgTabTextActive = kStyleNoColor;
  COLORREF clrDlgTabTextInactive = kStyleNoColor;
  COLORREF clrDlgTabTextHighlighted = kStyleNoColor;
  COLORREF clrDlgTabBorder = kStyleNoColor;
  COLORREF clrDlgTabArea = kStyleNoColor;
  CStyleRenderer ctrlDlgTabBack, ctrlDlgTabBackFlipped;
  int nDlgTabMinWidth = 0;
  CStyleSize sizeDlgTabPadding;

  // GROUP_DESIGN_DLG
  CStyleRenderer ctrlTreeSeparator;
  COLORREF clrTreeSepTopLine = kStyleNoColor;
  COLORREF clrTreeSepBottomLine = kStyleNoColor;
  COLORREF clrGroupDesignOuterTop = kStyleNoColor;
  COLORREF clrGroupDesignOuterBottom = kStyleNoColor;
  COLORREF clrGroupDesignDlgBack = kStyleNoColor;
  COLORREF clrGroupDesignDlgTop = kStyleNoColor;

  // STATUS_BAR/DIVIDE_SNAP
  CStyleRenderer ctrlFixButton;

  // Every value back to its default (colours unset, booleans false, numbers 0, acceleration 0.1).
  void CleanUp() { *this = T_OVRA_STYLE(); }
  bool operator==(const T_OVRA_STYLE&) const = default;
};

// Reads the content of the "OVRA" tag into the record; keys that are missing keep their values.
// False for empty content or a text that is not well formed.
bool ParseOvraStyleXML(const std::string& strContent, T_OVRA_STYLE& style);
// Reads a whole style text: its outermost tag "STYLE" must exist; the "OVRA" tag inside it is
// optional. False when the text is not well formed or has no "STYLE".
bool ParseStyleXML(const std::string& strText, T_OVRA_STYLE& style);

// A rectangle in pixels.
struct CStyleRect {
  int x = 0, y = 0, cx = 0, cy = 0;
  bool operator==(const CStyleRect&) const = default;
};

// Picture nIndex of a renderer whose image (nImageWidth by nImageHeight pixels) holds its pictures
// stacked top to bottom, counted from the bottom for a flipped copy; false for a renderer without
// an image, an image that does not divide into its count, or an index outside it.
bool GetRendererPicture(const CStyleRenderer& r, int nImageWidth, int nImageHeight, int nIndex, CStyleRect& rc);

// The toolkit's own colours and brushes that stand in for unset values.
struct CKitColors {
  COLORREF clrText = StyleRGB(0, 0, 0);
  COLORREF clrTextDisabled = StyleRGB(128, 128, 128);
  COLORREF clrTextHighlighted = StyleRGB(0, 0, 0);
  COLORREF clrTextPushed = StyleRGB(0, 0, 0);
  COLORREF clrTextChecked = StyleRGB(0, 0, 0);
  COLORREF clrBorder = StyleRGB(160, 160, 160);
  COLORREF clrGroupLine = StyleRGB(160, 160, 160);
  COLORREF clrOuterBack = StyleRGB(240, 240, 240);
  COLORREF clrPlainBorder = StyleRGB(128, 128, 128);
  COLORREF clrItemBrush = StyleRGB(255, 255, 255);   // the item brush (edit back, list items)
  COLORREF clrComboBrush = StyleRGB(255, 255, 255);  // the combo brush
};

// A brush to fill with: the style's own solid brush of a colour, or one of the toolkit's two.
struct CStyleBrush {
  enum ESource { STYLE, KIT_ITEM, KIT_COMBO };
  ESource eSource = KIT_ITEM;
  COLORREF clr = kStyleNoColor;
  bool operator==(const CStyleBrush&) const = default;
};

// ---- edits
struct CEditFlags {
  bool bDisabled = false;
  bool bReadOnly = false;
  bool bHighlighted = false;
  bool bFocused = false;
};
EStyleEditState GetEditState(const CEditFlags& f);
COLORREF GetEditTextColor(const T_OVRA_STYLE& s, const CKitColors& k, const CEditFlags& f);
CStyleBrush GetEditBackBrush(const T_OVRA_STYLE& s, const CKitColors& k, const CEditFlags& f);
// The outer border line and the inner one-pixel rectangle of the edit's state.
COLORREF GetEditBorderColor(const T_OVRA_STYLE& s, const CKitColors& k, const CEditFlags& f);
COLORREF GetEditInnerBorderColor(const T_OVRA_STYLE& s, const CKitColors& k, const CEditFlags& f);

// ---- combo boxes
EStyleComboState GetComboState(bool bDisabled, bool bDroppedDown, bool bHighlighted, bool bFocused);
COLORREF GetComboTextColor(const T_OVRA_STYLE& s, const CKitColors& k, EStyleComboState e);
CStyleBrush GetComboBackBrush(const T_OVRA_STYLE& s, const CKitColors& k, EStyleComboState e);
// The back and border colours of a state, the kit text colour when unset.
COLORREF GetComboBackColor(const T_OVRA_STYLE& s, const CKitColors& k, EStyleComboState e);
COLORREF GetComboLineColor(const T_OVRA_STYLE& s, const CKitColors& k, EStyleComboState e);

// ---- push buttons
struct CButtonFlags {
  bool bDisabled = false;
  bool bChecked = false;
  bool bHighlighted = false;
  bool bPressed = false;
  bool bFocused = false;
  bool bDefault = false;
};
COLORREF GetButtonTextColor(const T_OVRA_STYLE& s, const CKitColors& k, const CButtonFlags& f);
// The picture of the BUTTON renderer; nImageCount is the renderer's number of pictures.
int GetButtonImageIndex(const CButtonFlags& f, int nImageCount);

// ---- check boxes and radio buttons (nCheck: 0, 1 or 2 for indeterminate; radio: 0 or 1)
int GetCheckImageIndex(int nCheck, bool bDisabled, bool bPressed, bool bHighlighted);
COLORREF GetCheckTextColor(const T_OVRA_STYLE& s, const CKitColors& k, bool bDisabled);
COLORREF GetStaticTextColor(const T_OVRA_STYLE& s, const CKitColors& k, bool bDisabled);

// ---- group boxes
COLORREF GetGroupTextColor(const T_OVRA_STYLE& s, const CKitColors& k);
COLORREF GetGroupLineColor(const T_OVRA_STYLE& s, const CKitColors& k);

// ---- styled tab windows
COLORREF GetTabTextColor(const T_OVRA_STYLE& s, const CKitColors& k, bool bActive, bool bHighlighted,
                         COLORREF clrTabOwn = kStyleNoColor);
// The TAB_BACK picture; -1 for the active tab of a window that suppresses its content.
int GetTabImageIndex(bool bActive, bool bHighlighted, bool bSuppressActive);
// ---- tab controls in docking dialogs
COLORREF GetDlgTabTextColor(const T_OVRA_STYLE& s, bool bActive, bool bHighlighted);
int GetDlgTabImageIndex(int nState1, int nState2);
const CStyleRenderer& GetDlgTabRenderer(const T_OVRA_STYLE& s, bool bBottomTabs);

// ---- the status bar's fix-snap button
int GetFixButtonImageIndex(bool bDisabled, bool bPressed, bool bChecked, bool bHighlighted);

// ---- the group design dialog and its tree separator
COLORREF GetGroupDesignDlgBackColor(const T_OVRA_STYLE& s, const CKitColors& k);
COLORREF GetGroupDesignDlgTopColor(const T_OVRA_STYLE& s, const CKitColors& k);
COLORREF GetGroupDesignOuterTopColor(const T_OVRA_STYLE& s, const CKitColors& k);
COLORREF GetGroupDesignOuterBottomColor(const T_OVRA_STYLE& s, const CKitColors& k);
COLORREF GetTreeSeparatorTopColor(const T_OVRA_STYLE& s, const CKitColors& k);
COLORREF GetTreeSeparatorBottomColor(const T_OVRA_STYLE& s, const CKitColors& k);
// The picture height of the TREE_SEPERATOR image (nImageHeight), 2 without one.
int GetTreeSeparatorHeight(const T_OVRA_STYLE& s, int nImageHeight);
