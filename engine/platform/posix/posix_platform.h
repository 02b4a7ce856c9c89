// The POSIX backend, for callers (tests, tools) that need to set where it schedules deletions.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

struct TPosixOptions {
  // Folder of the tmpfiles.d file that removes files at the next boot.
  std::string TmpfilesFolder;
  // Whether the system was booted by systemd; without it nothing can be scheduled.
  bool SystemdBooted = false;
};

// Where deletion at reboot goes on this machine: /etc/tmpfiles.d as root, the user's own
// user-tmpfiles.d otherwise; booted by systemd when /run/systemd/system exists.
TPosixOptions DefaultPosixOptions();

std::unique_ptr<TPlatform> MakePosixPlatform(const TPosixOptions& options);
