/*
 * Produces random numbers from four 64-bit state words, one generator per thread. The constructor
 * seeds the words, Next steps them, and Below and Fill both draw on Next.
 */
#include "random_source.h"

#include <cstring>
#include <random>

namespace {

// `shift` must stay within 1 to 63: 0 would shift right by the full 64 bits, which is undefined.
std::uint64_t RotateLeft(std::uint64_t value, int shift) {
  return (value << shift) | (value >> (64 - shift));
}

// Spreads a seed over the state so that no state word is zero.
std::uint64_t SplitMix64(std::uint64_t& seed) {
  std::uint64_t z = (seed += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

TRandomSource::TRandomSource() {
  std::random_device entropy;
  std::uint64_t seed = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
  for (std::uint64_t& word : FState) word = SplitMix64(seed) ^ entropy();
}

std::uint64_t TRandomSource::Next() {
  const std::uint64_t result = RotateLeft(FState[1] * 5, 7) * 9;
  // Taken before FState[1] changes below; the order of these steps is part of the generator.
  const std::uint64_t t = FState[1] << 17;
  FState[2] ^= FState[0];
  FState[3] ^= FState[1];
  FState[1] ^= FState[2];
  FState[0] ^= FState[3];
  FState[2] ^= t;
  FState[3] = RotateLeft(FState[3], 45);
  return result;
}

std::uint32_t TRandomSource::Below(std::uint32_t bound) {
  // Scales the upper 32 bits without a division: bound 5000 and an upper half of 0x80000000 give
  // 2500.
  return static_cast<std::uint32_t>(((Next() >> 32) * bound) >> 32);
}

void TRandomSource::Fill(unsigned char* bytes, std::size_t length) {
  for (std::size_t i = 0; i < length; i += 8) {
    const std::uint64_t value = Next();
    // The last piece may be short: length 10 copies 8 bytes, then 2.
    std::memcpy(bytes + i, &value, length - i < 8 ? length - i : 8);
  }
}

TRandomSource& SharedRandomSource() {
  thread_local TRandomSource source;  // one per worker of a walk: no lock, no shared state
  return source;
}
