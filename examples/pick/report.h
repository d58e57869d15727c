// The demo's text report: the scene, a table of how many boxes each selection hits and how long the kernel's box test
// takes per box in each way, the box tree's build and queries, what the selections found, and each selection volume
// in the kernel's text form.
#ifndef QUENRIL_PICK_REPORT_H
#define QUENRIL_PICK_REPORT_H

#include <cstdio>
#include <memory>
#include <vector>

#include "scan.h"
#include "scene.h"
#include "selections.h"
#include "tree_run.h"

// The line that says what the scene is.
void ReportScene(FILE* out, const Scene& scene);
// The box tree's build, and each selection's query beside the batch test over all the boxes.
void ReportTree(FILE* out, const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections,
                const TreeResult& result);
// Everything the scan found, and the box tree's figures after the scan's.
void ReportScan(FILE* out, const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections,
                const ScanResult& result, const TreeResult& tree);

#endif
