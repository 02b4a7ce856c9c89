// POSIX: a FIFO with a writer waiting to be met, as a program that feeds it would wait. A reader
// that opens it gets an empty stream at once, so a test that reads it by mistake fails instead of
// hanging; the destructor releases the writer whether or not anyone met it.
#pragma once

#include <filesystem>
#include <thread>

class TWaitingFifo {
public:
  explicit TWaitingFifo(std::filesystem::path path);
  ~TWaitingFifo();
  TWaitingFifo(const TWaitingFifo&) = delete;
  TWaitingFifo& operator=(const TWaitingFifo&) = delete;

private:
  std::filesystem::path FPath;
  std::thread FWriter;
};
