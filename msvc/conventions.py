"""Which calls an MSVC-built caller can make to the GNU functions of the DLL, and how.

The x64 conventions of MSVC and of GCC (MinGW-w64) agree on what was measured below: each of the first four
arguments in rcx, rdx, r8, r9 or xmm0-xmm3 by its slot, the rest on the stack above the 32 bytes of home space; an
integer narrower than 32 bits neither extended by the caller nor assumed extended by the callee; a record of more
than 8 bytes passed as the address of a copy that the caller makes; a free function's record result of 8 bytes in
rax and a larger one through a hidden pointer in the first slot, which the callee returns in rax. They differ for a
member function that returns a record: MSVC returns it through the hidden pointer whatever its size and passes this
in rcx and the pointer in rdx, GCC passes the pointer in rcx and this in rdx (every later argument keeps its slot in
both), and GCC returns a record of 1, 2, 4 or 8 bytes in rax instead. A pointer to a caller's function travels as
any pointer, and the DLL's call through it crosses as a call of a free function does.

Every declaration therefore gets one of two exports: an alias of the GNU function, or, for a member function that
returns a record of more than 8 bytes, a thunk that exchanges rcx and rdx and jumps to the GNU function. Every shape
outside those measured is refused, so that no declaration reaches an MSVC caller under a name whose call would go
wrong silently. The test DLL of msvc/tests/probe.h exercises each accepted shape under Wine.
"""

from declarations import Refusal

ALIAS = "alias"
THUNK = "thunk"

# Scalars whose passing was measured in both conventions.
SCALARS = {"bool", "char", "signed char", "unsigned char", "short", "unsigned short", "int", "unsigned int", "long",
           "unsigned long", "long long", "unsigned long long", "float", "double"}
# A record of up to this many bytes travels in a register: GCC returns it from a member function in rax where MSVC
# uses a hidden pointer, and as a parameter it was not measured.
REGISTER_BYTES = 8


def check_scalar(type_, where):
    if type_.name == "long double":
        raise Refusal(f"long double {where}: it has 8 bytes for MSVC and 16 for GCC")
    if type_.name not in SCALARS:
        raise Refusal(f"{type_.name} {where} was not measured in both conventions")


def plain_record(type_, where, records):
    record = records.get(type_.name)
    if record is None or not record.complete:
        raise Refusal(f"{type_.name} {where} is not a complete record of the header")
    if not record.plain:
        raise Refusal(f"{type_.name} {where} is not a plain record (a POD aggregate without base classes), the only "
                      "kind measured")
    return record


def check_pointee(type_, where, records):
    """What a pointer or a reference may refer to: a measured scalar, void, another pointer, an array, a record of
    the header (whose layouts are compared), an opaque record (FILE) or a function that a free function's call
    reaches alike in both conventions."""
    for part in type_.walk():
        if part.kind == "builtin":
            check_scalar(part, where)
        elif part.kind == "function":
            check_function(part, where, records)


def check_function(function, where, records):
    """A function that the DLL calls through a caller's pointer (a message receiver): the pointer travels as any
    other, and the call through it crosses as a call of a free function does, so its parameters and its result must
    be of the shapes measured for free functions."""
    for index, parameter in enumerate(function.parameters, 1):
        check_value(parameter, f"as parameter {index} of a function pointed to {where}", records)
    check_free_result(function.pointee, f"as the result of a function pointed to {where}", records)


def check_value(type_, where, records):
    """A parameter's type."""
    if type_.kind == "builtin":
        check_scalar(type_, where)
    elif type_.kind == "record":
        record = plain_record(type_, where, records)
        if record.size <= REGISTER_BYTES:
            raise Refusal(f"a record of {record.size} bytes passed by value {where} travels in a register; "
                          "only records of more than 8 bytes, passed as the address of the caller's copy, were "
                          "measured")
    elif type_.kind in ("pointer", "lvalue_ref", "rvalue_ref"):
        check_pointee(type_.pointee, where, records)
    else:
        raise Refusal(f"the type {where} has no measured shape")


def check_free_result(result, where, records):
    """The result of a free function (or of a member that returns no record)."""
    if result.kind == "record":
        record = plain_record(result, where, records)
        if record.size < REGISTER_BYTES:
            raise Refusal(f"a record of {record.size} bytes returned by value was not measured (only 8 bytes and "
                          "more)")
    elif result.kind == "builtin":
        check_scalar(result, where)
    elif result.kind in ("pointer", "lvalue_ref", "rvalue_ref"):
        check_pointee(result.pointee, where, records)
    elif result.kind != "void":
        raise Refusal(f"the result {where} has no measured shape")


def classify(declaration, records):
    """ALIAS or THUNK for the declaration, or a Refusal that says why neither serves."""
    if declaration.virtual:
        raise Refusal("a virtual function is called through a virtual table, which MSVC and GCC lay out differently")
    if declaration.variadic:
        raise Refusal("variadic functions were not measured in both conventions")
    for parameter in declaration.parameters:
        check_value(parameter.type, f"as the parameter '{parameter.spelled}'", records)
    result = declaration.result
    if result.kind == "record" and declaration.member:
        record = plain_record(result, "as the result", records)
        if record.size <= REGISTER_BYTES:
            raise Refusal(f"a member function that returns a record of {record.size} bytes: GCC returns it in "
                          "rax, MSVC through a hidden pointer")
        return THUNK
    check_free_result(result, "as the result", records)
    return ALIAS
