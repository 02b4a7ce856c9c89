// Part of a test run in a forked child, for what a test must not do to its own process: give up
// root, or enter a mount namespace of its own.
#pragma once

#include <gtest/gtest.h>

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>

// What a child returns when this machine does not allow what it must set up.
inline constexpr int kSkipped = 77;

// A child's exit code as the test's result: 0 passed, kSkipped skipped, anything else failed.
inline void ExpectPassedInChild(int code) {
  if (code == kSkipped) GTEST_SKIP() << "this machine does not allow the set-up";
  EXPECT_EQ(code, 0);
}

// The unprivileged user that tests become ("nobody").
inline constexpr uid_t kNobody = 65534;

// The child's exit code, or -1 when it did not exit normally. `body` uses no gtest assertion:
// it would count in the child only.
inline int RunInChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    try {
      ::_exit(body());
    } catch (const std::exception& error) {  // never back into the test runner's loop
      std::fprintf(stderr, "failed: %s\n", error.what());
      ::_exit(1);
    }
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Becomes the user `uid` (and the group of the same number) for good; false when refused.
inline bool BecomeUser(uid_t uid) {
  return ::setgroups(0, nullptr) == 0 && ::setresgid(uid, uid, uid) == 0 &&
         ::setresuid(uid, uid, uid) == 0;
}

// Gives this process a mount namespace of its own, so that what it mounts ends with it; false
// when the system does not allow it.
inline bool EnterPrivateMountNamespace() {
  return ::unshare(CLONE_NEWNS) == 0 &&
         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}
