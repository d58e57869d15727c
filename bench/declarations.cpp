// The lists of declared pairs and batches, which the report reads back in the order they were declared.
#include "declarations.h"

#include <cstring>
#include <set>
#include <string>

namespace bench {

std::vector<PairInfo>& Pairs() {
  static std::vector<PairInfo> pairs;
  return pairs;
}

std::vector<BatchInfo>& Batches() {
  static std::vector<BatchInfo> batches;
  return batches;
}

std::vector<MappingInfo>& Mappings() {
  static std::vector<MappingInfo> mappings;
  return mappings;
}

void DeclareCopies(std::size_t recordBytes) {
  static std::set<std::size_t> declared;
  if (!declared.insert(recordBytes).second) return;
  for (std::size_t n : kMappingSizes) {
    const std::string name = "copy/" + std::to_string(recordBytes) + "/" + std::to_string(n);
    benchmark::RegisterBenchmark(name.c_str(), [recordBytes, n](benchmark::State& state) {
      const void* source = TheMappingData().boxes.data();  // any bytes will do
      void* destination = TheDestination();
      for (auto _ : state) {
        std::memcpy(destination, source, n * recordBytes);
        benchmark::ClobberMemory();
      }
    });
  }
}

}  // namespace bench
