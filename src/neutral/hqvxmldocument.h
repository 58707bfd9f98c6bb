// The building neutral file (".hqv"): the document that builds the file's element tree in
// memory (root "DBPool", the ModelDB and DesignDB database pairs with their tables) and writes
// it, declaration first, in one pass (docs/exchange-files.md).
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "platform/base/types.h"

class CFileBase;
class CXmlElements;
class CHQV_DBConverter;

// Pieces of the database pairs that both exchange documents write, on their file object.
// "Key" with "xsi:type" = "xsd:string" and the text.
std::unique_ptr<CXmlElements> MakeXmlKeyElement(CFileBase* pFile, const std::string& strText);
// "Value" with "xsi:type" = the type and "Version" = the version in "%d", no text.
std::unique_ptr<CXmlElements> MakeXmlValueElement(CFileBase* pFile, const std::string& strType, int nVersion);
// A node of that name, without text or attributes.
std::unique_ptr<CXmlElements> MakeXmlNamedNode(CFileBase* pFile, const char* name);
// Fills a group node with a database's "Key" and its "Value" holding an empty "Pairs".
void BuildXmlDatabase(CFileBase* pFile, CXmlElements* pGroup, const std::string& strName, int nVersion);

class CHQV_XmlDocument {
 public:
  static constexpr int kVersion = 100;

  // Creates the file object, the root node on it and the converter, in this order.
  CHQV_XmlDocument();
  // The same with a file object and a converter of the caller's (a sink that fails, a
  // converter that refuses); a null one is made as above.
  CHQV_XmlDocument(std::unique_ptr<CFileBase> pFile, std::unique_ptr<CHQV_DBConverter> pConverter);
  // Deletes the root node (and the tree), then the file object, then the converter.
  virtual ~CHQV_XmlDocument();
  CHQV_XmlDocument(const CHQV_XmlDocument&) = delete;
  CHQV_XmlDocument& operator=(const CHQV_XmlDocument&) = delete;

  // Writes the file at path (UTF-8); TRUE when it was written completely. First the converter's
  // steps and the whole tree, then the writing into a temporary file beside the target that
  // replaces the target only when every byte was written: on any failure the file that was
  // there stays as it was and no temporary file is left. A failure of the file, or an error
  // while the tree is built, is reported once through a message box; a converter step or a
  // table answering FALSE is not (the caller shows its own failure text).
  BOOL Save(const std::string& path);

  // Builds the tree: the root "DBPool" with its attributes, "Pairs", the ModelDB pair, then the
  // DesignDB pair. FALSE as soon as a database builder answers FALSE.
  BOOL BuildRootElement();
  // Each fills a group node with its database's "Key" and "Value" (holding "Pairs" with one
  // table pair per table).
  BOOL BuildModelDB(CXmlElements* pGroup);
  BOOL BuildDesignDB(CXmlElements* pGroup);
  // "Key" with "xsi:type" = "xsd:string" and the text.
  std::unique_ptr<CXmlElements> MakeKeyElement(const std::string& strText) const;
  // "Value" with "xsi:type" = the type and "Version" = the version in "%d", no text.
  std::unique_ptr<CXmlElements> MakeValueElement(const std::string& strType, int nVersion) const;

  // The XML declaration, composed from the pieces of version, encoding and standalone.
  static std::string GetDeclaration();

  // The writing of a built tree, shared by the exchange files: the declaration and the tree
  // through pFile into a temporary file beside path, which replaces the file at path only when
  // every byte was written. On any failure the file that was there stays as it was and no
  // temporary file is left; a file the system refused, or an exception while writing, is
  // reported once through a message box, a sink that refused is not. TRUE when written.
  static BOOL WriteTreeToFile(CFileBase& file, CXmlElements& root, const std::string& path);
  // Reports an error that ended the building of a tree, with its cause, once.
  static void ReportBuildError(const std::exception_ptr& error);

  CFileBase* GetFile() const { return m_pFile.get(); }
  CXmlElements* GetRoot() const { return m_pRoot.get(); }
  CHQV_DBConverter* GetConverter() const { return m_pConverter.get(); }

 private:
  std::unique_ptr<CHQV_DBConverter> m_pConverter;
  std::unique_ptr<CFileBase> m_pFile;
  std::unique_ptr<CXmlElements> m_pRoot;
};
