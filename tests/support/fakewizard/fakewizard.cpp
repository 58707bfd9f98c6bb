// A stand-in for the regression wizard: makes its shared texts, links to the program's socket,
// asks who it is, sends one request and prints what came back.
//
//   calyra_fakewizard SOCKET TITLE REQUEST INFILE OUTFILE
//
// Prints "identity <lParam>", the program's name, version and message texts, then
// "result <code> <text>" (or "timeout").
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The order matters, because main picks entries by index: 0, 1 and 2 are read back for printing,
// and 4 and 5 receive the input and output file names.
const char* kNames[] = {"REGRESSION_WIZARD_MEDIATE_PROGRAM_NAME", "REGRESSION_WIZARD_MEDIATE_PROGRAM_VER",
                        "REGRESSION_WIZARD_MEDIATE_MESSAGE_OUT",  "REGRESSION_WIZARD_MEDIATE_PROGRAM_ID",
                        "REGRESSION_WIZARD_MEDIATE_INFILE_NAME",  "REGRESSION_WIZARD_MEDIATE_OUTFILE_NAME"};
// A size in bytes, so one object holds 4096 UTF-16 units including the terminator.
constexpr size_t kSize = 8192;

// The process id keeps the names of parallel runs apart, and main sends the same id in its first
// two messages.
std::string Name(const char* prefix) { return "/" + std::string(prefix) + std::to_string(getpid()); }

// Widens each byte to one UTF-16 unit; the loop runs one step past the text to store the
// terminating zero. The object must already exist, since the open has no create flag, and the text
// may have at most 4095 characters.
void WriteText(const char* prefix, const std::string& ascii) {
  const int fd = shm_open(Name(prefix).c_str(), O_RDWR, 0);
  if (fd < 0) return;
  auto* p = static_cast<char16_t*>(mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
  close(fd);
  for (size_t i = 0; i <= ascii.size(); ++i) p[i] = i < ascii.size() ? static_cast<unsigned char>(ascii[i]) : 0;
  munmap(p, kSize);
}

// Gives "?" when the object can't be opened. Units from 0x80 up also become "?", and reading stops
// at the first zero or at the end of the object.
std::string ReadText(const char* prefix) {
  const int fd = shm_open(Name(prefix).c_str(), O_RDWR, 0);
  if (fd < 0) return "?";
  auto* p = static_cast<char16_t*>(mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
  close(fd);
  std::string s;
  for (size_t i = 0; i < kSize / 2 && p[i]; ++i) s.push_back(p[i] < 0x80 ? static_cast<char>(p[i]) : '?');
  munmap(p, kSize);
  return s;
}

// A frame is 16 bytes, w and then l, each with its low byte first: w = 258 gives f[0] = 2 and f[1]
// = 1. A short write ends the process with code 3.
void Send(int fd, std::int64_t w, std::int64_t l) {
  unsigned char f[16];
  for (int i = 0; i < 8; ++i) {
    f[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(w) >> (8 * i));
    f[8 + i] = static_cast<unsigned char>(static_cast<std::uint64_t>(l) >> (8 * i));
  }
  if (write(fd, f, 16) != 16) std::exit(3);
}

// The next message of that kind, within three minutes.
bool Receive(int fd, std::int64_t want, std::int64_t* pL) {
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    // The wait starts anew for each frame, so frames of other kinds prolong the total time.
    if (poll(&p, 1, 180000) <= 0) return false;
    unsigned char f[16];
    size_t got = 0;
    // A stream may deliver a frame in pieces, so reading goes on until 16 bytes are there; a
    // closed socket or an error ends it with false.
    while (got < 16) {
      const ssize_t n = read(fd, f + got, 16 - got);
      if (n <= 0) return false;
      got += static_cast<size_t>(n);
    }
    std::uint64_t w = 0, l = 0;
    for (int i = 0; i < 8; ++i) {
      w |= static_cast<std::uint64_t>(f[i]) << (8 * i);
      l |= static_cast<std::uint64_t>(f[8 + i]) << (8 * i);
    }
    if (static_cast<std::int64_t>(w) == want) {
      *pL = static_cast<std::int64_t>(l);
      return true;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  for (const char* n : kNames) {
    // O_EXCL refuses a name that already exists. The new object is filled with zeros, so a text
    // nobody has written reads as empty.
    const int fd = shm_open(Name(n).c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0 || ftruncate(fd, kSize) != 0) return 2;
    close(fd);
  }
  WriteText(kNames[4], argv[4]);
  WriteText(kNames[5], argv[5]);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, argv[1], sizeof(addr.sun_path) - 1);
  int rc = 1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) {
    // The title travels as a plain line ended by a newline, ahead of the binary frames.
    const std::string title = std::string(argv[2]) + "\n";
    if (write(fd, title.data(), title.size()) != static_cast<ssize_t>(title.size())) return 3;
    Send(fd, 1, getpid());
    Send(fd, 3, getpid());
    std::int64_t l = 0;
    if (Receive(fd, 3, &l)) {
      std::printf("identity %lld\n%s\n%s\n%s\n", static_cast<long long>(l), ReadText(kNames[0]).c_str(),
                  ReadText(kNames[1]).c_str(), ReadText(kNames[2]).c_str());
      Send(fd, std::atoll(argv[3]), 0);
      if (Receive(fd, 8, &l)) {
        std::printf("result %lld %s\n", static_cast<long long>(l), ReadText(kNames[2]).c_str());
        rc = 0;
      } else {
        std::printf("timeout\n");
      }
    }
    close(fd);
  }
  for (const char* n : kNames) shm_unlink(Name(n).c_str());
  return rc;
}
