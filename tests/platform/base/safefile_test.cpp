// Replacing a file through a temporary file beside it.
#include "platform/base/safefile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>

#include "scopedenv.h"

namespace fs = std::filesystem;

namespace {

// The temporary names carry the CRC-32 of the target's name: saves of earlier versions left
// names of this form, and a later save must recognise them.
TEST(SafeFileWriter, NamesItsTemporaryFileAfterTheCrcOfTheTargetsName) {
  EXPECT_EQ(CSafeFileWriter::GetTempFilePrefix("/any/folder/123456789"), ".calyra-cbf43926-");
}

TEST(SafeFileWriter, TheTargetChangesOnlyOnCommit) {
  CTempFolder tmp;
  const fs::path target = tmp.Write("t.txt", "old");
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit);
    {
      CSafeFileWriter file(target);
      ASSERT_EQ(file.Open(), CSafeFileWriter::EStatus::Ok);
      EXPECT_EQ(file.GetTempPath().parent_path(), tmp.Path());
      CFdStreamBuf buf(file.GetFd());
      std::ostream os(&buf);
      os << "new";
      os.flush();
      EXPECT_EQ(ReadWholeFile(target), "old");  // not before the commit
      if (commit) {
        EXPECT_TRUE(file.Commit());
      }
    }
    EXPECT_EQ(ReadWholeFile(target), commit ? "new" : "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.Path()), fs::directory_iterator()), 1);
  }
}

}  // namespace
