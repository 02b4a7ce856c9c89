#include "walk_records.h"

#include <iterator>

TWalkRecords& TWalkRecords::operator+=(TWalkRecords&& worker) {
  Counters += worker.Counters;
  Failures.insert(Failures.end(), std::make_move_iterator(worker.Failures.begin()),
                  std::make_move_iterator(worker.Failures.end()));
  Simulated.insert(Simulated.end(), std::make_move_iterator(worker.Simulated.begin()),
                   std::make_move_iterator(worker.Simulated.end()));
  return *this;
}

void RecordFailure(TPlatform& os, TWalkRecords& records, const NativeString& path,
                   std::uint32_t error) {
  records.Failures.push_back(TWalkFailure{path, error, os.LocalDateTimeText()});
}
