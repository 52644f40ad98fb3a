/*
 * Tests for platform::ReplacementFile, which saves new contents over a path, and for ByteChunks,
 * the chunked buffer it writes from. A save calls Open and then Replace, and each returns an
 * optional reason; the helpers below turn success into "". The cases cover three routes: making a
 * new file, renaming a new file over the old one, and writing in place when the file has a second
 * name, a foreign owner or group, or a folder the saver may not write. They check that mode,
 * owner, links, attributes and folder entries survive. They also check that permission refusals, a
 * full disk, a size limit, signals and files that appear meanwhile leave the old file whole and
 * nothing stray. Several cases need root so they can save as another account.
 */
#include "platform/replacement_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/awkward_places.h"
#include "tests/support/child_process.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/folder_facts.h"
#include "tests/support/folder_test.h"
#include "tests/support/folder_watch.h"
#include "tests/support/restricted_process.h"
#include "tests/support/scoped_mount.h"

namespace {

namespace fs = std::filesystem;

using ReplacementFileTest = FolderTest;

constexpr const char* kNeedsRoot = "taking another user's part needs root";

// Gives the reason the opened file was not replaced, or "" when it was.
std::string ReplaceOpened(platform::ReplacementFile& file, const std::string& contents) {
  // The contents are copied into chunks first; if Append cannot take them, the reason is "no
  // memory" and no save is tried.
  platform::ByteChunks chunks;
  if (!chunks.Append(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size())) return "no memory";
  // Replace gives an optional reason, and value_or maps success to "".
  return file.Replace(chunks).value_or("");
}

// Gives the reason the file was not replaced, or "" when it was.
std::string Replace(const fs::path& path, const std::string& contents) {
  platform::ReplacementFile file(path);
  // When Open gives a reason it is returned as it is, and Replace is never called.
  if (auto reason = file.Open()) return *reason;
  return ReplaceOpened(file, contents);
}

// A xorshift sequence from a fixed seed, keeping the low byte of each state. Every run makes the
// same bytes, and Noise(n) is always the first n bytes of any longer Noise.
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
  // The unnamed stream is flushed and closed at the end of the statement, before the caller goes
  // on.
  std::ofstream(path, std::ios::binary) << bytes;
}

// lstat reports a symbolic link itself, not its target. A failure records a test failure and gives
// a zeroed status.
struct stat StatusOf(const fs::path& path) {
  struct stat status = {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status;
}

// Runs Replace under the account's ids through RunAs and gives back its reason.
std::string ReplaceAs(Account account, const fs::path& path, const std::string& contents) {
  return RunAs(account, [&] { return Replace(path, contents); });
}

// Nobody where root can take that part, else the user running the tests.
Account NonRootUser() {
  // Only root can switch to nobody; otherwise the current user is the only account that can be
  // reached.
  return geteuid() == 0 ? Nobody() : Account{geteuid(), getegid()};
}

// A folder of the case's own, made by root for the owner given.
fs::path MakeCaseFolder(const fs::path& path, Account owner) {
  fs::create_directory(path);
  // Giving the folder to another owner needs root unless that owner is the caller.
  if (chown(path.c_str(), owner.uid, owner.gid) != 0) throw std::runtime_error("cannot give the folder its owner");
  return path;
}

// Made by root for the user nobody, who saves there unless savedByRoot.
struct PermissionCase {
  // C++20 designated initializers must follow declaration order, so the case list below has to
  // name fields in this order.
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
    // Each case gets its own numbered folder, so entries never mix between cases. It belongs to
    // root when nobody must not be able to write it.
    const fs::path folder = MakeCaseFolder(folder_ / ("case " + std::to_string(++number)), c.inRootsFolder ? kRoot : nobody);
    const fs::path file = folder / "picture.png";
    WriteFile(file, old);
    // Owner and mode are set after WriteFile, because the file is written as root.
    ASSERT_EQ(chown(file.c_str(), c.ownedByRoot ? kRoot.uid : nobody.uid, c.ofRootsGroup ? kRoot.gid : nobody.gid), 0);
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    if (c.secondName) fs::create_hard_link(file, folder / "second name.png");
    if (c.throughLink) fs::create_symlink("picture.png", folder / "link.png");
    const fs::path chosen = c.throughLink ? folder / "link.png" : file;
    const struct stat before = StatusOf(file);
    const auto entriesBefore = FolderEntries(folder);

