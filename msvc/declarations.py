"""The exported declarations of a public header, as the GNU and the MSVC convention of 64-bit Windows see them.

clang dumps the header's syntax tree as JSON once for each target: x86_64-w64-mingw32, the convention of the
MinGW-built DLL, and x86_64-pc-windows-msvc, the convention of an MSVC-built caller. Each dump names every exported
declaration with its mangled name, in declaration order, so the two lists pair up one to one. The record layouts of
both targets come from clang's -fdump-record-layouts; the records that the declarations reach must be laid out
alike.
"""

import dataclasses
import json
import os
import re
import subprocess
import tempfile

GNU_TARGET = "x86_64-w64-mingw32"
MSVC_TARGET = "x86_64-pc-windows-msvc"

# The MSVC target has no C runtime headers here: the few that a public header may include come from clang's own
# freestanding headers (stdint.h, stddef.h, float.h) and from msvc/freestanding (stdio.h, declared by hand).
FREESTANDING_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "freestanding")


class Refusal(Exception):
    """A declaration, a type or a layout that the generator does not export under an MSVC name."""


@dataclasses.dataclass(frozen=True)
class Type:
    """A parsed C++ type: kind is void, builtin, record, pointer, lvalue_ref, rvalue_ref, array or function (what a
    function pointer points to: its result is the pointee, its parameter types the parameters)."""

    kind: str
    name: str = ""  # the builtin's spelling or the record's tag
    pointee: "Type" = None  # of a pointer, a reference or an array; a function's result
    const: bool = False
    typedef: str = ""  # the typedef name it was spelled with, if any (FILE for a stream)
    length: int = 0  # of an array
    parameters: tuple = ()  # of a function

    def walk(self):
        """This type and every type it is made of, outermost first."""
        yield self
        if self.pointee is not None:
            yield from self.pointee.walk()
        for parameter in self.parameters:
            yield from parameter.walk()


@dataclasses.dataclass
class Field:
    name: str
    type: Type


@dataclasses.dataclass
class Record:
    tag: str
    complete: bool
    fields: list
    plain: bool  # a POD aggregate without base classes: the value types' shape
    size: int = 0
    unreadable: str = ""  # why a field's type could not be read


@dataclasses.dataclass
class Parameter:
    name: str
    spelled: str
    type: Type


@dataclasses.dataclass
class Declaration:
    mangled: str
    qualified: str  # ns::tagGBox::IsNull
    record: str  # the tag of a member's class, "" for a free function
    name: str
    spelled: str  # the function type as clang spells it: "int () const"
    result_spelled: str
    qualifiers: str  # what follows the parameter list: "const", "", "&", ...
    result: Type
    parameters: list
    static: bool
    virtual: bool
    variadic: bool

    @property
    def member(self):
        """A member function with a this pointer."""
        return bool(self.record) and not self.static

    @property
    def label(self):
        """The declaration as a reader writes it: "int tagGBox::IsNull() const"."""
        params = ", ".join(p.spelled for p in self.parameters)
        tail = " " + self.qualifiers if self.qualifiers else ""
        space = "" if self.result_spelled.endswith(("*", "&")) else " "
        return f"{self.result_spelled}{space}{self.qualified}({params}){tail}"


BUILTINS = {
    "void", "bool", "char", "signed char", "unsigned char", "short", "unsigned short", "int", "unsigned int", "long",
    "unsigned long", "long long", "unsigned long long", "float", "double", "long double", "wchar_t", "char8_t",
    "char16_t", "char32_t", "__int128", "unsigned __int128",
}
BUILTIN_WORDS = {"void", "bool", "char", "signed", "unsigned", "short", "int", "long", "float", "double", "wchar_t",
                 "char8_t", "char16_t", "char32_t", "__int128"}
TOKEN = re.compile(r"\s*(&&|&|\*|\[\d*\]|[A-Za-z_][A-Za-z_0-9]*(?:::[A-Za-z_][A-Za-z_0-9]*)*|\S)")
# A pointer to a function as clang spells it: "void (*)(const char *, void *)".
FUNCTION_POINTER = re.compile(r"^(?P<result>[^()]+?)\s*\(\*\s*(?P<const>const)?\s*\)\s*\((?P<parameters>[^()]*)\)$")


def split_parameters(text):
    """The parameter types of a function type's list, which holds no nested parentheses: "const char *, void *"."""
    text = text.strip()
    return [] if text in ("", "void") else [part.strip() for part in text.split(",")]


