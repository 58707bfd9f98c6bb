/*
 * Writes text to a stream and opens, reads and closes text files. The number, comma and line-end
 * writers all go through the virtual Write_String, so an override of it sees their output too.
 * Open for writing hands the owned stream to the base class as its sink, and Close takes it back.
 */
#include "filebase.h"

#include <cstdio>

#include "msgdll.h"

CFileBase::~CFileBase() = default;

BOOL CFileBase::Write_String(const std::string& text) {
  if (!m_pOut) return FALSE;
  m_pOut->write(text.data(), static_cast<std::streamsize>(text.size()));
  return m_pOut->good() ? TRUE : FALSE;
}

BOOL CFileBase::Write_Int(int nValue) { return Write_String(std::to_string(nValue)); }

BOOL CFileBase::Write_Double(double dValue) { return Write_String(FormatC("%g", dValue)); }

BOOL CFileBase::Write_NextLine() { return Write_String("\n"); }

BOOL CFileBase::Write_Comma() { return Write_String(","); }

// Closing here matters for the order: the members alone would be destroyed buffer first, while the
// input stream still uses it.
CTextFileWithBuffer::~CTextFileWithBuffer() { Close(); }

BOOL CTextFileWithBuffer::Open(const std::filesystem::path& path, UINT nOpenFlags, int nBufSize) {
  Close();
  Set_FileName(path);
  // Binary on both sides: the bytes are UTF-8 as they are, and the line ends are ours.
  if (nOpenFlags & modeWrite) {
    m_out = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*m_out) {
      m_out.reset();
      return FALSE;
    }
    SetFile(m_out.get());
    return TRUE;
  }
  m_in = std::make_unique<std::ifstream>();
  if (nBufSize > 0) {
    m_buffer = std::make_unique<char[]>(static_cast<size_t>(nBufSize));
    // The buffer is set before the file is opened, since setting it later may have no effect.
    m_in->rdbuf()->pubsetbuf(m_buffer.get(), nBufSize);
  }
  m_in->open(path, std::ios::binary);
  if (!*m_in) {
    m_in.reset();
    m_buffer.reset();
    return FALSE;
  }
  return TRUE;
}

void CTextFileWithBuffer::Close() {
  if (m_out) {
    m_out->flush();
    // Clears the base's pointer before the stream it points to is destroyed.
    SetFile(nullptr);
  }
  m_out.reset();
  m_in.reset();
  m_buffer.reset();
}

BOOL CTextFileWithBuffer::IsOpen() const { return (m_in || m_out) ? TRUE : FALSE; }

BOOL CTextFileWithBuffer::ReadString(std::string& line) {
  line.clear();
  // A last line without a line end is still returned.
  if (!m_in || !std::getline(*m_in, line)) return FALSE;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return TRUE;
}
