// The fonts of the user interface: the face and size of dialog texts and of the ribbon, as
// the display options set them, and the display options' own font record.
#pragma once

#include <string>

// One font of the display options.
struct T_DISP_FONT {
  std::string strFaceName = "NanumGothic";
  int nSize = 9;
};

// The fonts of the display options: dialogs, the second entry (a copy of the dialog font when
// the font utility asks for one) and the ribbon.
struct T_DISP_FONTS {
  T_DISP_FONT dlg;
  T_DISP_FONT second;
  T_DISP_FONT ribbon;
};

class CFontUtil {
 public:
  // The sizes the program accepts.
  static constexpr int kMinDlgSize = 5, kMaxDlgSize = 96;
  static constexpr int kMinRibbonSize = 5, kMaxRibbonSize = 11;

  // The one font utility of the process.
  static CFontUtil* GetInstance();

  void SetName_dlg(const std::string& name) { m_strDlgName = name; }
  void SetSize_dlg(int nSize) { m_nDlgSize = nSize; }
  const std::string& GetName_dlg() const { return m_strDlgName; }
  int GetSize_dlg() const { return m_nDlgSize; }
  void SetName_Ribbon(const std::string& name) { m_strRibbonName = name; }
  void SetSize_Ribbon(int nSize) { m_nRibbonSize = nSize; }
  const std::string& GetName_Ribbon() const { return m_strRibbonName; }
  int GetSize_Ribbon() const { return m_nRibbonSize; }

  // The scale of the dialog fonts against their design size (1.0 as designed).
  void SetFontScale(double dScale) { m_dFontScale = dScale; }
  double GetFontScale() const { return m_dFontScale; }

  // Set when the second font entry is to take the dialog font at the next apply.
  bool IsCopyPending() const { return m_bCopyPending; }
  void SetCopyPending(bool b) { m_bCopyPending = b; }

  // Makes the visual manager use the fonts for the window; counted, the drawing is the UI's.
  void SetMVisualFont() { ++m_nVisualFontApplied; }
  int GetVisualFontApplied() const { return m_nVisualFontApplied; }

  // Back to the start values (tests).
  void Reset() { *this = CFontUtil(); }

 private:
  std::string m_strDlgName = "NanumGothic";
  int m_nDlgSize = 9;
  std::string m_strRibbonName = "NanumGothic";
  int m_nRibbonSize = 9;
  double m_dFontScale = 1.0;
  bool m_bCopyPending = false;
  int m_nVisualFontApplied = 0;
};
