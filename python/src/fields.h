// Every value type's Python name and fields: the C++ name without its leading G (G4x4 keeps its name), the members
// without their m_ prefix, in the C++ order. The point fence, frustum and prism, which refer to an array of
// positions, are bound by hand (points.h).
#ifndef QUENRIL_PYTHON_FIELDS_H
#define QUENRIL_PYTHON_FIELDS_H

#include <tuple>

#include "Quenril.h"
#include "value_type.h"

namespace quenril_python {

// Describes the plain value types at compile time, as data that templates can walk to bind them.
// Each use of the macro specialises Describe for one type, giving the name of its Python class and
// a tuple of Field entries that pair an attribute name with a pointer to member. The fields have
// to be variadic: the preprocessor does not treat braces as grouping, so the three fields of
// GPosition arrive as six arguments, and __VA_ARGS__ joins them again with their commas. Nothing
// here runs by itself.
#define QUENRIL_PYTHON_DESCRIBE(Type, pythonName, ...)               \
  template <>                                                        \
  struct Describe<Type> {                                            \
    static constexpr const char* name = pythonName;                  \
    static constexpr auto fields = std::make_tuple(__VA_ARGS__);     \
  };

// This expands to Describe<GPosition> with the name "Position" and a tuple of three entries. A
// tuple is needed because members of different types, such as the matrix and the flags of GTransf,
// give Field entries of different types. A member left out of the list is unknown to code that
// walks the tuple, so a new member needs an entry here too. Each type may be described once, and
// the description must be visible before Describe is first used for that type.
QUENRIL_PYTHON_DESCRIBE(GPosition, "Position", Field{"x", &GPosition::m_x}, Field{"y", &GPosition::m_y},
                        Field{"z", &GPosition::m_z})
QUENRIL_PYTHON_DESCRIBE(GVector, "Vector", Field{"x", &GVector::m_x}, Field{"y", &GVector::m_y},
                        Field{"z", &GVector::m_z})
QUENRIL_PYTHON_DESCRIBE(GUnitVector, "UnitVector", Field{"x", &GUnitVector::m_x}, Field{"y", &GUnitVector::m_y},
                        Field{"z", &GUnitVector::m_z})
QUENRIL_PYTHON_DESCRIBE(GPosition2d, "Position2d", Field{"x", &GPosition2d::m_x}, Field{"y", &GPosition2d::m_y})
QUENRIL_PYTHON_DESCRIBE(GVector2d, "Vector2d", Field{"x", &GVector2d::m_x}, Field{"y", &GVector2d::m_y})
QUENRIL_PYTHON_DESCRIBE(GUnitVector2d, "UnitVector2d", Field{"x", &GUnitVector2d::m_x},
                        Field{"y", &GUnitVector2d::m_y})
QUENRIL_PYTHON_DESCRIBE(GMatrix, "Matrix", Field{"matrix", &GMatrix::m_matrix})
QUENRIL_PYTHON_DESCRIBE(GMatrix2d, "Matrix2d", Field{"matrix", &GMatrix2d::m_matrix})
QUENRIL_PYTHON_DESCRIBE(GTransf, "Transf", Field{"matrix", &GTransf::m_matrix},
                        Field{"translation", &GTransf::m_translation}, Field{"scaling", &GTransf::m_scaling},
                        Field{"hasRotation", &GTransf::m_hasRotation},
                        Field{"hasReflection", &GTransf::m_hasReflection}, Field{"hasShear", &GTransf::m_hasShear})
QUENRIL_PYTHON_DESCRIBE(G4x4, "G4x4", Field{"matrix", &G4x4::m_matrix})
QUENRIL_PYTHON_DESCRIBE(GTransf2d, "Transf2d", Field{"matrix", &GTransf2d::m_matrix},
                        Field{"translation", &GTransf2d::m_translation}, Field{"scaling", &GTransf2d::m_scaling},
                        Field{"hasRotation", &GTransf2d::m_hasRotation},
                        Field{"hasReflection", &GTransf2d::m_hasReflection},
                        Field{"hasShear", &GTransf2d::m_hasShear})
QUENRIL_PYTHON_DESCRIBE(GBox, "Box", Field{"low", &GBox::m_low}, Field{"high", &GBox::m_high})
QUENRIL_PYTHON_DESCRIBE(GBox2d, "Box2d", Field{"low", &GBox2d::m_low}, Field{"high", &GBox2d::m_high})
QUENRIL_PYTHON_DESCRIBE(GBoreLine, "BoreLine", Field{"point", &GBoreLine::m_point},
                        Field{"direction", &GBoreLine::m_direction}, Field{"front", &GBoreLine::m_front},
                        Field{"back", &GBoreLine::m_back}, Field{"radius", &GBoreLine::m_radius})
QUENRIL_PYTHON_DESCRIBE(GBoreCone, "BoreCone", Field{"boreLine", &GBoreCone::m_boreLine},
                        Field{"eyePoint", &GBoreCone::m_eyePoint})
QUENRIL_PYTHON_DESCRIBE(GClipVolume, "ClipVolume", Field{"planes", &GClipVolume::m_planes},
                        Field{"numPlanes", &GClipVolume::m_numPlanes})

#undef QUENRIL_PYTHON_DESCRIBE

}  // namespace quenril_python

#endif
