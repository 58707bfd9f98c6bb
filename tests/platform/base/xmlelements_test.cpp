// The element tree of the exchange files: its layout, escaping, EUC-KR bytes and number texts.
#include "platform/base/xmlelements.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>

#include "exchangetest.h"
#include "platform/base/numformat.h"

namespace {

T_ELEMS_XML Elems(const std::string& name, const std::string& text = {}) {
  T_ELEMS_XML e;
  e.Initialize();
  e.strName = name;
  e.strText = text;
  return e;
}

std::unique_ptr<CXmlElements> Node(CFileBase* pFile, const T_ELEMS_XML& e) {
  auto p = std::make_unique<CXmlElements>(pFile);
  p->SetElements(e);
  return p;
}

std::string Write(CXmlElements& root, CFileBase& sink) {
  std::ostringstream os;
  sink.SetFile(&os);
  EXPECT_NE(root.WriteElements(), 0);
  // The sink was given a pointer to the local stream, so it is detached before that stream goes
  // out of scope.
  sink.SetFile(nullptr);
  return os.str();
}

TEST(XmlElements, WritesOneElementALineLeavesFirstAndGroupNodesOnlyByTheirChildren) {
  CFileBase sink;
  T_ELEMS_XML r = Elems("R");
  r.AddAttr("a", "1");
  r.AddAttr("b", "2");
  r.AddElem("L1", "x");
  r.AddElem("L2", "");
  CXmlElements root(&sink);
  root.SetElements(r);
  // The node keeps its own copy.
  r.AddElem("L3", "not written");

  auto pPair = Node(&sink, Elems("Pair"));
  auto pGroup = std::make_unique<CXmlElements>(&sink);
  // A node whose elements were never set is a group. It writes no tag of its own and adds no
  // indent, so Key and Value stand one level below Pair.
  EXPECT_TRUE(pGroup->IsGroup());
  T_ELEMS_XML key = Elems("Key", "wrong");
  // AddChild takes the node over but returns it, so its elements can still be set once it is in
  // the tree.
  pGroup->AddChild(Node(&sink, key))->SetElements(Elems("Key", "k"));  // a later call replaces
  T_ELEMS_XML value = Elems("Value");
  value.AddAttr("t", "d");
  pGroup->AddChild(Node(&sink, value));
  pPair->AddChild(std::move(pGroup));
  root.AddChild(std::move(pPair));
  root.AddChild(Node(&sink, Elems("E")));

  // The text opens with a line break before the root tag. The root's own L1 and L2 come before its
  // child nodes, and an empty text still gives both an opening and a closing tag.
  EXPECT_EQ(Write(root, sink),
            "\r\n"
            "<R a=\"1\" b=\"2\">\r\n"
            "  <L1>x</L1>\r\n"
            "  <L2></L2>\r\n"
            "  <Pair>\r\n"
            "    <Key>k</Key>\r\n"
            "    <Value t=\"d\"></Value>\r\n"
            "  </Pair>\r\n"
            "  <E></E>\r\n"
            "</R>\r\n");
}

TEST(XmlElements, TextsAreEscapedWrittenInEucKrAndParseBackUnchanged) {
  const std::string marks = "A&B<C>\"'";
  const std::string korean = "RC : 철근콘크리트구조";
  const std::string outsideEucKr = "똠";  // not among the syllables EUC-KR has
  CFileBase sink;
  T_ELEMS_XML r = Elems("R", marks);
  r.AddAttr("name", marks + korean);
  r.AddElem("K", korean);
  r.AddElem("T", outsideEucKr);
  // The literal is split because b and c are hex digits: written in one piece, \x01b and \xFFc
  // would each be read as a single longer escape.
  r.AddElem("Bad",
            "a\x01"
            "b\xFF"
            "c\tok");
  CXmlElements root(&sink);
  root.SetElements(r);
  root.AddChild(Node(&sink, Elems("C", korean)));
  const std::string bytes = Write(root, sink);

  // A syllable without an EUC-KR code is written as a numeric character reference, so the file
  // keeps it without leaving its encoding.
  EXPECT_NE(bytes.find("<T>&#xB620;</T>"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("A&amp;B&lt;C&gt;&quot;&apos;"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("\xEC\xB2\xA0"), std::string::npos) << "철 in UTF-8";
  EXPECT_NE(bytes.find("\xC3\xB6\xB1\xD9"), std::string::npos) << "철근 in EUC-KR";

  // The bytes are turned into UTF-8 first, since pugixml does not decode EUC-KR.
  const std::string utf8 = EucKrToUtf8(bytes);
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(utf8.c_str())) << utf8;
  const pugi::xml_node root2 = xml.child("R");
  // The line break and indent before the first child belong to the same run of text, so only its
  // leading part is compared.
  EXPECT_EQ(std::string(root2.child_value()).substr(0, marks.size()), marks);
  EXPECT_EQ(root2.attribute("name").value(), marks + korean);
  EXPECT_EQ(root2.child_value("K"), korean);
  EXPECT_EQ(root2.child_value("T"), outsideEucKr);
  EXPECT_EQ(root2.child_value("C"), korean);
  // A control XML forbids and a byte that is no UTF-8 become U+FFFD; a tab stays.
  EXPECT_EQ(root2.child_value("Bad"), std::string("a\xEF\xBF\xBD"
                                                  "b\xEF\xBF\xBD"
                                                  "c\tok"));
}

TEST(XmlElements, StopsAtTheFirstWriteTheSinkRefuses) {
  for (int failAt : {1, 2, 4}) {
    CFailingSink sink(failAt);
    std::ostringstream os;
    sink.SetFile(&os);
    CXmlElements root(&sink);
    root.SetElements(Elems("R"));
    root.AddChild(Node(&sink, Elems("A")));
    root.AddChild(Node(&sink, Elems("B")));
    EXPECT_EQ(root.WriteElements(), 0) << failAt;
    // A closing tag after a refused write would make a cut-off file look complete.
    EXPECT_EQ(os.str().find("</R>"), std::string::npos) << failAt;
  }
  // A node without a sink reports the same 0 as a refused write.
  CXmlElements orphan(nullptr);
  orphan.SetElements(Elems("R"));
  EXPECT_EQ(orphan.WriteElements(), 0);
}

TEST(NumFormat, WritesPrintfFormsWhateverTheLocale) {
  // Six significant digits are kept: 12345.678 becomes 12345.7, and 1234567 needs an exponent.
  // Small values change to an exponent below 0.0001.
  struct {
    double value;
    const char* text;
  } reals[] = {
      {2.0, "2"},           {0.1, "0.1"},
      {0.5, "0.5"},         {12345.678, "12345.7"},
      {123456.0, "123456"}, {1234567.0, "1.23457e+06"},
      {0.00001, "1e-05"},   {0.0, "0"},
      {-3.25, "-3.25"},     {0.0001, "0.0001"},
  };
  // Keys are unsigned but printed as signed 32-bit numbers: 4000000000 - 4294967296 = -294967296.
  struct {
    std::uint32_t key;
    const char* text;
  } keys[] = {{0, "0"}, {7, "7"}, {2147483647u, "2147483647"}, {4000000000u, "-294967296"}};
  CScopedCommaLocale comma;
  // Under a decimal-point locale the checks would pass even for code that follows the locale, so
  // they would prove nothing.
  if (!comma.IsSet()) GTEST_SKIP() << "no decimal-comma locale installed";
  for (const auto& c : reals) EXPECT_EQ(FormatG(c.value), c.text) << c.text;
  for (const auto& c : keys) EXPECT_EQ(FormatD(c.key), c.text) << c.text;
  EXPECT_EQ(FormatD(std::int32_t{-12}), "-12");
}

}  // namespace
