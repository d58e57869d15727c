"""The all-declarations program: one call of every exported declaration, with fixed arguments chosen by parameter
type, printing the result, every argument it can write and the object of a member function, field by field in hex
(msvc/all_declarations.h). Built once for each convention against the same DLL, it must print the same lines.

Arguments by type: scalars the constants of all_declarations.h, doubles a fixed sequence; a record by value or by
reference a filled object of its own; a pointer to a record or a scalar an array of kItems filled elements (point
arrays, out-parameters, box lists, result bytes), a void pointer an array of kItems bytes; a char pointer a text
buffer; a FILE* a stream of the DLL's C runtime holding numbers; a pointer to a function a receiver of the program's,
which prints every call the DLL makes through it (a message receiver, once registered, prints each later message);
a pointer field of a record points into a pool of kItems filled elements (bytes for a void pointer).
"""

from declarations import Refusal, Type


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def value_type(type_):
    """The C++ name of a non-reference, non-pointer type without its const."""
    if type_.kind in ("builtin", "record"):
        return type_.name
    raise Refusal(f"the program has no storage for a {type_.kind} here")


def spell(type_):
    """The C++ spelling of a parameter type of a function pointed to."""
    const = "const " if type_.const else ""
    if type_.kind in ("void", "builtin", "record"):
        return const + type_.name
    if type_.kind == "pointer" and type_.pointee.kind != "function":
        return spell(type_.pointee) + (" *const" if type_.const else " *")
    raise Refusal(f"the program cannot spell a {type_.kind} as the parameter of a function pointed to")


class Writer:
    def __init__(self, records):
        self.records = records
        self.pools = []  # tags or scalar names that pointer fields point to
        self.counter = 0
        self.receivers = []  # the definitions of the functions passed through pointers

    def receiver(self, number, index, function):
        """A function of the program for a pointer parameter: it prints, as a line of call number, what it is
        called with, and returns a fixed value."""
        name = f"Receiver{number}_{index}"
        parameters = []
        puts = []
        for position, type_ in enumerate(function.parameters, 1):
            parameter = f"p{position}"
            parameters.append(f"{spell(type_)} {parameter}")
            if type_.kind == "builtin":
                puts.append(f"Put(line, {parameter});")
            elif type_.kind == "pointer" and type_.pointee.kind == "builtin" and type_.pointee.name == "char":
                puts.append(f"line.Quoted({parameter});")
            elif type_.kind == "pointer":
                puts.append(f"line.Pointer({parameter});")
            else:
                raise Refusal(f"the program's receiver cannot print a {type_.kind} parameter")
        result = function.pointee
        if result.kind == "void":
            ending = []
        elif result.kind == "builtin":
            ending = [f"return {scalar_argument(result)};"]
        elif result.kind == "pointer":
            ending = ["return nullptr;"]
        else:
            raise Refusal(f"the program's receiver cannot return a {result.kind}")
        self.receivers += [f"static {spell(result)} {name}({', '.join(parameters)}) {{",
                           *indent([f'Line line({number}, "receives");', *puts, "line.Print();", *ending]), "}"]
        return name

    def fresh(self):
        self.counter += 1
        return f"e{self.counter}"

    def pool(self, type_):
        if type_.kind not in ("builtin", "record", "void"):
            raise Refusal(f"a pointer field to {type_.kind} {type_.name} has nothing to point to")
        name = element_name(type_)
        if name not in self.pools:
            self.pools.append(name)
        return f"pool{self.pools.index(name)}"

    def record(self, tag):
        record = self.records.get(tag)
        if record is None or not record.complete:
            raise Refusal(f"{tag} is not a complete record: the program cannot fill it")
        if record.unreadable:
            raise Refusal(f"{tag}: {record.unreadable}")
        return record

    # Statements that fill or print one value; records through the Fill and Put written for each of them.
    def fill(self, expression, type_):
        if type_.kind in ("builtin", "record"):
            return [f"Fill({expression});"]
        if type_.kind == "pointer":
            return [f"{expression} = {self.pool(type_.pointee)};"]
        if type_.kind == "array":
            element = self.fresh()
            return [f"for (auto& {element} : {expression}) {{", *indent(self.fill(element, type_.pointee)), "}"]
        raise Refusal(f"a field of kind {type_.kind} cannot be filled")

    def put(self, expression, type_):
        if type_.kind in ("builtin", "record"):
            return [f"Put(line, {expression});"]
        if type_.kind == "pointer":
            return [f"line.Pointer({expression});"]
        if type_.kind == "array":
            element = self.fresh()
            return ["line.Open();", f"for (const auto& {element} : {expression}) {{",
                    *indent(self.put(element, type_.pointee)), "}", "line.Close();"]
        raise Refusal(f"a field of kind {type_.kind} cannot be printed")

    def record_functions(self, tags):
        declarations = []
        definitions = []
        for tag in tags:
            record = self.record(tag)
            declarations += [f"[[maybe_unused]] static void Fill({tag}& value);",
                             f"[[maybe_unused]] static void Put(Line& line, const {tag}& value);"]
            fill = []
            put = []
            for field in record.fields:
                fill += self.fill(f"value.{field.name}", field.type)
                put += self.put(f"value.{field.name}", field.type)
            definitions += [f"static void Fill({tag}& value) {{", *indent(fill), "}",
                            f"static void Put(Line& line, const {tag}& value) {{", "  line.Open();", *indent(put),
                            "  line.Close();", "}"]
        return declarations + definitions

    def reaches_pool(self, type_, seen=None):
        """Whether a value of this type holds a pointer field, whose pool the call then shows."""
        seen = set() if seen is None else seen
        for part in type_.walk():
            if part.kind == "record" and part.name not in seen:
                seen.add(part.name)
                record = self.records.get(part.name)
                for field in record.fields if record and record.complete else []:
                    if field.type is not None and (any(p.kind == "pointer" for p in field.type.walk())
                                                   or self.reaches_pool(field.type, seen)):
                        return True
        return False


