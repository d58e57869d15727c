// Arguments whose results are hard to get right, with the double nearest each exact value: cases of the argument
// reduction, of the switches between the evaluation methods, exact midpoints of atan2, and the arguments closest to a
// midpoint between two doubles that a search over 10^10 arguments found (through the fast paths' rounding test,
// which lets through only those within 2^-64 of one, then MPFR). The MPFR check confirms every expected value.
#ifndef QUENRIL_TESTS_MATH_HARD_CASES_H
#define QUENRIL_TESTS_MATH_HARD_CASES_H

namespace hard {

enum Function { kSin, kCos, kAtan2 };

struct Case {
  Function function;
  double y;  // the argument of sin and cos, the first of atan2
  double x;  // the second argument of atan2
  double expected;
};

constexpr Case kCases[] = {
    {kSin, 0x1.6ac5b262ca1ffp+849, 0.0, 0x1p+0},  // the double nearest a multiple of pi/2: |r| = 2^-60.9
    {kCos, 0x1.6ac5b262ca1ffp+849, 0.0, -0x1.14ae72e6ba22fp-61},
    {kSin, 0x1.fffffffffffffp+1023, 0.0, 0x1.452fc98b34e97p-8},  // the largest double
    {kCos, 0x1.fffffffffffffp+1023, 0.0, -0x1.fffe62ecfab75p-1},
    {kSin, 0x1.0f0cf064dd592p+73, 0.0, -0x1.b453ab76bf397p-1},
    {kCos, 0x1.0f0cf064dd592p+73, 0.0, 0x1.0be2cef01c8f4p-1},
    {kSin, 0x1.921fb54442d18p+1, 0.0, 0x1.1a62633145c07p-53},  // the double nearest pi
    {kCos, 0x1.921fb54442d18p+0, 0.0, 0x1.1a62633145c07p-54},  // the double nearest pi/2
    {kSin, 0x1p-26, 0.0, 0x1p-26},                             // the last argument whose sine is itself
    {kCos, 0x1.fffffffffffffp-28, 0.0, 0x1p+0},                // the last argument whose cosine is 1
    {kCos, 0x1p-27, 0.0, 0x1p+0},                              // the first whose cosine is not 1 (just below it)
    {kSin, 0x1p+20, 0.0, 0x1.526ccb2fc8656p-2},                // the first argument of the Payne-Hanek reduction
    {kCos, 0x1.fffffffffffffp+19, 0.0, 0x1.e33ada9352c61p-1},  // the last of the Cody-Waite one
    {kAtan2, 0x0.0000000000003p-1022, 0x1p+1,
     0x0.0000000000001p-1022},  // 3 2^-1075 is a midpoint: the angle lies just below it
    {kAtan2, 0x0.0000000000007p-1022, 0x1p+1, 0x0.0000000000003p-1022},    // 7 2^-1075 likewise
    {kAtan2, 0x1.8p-59, 0x1p+1015, 0x0.0000000000001p-1022},               // a normal quotient of 3 2^-1075
    {kAtan2, -0x0.0000000000003p-1022, 0x1p+1, -0x0.0000000000001p-1022},  // the same, negative
    {kAtan2, 0x1p+0, 0x1p+0, 0x1.921fb54442d18p-1},
    {kAtan2, 0x0.0000000000001p-1022, -0x1p+1, 0x1.921fb54442d18p+1},  // a subnormal y beside a negative x
    {kAtan2, 0x1.fffffffffffffp+1023, 0x0.0000000000001p-1022, 0x1.921fb54442d18p+0},  // the largest quotient
    // The search's hardest, each with how close its exact value lies to a midpoint, relative to the value.
    {kSin, 0x1.c315aaa307967p+64, 0.0, -0x1.a1db42a8d38a5p-4},                      // within 2^-90.2 of a midpoint
    {kSin, 0x1.a19b477ada58ep+30, 0.0, -0x1.bb64e5322ce6bp-1},                      // within 2^-85.0 of a midpoint
    {kSin, 0x1.ca2b3b4467d8ap-5, 0.0, 0x1.c9ee17b539455p-5},                        // within 2^-84.4 of a midpoint
    {kSin, 0x1.85ee4c2ea6d6p+16, 0.0, 0x1.f18b8f9434932p-1},                        // within 2^-83.9 of a midpoint
    {kSin, 0x1.0da1146318c0ap+799, 0.0, 0x1.ef2feebe7ae6ep-1},                      // within 2^-83.3 of a midpoint
    {kSin, 0x1.a6303b1b7361cp-14, 0.0, 0x1.a6303b0f7d5d3p-14},                      // within 2^-83.2 of a midpoint
    {kSin, 0x1.91622b7df17ecp-18, 0.0, 0x1.91622b7de7378p-18},                      // within 2^-83.0 of a midpoint
    {kSin, 0x1.4c76a63f50322p-17, 0.0, 0x1.4c76a63f38d5p-17},                       // within 2^-82.6 of a midpoint
    {kCos, 0x1.6ff7a6dca1114p-20, 0.0, 0x1.fffffffffdef2p-1},                       // within 2^-85.7 of a midpoint
    {kCos, 0x1.566f88a357025p-5, 0.0, 0x1.ff8d80b84db61p-1},                        // within 2^-85.7 of a midpoint
    {kCos, 0x1.c3db64db19ffcp+5, 0.0, 0x1.fedded0df1036p-1},                        // within 2^-84.7 of a midpoint
    {kCos, 0x1.ae1eb2d2fc96ap+853, 0.0, -0x1.f7efef34dce64p-1},                     // within 2^-83.1 of a midpoint
    {kCos, 0x1.09fb5e650c10cp-9, 0.0, 0x1.ffffbae9697dep-1},                        // within 2^-83.0 of a midpoint
    {kCos, 0x1.4cda01950abf6p+45, 0.0, 0x1.8eea98e3bd21p-1},                        // within 2^-82.9 of a midpoint
    {kCos, 0x1.ea4269316d34p+372, 0.0, -0x1.d70cedc56215p-3},                       // within 2^-82.7 of a midpoint
    {kCos, 0x1.34cc8b7fc992ap-4, 0.0, 0x1.fe8bb054f55ccp-1},                        // within 2^-82.7 of a midpoint
    {kAtan2, 0x1.b7d218f5ea2acp-25, 0x1.1dbf8d7a24c52p-13, 0x1.8a085084e0eeep-12},  // within 2^-83.7 of a midpoint
    {kAtan2, 0x1.0d028fb3cf712p-24, -0x1.4941b41922de4p-18, 0x1.907d6a589746ep+1},  // within 2^-83.1 of a midpoint
    {kAtan2, 0x1.91ec753743921p-12, 0x1.fe4dce97910afp+19, 0x1.93426f71d79f3p-32},  // within 2^-82.7 of a midpoint
    {kAtan2, 0x1.bb810e76e6a42p-20, 0x1.9385418e9eef3p+29, 0x1.195dc2313381dp-49},  // within 2^-82.7 of a midpoint
    {kAtan2, 0x1.4ea86278009a4p+2, 0x1.2d992f1c8f2fap-2, 0x1.83b83af929903p+0},     // within 2^-82.6 of a midpoint
    {kAtan2, 0x1.18bd0c02840c1p-13, 0x1.3eb7b33c3d244p+28, 0x1.c2fd294b2bd34p-42},  // within 2^-82.3 of a midpoint
    {kAtan2, 0x1.cad44c59871e4p+9, 0x1.4756195e50816p+12, 0x1.633b1a26e614ep-3},    // within 2^-82.1 of a midpoint
    {kAtan2, 0x1.59c714968cee4p+5, -0x1.89c4b2f6d6f98p+3, 0x1.d920bd9564f3dp+0},    // within 2^-81.9 of a midpoint
};

}  // namespace hard

#endif