    // Refused saves must give exactly "Permission denied"; all the others must succeed.
    EXPECT_EQ(ReplaceAs(c.savedByRoot ? kRoot : nobody, chosen, fresh), c.refused ? "Permission denied" : "");

    EXPECT_EQ(FileBytes(file), c.refused ? old : fresh);
    const struct stat after = StatusOf(file);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    // The inode stays the same when the file was left alone or written in place, and changes when
    // a new file was renamed over it. The private-file and link cases expect it to change.
    EXPECT_EQ(after.st_ino == before.st_ino, c.refused || c.inPlace) << "the same inode: the file written in place";
    if (c.secondName) {
      EXPECT_EQ(FileBytes(folder / "second name.png"), FileBytes(file));
    }
    if (c.throughLink) {
      EXPECT_TRUE(fs::is_symlink(chosen));
    }
    // The same entries before and after means no temporary file stayed and no name was lost.
    EXPECT_EQ(FolderEntries(folder), entriesBefore);
  }
}

// at is the link's path in the case folder and to is its target text. An absolute target is
// rebased into the case folder when the link is made.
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
    // Only the "not there yet" case lacks its file. The save then has to create sub/new.png, the
    // one entry added.
    const bool wasThere = fs::exists(folder / c.file);
    auto expected = FolderEntries(folder);
    auto expectedInSub = FolderEntries(folder / "sub");
    // Sorted again after the push, because the listing is compared element by element.
    if (!wasThere) expectedInSub.push_back(folder / c.file);
    std::sort(expectedInSub.begin(), expectedInSub.end());

    EXPECT_EQ(Replace(folder / c.chosen, fresh), "");

    EXPECT_EQ(FileBytes(folder / c.file), fresh);
    for (const Link& link : c.links) EXPECT_TRUE(fs::is_symlink(folder / link.at)) << link.at;
    // The top folder is unchanged, so no link was turned into a plain file.
    EXPECT_EQ(FolderEntries(folder), expected);
    EXPECT_EQ(FolderEntries(folder / "sub"), expectedInSub);
  }
}

TEST_F(ReplacementFileTest, OnAFullDiskAFileWrittenInPlaceTakesWhatFitsAndKeepsItsOldContentsOtherwise) {
  // A 64 KiB tmpfs can be filled quickly.
  if (!MountTmpfs(0, "size=64k")) GTEST_SKIP() << kCannotMount;
  struct Case {
    const char* name;
    std::size_t size;
    bool fits;
  };
  const std::vector<Case> cases = {{"smaller contents", 2000, true}, {"larger contents", 40000, false}};
  // The old file is 12000 bytes. The 2000-byte contents fit in the space it already holds; the
  // 40000-byte contents need more than the full disk has left.
  const std::string old = Noise(12000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the mount between cases, including the last filler, so each case starts with the same
    // free space.
    for (const auto& entry : fs::directory_iterator(mounted_)) fs::remove_all(entry);
    const fs::path file = mounted_ / "picture.png";
    WriteFile(file, old);
    fs::create_hard_link(file, mounted_ / "second name.png");  // so it is written in place
    FillDisk(mounted_ / "filler");
    const auto entriesBefore = FolderEntries(mounted_);
    const std::string fresh = Noise(c.size);

    EXPECT_EQ(Replace(file, fresh), c.fits ? "" : "No space left on device");

    // Compared with == inside EXPECT_TRUE, so a failure prints the message rather than kilobytes
    // of bytes.
    EXPECT_TRUE(FileBytes(file) == (c.fits ? fresh : old)) << "the file does not hold the contents expected";
    EXPECT_TRUE(FileBytes(mounted_ / "second name.png") == FileBytes(file)) << "its two names differ";
    EXPECT_EQ(FolderEntries(mounted_), entriesBefore);
  }
}

// The three ways a file is written: made new, renamed over, written in place.
struct Route {
  const char* name;
  // existing means an old file is there; secondName adds a hard link to it.
  bool existing;
  bool secondName;
};

// The signal test pairs this list with its signals by index, so order matters.
const std::vector<Route> kRoutes = {
    {"a new file", false, false},
    {"a file renamed over", true, false},
    {"a file written in place", true, true},
};

