// Text files of the tools and dialogs: UTF-8, lines written with "\n" and read with "\r\n" or
// "\n". CFileBase is the text sink (the XML writers and the line writers write through it);
// CTextFileWithBuffer opens a file by name and reads or writes it line by line.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "types.h"

class CFileBase {
 public:
  CFileBase() = default;
  virtual ~CFileBase();
  CFileBase(const CFileBase&) = delete;
  CFileBase& operator=(const CFileBase&) = delete;

  // The path the sink writes to (kept for messages; SetFile or CTextFileWithBuffer::Open open it).
  void Set_FileName(const std::filesystem::path& path) { m_path = path; }
  const std::filesystem::path& GetFileName() const { return m_path; }
  // Writes to a stream that is already open (not owned); null stops writing.
  void SetFile(std::ostream* pFile) { m_pOut = pFile; }
  std::ostream* GetFile() const { return m_pOut; }

  // Each answers FALSE when there is no file or the write failed. Numbers are written in the C
  // locale: integers as "%d", reals as "%g".
  virtual BOOL Write_String(const std::string& text);
  virtual BOOL Write_Int(int nValue);
  virtual BOOL Write_Double(double dValue);
  virtual BOOL Write_NextLine();
  virtual BOOL Write_Comma();

 protected:
  std::filesystem::path m_path;
  std::ostream* m_pOut = nullptr;
};

class CTextFileWithBuffer : public CFileBase {
 public:
  enum OpenFlags : UINT { modeRead = 0x0000, modeWrite = 0x0001, typeText = 0x4000 };

  CTextFileWithBuffer() = default;
  ~CTextFileWithBuffer() override;

  // Opens the file for reading, or for writing (an existing file is replaced). Text is always
  // UTF-8 and lines end in "\n" when written; nBufSize is the size of the read buffer.
  BOOL Open(const std::filesystem::path& path, UINT nOpenFlags, int nBufSize = 4096);
  void Close();
  BOOL IsOpen() const;

  // The next line without its "\n" or "\r\n"; FALSE at the end of the file (an empty last line
  // after the final "\n" is no line).
  BOOL ReadString(std::string& line);

 private:
  std::unique_ptr<std::ifstream> m_in;
  std::unique_ptr<std::ofstream> m_out;
  std::unique_ptr<char[]> m_buffer;
};
