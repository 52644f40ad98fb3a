#include "platform/console.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/files.h"
#include "platform/program.h"

namespace platform {
namespace {

// A reader that has gone or a full disk ends the program, as for any
// standard tool: nothing after it would be seen.
[[noreturn]] void RaiseWriteError() {
  RaiseRuntimeError(std::string("Error writing to standard output: ") + std::strerror(errno));
}

[[noreturn]] void RaiseReadError(int error) {
  RaiseRuntimeError(std::string("Error reading from standard input: ") + std::strerror(error));
}

// The character set of the user's LC_CTYPE (from LC_ALL, LC_CTYPE or LANG),
// read without setting the process's locale, so that numbers, case mapping and
// file names stay as they are; empty when that locale is not installed.
std::string UsersCharacterSet() {
  const locale_t users = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (users == static_cast<locale_t>(nullptr)) return "";
  std::string characterSet = nl_langinfo_l(CODESET, users);
  freelocale(users);
  return characterSet;
}

// The program's texts are UTF-8. A terminal set to another character set, such
// as ISO-8859-1, would take parts of their letters for control characters and
// swallow what follows, so there they are converted, one "?" for each
// character the set lacks. In UTF-8 and in the C and POSIX locales (ASCII) the
// texts are written as they are.
class ConsoleEncoding {
 public:
  ConsoleEncoding() {
    const std::string characterSet = UsersCharacterSet();
    if (characterSet.empty() || characterSet == "UTF-8" || characterSet == "ANSI_X3.4-1968") return;
    converter_ = iconv_open(characterSet.c_str(), "UTF-8");
  }
  ConsoleEncoding(const ConsoleEncoding&) = delete;
  ConsoleEncoding& operator=(const ConsoleEncoding&) = delete;
  ~ConsoleEncoding() {
    if (Converts()) iconv_close(converter_);
  }

  bool Converts() const { return converter_ != kNone; }

  std::string Convert(std::string_view text) const {
    std::string converted;
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
      if (ConvertSome(&in, &inLeft, &converted) || errno == E2BIG) continue;
      // An unknown character, or bytes that are no UTF-8: its lead byte and
      // continuation bytes become one "?".
      std::size_t skipped = 1;
      while (skipped < inLeft && (static_cast<unsigned char>(in[skipped]) & 0xC0) == 0x80) ++skipped;
      in += skipped;
      inLeft -= skipped;
      converted += '?';
    }
    ConvertSome(nullptr, nullptr, &converted);  // back to the initial shift state
    return converted;
  }

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

  // Converts what fits into a buffer and appends it; false with errno set
  // where the conversion stopped short of the end.
  bool ConvertSome(char** in, std::size_t* inLeft, std::string* converted) const {
    char buffer[256];
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(converter_, in, inLeft, &out, &outLeft);
    converted->append(buffer, static_cast<std::size_t>(out - buffer));
    return result != static_cast<std::size_t>(-1);
  }

  iconv_t converter_ = kNone;
};

// Made when the console is first used, so from the environment as it is then.
const ConsoleEncoding& Encoding() {
  static const ConsoleEncoding encoding;
  return encoding;
}

void Put(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) RaiseWriteError();
}

void PutText(std::string_view text) {
  const ConsoleEncoding& encoding = Encoding();
  if (encoding.Converts()) {
    Put(encoding.Convert(text));
  } else {
    Put(text);
  }
}

void Flush() {
  if (std::fflush(stdout) != 0) RaiseWriteError();
}

// Returns when standard input, left non-blocking by an earlier program, has
// something to read or has ended.
void AwaitInput() {
  pollfd input = {STDIN_FILENO, POLLIN, 0};
  if (RetryOnInterrupt([&input] { return poll(&input, 1, -1); }) < 0) RaiseReadError(errno);
}

// The next byte of standard input, EOF at its end.
int NextByte() {
  for (;;) {
    const int c = std::getchar();
    if (c != EOF || std::feof(stdin)) return c;
    const int error = errno;
    // A standard input the program was started without holds no input: its end.
    if (error == EBADF) return EOF;
    if (error != EAGAIN && error != EWOULDBLOCK && error != EINTR) RaiseReadError(error);
    std::clearerr(stdin);
    if (error != EINTR) AwaitInput();
  }
}

std::string ReadLine() {
  std::string line;
  for (int c = NextByte(); c != '\n' && c != '\0'; c = NextByte()) {
    if (c == EOF) RaiseRuntimeError("Error reading from stream");
    if (c != '\r') line.push_back(static_cast<char>(c));
  }
  return line;
}

}  // namespace

void ConsoleWriteLine(std::string_view text) {
  PutText(text);
  Put("\n");
  Flush();
}

std::string ConsoleReadLine(std::string_view prompt) {
  PutText(prompt);
  Flush();
  try {
    return ReadLine();
  } catch (const std::bad_alloc&) {
    // The unfinished line is freed by now; the message needs no memory of its own.
    RaiseRuntimeError("Error reading from stream: the input line does not fit in memory");
  }
}

}  // namespace platform