// Makes the folder with what the route needs in it; gives the path to save to.
fs::path PrepareRoute(const fs::path& folder, const Route& route, const std::string& old) {
  fs::create_directory(folder);
  const fs::path file = folder / "picture.png";
  if (route.existing) WriteFile(file, old);
  if (route.secondName) fs::create_hard_link(file, folder / "second name.png");
  return file;
}

TEST_F(ReplacementFileTest, ASignalWhileTheFileIsWrittenEndsTheProgramOnlyOnceTheFileIsWhole) {
  const std::vector<int> signals = {SIGINT, SIGTERM, SIGHUP};  // one for each route
  // 16 MiB of noise.
  const std::string fresh = Noise(16 << 20);  // long enough to be cut off midway
  for (std::size_t number = 0; number < kRoutes.size(); ++number) {
    const Route& c = kRoutes[number];
    const int signal = signals[number];
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / ("case " + std::to_string(number));
    const fs::path file = PrepareRoute(folder, c, "the old picture");
    auto expected = FolderEntries(folder);
    // Making a new file adds exactly one entry.
    if (!c.existing) expected.push_back(file);

    const ChildEnd end = RunInChild([&] {
      std::signal(signal, SIG_DFL);  // as a program started from a terminal has it
      SignalOnFirstChange(folder, signal);
      const std::string reason = Replace(file, fresh);
      sleep(10);  // for a signal that came too late
      // Reached only when the signal did not end the child; the save's reason is then shown in the
      // failure.
      return "not ended by the signal; reason: " + reason;
    });

    // The child must die from that very signal, with the file wholly new and no entry left. That
    // shows the signal was held back until the save finished, not ignored.
    EXPECT_TRUE(WIFSIGNALED(end.status) && WTERMSIG(end.status) == signal)
        << "wait status " << end.status << ", " << end.output;
    EXPECT_TRUE(FileBytes(file) == fresh) << "the file is not the whole new one";
    if (c.secondName) {
      EXPECT_TRUE(FileBytes(folder / "second name.png") == fresh);
    }
    EXPECT_EQ(FolderEntries(folder), expected);
  }
}

// The exact reason the late save must give.
constexpr const char* kAppearedMeanwhile = "a file appeared there meanwhile, left as it is";

TEST_F(ReplacementFileTest, ANewNameIsNotTakenFromAFileThatAppearedMeanwhile) {
  struct Case {
    const char* name;
    bool anotherSave;  // else a write-protected file with a second name
  };
  const std::vector<Case> cases = {{"a write-protected file with a second name", false},
                                   {"another save of the same new name", true}};
  const Account user = NonRootUser();
  if (!OpenToOthers()) GTEST_SKIP() << kOthersCannotReach;
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = MakeCaseFolder(folder_ / ("case " + std::to_string(++number)), user);
    const fs::path file = folder / "picture.png";
    const std::string appeared = "the file that appeared";

    // The late save opens before the file exists. The file then appears, through another save or a
    // direct write, and only afterwards does the late save call Replace.
    const std::string output = RunAs(user, [&] {
      platform::ReplacementFile late(file);
      if (auto reason = late.Open()) return "cannot open: " + *reason;
      if (c.anotherSave) {
        if (const std::string reason = Replace(file, appeared); !reason.empty()) return "other save: " + reason;
      } else {
        WriteFile(file, appeared);
        // The file that appears is made read-only and gets a second name before the late save goes
        // on.
        if (chmod(file.c_str(), 0444) != 0 || link(file.c_str(), (folder / "second name.png").c_str()) != 0) {
          return std::string("cannot place the file");
        }
      }
      return ReplaceOpened(late, "the late picture");
    });

    EXPECT_EQ(output, kAppearedMeanwhile);
    EXPECT_EQ(FileBytes(file), appeared);
    std::vector<fs::path> expected = {file};
    if (!c.anotherSave) {
      // Masked with 07777 to drop the file-type bits.
      EXPECT_EQ(StatusOf(file).st_mode & 07777, 0444u);
      EXPECT_EQ(StatusOf(file).st_nlink, 2u);
      EXPECT_EQ(FileBytes(folder / "second name.png"), appeared);
      expected.push_back(folder / "second name.png");
    }
    EXPECT_EQ(FolderEntries(folder), expected) << "the temporary file is left, or a name is lost";
  }
}