class TypeReader:
    """Parses the type spellings of clang's dump ("const GPosition *const", "uint64_t", "double[6][4]") with the
    typedefs and records of the same dump, and pointers to functions of such types. Anything else (pointers to
    members, templates, enums) is refused."""

    def __init__(self, typedefs, records):
        self.typedefs = typedefs
        self.records = records

    def parse(self, spelled, typedef=""):
        function = FUNCTION_POINTER.match(spelled.strip())
        if function:
            target = Type("function", pointee=self.parse(function["result"]),
                          parameters=tuple(self.parse(p) for p in split_parameters(function["parameters"])))
            return Type("pointer", pointee=target, const=bool(function["const"]), typedef=typedef)
        tokens = TOKEN.findall(spelled)
        if "".join(tokens) != re.sub(r"\s+", "", spelled):
            raise Refusal(f"cannot read the type '{spelled}'")
        const = False
        words = []
        name = ""
        elaborated = False
        i = 0
        while i < len(tokens) and tokens[i] not in ("*", "&", "&&") and not tokens[i].startswith("["):
            token = tokens[i]
            if token == "const":
                const = True
            elif token == "volatile":
                raise Refusal(f"volatile in '{spelled}' is not supported")
            elif token in ("struct", "class", "union"):
                elaborated = True
            elif token in BUILTIN_WORDS:
                words.append(token)
            elif re.fullmatch(r"[A-Za-z_][A-Za-z_0-9:]*", token) and not name:
                name = token
            else:
                raise Refusal(f"cannot read the type '{spelled}'")
            i += 1
        if bool(words) == bool(name):
            raise Refusal(f"cannot read the type '{spelled}'")
        if words:
            builtin = " ".join(words)
            if builtin == "unsigned":
                builtin = "unsigned int"
            if builtin not in BUILTINS:
                raise Refusal(f"cannot read the type '{spelled}'")
            base = Type("void" if builtin == "void" else "builtin", builtin, const=const, typedef=typedef)
        elif not elaborated and name in self.typedefs:
            underlying = self.parse(self.typedefs[name], typedef=name)
            base = dataclasses.replace(underlying, const=const or underlying.const)
        elif name in self.records or elaborated:
            base = Type("record", name, const=const, typedef=typedef)
        else:
            raise Refusal(f"cannot read the type '{spelled}': '{name}' is neither a typedef nor a record")
        dims = []
        for token in tokens[i:]:
            if token == "*":
                base = Type("pointer", pointee=base)
            elif token == "const" and base.kind == "pointer":
                base = dataclasses.replace(base, const=True)
            elif token in ("&", "&&"):
                base = Type("lvalue_ref" if token == "&" else "rvalue_ref", pointee=base)
            elif re.fullmatch(r"\[\d+\]", token):
                dims.append(int(token[1:-1]))
            else:
                raise Refusal(f"cannot read the type '{spelled}'")
        for length in reversed(dims):
            base = Type("array", pointee=base, length=length)
        return base


def split_function_type(spelled):
    """'GPosition &(const GMatrix &) const' -> ('GPosition &', 'const'): the result and the qualifiers."""
    end = spelled.rfind(")")
    depth = 0
    for start in range(end, -1, -1):
        depth += {")": 1, "(": -1}.get(spelled[start], 0)
        if depth == 0:
            break
    else:
        raise Refusal(f"cannot read the function type '{spelled}'")
    result = spelled[:start].strip()
    if "(" in result:
        raise Refusal(f"cannot read the function type '{spelled}'")
    return result, spelled[end + 1:].strip()


def has_export(node):
    return any(child.get("kind") == "DLLExportAttr" for child in node.get("inner", []))


FUNCTION_KINDS = {"FunctionDecl", "CXXMethodDecl", "CXXConversionDecl", "CXXConstructorDecl", "CXXDestructorDecl"}


