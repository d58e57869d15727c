"""The generator's decisions on small headers: every shape that the two conventions pass differently, or that was
not measured, is refused with its reason, and the accepted shapes get an alias or a thunk as they need."""

import os
import subprocess
import sys
import tempfile
import unittest

GENERATE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "generate")

PROLOGUE = """
#define API __declspec(dllexport)
typedef struct tagPair { int m_low; int m_high; } Pair;
typedef struct tagVector { double m_x; double m_y; double m_z; } Vector;
typedef struct tagNotPlain { double m_x; tagNotPlain(); } NotPlain;
typedef struct tagDerived : tagVector { double m_w; } Derived;
typedef struct tagByte { char m_b; } Byte;
"""


def generate(declarations):
    """(exit status, stderr, the module-definition file) of msvc/generate on the prologue and the declarations."""
    with tempfile.TemporaryDirectory() as folder:
        header = os.path.join(folder, "shape.h")
        with open(header, "w") as out:
            out.write(PROLOGUE + declarations + "\n")
        definition = os.path.join(folder, "shape.def")
        done = subprocess.run([sys.executable, GENERATE, "--header", header, "--define", "UNUSED", "--dll", "shape.dll",
                               "--def", definition, "--thunks", os.path.join(folder, "thunks.cpp")],
                              capture_output=True, text=True)
        if done.returncode != 0:
            return done.returncode, done.stderr, ""
        with open(definition) as written:
            return done.returncode, done.stderr, written.read()


class Refusals(unittest.TestCase):
    CASES = [
        ("struct API tagBox { Pair Low() const; };", "GCC returns it in rax, MSVC through a hidden pointer"),
        ("API void Take(Pair p);", "travels in a register"),
        ("API Byte Narrow();", "a record of 1 bytes returned by value"),
        ("struct API tagShape { virtual double Area() const; };", "virtual table"),
        ("API long double Precise(double);", "long double as the result: it has 8 bytes for MSVC and 16 for GCC"),
        ("API void Store(long double* out);", "long double as the parameter"),
        ("API double Width(NotPlain v);", "is not a plain record"),
        ("API Derived Extend(const Vector& v);", "is not a plain record"),
        ("struct tagWide { long double m_value; }; API double Read(const tagWide& w);",
         "the record layouts of the two targets differ"),
        ("API int Sum(int count, ...);", "variadic"),
        ("API wchar_t Letter();", "wchar_t as the result was not measured"),
        ("API extern double g_scale;", "exported data is not supported"),
        ('extern "C" API double Plain();', "C linkage"),
        ("struct API tagBuilt { tagBuilt(double); double m_x; };", "constructors and destructors"),
        ("struct API tagCount { int Count() const { return 1; } };", "defined in the header"),
        ("API inline int Twice(int i) { return 2 * i; }", "defined in the header"),
        ("API void Listen(void (*receiver)(Pair pair, void* context));",
         "passed by value as parameter 1 of a function pointed to"),
        ("API void Listen(long double (*receiver)(const char* text));", "long double as the result of a function pointed to"),
    ]

    def test_each_shape_is_refused_with_its_reason(self):
        for declarations, reason in self.CASES:
            with self.subTest(declarations):
                status, stderr, _ = generate(declarations)
                self.assertEqual(status, 1, stderr)
                self.assertIn(reason, stderr)

    def test_every_refusal_is_reported_at_once(self):
        status, stderr, _ = generate("API void Take(Pair p); API long double Precise(double);")
        self.assertEqual(status, 1)
        self.assertIn("travels in a register", stderr)
        self.assertIn("long double", stderr)


class Accepted(unittest.TestCase):
    def test_records_by_value_of_the_builders_are_plain_aliases(self):
        # The shapes of the point fence's and the right prism's builders: a 24-byte record in the third slot.
        status, stderr, text = generate(
            "API void BuildFence(unsigned long n, const Vector* points, Vector direction, double front, double back,"
            " Pair& out, long* status);\n"
            "API void BuildPrism(const Vector* points, unsigned long n, Vector normal, double h, double d, Pair& out,"
            " long* status);")
        self.assertEqual(status, 0, stderr)
        self.assertIn('"?BuildFence@@YAXKPEBUtagVector@@U1@NNAEAUtagPair@@PEAJ@Z" = '
                      '_Z10BuildFencemPK9tagVectorS_ddR7tagPairPl', text)
        self.assertIn('"?BuildPrism@@YAXPEBUtagVector@@KU1@NNAEAUtagPair@@PEAJ@Z" = '
                      '_Z10BuildPrismPK9tagVectormS_ddR7tagPairPl', text)

    def test_a_pointer_to_a_receiving_function_is_a_plain_alias(self):
        # The message receiver's shape, spelled through a typedef and directly.
        status, stderr, text = generate(
            "typedef void (*Receiver)(const char* message, void* context);\n"
            "API void Register(Receiver receiver, void* context);\n"
            "API void Notify(double (*measure)(const Vector* v, double scale), Vector v);")
        self.assertEqual(status, 0, stderr)
        self.assertIn('"?Register@@YAXP6AXPEBDPEAX@Z1@Z" = _Z8RegisterPFvPKcPvES1_', text)
        self.assertIn('"?Notify@@YAXP6ANPEBUtagVector@@N@ZU1@@Z" = _Z6NotifyPFdPK9tagVectordES_', text)

    def test_a_member_returning_a_larger_record_goes_through_a_thunk(self):
        status, stderr, text = generate(
            "struct API tagFrame { double m[4]; Vector Row(unsigned i) const; double Trace() const; };\n"
            "API Pair Split(double v);")
        self.assertEqual(status, 0, stderr)
        self.assertIn('"?Row@tagFrame@@QEBA?AUtagVector@@I@Z" = quenril_msvc_thunk__ZNK8tagFrame3RowEj', text)
        self.assertIn('"?Trace@tagFrame@@QEBANXZ" = _ZNK8tagFrame5TraceEv', text)
        self.assertIn('"?Split@@YA?AUtagPair@@N@Z" = _Z5Splitd', text)


if __name__ == "__main__":
    unittest.main(verbosity=1)
