#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/support/child_process.h"

// Work done in a child process with less than the test has: as another user,
// or where /proc is missing, as in a chroot or a small container.

struct Account {
  uid_t uid;
  gid_t gid;
};

inline constexpr Account kRoot = {0, 0};

inline Account Nobody() {
  const passwd* nobody = getpwnam("nobody");
  return nobody ? Account{nobody->pw_uid, nobody->pw_gid} : Account{65534, 65534};
}

// Does the work as the account's user would, with the umask most users have.
inline std::string RunAs(Account account, const std::function<std::string()>& work) {
  const ChildEnd end = RunInChild([&] {
    if (account.uid != 0 && (setgroups(0, nullptr) != 0 || setgid(account.gid) != 0 || setuid(account.uid) != 0)) {
      return std::string("cannot take the user's part");
    }
    umask(022);
    return work();
  });
  EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << "wait status " << end.status;
  return end.output;
}

inline constexpr const char* kCannotHideProc = "unmounting /proc in a mount namespace of its own needs root";

// Does the work with /proc unmounted in a mount namespace of the child's own,
// so that the rest of the system keeps it. Gives kCannotHideProc where that
// cannot be done.
inline std::string RunWithoutProc(const std::function<std::string()>& work) {
  const ChildEnd end = RunInChild([&] {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        umount2("/proc", MNT_DETACH) != 0) {
      return std::string(kCannotHideProc);
    }
    return work();
  });
  EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << "wait status " << end.status;
  return end.output;
}
