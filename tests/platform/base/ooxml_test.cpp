// Office files written directly: the workbook filler finds its sheet through the book's
// relations, writes inline texts that keep the cell's style, sets subscript runs, makes missing
// rows and cells in order and drops the calculation chain; the Word filler replaces a
// bookmark's runs with one run and marks boxes; both save whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/base/docxdocument.h"
#include "platform/base/ooxmlpackage.h"
#include "platform/base/xlsxworkbook.h"
#include "tests/platform/base/scopedenv.h"
#include "tests/support/loadedlibraries.h"

namespace {

// A small book: the sheet "Data" lives in a part not named after it, and it has a styled text
// cell, a shared text, a formula with its calculation chain and a gap of rows.
std::filesystem::path WriteBook(const CTempFolder& tmp, const std::string& name = "book.xlsx") {
  COoxmlPackage p;
  p.Set(
      "[Content_Types].xml",
      R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
      R"(<Override PartName="/xl/worksheets/other.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
      R"(<Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>)");
  p.Set(
      "xl/workbook.xml",
      R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
      R"(<sheets><sheet name="First" sheetId="1" r:id="rId7"/><sheet name="Data" sheetId="2" r:id="rId3"/></sheets></workbook>)");
  p.Set(
      "xl/_rels/workbook.xml.rels",
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/first.xml"/>)"
      R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/other.xml"/>)"
      R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
      R"(<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/></Relationships>)");
  p.Set("xl/worksheets/first.xml",
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>)");
  p.Set("xl/worksheets/other.xml",
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="2"><c r="B2" s="3" t="s"><v>0</v></c><c r="D2"><f>1+1</f><v>2</v></c></row>)"
        R"(<row r="5"><c r="C5" s="4" t="inlineStr"><is><t>old</t></is></c></row></sheetData></worksheet>)");
  p.Set("xl/sharedStrings.xml",
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>공사명</t></si></sst>)");
  p.Set(
      "xl/calcChain.xml",
      R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="D2" i="2"/></calcChain>)");
  const auto path = tmp.Path() / name;
  EXPECT_TRUE(p.Save(path));
  return path;
}

TEST(XlsxWorkbook, FindsTheSheetByNameThroughTheRelationsWhateverTheCase) {
  CTempFolder tmp;
  CXlsxWorkbook book;
  ASSERT_TRUE(book.Open(WriteBook(tmp)));
  EXPECT_EQ(book.GetBookName(), "book.xlsx");
  EXPECT_EQ(book.GetSheetNames(), (std::vector<std::string>{"First", "Data"}));
  EXPECT_FALSE(book.SetActiveSheet("Sheet1"));
  ASSERT_TRUE(book.SetActiveSheet("dATA"));
  EXPECT_EQ(book.GetCellText("B2"), "공사명");
  EXPECT_EQ(book.GetCellText("C5"), "old");
  EXPECT_EQ(book.GetCellText("D2"), "2");
  EXPECT_EQ(book.GetCellText("A1"), "");
  CXlsxWorkbook notABook;
  EXPECT_FALSE(notABook.Open(tmp.Write("no.xlsx", "PK not really")));
}

TEST(XlsxWorkbook, WritesInlineTextsThatKeepTheStyleAndMakesRowsAndCellsInOrder) {
  CTempFolder tmp;
  CXlsxWorkbook book;
  ASSERT_TRUE(book.Open(WriteBook(tmp)));
  ASSERT_TRUE(book.SetActiveSheet("Data"));
  // Korean, a character outside the basic plane and a line break.
  const std::string text = "Δx,max = 12.3400mm\n(변위비=0.00412hs) 𠀀";
  EXPECT_TRUE(book.SetValue("C5", text));
  EXPECT_TRUE(book.SetValue("D2", "공식 대신"));
  EXPECT_TRUE(book.SetValue("A2", "first"));
  EXPECT_TRUE(book.SetValue("E3", "new row"));
  EXPECT_TRUE(book.SetValue("B1", "top"));
  EXPECT_FALSE(book.SetValue("5C", "bad address"));
  const auto out = tmp.Path() / "out.xlsx";
  ASSERT_TRUE(book.SaveAs("book.xlsx", out));

  COoxmlPackage saved;
  ASSERT_TRUE(saved.Load(out));
  const std::string sheet = *saved.Find("xl/worksheets/other.xml");
  EXPECT_NE(sheet.find(R"(<c r="C5" s="4" t="inlineStr"><is><t xml:space="preserve">Δx,max = 12.3400mm)"
                       "\n"
                       R"((변위비=0.00412hs) 𠀀</t></is></c>)"),
            std::string::npos)
      << sheet;
  EXPECT_EQ(sheet.find("<f>"), std::string::npos);
  // Rows 1, 2, 3, 5 and the cells of row 2 in column order.
  const auto at = [&](const char* s) { return sheet.find(s); };
  EXPECT_LT(at(R"(<row r="1">)"), at(R"(<row r="2">)"));
  EXPECT_LT(at(R"(<row r="2">)"), at(R"(<row r="3">)"));
  EXPECT_LT(at(R"(<row r="3">)"), at(R"(<row r="5">)"));
  EXPECT_LT(at(R"(<c r="A2")"), at(R"(<c r="B2")"));
  EXPECT_LT(at(R"(<c r="B2")"), at(R"(<c r="D2")"));
  // The calculation chain is gone with its relation and its content type.
  EXPECT_FALSE(saved.Has("xl/calcChain.xml"));
  EXPECT_EQ(saved.Find("xl/_rels/workbook.xml.rels")->find("calcChain"), std::string::npos);
  EXPECT_EQ(saved.Find("[Content_Types].xml")->find("calcChain"), std::string::npos);
  EXPECT_EQ(saved.GetEntries().front().first, "[Content_Types].xml");

  CXlsxWorkbook again;
  ASSERT_TRUE(again.Open(out));
  ASSERT_TRUE(again.SetActiveSheet("Data"));
  EXPECT_EQ(again.GetCellText("C5"), text);
  EXPECT_EQ(again.GetCellText("E3"), "new row");
  EXPECT_EQ(again.GetCellText("B2"), "공사명");
}

