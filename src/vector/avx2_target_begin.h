// Opens the part of a file that is built for AVX2, up to vector/avx2_target_end.h. Every header shared with files
// built for the x86-64 baseline must come before it, so that no inline function they define is built for AVX2 here
// and then taken for the baseline's copy elsewhere; after it come only headers of internal linkage (lanes_avx2.h and
// the formulas on lanes). GCC takes the target for every function defined from here on; clang takes it as an
// attribute of each. (No include guard: a file opens the part once.)
#if defined(__clang__)
#  pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#  pragma GCC push_options
#  pragma GCC target("avx2")
#endif
