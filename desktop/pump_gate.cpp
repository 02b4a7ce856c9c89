/*
 * Keeps the last accepted tick; a refusal leaves it unchanged, so refusals never postpone the next
 * run.
 */
#include "pump_gate.h"

bool TPumpGate::Due(std::uint32_t nowTick) {
  if (FLastTick && nowTick - *FLastTick < FIntervalMs) return false;  // unsigned: wrap-safe
  FLastTick = nowTick;
  return true;
}
