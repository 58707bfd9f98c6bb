// The pictures of the model works tree: the image indices run through three strips, both skins
// name the same picture files, every index the tree's tables give has its file, an SVG of 16 by
// 16 in res/icons, and the cells drawn ahead are those of these indices in the skin in use.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/dblib.h"
#include "src/worktree/treeworksctrl.h"

TEST(WorksTreeImages, ImageIndicesRunThroughTheStripsAndBothSkinsShareTheirFiles) {
  struct Case {
    int nImage;
    bool bOk;
    UINT nStrip;
    int nCell;
  };
  const Case cases[] = {{0, true, 719, 0},   {63, true, 719, 63},  {64, true, 720, 0},  {89, true, 720, 25},
                        {128, true, 305, 0}, {223, true, 305, 95}, {224, false, 0, -1}, {-1, false, 0, -1}};
  for (const Case& c : cases) {
    UINT nStrip = 0;
    int nCell = -1;
    EXPECT_EQ(CTreeWorksCodes::GetImageCell(c.nImage, nStrip, nCell), c.bOk) << c.nImage;
    EXPECT_EQ(nStrip, c.nStrip) << c.nImage;
    EXPECT_EQ(nCell, c.nCell) << c.nImage;
  }
  int nCount = 0;
  for (const T_TREE_IMAGE_STRIP_ROW& row : CTreeWorksCodes::GetImageStrips()) nCount += row.nCount;
  EXPECT_EQ(nCount, CTreeWorksCtrl::kImageCount);

  EXPECT_EQ(CTreeWorksCodes::GetCellFileName(719, 3), "719_3.svg");
  EXPECT_EQ(CTreeWorksCodes::GetCellFileName(14238, 3), "719_3.svg");
  EXPECT_EQ(CTreeWorksCodes::GetCellFileName(14215, 59), "305_59.svg");
  EXPECT_EQ(CTreeWorksCodes::GetCellFileName(720, 24), "720_24.svg");
}

TEST(WorksTreeImages, EveryImageTheTreeGivesHasItsPictureFile) {
  const std::vector<int> images = CTreeWorksCodes::GetUsedImages();
  // The root, a recreated header and a member category are among them.
  for (int nImage : {0, 3, 5, 187}) EXPECT_NE(std::find(images.begin(), images.end(), nImage), images.end()) << nImage;
  EXPECT_TRUE(std::is_sorted(images.begin(), images.end()));
  ASSERT_FALSE(images.empty());
  EXPECT_GE(images.front(), 0);

  const std::filesystem::path icons = std::filesystem::path(CALYRA_SOURCE_DIR) / "res" / "icons";
  for (int nImage : images) {
    UINT nStrip = 0;
    int nCell = -1;
    ASSERT_TRUE(CTreeWorksCodes::GetImageCell(nImage, nStrip, nCell)) << nImage;
    const std::filesystem::path file = icons / CTreeWorksCodes::GetCellFileName(nStrip, nCell);
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed = xml.load_file(file.c_str());
    ASSERT_TRUE(parsed) << "image " << nImage << ": " << file << ": " << parsed.description();
    const pugi::xml_node svg = xml.document_element();
    EXPECT_STREQ(svg.name(), "svg") << file;
    EXPECT_STREQ(svg.attribute("xmlns").value(), "http://www.w3.org/2000/svg") << file;
    EXPECT_STREQ(svg.attribute("viewBox").value(), "0 0 16 16") << file;
    EXPECT_TRUE(svg.first_child()) << file;
  }
}

// The cells a worker draws ahead for the tree are those its items take: one per image the tree
// gives, in the strips of the skin in use, naming the same files in both skins.
TEST(WorksTreeImages, TheCellsInUseAreThoseOfTheImagesTheTreeGivesInTheSkinInUse) {
  const std::vector<int> images = CTreeWorksCodes::GetUsedImages();
  std::vector<std::pair<UINT, int>> newSkin, oldSkin;
  for (BOOL bOld : {FALSE, TRUE}) {
    CDBLib::SetUseOldSkin(bOld);
    (bOld ? oldSkin : newSkin) = CTreeWorksCtrl::GetCellsInUse();
  }
  CDBLib::ResetUseOldSkin();
  ASSERT_EQ(newSkin.size(), images.size());
  ASSERT_EQ(oldSkin.size(), images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    UINT nStrip = 0;
    int nCell = -1;
    ASSERT_TRUE(CTreeWorksCodes::GetImageCell(images[i], nStrip, nCell));
    EXPECT_EQ(newSkin[i], std::make_pair(nStrip, nCell)) << images[i];
    EXPECT_EQ(oldSkin[i].second, nCell) << images[i];
    EXPECT_EQ(CTreeWorksCodes::GetCellFileName(oldSkin[i].first, oldSkin[i].second),
              CTreeWorksCodes::GetCellFileName(nStrip, nCell))
        << images[i];
  }
  EXPECT_NE(oldSkin, newSkin) << "the old skin's strips have ids of their own";
}
