// A fast generator of good quality (xoshiro256**), seeded once from the OS's entropy.
#pragma once

#include <cstddef>
#include <cstdint>

class TRandomSource {
public:
  TRandomSource();
  std::uint64_t Next();
  // A value from 0 to bound - 1.
  std::uint32_t Below(std::uint32_t bound);
  void Fill(unsigned char* bytes, std::size_t length);

private:
  std::uint64_t FState[4];
};

// The calling thread's generator, seeded when the thread first asks for it.
TRandomSource& SharedRandomSource();
