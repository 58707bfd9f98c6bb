// The open dialog's preview: which files show a picture, and what File Open asks and opens.
#include "src/dialogs/filefinderdlg.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dialogtesthelpers.h"
#include "platform/base/scopedenv.h"  // tests/platform/base

namespace {

using Bytes = std::vector<unsigned char>;

// Writes v at offset at as four bytes, lowest first: 256 becomes 00 01 00 00. The unsigned copy
// keeps the shifts well defined for negative values. The string must already hold at + 4 bytes,
// since nothing is appended.
void PutLE(std::string& s, size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (size_t i = 0; i < 4; ++i) s[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Model bytes, the picture and a trailer whose picture position, length and record position
// are given (-1: the true ones).
std::string WithTrailer(const std::string& model, const std::string& picture, std::int64_t pos = -1,
                        std::int64_t len = -1, std::int64_t recordPos = -1) {
  // The record has a fixed 56 bytes, with the marker filling the last 16 (40 + 16). Fields that
  // are not set stay zero.
  std::string record(56, '\0');
  PutLE(record, 0, 2);
  PutLE(record, 4, 0x1000000);
  // With a 100-byte model and the 18-byte picture used below, the true values are position 100,
  // length 18 and record position 118, giving a file of 174 bytes.
  PutLE(record, 16, static_cast<std::int32_t>(pos < 0 ? model.size() : pos));
  PutLE(record, 20, static_cast<std::int32_t>(len < 0 ? picture.size() : len));
  PutLE(record, 32, 256);
  PutLE(record, 36, static_cast<std::int32_t>(recordPos < 0 ? model.size() + picture.size() : recordPos));
  // Copies exactly the 16 characters; a terminating zero would land past the record's end.
  std::memcpy(record.data() + 40, "#?VELOR-IMAGE!@#", 16);
  return model + picture + record;
}

TEST(PreviewDecision, ShowsOnlyThePictureOfASoundTrailer) {
  CTempFolder tmp;
  const std::string model(100, 'm');
  const std::string png = "\x89PNG picture bytes";
  struct Case {
    const char* what;
    std::string bytes;
    CPreviewDecision::Action action;
  };
  // Each bad trailer breaks one rule. With the record at 118, a length of 26 from 100 ends at 126,
  // inside the record, and a start at 10 ends at 28, short of it. The last case is one byte over
  // 16 MiB.
  const Case cases[] = {
      {"sound trailer", WithTrailer(model, png), CPreviewDecision::SHOW},
      {"only the marker", "#?VELOR-IMAGE!@#", CPreviewDecision::CLEAR},
      {"shorter than the marker", "#?VELOR", CPreviewDecision::CLEAR},
      {"no marker", model + png + std::string(56, 'x'), CPreviewDecision::CLEAR},
      {"no picture", WithTrailer(model, ""), CPreviewDecision::CLEAR},
      {"picture runs into the record", WithTrailer(model, png, -1, static_cast<std::int64_t>(png.size()) + 8),
       CPreviewDecision::CLEAR},
      {"picture runs past the file", WithTrailer(model, png, 90, 4000), CPreviewDecision::CLEAR},
      {"picture of 4 GiB", WithTrailer(model, png, 0, 0x7FFFFFF0), CPreviewDecision::CLEAR},
      {"picture before its place", WithTrailer(model, png, 10), CPreviewDecision::CLEAR},
      {"record not at the end", WithTrailer(model, png, -1, -1, 40), CPreviewDecision::CLEAR},
      {"picture over 16 MiB", WithTrailer("", std::string(16 * 1024 * 1024 + 1, 'p')), CPreviewDecision::CLEAR},
  };
  for (const Case& c : cases) {
    const auto path = tmp.Write("case.tvlq", c.bytes);
    // Starts filled, so a CLEAR that forgot to empty the buffer would be noticed.
    Bytes got{1, 2, 3};
    EXPECT_EQ(CPreviewDecision::Decide(path.string(), "case", got), c.action) << c.what;
    if (c.action == CPreviewDecision::SHOW)
      EXPECT_EQ(std::string(got.begin(), got.end()), png) << c.what;
    else
      EXPECT_TRUE(got.empty()) << c.what;
  }
  Bytes got;
  // A path that cannot be read as a file, whether missing or a folder, clears the pane like a bad
  // trailer does.
  EXPECT_EQ(CPreviewDecision::Decide((tmp.Path() / "missing.tvlq").string(), "missing", got), CPreviewDecision::CLEAR);
  EXPECT_EQ(CPreviewDecision::Decide(tmp.Path().string(), "folder", got), CPreviewDecision::CLEAR);
  // A wildcard typed into the name box keeps what the pane shows.
  EXPECT_EQ(CPreviewDecision::Decide((tmp.Path() / "*.tvlq").string(), "*", got), CPreviewDecision::KEEP);
}

TEST(FileFinderDlg, AsksWithTheCallersArgumentsAndAnswersThePath) {
  CScriptedDialogs dialogs;
  CMainFileFinderNewDlg dlg(TRUE, "tvlq", "*.tvlq", 6, "velor CALYRA Files(*.tvlq)|*.tvlq||");
  dlg.SetInitialFolder("/models");
  dlg.SetOptionFlag(FALSE);
  dialogs.Answer(CMainFileFinderNewDlg::kClassName, IDOK, {}, "/models/a.tvlq");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), "/models/a.tvlq");
  EXPECT_EQ(dlg.GetOverridePath(), "");
  // The request must carry the constructor's arguments and the folder set afterwards; at() throws
  // if a key was not sent at all.
  const auto& shown = dialogs.shown[CMainFileFinderNewDlg::kClassName].at(0);
  EXPECT_EQ(shown.at("open"), "1");
  EXPECT_EQ(shown.at("defext"), "tvlq");
  EXPECT_EQ(shown.at("filename"), "*.tvlq");
  EXPECT_EQ(shown.at("folder"), "/models");

  // No second answer is queued, so this run is cancelled and must drop the path from the first.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetPathName(), "");
}

}  // namespace
