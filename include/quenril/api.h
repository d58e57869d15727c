/// \file
/// The export macro and the names of every value type, so that each family header can refer to the types of the
/// others before they are defined.
#ifndef QUENRIL_API_H
#define QUENRIL_API_H

/// Marks what the library exports: __declspec(dllexport) while building Quenril.dll, __declspec(dllimport) for its
/// callers (nothing for a static build, QUENRIL_STATIC), the default visibility elsewhere.
#if defined(_WIN32)
#  if defined(QUENRIL_BUILDING)
#    define QUENRIL_API __declspec(dllexport)
#  elif defined(QUENRIL_STATIC)
#    define QUENRIL_API
#  else
#    define QUENRIL_API __declspec(dllimport)
#  endif
#else
#  define QUENRIL_API __attribute__((visibility("default")))
#endif

///@{
/// Each value type's name for its struct; the family headers define the structs.
typedef struct tagGPosition GPosition;
typedef struct tagGVector GVector;
typedef struct tagGUnitVector GUnitVector;
typedef struct tagGPosition2d GPosition2d;
typedef struct tagGVector2d GVector2d;
typedef struct tagGUnitVector2d GUnitVector2d;
typedef struct tagGMatrix GMatrix;
typedef struct tagGMatrix2d GMatrix2d;
typedef struct tagGTransf GTransf;
typedef struct tagG4x4 G4x4;
typedef struct tagGTransf2d GTransf2d;
typedef struct tagGBox GBox;
typedef struct tagGBox2d GBox2d;
typedef struct tagGBoreLine GBoreLine;
typedef struct tagGBoreCone GBoreCone;
typedef struct tagGClipVolume GClipVolume;
typedef struct tagGPtFence GPtFence;
typedef struct tagGPtFrustum GPtFrustum;
typedef struct tagGRtPrism GRtPrism;
typedef struct tagGBoxTree GBoxTree;
///@}

#endif
