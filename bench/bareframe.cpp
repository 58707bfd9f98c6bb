// A bare frame of the toolkit, the yardstick of the start-up benchmark: the program links the
// toolkit libraries the modeller links and shows one empty frame of the size given (width and
// height, 1600 x 1000 without them), then waits to be ended.
#include <wx/app.h>
#include <wx/frame.h>

#include <cstdlib>

class CBareFrameApp : public wxApp {
 public:
  bool OnInit() override {
    wxSize size(1600, 1000);
    if (argc >= 3) size = wxSize(std::atoi(argv[1].utf8_str()), std::atoi(argv[2].utf8_str()));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bare frame", wxDefaultPosition, size);
    frame->Show();
    return true;
  }
};

wxIMPLEMENT_APP(CBareFrameApp);
