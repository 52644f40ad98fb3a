#include "platform/replacement_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/folder_facts.h"
#include "tests/support/folder_test.h"

namespace {

namespace fs = std::filesystem;

using ReplacementFileTest = FolderTest;

constexpr const char* kNeedsRoot = "taking another user's part needs root";

// Gives the reason the file was not replaced, or "" when it was.
std::string Replace(const fs::path& path, const std::string& contents) {
  platform::ReplacementFile file(path);
  if (auto reason = file.Open()) return *reason;
  platform::ByteChunks chunks;
  if (!chunks.Append(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size())) return "no memory";
  return file.Replace(chunks).value_or("");
}

std::string Noise(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 2463534242;
  for (char& byte : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<char>(state);
  }
  return bytes;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct stat StatusOf(const fs::path& path) {
  struct stat status = {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status;
}

struct Account {
  uid_t uid;
  gid_t gid;
};

constexpr Account kRoot = {0, 0};

Account Nobody() {
  const passwd* nobody = getpwnam("nobody");
  return nobody ? Account{nobody->pw_uid, nobody->pw_gid} : Account{65534, 65534};
}

// Replaces the file as the account's user would, with the umask most users have.
std::string ReplaceAs(Account account, const fs::path& path, const std::string& contents) {
  const ChildEnd end = RunInChild([&] {
    if (account.uid != 0 && (setgroups(0, nullptr) != 0 || setgid(account.gid) != 0 || setuid(account.uid) != 0)) {
      return std::string("cannot take the user's part");
    }
    umask(022);
    return Replace(path, contents);
  });
  EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << "wait status " << end.status;
  return end.output;
}

// Made by root for the user nobody, who saves there unless savedByRoot.
struct PermissionCase {
  const char* name;
  mode_t mode;
  bool savedByRoot = false;
  bool ownedByRoot = false;    // else nobody's
  bool ofRootsGroup = false;   // else of nobody's group
  bool inRootsFolder = false;  // which nobody may not write; else in nobody's own
  bool secondName = false;     // a hard link beside it
  bool throughLink = false;    // the path saved to is a symbolic link to it
  bool refused = false;
  bool inPlace = false;  // written in place, keeping its inode, rather than renamed over
};

TEST_F(ReplacementFileTest, KeepsWhatTheUserHadAndLeavesAloneWhatTheUserMayNotWrite) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  const std::vector<PermissionCase> cases = {
      {.name = "a write-protected file", .mode = 0444, .refused = true},
      {.name = "another user's file in the user's folder", .mode = 0644, .ownedByRoot = true, .ofRootsGroup = true,
       .refused = true},
      {.name = "a private file", .mode = 0600},
      {.name = "a file with a second name", .mode = 0644, .secondName = true, .inPlace = true},
      {.name = "a file through a symbolic link", .mode = 0640, .throughLink = true},
      {.name = "a file in a folder the user may not write", .mode = 0644, .inRootsFolder = true, .inPlace = true},
      {.name = "another user's file that the user may write", .mode = 0666, .ownedByRoot = true,
       .ofRootsGroup = true, .inPlace = true},
      {.name = "the user's file of a group the user is not in", .mode = 0664, .ofRootsGroup = true, .inPlace = true},
      {.name = "another user's private file, saved by root", .mode = 0600, .savedByRoot = true},
  };
  const Account nobody = Nobody();
  if (!OpenToOthers()) GTEST_SKIP() << kOthersCannotReach;  // so that nobody reaches the folders inside
  const std::string old = "the old picture";
  const std::string fresh = "the new picture, longer than the old one";
  int number = 0;
  for (const PermissionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / ("case " + std::to_string(++number));
    fs::create_directory(folder);
    const Account folderOwner = c.inRootsFolder ? kRoot : nobody;
    ASSERT_EQ(chown(folder.c_str(), folderOwner.uid, folderOwner.gid), 0);
    const fs::path file = folder / "picture.png";
    WriteFile(file, old);
    ASSERT_EQ(chown(file.c_str(), c.ownedByRoot ? kRoot.uid : nobody.uid, c.ofRootsGroup ? kRoot.gid : nobody.gid), 0);
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    if (c.secondName) fs::create_hard_link(file, folder / "second name.png");
    if (c.throughLink) fs::create_symlink("picture.png", folder / "link.png");
    const fs::path chosen = c.throughLink ? folder / "link.png" : file;
    const struct stat before = StatusOf(file);
    const auto entriesBefore = FolderEntries(folder);

    EXPECT_EQ(ReplaceAs(c.savedByRoot ? kRoot : nobody, chosen, fresh), c.refused ? "Permission denied" : "");

    EXPECT_EQ(FileBytes(file), c.refused ? old : fresh);
    const struct stat after = StatusOf(file);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    EXPECT_EQ(after.st_ino == before.st_ino, c.refused || c.inPlace) << "the same inode: the file written in place";
    if (c.secondName) {
      EXPECT_EQ(FileBytes(folder / "second name.png"), FileBytes(file));
    }
    if (c.throughLink) {
      EXPECT_TRUE(fs::is_symlink(chosen));
    }
    EXPECT_EQ(FolderEntries(folder), entriesBefore);
  }
}

struct Link {
  const char* at;
  std::string to;
};

TEST_F(ReplacementFileTest, WritesTheFileALinkNamesAndKeepsTheLinks) {
  struct Case {
    const char* name;
    std::vector<Link> links;
    const char* chosen;
    const char* file;  // where the contents go
  };
  const std::vector<Case> cases = {
      {"a link to a file beside it", {{"link.png", "picture.png"}}, "link.png", "picture.png"},
      {"a link by absolute path into another folder",
       {{"link.png", "/sub/picture.png"}},
       "link.png",
       "sub/picture.png"},
      {"a chain of links, each relative to its own folder",
       {{"first.png", "sub/second.png"}, {"sub/second.png", "../picture.png"}},
       "first.png",
       "picture.png"},
      {"a link to a file not there yet", {{"link.png", "sub/new.png"}}, "link.png", "sub/new.png"},
  };
  const std::string fresh = "the new picture";
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / ("case " + std::to_string(++number));
    fs::create_directories(folder / "sub");
    WriteFile(folder / "picture.png", "the old picture");
    WriteFile(folder / "sub" / "picture.png", "the old picture in the other folder");
    for (const Link& link : c.links) {
      // An absolute link names a place in the case's folder.
      fs::create_symlink(link.to.front() == '/' ? folder.string() + link.to : link.to, folder / link.at);
    }
    const bool wasThere = fs::exists(folder / c.file);
    auto expected = FolderEntries(folder);
    auto expectedInSub = FolderEntries(folder / "sub");
    if (!wasThere) expectedInSub.push_back(folder / c.file);
    std::sort(expectedInSub.begin(), expectedInSub.end());

    EXPECT_EQ(Replace(folder / c.chosen, fresh), "");

    EXPECT_EQ(FileBytes(folder / c.file), fresh);
    for (const Link& link : c.links) EXPECT_TRUE(fs::is_symlink(folder / link.at)) << link.at;
    EXPECT_EQ(FolderEntries(folder), expected);
    EXPECT_EQ(FolderEntries(folder / "sub"), expectedInSub);
  }
}

TEST_F(ReplacementFileTest, OnAFullDiskAFileWrittenInPlaceTakesWhatFitsAndKeepsItsOldContentsOtherwise) {
  if (!MountTmpfs(0, "size=64k")) GTEST_SKIP() << kCannotMount;
  struct Case {
    const char* name;
    std::size_t size;
    bool fits;
  };
  const std::vector<Case> cases = {{"smaller contents", 2000, true}, {"larger contents", 40000, false}};
  const std::string old = Noise(12000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(mounted_)) fs::remove_all(entry);
    const fs::path file = mounted_ / "picture.png";
    WriteFile(file, old);
    fs::create_hard_link(file, mounted_ / "second name.png");  // so it is written in place
    FillDisk(mounted_ / "filler");
    const auto entriesBefore = FolderEntries(mounted_);
    const std::string fresh = Noise(c.size);

    EXPECT_EQ(Replace(file, fresh), c.fits ? "" : "No space left on device");

    EXPECT_TRUE(FileBytes(file) == (c.fits ? fresh : old)) << "the file does not hold the contents expected";
    EXPECT_TRUE(FileBytes(mounted_ / "second name.png") == FileBytes(file)) << "its two names differ";
    EXPECT_EQ(FolderEntries(mounted_), entriesBefore);
  }
}

