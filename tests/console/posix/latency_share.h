// The simulated network share of the benchmarks (bench/latency_fs), mounted for one test: a
// backing folder served at a mount point with a set latency per request, by a server process
// that the test can kill like a server that went away.
#pragma once

#include <sys/types.h>

#include <string>

class TLatencyShare {
public:
  // Why no share can be mounted on this machine; empty when one can.
  static std::string Unavailable();

  // Serves `backing` at `mountPoint`, two existing folders; Mounted() says whether it worked.
  TLatencyShare(const std::string& backing, const std::string& mountPoint, unsigned latencyUs);
  // Ends the server and takes the mount away, also after Kill.
  ~TLatencyShare();
  TLatencyShare(const TLatencyShare&) = delete;
  TLatencyShare& operator=(const TLatencyShare&) = delete;

  bool Mounted() const { return FMounted; }
  // The server dies at once: every request from now on fails as on a dropped connection.
  void Kill();

private:
  std::string FMountPoint;
  pid_t FServer = -1;
  bool FMounted = false;
};
