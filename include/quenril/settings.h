/// \file
/// Process-wide settings of the kernel: the three tolerances, the validation level, switch and flags, rounding, the
/// diagnostic sink and the registry debug switches.
#ifndef QUENRIL_SETTINGS_H
#define QUENRIL_SETTINGS_H

#include <stdint.h>

#include "quenril/api.h"

/// The diagnostic sink. Every detected failure passes its exact message here and then goes on with its documented
/// fallback. The library's sink hands the message to the receiver that SetMessageSink registered and otherwise
/// discards it; it never fails and always returns.
QUENRIL_API void Gassert_debug(const char* const message);

/// A caller's receiver of the kernel's messages: called with each message that Gassert_debug is given (a text of the
/// kernel's that lives only during the call: copy it to keep it) and the context that was registered with it. It is
/// called on the thread that runs the reporting operation, possibly on several threads at once, and must return.
typedef void (*GMessageReceiver)(const char* message, void* context);

/// Registers receiver and its context as the process-wide receiver of every later message, in place of the previous
/// one; a null receiver restores the default, under which messages are discarded (the context is then not used).
/// Nothing is registered initially.
/// \warning Not thread-safe: register while no other thread runs a kernel operation, as for the tolerances.
QUENRIL_API void SetMessageSink(GMessageReceiver receiver, void* context);

///@{
/// Tolerances. They stay ordered, relative <= distance <= fit (equal values allowed); a setter that would break the
/// order writes 2 to *status, reports its message and changes nothing. On success *status is 0. No tolerance is
/// negative or infinite: after the order's tests, a negative relative tolerance is refused with "SetRelativeTolerance:
/// relative tolerance is negative" and an infinite fit tolerance with "SetFitTolerance: fit tolerance is not finite",
/// in the same way (the order then bounds the distance tolerance by both). 0 is a valid tolerance.
///   distance (default 1e-06): an absolute length; positions closer than it are equal.
///   relative (default 1e-10): a dimensionless bound for quantities of order one (unit vectors, sines, matrix entries).
///   fit      (default 0.001): only an upper bound of the distance tolerance.
QUENRIL_API double GetDistanceTolerance();
QUENRIL_API double GetRelativeTolerance();
QUENRIL_API double GetFitTolerance();
QUENRIL_API void SetDistanceTolerance(double value, long* status);
QUENRIL_API void SetRelativeTolerance(double value, long* status);
QUENRIL_API void SetFitTolerance(double value, long* status);
///@}

///@{
/// Validation settings kept for the application's modules; the kernel itself never reads them.
QUENRIL_API int GetValidLevel();
QUENRIL_API void SetValidLevel(int level);
QUENRIL_API int GetValidate();
///@}
/// Takes effect only while the valid level is 0; otherwise it is silently ignored.
QUENRIL_API void SetValidate(int value);

///@{
/// Validation flags, addressed by id. 29 ids have a flag each; every other id shares one common flag.
QUENRIL_API void InitAllValidationFlags();
QUENRIL_API void SetValidationFlag(unsigned char id);
QUENRIL_API void ResetValidationFlag(unsigned char id);
QUENRIL_API int CheckValidationFlag(unsigned char id);
///@}

/// Always 1.
QUENRIL_API int GetPosDblAlgn();

/// Writes floor(factor * value + 0.5) / factor to *rounded, with factor the double nearest to 10^decimals (the same
/// on every platform, whatever the C library's pow gives): halves round towards plus infinity and negative decimals
/// round to tens, hundreds, ... Where factor * value is no longer a finite double, a finite value has no digits that
/// far down and comes back as it is (as 0 where factor underflows to 0) rather than as NaN or infinity. If text is not
/// null and textSize is not 0, the rounded value is also written to text with max(decimals, 0) digits after the point
/// (at most 99), as printf's "%.*f" writes it in the C locale: a point in every locale, the digits of the exact value
/// rounded to nearest, ties to even. A text that does not fit into textSize characters, terminator included, is not
/// truncated into another number: text becomes "" instead.
QUENRIL_API void IMRoundValue(double value, int decimals, double* rounded, uint64_t textSize, char* text);

