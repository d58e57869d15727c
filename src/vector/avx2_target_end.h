// Closes the part of a file that vector/avx2_target_begin.h opened. (No include guard: a file closes the part once.)
#if defined(__clang__)
#  pragma clang attribute pop
#else
#  pragma GCC pop_options
#endif