// On ext2 glibc sets space aside by reading the file and writing a zero where
// it reads one; a file the user may only write is grown with zeros instead.
// Either way a full disk shows before an old byte changes.
TEST_F(ReplacementFileTest, OnAFileSystemThatCannotSetSpaceAsideAFileIsWrittenInPlace) {
  // A 24M ext2 image, mounted for the test.
  const ScopedMount ext2 = ScopedMount::Ext2Image(folder_ / "ext2.img", folder_ / "ext2", "24M");
  if (!ext2.Mounted()) GTEST_SKIP() << "mounting an ext2 image needs root and a loop device";
  struct Case {
    const char* name;
    mode_t mode;
    bool fullDisk;
  };
  const std::vector<Case> cases = {
      {"a file the user may read and write", 0644, false},
      {"a file the user may only write", 0200, false},
      {"a file the user may read and write, on a full disk", 0644, true},
      {"a file the user may only write, on a full disk", 0200, true},
  };
  const Account nobody = Nobody();
  if (!OpenToOthers()) GTEST_SKIP() << kOthersCannotReach;
  const std::string old = Noise(3000);
  // The new contents, at 20000 bytes, are longer than the old 3000, so writing in place has to
  // grow the file. On a full disk that growth must fail while the old bytes are still intact.
  const std::string fresh = Noise(20000);
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = MakeCaseFolder(folder_ / "ext2" / ("case " + std::to_string(++number)), nobody);
    const fs::path file = folder / "picture.png";
    WriteFile(file, old);
    ASSERT_EQ(chown(file.c_str(), nobody.uid, nobody.gid), 0);
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    fs::create_hard_link(file, folder / "second name.png");  // so it is written in place
    if (c.fullDisk) FillDisk(folder / "filler");
    const ino_t inode = StatusOf(file).st_ino;
    const auto entriesBefore = FolderEntries(folder);

    EXPECT_EQ(ReplaceAs(nobody, file, fresh), c.fullDisk ? "No space left on device" : "");

    EXPECT_TRUE(FileBytes(file) == (c.fullDisk ? old : fresh)) << "the file does not hold the contents expected";
    EXPECT_TRUE(FileBytes(folder / "second name.png") == FileBytes(file)) << "its two names differ";
    EXPECT_EQ(StatusOf(file).st_ino, inode);
    // The size is the new length after a save, or the old length when the disk is full.
    EXPECT_EQ(fs::file_size(file), c.fullDisk ? old.size() : fresh.size());
    EXPECT_EQ(FolderEntries(folder), entriesBefore);
    // Removes the filler so the cases after it have space again.
    fs::remove(folder / "filler");
  }
}

TEST_F(ReplacementFileTest, AFileMountedOnItsOwnIsWrittenInPlace) {
  const fs::path source = folder_ / "mounted file.png";
  const fs::path file = folder_ / "picture.png";
  WriteFile(source, "the old picture");
  WriteFile(file, "the file under the mount");
  // A name that is a mount point cannot be renamed over, so the save has to write in place and
  // reach the source through the mount.
  const ScopedMount bind = ScopedMount::Bind(source, file);
  if (!bind.Mounted()) GTEST_SKIP() << "a bind mount needs root";
  const auto entriesBefore = FolderEntries(folder_);
  const std::string fresh = "the new picture, longer than the old one";

  EXPECT_EQ(Replace(file, fresh), "");

  EXPECT_EQ(FileBytes(file), fresh);
  // The source changed as well, so the write went through the mount.
  EXPECT_EQ(FileBytes(source), fresh);
  EXPECT_EQ(FolderEntries(folder_), entriesBefore);
}

// Reads at most 4096 bytes. Any error, such as a missing attribute, gives "".
std::string Attribute(const fs::path& path, const char* name) {
  std::string value(4096, '\0');
  const ssize_t size = getxattr(path.c_str(), name, value.data(), value.size());
  value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
  return value;
}

