// The section form under a real X server: choosing a library section fills the shape, the
// kind, the sizes (labelled for the shape) and an empty name, and OK gives them back.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <string>

#include "platform/ui/wxbridge.h"
#include "src/create/sectlibrary.h"
#include "src/create/ui/createformdlg.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

const std::vector<T_FORM_FIELD> kFields = {
    {"id", "번호", false},         {"name", "이름", false},   {"kind", "재질", false},
    {"shape", "형상", false, true}, {"size1", "치수 1", false}, {"size2", "치수 2", false},
    {"size3", "치수 3", false},     {"size4", "치수 4", false},
};

// The form is never run modally: the single step builds it, drives its controls and reads the
// values back within one timer turn.
TEST(SectForm, ALibrarySectionFillsTheFormsShapeSizesAndName) {
  T_SECT_LIB_ROW row;
  row.strTitle = "형강";
  row.strLabel = "형강: H-300x300x10x15";
  row.sect.strName = "H-300x300x10x15";
  row.sect.strShape = "H";
  row.sect.nKind = T_SECT_D::KIND_STEEL;
  row.sect.dSize = {300, 300, 10, 15, 0, 0};
  // Kind, shape and the checked sizes differ from the library row, and the name is empty, so a
  // value that was not filled in shows up below.
  T_DLG_FIELDS values{{"id", "3"}, {"name", ""}, {"kind", "1"}, {"shape", "SB"},
                      {"size1", "400"}, {"size2", "600"}, {"size3", "0"}, {"size4", "0"}, {"key", "3"}};
  RunSteps("calyra-ui-test-sectform", {[&](CRenderViewWnd*) {
             CCreateFormDlg plain(wxTheApp->GetTopWindow(), "단면", kFields, values, {});
             // An empty library list gives a form without the choice control.
             EXPECT_EQ(plain.GetLibrary(), nullptr);
             plain.Destroy();

             auto* dlg = new CCreateFormDlg(wxTheApp->GetTopWindow(), "단면", kFields, values, {}, {row});
             wxChoice* lib = dlg->GetLibrary();
             EXPECT_NE(lib, nullptr);
             // EXPECT_NE lets the step go on, so a null control has to end it here.
             if (!lib) return true;
             // One row gives two entries; the row itself stands at index 1.
             EXPECT_EQ(lib->GetCount(), 2u);
             EXPECT_EQ(FromWx(lib->GetString(1)), row.strLabel);
             // Read while the shape is still SB, to compare with the label after the change to H.
             const std::string sbLabel = dlg->GetLabel("size3");
             lib->SetSelection(1);
             // In wxWidgets SetSelection sends no event, so the choice event is made by hand.
             // ProcessEvent runs the handler before it returns, and the checks can follow
             // directly.
             wxCommandEvent evt(wxEVT_CHOICE, lib->GetId());
             evt.SetEventObject(lib);
             evt.SetInt(1);
             lib->GetEventHandler()->ProcessEvent(evt);
             EXPECT_EQ(FromWx(dlg->GetShape()->GetStringSelection()), "H");
             EXPECT_NE(dlg->GetLabel("size3"), sbLabel);
             const T_DLG_FIELDS out = dlg->GetValues();
             EXPECT_EQ(out.at("name"), "H-300x300x10x15");
             // KIND_STEEL comes back as text, and size1 and size4 are the first and fourth entries
             // of dSize.
             EXPECT_EQ(out.at("kind"), "2");
             EXPECT_EQ(out.at("size1"), "300");
             EXPECT_EQ(out.at("size4"), "15");
             EXPECT_EQ(out.at("id"), "3");
             // No field in kFields is called key, yet the value handed in has to come back
             // unchanged.
             EXPECT_EQ(out.at("key"), "3");
             dlg->Destroy();
             return true;
           }});
}

}  // namespace
