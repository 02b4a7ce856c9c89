/*
 * Runs the simulated share's server as a child process and waits until its mount appears. FServer
 * above zero means a process still to be ended, while FMounted records that the mount came up; the
 * two are separate because a killed server leaves its mount behind for the destructor to detach.
 */
#include "console/posix/latency_share.h"

#include <linux/magic.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

bool IsFuseMount(const std::string& path) {
  struct statfs fileSystem {};
  return ::statfs(path.c_str(), &fileSystem) == 0 && fileSystem.f_type == FUSE_SUPER_MAGIC;
}

// Also reaps the process if it has ended.
bool Ended(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == pid; }

}  // namespace

std::string TLatencyShare::Unavailable() {
#ifndef QUELLIX_LATENCY_FS
  return "the simulated share is not built here (libfuse 3 is missing)";
#else
  // Access to the device does not prove that mounting is allowed; Mounted() tells that after the
  // attempt.
  if (::access("/dev/fuse", R_OK | W_OK) != 0) return "/dev/fuse is not there";
  return "";
#endif
}

TLatencyShare::TLatencyShare(const std::string& backing, const std::string& mountPoint,
                             unsigned latencyUs)
    : FMountPoint(mountPoint) {
#ifdef QUELLIX_LATENCY_FS
  // With -f the server stays in the foreground, so the spawned process id remains the one to
  // signal and wait for.
  std::vector<std::string> arguments = {QUELLIX_LATENCY_FS, "-f", "-o",
                                        "latency_us=" + std::to_string(latencyUs), backing,
                                        mountPoint};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  if (::posix_spawn(&FServer, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    // After a failed spawn the id is unspecified, and the destructor would signal any positive
    // value.
    FServer = -1;
    return;
  }
  // The server mounts in the background of its own start; it ends at once when it cannot.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!IsFuseMount(mountPoint)) {
    if (Ended(FServer) || std::chrono::steady_clock::now() > deadline) {
      Kill();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  FMounted = true;
#else
  (void)backing;
  (void)latencyUs;
#endif
}

TLatencyShare::~TLatencyShare() {
  if (FServer > 0) {
    ::kill(FServer, SIGTERM);  // the server unmounts on its way out
    ::waitpid(FServer, nullptr, 0);
  }
  if (FMounted) ::umount2(FMountPoint.c_str(), MNT_DETACH);  // gone already, unless it was killed
}

void TLatencyShare::Kill() {
  if (FServer <= 0) return;
  ::kill(FServer, SIGKILL);
  ::waitpid(FServer, nullptr, 0);
  // Keeps a second Kill or the destructor from signalling an id that is already reaped.
  FServer = -1;
}