TEST_F(ReplacementFileTest, AFileRenamedOverKeepsItsExtendedAttributesAndAccessList) {
  const fs::path file = folder_ / "picture.png";
  WriteFile(file, "the old picture");
  const std::string origin = "camera 7";
  if (setxattr(file.c_str(), "user.origin", origin.data(), origin.size(), 0) != 0) {
    GTEST_SKIP() << "no user attributes on this file system";
  }
  // setfacl grants nobody read and write, with its stderr dropped; a nonzero status means no
  // access lists here.
  const std::string grant = "setfacl -m u:nobody:rw '" + file.string() + "' 2>/dev/null";
  if (std::system(grant.c_str()) != 0) GTEST_SKIP() << "no access lists here";
  const std::string accessList = Attribute(file, "system.posix_acl_access");
  // system.posix_acl_access is present only when the list holds more than the mode bits do.
  ASSERT_FALSE(accessList.empty());
  const struct stat before = StatusOf(file);

  EXPECT_EQ(Replace(file, "the new picture"), "");

  EXPECT_EQ(FileBytes(file), "the new picture");
  EXPECT_EQ(Attribute(file, "user.origin"), origin);
  EXPECT_EQ(Attribute(file, "system.posix_acl_access"), accessList);
  const struct stat after = StatusOf(file);
  EXPECT_EQ(after.st_mode, before.st_mode);
  // A file with a single name in the user's own folder is renamed over, so the inode changes while
  // attributes and access list are carried across.
  EXPECT_NE(after.st_ino, before.st_ino) << "written in place rather than renamed over";
  EXPECT_EQ(FolderEntries(folder_), std::vector<fs::path>{file});
}

// What the kernel's fs.protected_symlinks rule allows, whatever the setting.
TEST_F(ReplacementFileTest, InAFolderThatEveryoneMayWriteAnotherUsersLinkIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  const Account nobody = Nobody();
  struct Case {
    const char* name;
    mode_t folderMode;
    Account folderOwner;
    Account linkOwner;
    bool refused;
  };
  // Only the first case is refused: a sticky folder everyone may write, with a link owned neither
  // by the saver (root) nor by the folder's owner.
  const std::vector<Case> cases = {
      {"another user's link in a sticky folder everyone may write", 01777, kRoot, nobody, true},
      {"the user's own link there", 01777, kRoot, kRoot, false},
      {"the folder owner's link there", 01777, nobody, nobody, false},
      {"another user's link in a folder that is not sticky", 0777, kRoot, nobody, false},
      {"another user's link in a sticky folder not everyone may write", 01775, kRoot, nobody, false},
  };
  const std::string secret = "root's own file elsewhere";
  const std::string fresh = "the new picture";
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path shared = MakeCaseFolder(folder_ / ("shared " + std::to_string(++number)), c.folderOwner);
    // The target is root's private file, kept outside the shared folder.
    const fs::path target = folder_ / ("private " + std::to_string(number));
    ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
    WriteFile(target, secret);
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    const fs::path link = shared / "picture.png";
    fs::create_symlink(target, link);
    // lchown changes the link's own owner, not its target's.
    ASSERT_EQ(lchown(link.c_str(), c.linkOwner.uid, c.linkOwner.gid), 0);

    const std::string reason = Replace(link, fresh);

    if (c.refused) {
      // The reason must name the link and say it belongs to another user.
      EXPECT_NE(reason.find(link.string()), std::string::npos) << reason;
      EXPECT_NE(reason.find("another user"), std::string::npos) << reason;
    } else {
      EXPECT_EQ(reason, "");
    }
    EXPECT_EQ(FileBytes(target), c.refused ? secret : fresh);
    EXPECT_TRUE(fs::is_symlink(link));
    // The shared folder still holds only the link.
    EXPECT_EQ(FolderEntries(shared), std::vector<fs::path>{link});
  }
}

// A file-size limit stops the write as a full disk does: the old file stays
// whole and neither part of the new one nor a temporary file is left.
TEST_F(ReplacementFileTest, UnderAFileSizeLimitTheOldFileStaysWholeAndNothingIsLeft) {
  const std::string old = Noise(3000);
  int number = 0;
  for (const Route& c : kRoutes) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / ("case " + std::to_string(++number));
    const fs::path file = PrepareRoute(folder, c, old);
    const auto entriesBefore = FolderEntries(folder);

    std::string reason;
    {
      // The braces end the limit before the checks below read the files.
      const FileSizeLimit limit(5000);
      reason = Replace(file, Noise(20000));
    }

    // 20000 bytes against a 5000-byte limit must fail with the EFBIG text on every route.
    EXPECT_EQ(reason, "File too large");
    if (c.existing) {
      EXPECT_TRUE(FileBytes(file) == old) << "the old file changed";
    }
    EXPECT_EQ(FolderEntries(folder), entriesBefore);
  }
}

