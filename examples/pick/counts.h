// Counts as a reader takes them in at a glance: thousands set apart by commas, and the noun in the singular for one.
#ifndef QUENRIL_PICK_COUNTS_H
#define QUENRIL_PICK_COUNTS_H

#include <string>

// 10000000 as "10,000,000".
std::string Count(unsigned long n);
// The count and the noun: "1 box", "2,271 boxes".
std::string Counted(unsigned long n, const char* one, const char* many);
inline std::string Boxes(unsigned long n) { return Counted(n, "box", "boxes"); }

#endif
