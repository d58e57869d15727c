"""The module covers every exported declaration of the kernel: each free function under its C++ name, each member
under its own, and each operator as Python's operator for the same operand types (read from pybind11's overload
signatures). The list of exports is the one CI checks the library against."""

import pathlib
import re

import quenril

EXPORTS = pathlib.Path(__file__).resolve().parents[2] / ".ci" / "exported-symbols.txt"

# Declarations that Python does not call as C++ does, and why.
NOT_BOUND = {
    # The module registers its own receiver, which turns the messages into KernelError and KernelWarning.
    "SetMessageSink",
}

CLASSES = {"tagG4x4": "G4x4", "tagGPtFence": "PtFence", "tagGPtFrustum": "PtFrustum", "tagGRtPrism": "RtPrism"}
BINARY = {"*": "__mul__", "/": "__truediv__", "+": "__add__", "-": "__sub__", "^": "__xor__", "&": "__and__",
          "|": "__or__", "%": "__mod__", "<<": "__lshift__", ">>": "__rshift__"}
IN_PLACE = {"*=": "__imul__", "/=": "__itruediv__", "+=": "__iadd__", "-=": "__isub__", "&=": "__iand__",
            "|=": "__ior__"}
# The text writers and readers of a type are its methods, on a memory stream.
TEXT = {"GPrint_to_File": "to_text", "GRead_from_File": "from_text"}
MEMBER_NAMES = {"operator[]": "__getitem__", "operator&&": "hits", "operator=": "assign", ">>": "__rshift__",
                "<<": "__lshift__"}


def python_class(tag):
    return CLASSES.get(tag, tag[len("tagG"):] if tag.startswith("tagG") else tag)


def python_type(spelled):
    """The Python name of a parameter's type as pybind11 prints it."""
    spelled = spelled.replace("const", "").replace("&", "").strip()
    if spelled in ("double", "float"):
        return "float"
    if spelled.startswith("tag"):
        return "quenril." + python_class(spelled)
    if spelled.startswith("_IO_FILE"):
        return "FILE"
    return "int"


def declarations():
    pattern = re.compile(r"^(?:(tag\w+)::)?(operator tag\w+|operator\S*|\w+)\((.*)\)( const)?$")
    for line in EXPORTS.read_text().splitlines():
        match = pattern.match(line)
        assert match, line
        record, name, parameters, _ = match.groups()
        yield line, record, name, [p.strip() for p in parameters.split(",") if p.strip()]


def signatures(function):
    return function.__doc__ or ""


def test_every_exported_declaration_has_its_python_form():
    missing = []
    for line, record, name, parameters in declarations():
        if name in NOT_BOUND:
            continue
        if name in TEXT:
            found = hasattr(getattr(quenril, python_type(parameters[1]).split(".")[1]), TEXT[name])
        elif record is None and not name.startswith("operator"):
            found = hasattr(quenril, name)
        elif record is None:
            symbol = name[len("operator"):]
            left, right = python_type(parameters[0]), python_type(parameters[1])
            if left == "float":
                function = getattr(getattr(quenril, right[len("quenril."):]), "__r" + BINARY[symbol][2:], None)
                found = function is not None and "float" in signatures(function)
            else:
                function = getattr(getattr(quenril, left[len("quenril."):]), BINARY[symbol], None)
                found = function is not None and f": {right})" in signatures(function)
        else:
            cls = getattr(quenril, python_class(record))
            if name.startswith("operator tag"):  # the unit vectors' conversions to free vectors
                target = getattr(quenril, python_class(name[len("operator "):]))
                found = target(cls()) == target(*cls())
            elif name[len("operator"):] in IN_PLACE:
                function = getattr(cls, IN_PLACE[name[len("operator"):]], None)
                found = function is not None and f": {python_type(parameters[0])})" in signatures(function)
            elif name.startswith("operator") and name[len("operator"):] in MEMBER_NAMES:
                function = getattr(cls, MEMBER_NAMES[name[len("operator"):]], None)
                found = function is not None and f": {python_type(parameters[0])})" in signatures(function)
            else:
                found = hasattr(cls, MEMBER_NAMES.get(name, name))
        if not found:
            missing.append(line)
    assert missing == [], '\n'.join(missing)


def test_the_check_reads_every_declaration():
    assert len(list(declarations())) > 400