class Dump:
    """One target's view of the header: its typedefs, records and exported declarations in declaration order."""

    def __init__(self, tree):
        self.typedefs = {}
        self.record_nodes = {}
        self.function_nodes = []  # (qualifier, record tag, node)
        self.refusals = []
        self._collect(tree, "", "")
        self.records = {}
        for tag, node in self.record_nodes.items():
            data = node.get("definitionData", {})
            plain = (node.get("completeDefinition", False) and data.get("isAggregate", False)
                     and data.get("isPOD", False) and not node.get("bases"))
            self.records[tag] = Record(tag, node.get("completeDefinition", False), [], plain)
        reader = TypeReader(self.typedefs, self.records)
        for tag, node in self.record_nodes.items():
            for child in node.get("inner", []):
                if child.get("kind") == "FieldDecl":
                    try:
                        field_type = reader.parse(child["type"]["qualType"])
                    except Refusal as refusal:
                        field_type = None
                        self.records[tag].plain = False
                        self.records[tag].unreadable = str(refusal)
                    self.records[tag].fields.append(Field(child.get("name", ""), field_type))
        self.declarations = []
        seen = set()
        for qualifier, record, node in self.function_nodes:
            mangled = node.get("mangledName", "")
            if mangled in seen:
                continue  # a redeclaration
            seen.add(mangled)
            try:
                self.declarations.append(self._declaration(qualifier, record, node, reader))
            except Refusal as refusal:
                self.refusals.append(f"{qualifier}{node.get('name', '')}: {refusal}")

    def _collect(self, node, qualifier, record):
        kind = node.get("kind")
        if kind in ("TypedefDecl", "TypeAliasDecl") and not record:
            self.typedefs.setdefault(qualifier + node["name"], node["type"]["qualType"])
        elif kind == "CXXRecordDecl" and node.get("name") and not node.get("isImplicit"):
            tag = qualifier + node["name"]
            if node.get("completeDefinition") or tag not in self.record_nodes:
                self.record_nodes[tag] = node
            for child in node.get("inner", []):
                self._collect(child, tag + "::", tag)
            return
        elif kind in FUNCTION_KINDS and not node.get("isImplicit") and has_export(node):
            self.function_nodes.append((qualifier, record, node))
            return
        elif kind == "FunctionTemplateDecl" and any(has_export(c) for c in node.get("inner", [])):
            self.refusals.append(f"{qualifier}{node.get('name', '')}: an exported template has no fixed names")
            return
        elif kind == "VarDecl" and has_export(node):
            self.refusals.append(f"{qualifier}{node.get('name', '')}: exported data is not supported")
            return
        elif kind == "NamespaceDecl":
            qualifier = qualifier + node.get("name", "") + "::"
        elif kind == "LinkageSpecDecl" and node.get("language") == "C":
            for child in node.get("inner", []):
                if has_export(child):
                    self.refusals.append(f"{child.get('name', '')}: C linkage has one name in both conventions "
                                         "and needs no alias")
                else:
                    self._collect(child, qualifier, record)
            return
        for child in node.get("inner", []):
            self._collect(child, qualifier, record)

    def _declaration(self, qualifier, record, node, reader):
        kind = node["kind"]
        if kind in ("CXXConstructorDecl", "CXXDestructorDecl"):
            raise Refusal("constructors and destructors are not supported: the value types are plain records")
        if node.get("inline") or any(child.get("kind") == "CompoundStmt" for child in node.get("inner", [])):
            raise Refusal("defined in the header: an inline function is compiled into its callers, and the two "
                          "conventions export it differently, if at all")
        spelled = node["type"]["qualType"]
        result_spelled, qualifiers = split_function_type(spelled)
        parameters = []
        for child in node.get("inner", []):
            if child.get("kind") == "ParmVarDecl":
                text = child["type"]["qualType"]
                parameters.append(Parameter(child.get("name", ""), text, reader.parse(text)))
        return Declaration(
            mangled=node.get("mangledName", ""), qualified=qualifier + node["name"], record=record, name=node["name"],
            spelled=spelled, result_spelled=result_spelled, qualifiers=qualifiers, result=reader.parse(result_spelled),
            parameters=parameters, static=node.get("storageClass") == "static", virtual=bool(node.get("virtual")),
            variadic=bool(node.get("variadic")))


def clang_command(clang, target, defines, includes):
    command = [clang, f"--target={target}", "-x", "c++", "-std=c++17", "-fsyntax-only"]
    if target == MSVC_TARGET:
        command += ["-ffreestanding", "-isystem", FREESTANDING_DIR]
    command += [f"-D{name}" for name in defines] + [f"-I{path}" for path in includes]
    return command


def run(command, what):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise Refusal(f"{what} failed:\n  {' '.join(command)}\n{done.stderr}")
    return done.stdout


def dump(clang, target, header, defines, includes):
    tree = json.loads(run(clang_command(clang, target, defines, includes) + ["-Xclang", "-ast-dump=json", header],
                          f"clang's syntax tree of {header} for {target}"))
    return Dump(tree)


