// The record frame of the neutral file and the makers that the record writers share.
#include "src/neutral/hqvstructtoelement.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/base/filebase.h"

namespace {

// The stream is local, so it is attached to the sink for this one write and detached again before
// it goes out of scope. The node must have been built on the same sink, since that is where its
// text goes.
std::string Write(CXmlElements& node, CFileBase& sink) {
  std::ostringstream os;
  sink.SetFile(&os);
  EXPECT_NE(node.WriteElements(), 0);
  sink.SetFile(nullptr);
  return os.str();
}

TEST(HqvStructToElement, FramesARecordAsKeyAndValueWithLeavesBeforeNestedElements) {
  CFileBase sink;
  CHQV_StructToElement writer(&sink);
  T_ELEMS_XML value = CHQV_StructToElement::MakeValueElems("X");
  CHQV_StructToElement::AddTextField(value, "Name", "");
  CHQV_StructToElement::AddIntField(value, "Count", -3);
  // Seven digits are one more than the number format keeps: 1234567 comes out as 1.23457e+06, six
  // significant digits.
  CHQV_StructToElement::AddDoubleField(value, "Size", 1234567.0);
  // A value of 2 must give "true", so the flag counts as set when it is not zero, not when it
  // equals TRUE.
  CHQV_StructToElement::AddBoolField(value, "Yes", 2);
  CHQV_StructToElement::AddBoolField(value, "No", 0);
  auto pValue = std::make_unique<CXmlElements>(&sink);
  pValue->SetElements(value);
  // The fields set through SetElements come out first, then these children in the order they were
  // added.
  pValue->AddChild(writer.MakeElement("Nested", "t"));
  pValue->AddChild(writer.MakeUIntListElement("L", {7, 9}));
  pValue->AddChild(writer.MakeUIntListElement("Empty", {}));
  pValue->AddChild(writer.MakeDoubleListElement("D", {0.5, 0.00001}));
  // The key is written as a signed 32-bit number: 4000000000 - 4294967296 = -294967296. The pair
  // takes over the value node, so pValue is empty afterwards.
  auto pPair = writer.MakeRecordPair("X", 4000000000u, std::move(pValue));

  EXPECT_EQ(Write(*pPair, sink),
            "\r\n"
            "<Pair>\r\n"
            "  <Key xsi:type=\"S_X_K\">\r\n"
            "    <Value>-294967296</Value>\r\n"
            "  </Key>\r\n"
            "  <Value xsi:type=\"S_X_D\">\r\n"
            "    <Name></Name>\r\n"
            "    <Count>-3</Count>\r\n"
            "    <Size>1.23457e+06</Size>\r\n"
            "    <Yes>true</Yes>\r\n"
            "    <No>false</No>\r\n"
            "    <Nested>t</Nested>\r\n"
            "    <L>\r\n"
            "      <unsignedInt>7</unsignedInt>\r\n"
            "      <unsignedInt>9</unsignedInt>\r\n"
            "    </L>\r\n"
            "    <Empty></Empty>\r\n"
            "    <D>\r\n"
            "      <double>0.5</double>\r\n"
            "      <double>1e-05</double>\r\n"
            "    </D>\r\n"
            "  </Value>\r\n"
            "</Pair>\r\n");
}

TEST(HqvStructToElement, RebarMakersAppendNameNumberAndSpaceInTheirOrder) {
  CFileBase sink;
  CHQV_StructToElement writer(&sink);
  using Children = std::vector<std::pair<std::string, std::string>>;
  // Collects name and text of the direct children in order, so one comparison covers their count,
  // order and content.
  auto ChildrenOf = [](const CXmlElements& node) {
    Children out;
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
      const T_ELEMS_XML* e = node.GetChild(i)->GetElements();
      out.emplace_back(e->strName, e->strText);
    }
    return out;
  };
  // The add member is a plain function pointer. The lambdas therefore capture nothing and get the
  // writer and the parent as arguments.
  struct {
    const char* what;
    void (*add)(const CHQV_StructToElement&, CXmlElements*);
    Children expected;
  } cases[] = {
      {"number",
       [](const CHQV_StructToElement& w, CXmlElements* p) {
         w.AddRebarNumberElements({"HD22", 4}, p);
       },
       {{"RebarName", "HD22"}, {"Number", "4"}}},
      {"space",
       [](const CHQV_StructToElement& w, CXmlElements* p) {
         w.AddRebarSpaceElements({"HD13", 200.0}, p);
       },
       {{"RebarName", "HD13"}, {"Space", "200"}}},
      {"number and space",
       [](const CHQV_StructToElement& w, CXmlElements* p) {
         w.AddRebarElements({"HD16", 3, 0.1}, p);
       },
       {{"RebarName", "HD16"}, {"Number", "3"}, {"Space", "0.1"}}},
      // Held as (name, spacing, number), written name, number, spacing.
      {"stirrup",
       [](const CHQV_StructToElement& w, CXmlElements* p) {
         w.AddStirrupElements({"HD10", 150.0, 2}, p);
       },
       {{"RebarName", "HD10"}, {"Number", "2"}, {"Space", "150"}}},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh parent, because the makers append and would otherwise add to the
    // previous case's children.
    auto pParent = writer.MakeElement("TopBar");
    c.add(writer, pParent.get());
    EXPECT_EQ(ChildrenOf(*pParent), c.expected) << c.what;
  }
}

}  // namespace