TEST(XlsxWorkbook, SubscriptsAreRunsCountedInCharactersFromOne) {
  CTempFolder tmp;
  CXlsxWorkbook book;
  ASSERT_TRUE(book.Open(WriteBook(tmp)));
  ASSERT_TRUE(book.SetActiveSheet("Data"));
  struct Case {
    std::string text;
    std::vector<std::pair<int, int>> subs;  // set in this order
    std::vector<std::pair<int, int>> runs;  // read back
  } cases[] = {
      {"ΩOx = 2.50", {{2, 2}}, {{2, 2}}},
      {"Δax = 0.015hs = 45.00mm", {{13, 1}}, {{13, 1}}},
      {"Δx,max = 1.0000mm\n(변위비=0.00100hs)", {{2, 5}}, {{2, 5}}},
      {"Vab", {{3, 9}}, {{3, 1}}},             // a range past the end stops at the end
      {"-", {{2, 5}}, {}},                     // nothing to set
      {"abcdef", {{2, 1}, {3, 1}}, {{2, 2}}},  // neighbouring ranges join
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(book.SetValue("A9", c.text));
    for (auto [first, len] : c.subs) EXPECT_TRUE(book.SetSubscript("A9", first, len));
    EXPECT_EQ(book.GetSubscripts("A9"), c.runs) << c.text;
    EXPECT_EQ(book.GetCellText("A9"), c.text);
  }
  EXPECT_FALSE(book.SetSubscript("Z99", 1, 1));
}

// Taken before any test runs: the libraries loaded with the program.
const bool g_zipLibraryAtStart = IsLibraryLoaded("libzip");

TEST(OoxmlPackage, AnOlderFileIsReplacedWholeAndAFileThatCannotBeWrittenKeepsIt) {
  // The zip library comes with the first package written, not with the program.
  EXPECT_FALSE(g_zipLibraryAtStart);
  CTempFolder tmp;
  const auto out = tmp.Path() / "out" / "report.xlsx";
  std::filesystem::create_directories(out.parent_path());
  {
    std::ofstream(out) << std::string(100000, 'x');  // longer than the new file
  }
  COoxmlPackage p;
  p.Set("a.xml", "<a/>");
  ASSERT_TRUE(p.Save(out));
  EXPECT_TRUE(IsLibraryLoaded("libzip"));
  COoxmlPackage back;
  ASSERT_TRUE(back.Load(out));
  ASSERT_EQ(back.GetEntries().size(), 1u);
  EXPECT_EQ(*back.Find("a.xml"), "<a/>");

  // A folder in the file's place, and (where the user is not root, who writes anyway) a
  // read-only folder: the save fails with the system's cause and the older file stays.
  std::filesystem::create_directories(tmp.Path() / "out" / "taken.xlsx");
  int nErrno = 0;
  EXPECT_FALSE(p.Save(tmp.Path() / "out" / "taken.xlsx", &nErrno));
  EXPECT_TRUE(std::filesystem::is_directory(tmp.Path() / "out" / "taken.xlsx"));
  if (geteuid() != 0) {
    chmod(out.parent_path().c_str(), 0555);
    p.Set("a.xml", "<b/>");
    EXPECT_FALSE(p.Save(out, &nErrno));
    chmod(out.parent_path().c_str(), 0755);
    EXPECT_NE(nErrno, 0);
    ASSERT_TRUE(back.Load(out));
    EXPECT_EQ(*back.Find("a.xml"), "<a/>");
  }
}

