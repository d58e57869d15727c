// The sweep's cases, family by family, so that they can also run under other settings.
#ifndef QUENRIL_TESTS_SWEEP_CASES_H
#define QUENRIL_TESTS_SWEEP_CASES_H

#include <vector>

#include "sweep/sweep.h"

namespace sweep {

std::vector<Case> VectorFamilyCases();
std::vector<Case> TransfFamilyCases();
std::vector<Case> BoxFamilyCases();
std::vector<Case> VolumeFamilyCases();
std::vector<Case> PlaneFamilyCases();
std::vector<Case> ClipVolumeAndPrismCases();
std::vector<Case> TextFamilyCases();
std::vector<Case> AssertionFamilyCases();

}  // namespace sweep

#endif