def indent(lines, by="  "):
    return [by + line for line in lines]


def element_name(type_):
    """The element of an array that a pointer to this builtin or record points into: raw bytes for void."""
    return "unsigned char" if type_.kind == "void" else type_.name


def scalar_argument(type_):
    name = type_.name
    if name in ("double", "float"):
        return f"static_cast<{name}>(NextDouble())"
    constant = {"bool": "true", "char": "kCharacter", "unsigned char": "kByte", "unsigned int": "kIndex"}.get(name)
    if constant is None:
        constant = "kCount" if name.startswith("unsigned") else "kSigned"
    return f"static_cast<{name}>({constant})"


def is_stream(type_):
    return type_.kind == "pointer" and type_.pointee.typedef == "FILE"


def call_function(number, declaration, writer):
    """static void CallN() for one declaration."""
    body = [f"Call call({number}, {c_string(declaration.label)});", "FillPools();"]
    shows = []
    arguments = []
    involved = []
    if declaration.member:
        writer.record(declaration.record)
        body += [f"static {declaration.record} self;", "Fill(self);", 'call.Region("this", &self, sizeof self);']
        shows.append('call.Show("this", self);')
        involved.append(Type("record", declaration.record))
    for index, parameter in enumerate(declaration.parameters, 1):
        name = f"a{index}"
        type_ = parameter.type
        label = c_string(name)
        involved.append(type_)
        if type_.kind == "builtin":
            body.append(f"const {type_.name} {name} = {scalar_argument(type_)};")
            arguments.append(name)
        elif type_.kind == "record":
            writer.record(type_.name)
            body += [f"{type_.name} {name};", f"Fill({name});"]
            arguments.append(name)
        elif type_.kind in ("lvalue_ref", "rvalue_ref"):
            target = type_.pointee
            storage = value_type(target)
            if target.kind == "record":
                writer.record(target.name)
            body += [f"static {storage} {name};", f"Fill({name});", f"call.Region({label}, &{name}, sizeof {name});"]
            shows.append(f"call.Show({label}, {name});")
            arguments.append(name if type_.kind == "lvalue_ref" else f"static_cast<{storage}&&>({name})")
        elif is_stream(type_):
            body.append(f"FILE* {name} = OpenStream();")
            shows.append(f"call.ShowStream({label}, {name});")
            arguments.append(name)
        elif type_.kind == "pointer" and type_.pointee.kind == "function":
            arguments.append(writer.receiver(number, index, type_.pointee))
        elif type_.kind == "pointer" and type_.pointee.kind == "builtin" and type_.pointee.name == "char":
            body += [f"static char {name}[kText];", f"FillText({name});",
                     f"call.Region({label}, {name}, sizeof {name});"]
            shows.append(f"call.ShowText({label}, {name});")
            arguments.append(name)
        elif type_.kind == "pointer" and type_.pointee.kind in ("builtin", "record", "void"):
            storage = element_name(type_.pointee) if type_.pointee.kind == "void" else value_type(type_.pointee)
            if type_.pointee.kind == "record":
                writer.record(type_.pointee.name)
            body += [f"static {storage} {name}[kItems];", f"for (auto& item : {name}) Fill(item);",
                     f"call.Region({label}, {name}, sizeof {name});"]
            shows.append(f"call.ShowItems({label}, {name});")
            arguments.append(name)
        else:
            raise Refusal(f"the program has no argument for the parameter '{parameter.spelled}'")
    result = declaration.result
    involved.append(result)
    params = ", ".join(p.spelled for p in declaration.parameters)
    qualifiers = " " + declaration.qualifiers if declaration.qualifiers else ""
    if declaration.member:
        pointer_type = f"{declaration.result_spelled} ({declaration.record}::*)({params}){qualifiers}"
        callee = "(self.*function)"
    else:
        pointer_type = f"{declaration.result_spelled} (*)({params}){qualifiers}"
        callee = "function"
    # The exact overload, taken by its type: a call by name could pick another one for these arguments.
    body += [f"using Function = {pointer_type};", f"const Function function = &{declaration.qualified};"]
    call = f"{callee}({', '.join(arguments)})"
    if result.kind == "void":
        body.append(f"{call};")
    elif result.kind in ("lvalue_ref", "rvalue_ref"):
        body += [f"auto&& result = {call};", 'call.ShowPointer("result", &result);']
    elif result.kind == "pointer":
        body += [f"{declaration.result_spelled} const result = {call};", 'call.ShowPointer("result", result);']
    elif result.kind == "record":
        writer.record(result.name)
        body += [f"const {result.name} result = {call};", 'call.Show("result", result);']
    else:
        body += [f"const {result.name} result = {call};", 'call.Show("result", result);']
    if any(writer.reaches_pool(type_) for type_ in involved):
        shows.append("ShowPools(call);")
    return [f"static void Call{number}() {{", *indent(body + shows), "}"]