// A document with a bookmark over two runs of different properties, one over a box, one with
// no run at all, one that spans paragraphs and one that never ends.
std::filesystem::path WriteDocument(const CTempFolder& tmp) {
  COoxmlPackage p;
  p.Set(
      "[Content_Types].xml",
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)");
  p.Set(
      "word/document.xml",
      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
      R"(<w:p><w:r><w:t>공사명: </w:t></w:r><w:bookmarkStart w:id="1" w:name="PROJECT"/>)"
      R"(<w:r><w:rPr><w:b/></w:rPr><w:t>-</w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t>old</w:t></w:r>)"
      R"(<w:bookmarkEnd w:id="1"/><w:r><w:t> 끝</w:t></w:r></w:p>)"
      R"(<w:p><w:bookmarkStart w:id="2" w:name="SDC_A"/><w:r><w:t>□</w:t></w:r><w:bookmarkEnd w:id="2"/><w:r><w:t> A □</w:t></w:r></w:p>)"
      R"(<w:p><w:bookmarkStart w:id="3" w:name="EMPTY"/><w:bookmarkEnd w:id="3"/></w:p>)"
      R"(<w:p><w:bookmarkStart w:id="4" w:name="SPAN"/><w:r><w:t>a</w:t></w:r></w:p><w:p><w:r><w:t>b</w:t></w:r><w:bookmarkEnd w:id="4"/><w:r><w:t>after</w:t></w:r></w:p>)"
      R"(<w:p><w:bookmarkStart w:id="9" w:name="OPEN"/><w:r><w:t>keep</w:t></w:r></w:p>)"
      R"(</w:body></w:document>)");
  const auto path = tmp.Path() / "form.docx";
  EXPECT_TRUE(p.Save(path));
  return path;
}

TEST(DocxDocument, ABookmarksRunsBecomeOneRunWithTheFirstRunsPropertiesAndBreaks) {
  CTempFolder tmp;
  CDocxDocument doc;
  ASSERT_TRUE(doc.Load(WriteDocument(tmp)));
  EXPECT_EQ(doc.GetBookmarkNames(), (std::vector<std::string>{"PROJECT", "SDC_A", "EMPTY", "SPAN", "OPEN"}));
  EXPECT_TRUE(doc.InsertText("PROJECT", "12.3400mm\n(변위비=0.00412hs) 𠀀"));
  EXPECT_TRUE(doc.InsertText("EMPTY", "now"));
  EXPECT_TRUE(doc.InsertText("SPAN", "joined"));
  EXPECT_FALSE(doc.InsertText("NOPE", "x"));
  EXPECT_FALSE(doc.InsertText("OPEN", "x"));  // takes nothing that follows
  EXPECT_TRUE(doc.MarkBookmark("SDC_A"));
  const auto out = tmp.Path() / "out.docx";
  ASSERT_TRUE(doc.Save(out));

  COoxmlPackage saved;
  ASSERT_TRUE(saved.Load(out));
  const std::string xml = *saved.Find("word/document.xml");
  EXPECT_NE(
      xml.find(
          R"(<w:bookmarkStart w:id="1" w:name="PROJECT"/><w:r><w:rPr><w:b/></w:rPr>)"
          R"(<w:t xml:space="preserve">12.3400mm</w:t><w:br/><w:t xml:space="preserve">(변위비=0.00412hs) 𠀀</w:t></w:r>)"
          R"(<w:bookmarkEnd w:id="1"/><w:r><w:t> 끝</w:t></w:r>)"),
      std::string::npos)
      << xml;
  EXPECT_EQ(xml.find("old"), std::string::npos);
  // Only the box inside the bookmark is filled.
  EXPECT_NE(xml.find(R"(<w:t>■</w:t></w:r><w:bookmarkEnd w:id="2"/><w:r><w:t> A □</w:t>)"), std::string::npos) << xml;
  EXPECT_NE(xml.find("after"), std::string::npos);
  EXPECT_NE(xml.find("<w:t>keep</w:t>"), std::string::npos);

  CDocxDocument back;
  ASSERT_TRUE(back.Load(out));
  std::string text;
  ASSERT_TRUE(back.GetBookmarkText("PROJECT", text));
  EXPECT_EQ(text, "12.3400mm\n(변위비=0.00412hs) 𠀀");
  ASSERT_TRUE(back.GetBookmarkText("EMPTY", text));
  EXPECT_EQ(text, "now");
  ASSERT_TRUE(back.GetBookmarkText("SPAN", text));
  EXPECT_EQ(text, "joined");
  ASSERT_TRUE(back.GetBookmarkText("SDC_A", text));
  EXPECT_EQ(text, "■");
  EXPECT_TRUE(back.MarkBookmark("SDC_A", false));
  ASSERT_TRUE(back.GetBookmarkText("SDC_A", text));
  EXPECT_EQ(text, "□");
}

}  // namespace
