// Text files of the tools: what the writer puts on disk and what the reader gives back.
#include "platform/base/filebase.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "scopedenv.h"

namespace {

// Opened in binary so that line ends are compared exactly as they are on disk.
std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file that does not open gives an empty list, the same as an empty file.
std::vector<std::string> ReadLines(const std::filesystem::path& p) {
  CTextFileWithBuffer file;
  std::vector<std::string> lines;
  if (!file.Open(p, CTextFileWithBuffer::modeRead | CTextFileWithBuffer::typeText)) return lines;
  for (std::string line; file.ReadString(line);) lines.push_back(line);
  return lines;
}

TEST(TextFileWithBuffer, WritesLinesWithLineFeedsAndKoreanAsUtf8) {
  CTempFolder tmp;
  const auto path = tmp.Path() / "out.txt";
  {
    // The inner scope destroys the writer, and so closes the file, before the bytes are read back.
    CTextFileWithBuffer file;
    ASSERT_TRUE(file.Open(path, CTextFileWithBuffer::modeWrite | CTextFileWithBuffer::typeText));
    file.Write_String("수직위치");
    file.Write_Comma();
    file.Write_Int(-7);
    file.Write_Comma();
    file.Write_Double(2.5);
    file.Write_NextLine();
    file.Write_String("B");
    file.Write_NextLine();
  }
  // Each of the four Hangul syllables takes three bytes in UTF-8, and the line ends are a bare \n
  // with no \r.
  EXPECT_EQ(ReadBytes(path), "\xEC\x88\x98\xEC\xA7\x81\xEC\x9C\x84\xEC\xB9\x98,-7,2.5\nB\n");
  EXPECT_EQ(ReadLines(path), (std::vector<std::string>{"수직위치,-7,2.5", "B"}));
}

// The third input mixes both line ends and has none after "last", which must still be returned. A
// final line end adds no empty line, but an empty line in the middle is kept.
TEST(TextFileWithBuffer, ReadsTheSameLinesWhateverTheLineEnds) {
  CTempFolder tmp;
  const std::vector<std::string> expected{"첫째 줄", "", "last"};
  for (const char* bytes : {"첫째 줄\r\n\r\nlast\r\n", "첫째 줄\n\nlast\n", "첫째 줄\r\n\nlast"})
    EXPECT_EQ(ReadLines(tmp.Write("in.txt", bytes)), expected) << bytes;
}

// After a failed Open() the same object refuses reads and writes by returning FALSE. Opening for
// writing does not create a missing folder.
TEST(TextFileWithBuffer, MissingFileDoesNotOpenAndAClosedSinkRefusesWrites) {
  CTempFolder tmp;
  CTextFileWithBuffer file;
  EXPECT_FALSE(file.Open(tmp.Path() / "missing.txt", CTextFileWithBuffer::modeRead));
  EXPECT_FALSE(file.IsOpen());
  std::string line;
  EXPECT_FALSE(file.ReadString(line));
  EXPECT_FALSE(file.Write_String("x"));
  EXPECT_FALSE(file.Open(tmp.Path() / "no-folder" / "out.txt", CTextFileWithBuffer::modeWrite));
}

// The file name set here does not redirect anything: all output lands in the given stream, which
// is declared first and so outlives the sink. 0.1 is written in its short form.
TEST(FileBase, WritesToTheStreamItIsGiven) {
  std::ostringstream os;
  CFileBase sink;
  sink.Set_FileName("/tmp/model.hqv");
  sink.SetFile(&os);
  EXPECT_TRUE(sink.Write_String("<?xml?>"));
  EXPECT_TRUE(sink.Write_NextLine());
  EXPECT_TRUE(sink.Write_Double(0.1));
  EXPECT_EQ(os.str(), "<?xml?>\n0.1");
}

}  // namespace
