#include "support/fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

TWaitingFifo::TWaitingFifo(std::filesystem::path path) : FPath(std::move(path)) {
  if (::mkfifo(FPath.c_str(), 0600) != 0) ADD_FAILURE() << "cannot make the FIFO " << FPath;
  FWriter = std::thread([this] {
    const int fd = ::open(FPath.c_str(), O_WRONLY | O_CLOEXEC);  // waits for a reader
    if (fd >= 0) ::close(fd);
  });
}

TWaitingFifo::~TWaitingFifo() {
  // A reader that never waits: the writer's open completes now if no one met it before.
  const int reader = ::open(FPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  FWriter.join();
  if (reader >= 0) ::close(reader);
}