def program(entries, header, header_name, command):
    writer = Writer(header.records)
    calls = []
    for number, (gnu, _, _) in enumerate(entries, 1):
        try:
            calls += call_function(number, gnu, writer)
        except Refusal as refusal:
            raise Refusal(f"{gnu.label}: {refusal}")
    # The records that the calls fill and print: those reached, complete in both conventions.
    tags = [tag for tag in header.reached if header.records.get(tag) and header.records[tag].complete]
    records = writer.record_functions(tags)
    pools = [f"{name} pool{index}[kItems];" for index, name in enumerate(writer.pools)]
    fill_pools = [f"for (auto& item : pool{index}) Fill(item);" for index in range(len(writer.pools))]
    show_pools = [f'call.ShowItems("pool{index}", pool{index});' for index in range(len(writer.pools))]
    region_pools = [f'AddRegion("pool{index}", pool{index}, sizeof pool{index});' for index in range(len(writer.pools))]
    lines = [
        f"// Generated by {command} --program from {header_name}: one call of every exported declaration.",
        f'#include "{header_name}"',
        '#include "all_declarations.h"',
        "",
        "namespace all_declarations {",
        "",
        *[f"static {line}" for line in pools],
        "",
        *records,
        "",
        "static void FillPools() {",
        *indent(fill_pools + region_pools),
        "}",
        "",
        "[[maybe_unused]] static void ShowPools(const Call& call) {",
        *indent(show_pools),
        "  (void)call;",
        "}",
        "",
        *writer.receivers,
        "",
        *calls,
        "",
        "int Run() {",
        *indent([f"Call{number}();" for number in range(1, len(entries) + 1)]),
        f'  printf("all-declarations: %d declarations called\\n", {len(entries)});',
        "  return 0;",
        "}",
        "",
        "}  // namespace all_declarations",
    ]
    return "\n".join(lines) + "\n"