// Sends the signal to this process as soon as anything in the folder is made
// or written: while a file there is being replaced.
void SignalOnFirstChange(const fs::path& folder, int signal) {
  const int events = inotify_init1(IN_CLOEXEC);
  if (events < 0 || inotify_add_watch(events, folder.c_str(), IN_CREATE | IN_MODIFY) < 0) {
    throw std::runtime_error("cannot watch the folder");
  }
  std::thread([events, signal] {
    char event[4096];
    if (read(events, event, sizeof event) > 0) kill(getpid(), signal);
  }).detach();
}

TEST_F(ReplacementFileTest, ASignalWhileTheFileIsWrittenEndsTheProgramOnlyOnceTheFileIsWhole) {
  struct Case {
    const char* name;
    int signal;
    bool existing;
    bool secondName;
  };
  const std::vector<Case> cases = {
      {"a new file", SIGINT, false, false},
      {"a file renamed over", SIGTERM, true, false},
      {"a file written in place", SIGHUP, true, true},
  };
  const std::string fresh = Noise(16 << 20);  // long enough to be cut off midway
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / ("case " + std::to_string(++number));
    fs::create_directory(folder);
    const fs::path file = folder / "picture.png";
    if (c.existing) WriteFile(file, "the old picture");
    if (c.secondName) fs::create_hard_link(file, folder / "second name.png");
    auto expected = FolderEntries(folder);
    if (!c.existing) expected.push_back(file);

    const ChildEnd end = RunInChild([&] {
      std::signal(c.signal, SIG_DFL);  // as a program started from a terminal has it
      SignalOnFirstChange(folder, c.signal);
      const std::string reason = Replace(file, fresh);
      sleep(10);  // for a signal that came too late
      return "not ended by the signal; reason: " + reason;
    });

    EXPECT_TRUE(WIFSIGNALED(end.status) && WTERMSIG(end.status) == c.signal)
        << "wait status " << end.status << ", " << end.output;
    EXPECT_TRUE(FileBytes(file) == fresh) << "the file is not the whole new one";
    if (c.secondName) {
      EXPECT_TRUE(FileBytes(folder / "second name.png") == fresh);
    }
    EXPECT_EQ(FolderEntries(folder), expected);
  }
}

}  // namespace