LAYOUT_START = "*** Dumping AST Record Layout"


def layouts(clang, target, header, defines, includes, tags):
    """The record layouts of the target as clang prints them, by tag: every field's offset and type, the size and
    the alignment. The sizes that only a derived class uses (the data size and the non-virtual size, which the two
    conventions count differently for an empty record) are left out: the value types have no derived classes."""
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "layouts.cpp")
        with open(source, "w") as out:
            out.write(f'#include "{os.path.abspath(header)}"\n')
            for tag in tags:
                out.write(f"static_assert(sizeof(struct {tag}) > 0, \"\");\n")
        text = run(clang_command(clang, target, defines, includes) + ["-Xclang", "-fdump-record-layouts", source],
                   f"clang's record layouts of {header} for {target}")
    result = {}
    for block in text.split(LAYOUT_START)[1:]:
        lines = [line.rstrip() for line in block.strip().splitlines() if line.strip()]
        match = re.match(r"\s*0 \| (?:struct|class|union) (\S+)( \(empty\))?$", lines[0])
        if match:
            text = "\n".join(lines)
            result[match.group(1)] = re.sub(r" dsize=\d+,|,\s*\|\s*nvsize=\d+, nvalign=\d+", "", text)
    return result


def reached_records(declarations, records):
    """The records that the declarations reach: by value, behind pointers and references, as the class of a member,
    and through the fields of those, in a fixed order."""
    order = []

    def visit(type_):
        for part in type_.walk():
            if part.kind == "record" and part.name not in order:
                order.append(part.name)
                record = records.get(part.name)
                if record is not None:
                    for field in record.fields:
                        if field.type is not None:
                            visit(field.type)

    for declaration in declarations:
        if declaration.record:
            visit(Type("record", declaration.record))
        visit(declaration.result)
        for parameter in declaration.parameters:
            visit(parameter.type)
    return order


@dataclasses.dataclass
class Header:
    """Both targets' declarations of one header, paired in declaration order."""

    pairs: list  # (GNU declaration, MSVC declaration)
    records: dict  # tag -> Record of the GNU target, with its size
    reached: list  # tags of the records the declarations reach
    laid_out: list  # tags of the records whose layouts were compared
    layout_differences: list  # both layouts of each reached record that the targets lay out differently


def read(clang, header, defines, includes):
    gnu = dump(clang, GNU_TARGET, header, defines, includes)
    msvc = dump(clang, MSVC_TARGET, header, defines, includes)
    refusals = gnu.refusals or msvc.refusals
    if refusals:
        raise Refusal("\n".join(refusals))
    if len(gnu.declarations) != len(msvc.declarations):
        raise Refusal(f"the GNU target exports {len(gnu.declarations)} declarations and the MSVC target "
                      f"{len(msvc.declarations)}")
    pairs = list(zip(gnu.declarations, msvc.declarations))
    for number, (g, m) in enumerate(pairs, 1):
        if g.label != m.label:
            raise Refusal(f"declaration {number} differs between the targets: '{g.label}' and '{m.label}'")
    reached = reached_records(gnu.declarations, gnu.records)
    # Every record that both targets define is laid out and compared, whether a declaration reaches it yet or not;
    # a record that one of them leaves incomplete (the C runtime's FILE) is opaque and may only be pointed to.
    complete = [tag for tag, record in gnu.records.items()
                if record.complete and msvc.records.get(tag) and msvc.records[tag].complete]
    for tag in reached:
        if tag not in complete:
            gnu.records.setdefault(tag, Record(tag, False, [], False)).complete = False
    gnu_layouts = layouts(clang, GNU_TARGET, header, defines, includes, complete)
    msvc_layouts = layouts(clang, MSVC_TARGET, header, defines, includes, complete)
    differ = []
    for tag in complete:
        if tag not in gnu_layouts or tag not in msvc_layouts:
            raise Refusal(f"clang printed no layout of {tag}")
        gnu.records[tag].size = int(re.search(r"sizeof=(\d+)", gnu_layouts[tag]).group(1))
        if gnu_layouts[tag] != msvc_layouts[tag]:
            differ.append(f"{GNU_TARGET}:\n{gnu_layouts[tag]}\n{MSVC_TARGET}:\n{msvc_layouts[tag]}")
    return Header(pairs, gnu.records, reached, complete, differ)