std::vector<std::uint8_t> Counting(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  // Adding i / 251 shifts the pattern every 251 bytes, so the bytes do not repeat every 256. For
  // example, byte 251 is (1757 + 1) mod 256 = 222.
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

std::vector<std::uint8_t> Joined(const platform::ByteChunks& chunks) {
  std::vector<std::uint8_t> joined;
  // Returning true asks for the next chunk.
  chunks.ForEachChunk([&](std::span<const std::uint8_t> chunk) {
    joined.insert(joined.end(), chunk.begin(), chunk.end());
    return true;
  });
  return joined;
}

TEST(ByteChunksTest, GivesBackWhatWasAppendedInOrderAcrossChunks) {
  // Pieces of odd sizes, one larger than a chunk, so that pieces straddle chunks;
  // the rest of the bytes after them.
  const std::vector<std::uint8_t> bytes = Counting(3'500'001);
  // 8 + 13 + 1048576 + 2000000 = 3048597 bytes, and the append after the loop adds the remaining
  // 451404.
  const std::vector<std::size_t> pieces = {8, 13, 1 << 20, 2'000'000};
  platform::ByteChunks chunks;
  std::size_t at = 0;
  for (const std::size_t piece : pieces) {
    ASSERT_TRUE(chunks.Append(bytes.data() + at, piece));
    at += piece;
  }
  ASSERT_TRUE(chunks.Append(bytes.data() + at, bytes.size() - at));
  EXPECT_EQ(chunks.Size(), bytes.size());
  EXPECT_EQ(chunks.MissingBytes(), 0u);
  EXPECT_EQ(Joined(chunks), bytes);
}

TEST(ByteChunksTest, StopsAtTheFirstChunkTheWriterRefuses) {
  const std::vector<std::uint8_t> bytes = Counting(3 << 20);
  platform::ByteChunks chunks;
  ASSERT_TRUE(chunks.Append(bytes.data(), bytes.size()));
  int calls = 0;
  // The writer accepts the first chunk and refuses the second, so ForEachChunk returns false after
  // exactly two calls; 3 MiB must therefore span at least two chunks.
  EXPECT_FALSE(chunks.ForEachChunk([&](std::span<const std::uint8_t>) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
  // A writer that accepts every chunk makes it return true, even after the refused run above.
  EXPECT_TRUE(chunks.ForEachChunk([](std::span<const std::uint8_t>) { return true; }));
}

// atomweave's save on file systems without hard links, unnamed files, modes
// or owners of their own, in a folder that cannot be synced and without
// /proc: an old file is replaced whole, a new one made whole, what cannot be
// kept is not a failure, and nothing else is left.
using ReplacementFileInAwkwardPlaceTest = AwkwardPlaceTest;

TEST_P(ReplacementFileInAwkwardPlaceTest, ReplacesAndMakesFilesWholeAndLeavesNothingElse) {
  const fs::path old = place_->Folder() / "old.png";
  const fs::path fresh = place_->Folder() / "new.png";
  const std::string contents = Noise(100000);
  // Both saves run inside the place's Run; their reasons are joined so that a single comparison
  // checks both.
  const std::string reasons = place_->Run([&] {
    WriteFile(old, "the old picture");
    return "replacing: " + Replace(old, contents) + ", making: " + Replace(fresh, contents);
  });
  EXPECT_EQ(reasons, "replacing: , making: ");
  EXPECT_TRUE(FileBytes(old) == contents) << "the old file is not replaced whole";
  EXPECT_TRUE(FileBytes(fresh) == contents) << "the new file is not whole";
  // Exactly the two pictures remain, listed in name order.
  EXPECT_EQ(FolderEntries(place_->Folder()), (std::vector<fs::path>{fresh, old}));
}

// One instance for each entry of kAwkwardPlaces, named by PlaceName.
INSTANTIATE_TEST_SUITE_P(Places, ReplacementFileInAwkwardPlaceTest, testing::ValuesIn(kAwkwardPlaces),
                         AwkwardPlaceTest::PlaceName);

}  // namespace
