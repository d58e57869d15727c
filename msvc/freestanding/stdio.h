/* stdio.h for the MSVC-ABI builds, which have no C runtime headers here. Declared by hand: the stream type under
   the tag that the MSVC runtimes give it (mangled into the name of every function that takes a FILE*), and the few
   functions of msvcrt.dll that the all-declarations programs call (msvc/msvcrt.def). */
#ifndef QUENRIL_FREESTANDING_STDIO_H
#define QUENRIL_FREESTANDING_STDIO_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _iobuf FILE;

int printf(const char* format, ...);
FILE* tmpfile(void);
int fputs(const char* text, FILE* stream);
void rewind(FILE* stream);
long ftell(FILE* stream);
size_t fread(void* buffer, size_t size, size_t count, FILE* stream);
int fclose(FILE* stream);

#ifdef __cplusplus
}
#endif

#endif
