// The demo's text report: the scene, a table of how many boxes each selection hits and how long the kernel's box test
// takes per box in each way, what the selections found, and each selection volume in the kernel's text form.
#ifndef QUENRIL_PICK_REPORT_H
#define QUENRIL_PICK_REPORT_H

#include <cstdio>
#include <memory>
#include <vector>

#include "scan.h"
#include "scene.h"
#include "selections.h"

// The line that says what the scene is.
void ReportScene(FILE* out, const Scene& scene);
// Everything the scan found.
void ReportScan(FILE* out, const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections,
                const ScanResult& result);

#endif
