// The element tree of the XML exchange files (docs/exchange-files.md): nodes with a name, a
// text, attributes and field elements (leaves), and child nodes, written through a CFileBase in
// EUC-KR, one element a line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "types.h"

class CFileBase;

// An attribute: name and value.
struct T_ATTR_XML {
  std::string strName;
  std::string strValue;
  void Initialize();
};

// A field element (a leaf): name, text and attributes (the exports give none).
struct T_ELEM_XML {
  std::string strName;
  std::string strText;
  std::vector<T_ATTR_XML> arrAttr;
  void Initialize();
};

// The element of a node: name, text, attributes and field elements, each list in the order added.
struct T_ELEMS_XML {
  std::string strName;
  std::string strText;
  std::vector<T_ATTR_XML> arrAttr;
  std::vector<T_ELEM_XML> arrElem;
  void Initialize();
  void AddAttr(std::string name, std::string value);
  void AddElem(std::string name, std::string text);
};

class CXmlElements {
 public:
  // A node writes through pFile (not owned), which must outlive the writing.
  explicit CXmlElements(CFileBase* pFile);
  ~CXmlElements();  // deletes the children, and theirs
  CXmlElements(const CXmlElements&) = delete;
  CXmlElements& operator=(const CXmlElements&) = delete;

  // Copies the element; a later call replaces it. A node never given one is a group node: it
  // writes only its children.
  void SetElements(const T_ELEMS_XML& elems);
  // The node's element, null for a group node.
  const T_ELEMS_XML* GetElements() const { return m_pElems.get(); }
  BOOL IsGroup() const { return m_pElems ? FALSE : TRUE; }

  // Appends a child at the end; the node owns it from now on. Returns the child.
  CXmlElements* AddChild(std::unique_ptr<CXmlElements> pChild);
  size_t GetChildCount() const { return m_children.size(); }
  CXmlElements* GetChild(size_t i) const { return m_children[i].get(); }
  CFileBase* GetFile() const { return m_pFile; }

  // Writes the node and its subtree through the file object: a line break first (so the
  // declaration before it stands alone), then one element a line, indented two blanks a depth,
  // each line ending in CR LF, texts escaped, bytes in EUC-KR. Nonzero when every byte was
  // written; 0 when the file object refused a write or EUC-KR cannot be had.
  int WriteElements();

 private:
  CFileBase* m_pFile;
  std::unique_ptr<T_ELEMS_XML> m_pElems;
  std::vector<std::unique_ptr<CXmlElements>> m_children;

  friend class CXmlTreeWriter;
};

// A text as it stands in element content or an attribute value: "&", "<", ">", '"' and "'"
// escaped; a character XML 1.0 forbids (most controls, U+FFFE, U+FFFF) and bytes that are not
// UTF-8 become U+FFFD. The result is UTF-8.
std::string EscapeXmlText(const std::string& text);