/// \name Registry debug switches
/// Registry debug switches, kept for the application's modules; the kernel itself never asks them. Each is a value
/// under the machine-wide key `HKEY_LOCAL_MACHINE\SOFTWARE\Veltraco\Plexa\Core\Debug`, read at most once per
/// process, on the first question, and answered from a cache after that: a value changed later is not seen. On Windows
/// the key is in the Windows registry; elsewhere it is a section of the file that the environment variable
/// QUENRIL_REGISTRY_FILE names (/etc/quenril/registry.reg when unset or empty), in the registry editor's export
/// format. A switch answers from the first byte of its value's data (for a DWORD, its least significant byte),
/// whatever the type: a text "1" starts with the character code of 1 and is not 1. A missing key or value, data
/// longer than 4 bytes or a refused access leave the switch at its initial answer. Nothing is ever reported to the
/// sink. The caches take no locks; two threads asking for the first time at once may both read the registry and get
/// the same answer.
///@{
/// Whether math validation is enabled: 1 if the first byte of "ValidateMathEnabled" is 1, else 0 (initially 0). It
/// answers from a cache of its own on top of the switch's.
QUENRIL_API int CheckRegistryValidateCoreMath();
/// Makes the next CheckRegistryValidateCoreMath ask the switch again, which answers from its own cache: the registry
/// is not read again.
QUENRIL_API void ResetRegistryValidationMathFlag();
/// 1 if the first byte of "ValidateBndSelfInterXO" is 1, else 0 (initially 0).
QUENRIL_API int CheckRegistryBoundarySelfXO();
/// Whether the 3D boundaries are to be tested: 0 if the first byte of "SkipCheckGeom3dBoundaries" is 1, else 1
/// (initially 1).
QUENRIL_API int CheckRegistryForGeom3dBoundary();
/// 1 if the first byte of "ValidateAllGTSrfBnd" is 1, else 0 (initially 0).
QUENRIL_API int CheckRegistryValidateAllGTSrfBnd();
/// The first byte of "MathValidateLevel" read as a signed 8-bit number, -128 to 127 (255 gives -1, 300 gives 44;
/// initially 0).
QUENRIL_API int CheckRegistryForMathValidateLevel();
/// Makes CheckRegistryForMathValidateLevel answer level from now on, without reading the registry.
QUENRIL_API void SetMathValidateLevel(int level);
/// The DWORD value name of the debug key as a signed 32-bit number, created with defaultValue when missing. If the
/// value exists (and its data fits 4 bytes, of whatever type; shorter data is padded with zero bytes), its data is
/// returned and nothing is written. Otherwise the key is created where missing, defaultValue is written as a DWORD
/// of that name, and defaultValue is returned. Where the key can be neither created nor opened with the right to
/// write, the answer is 0 and nothing is written. The answer for the last name asked is cached: the same name (ASCII
/// letters compared regardless of case, as the registry does) is answered from the cache; another name is read (or
/// created) and takes the cache's place. A null name is the key's default value, as the empty name.
///
/// \note Outside Windows the value is written into the store file under an advisory lock on its folder, which
/// writers of every process take in turn (waiting up to 5 s for another), so that concurrent writers lose no value. A
/// write that would make the file larger than 1 MiB, the largest file read, is refused: the answer is then
/// defaultValue and the file stays as it was. A symbolic link on the store's path is written through only when the
/// process's user owns it or no one but that user and root can write the folder that holds it; any other link makes
/// the key one that cannot be opened with the right to write (the answer 0). Folders are made with mode 0755 and a
/// new store with 0644, whatever the umask. See docs/registry.md.
QUENRIL_API int CheckDebugRegEntryCoreMath(char* name, int defaultValue);
///@}

#endif
