// Prints the results of every declaration whose result depends on an angle or on decimal text, for fixed-seed
// random inputs: rotations of every family built from angles, the angle functions and the rotation flags that rest on
// them ("angle" lines, every number as the 16 hex digits of its bits, NaN as "nan"), IMRoundValue and every text
// writer and reader ("text" lines). Every platform must print the same lines; CI compares them.
//   quenril_same_bits [count]
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Quenril.h"

namespace {

// xorshift64: the same sequence everywhere (the standard library's distributions are not).
struct Generator {
  // The seed must not be zero: shifts and exclusive ors turn zero into zero, and every draw would
  // be the same.
  uint64_t state = 0x243F6A8885A308D3u;
  uint64_t Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  // Shifting by 11 keeps the top 53 bits, which a double holds exactly, so neither the conversion
  // nor the scaling by 2^-53 rounds. The result is at least 0 and below 1.
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
  double Between(double low, double high) { return low + (high - low) * Unit(); }
  // Angles of every range: small, a few turns, up to 10^6, up to the largest double, and exact multiples of pi/2.
  double Angle() {
    switch (Next() % 6) {
      case 0:
        return Between(-0.01, 0.01);
      case 1:
        return Between(-7.0, 7.0);
      case 2:
        return Between(-1e6, 1e6);
      case 3: {
        // One draw a statement: the order in which a call's arguments are evaluated differs between compilers.
        const double significand = Between(1.0, 2.0);
        const int exponent = static_cast<int>(Next() % 1024);
        return std::ldexp((Next() & 1) != 0 ? -significand : significand, exponent);
      }
      case 4:
        // The cast to int comes before the subtraction, because unsigned arithmetic would wrap
        // below zero. The multiples run from -4 to 4: a remainder of 7 gives 3 quarter turns,
        // about 4.712.
        return static_cast<double>(static_cast<int>(Next() % 9) - 4) * 1.5707963267948966;
      default:
        return Between(-3.2, 3.2);
    }
  }
  // A braced list is evaluated from left to right, unlike the arguments of a call, so x, y and z
  // take their draws in the same order everywhere.
  GVector Vector() { return {Between(-2, 2), Between(-2, 2), Between(-2, 2)}; }
  GVector2d Vector2d() { return {Between(-2, 2), Between(-2, 2)}; }
  GPosition Position() { return {Between(-100, 100), Between(-100, 100), Between(-100, 100)}; }
  GUnitVector Axis() {
    const GVector v = Vector();
    return BuildUnitVector(v.m_x, v.m_y, v.m_z);
  }
  // A decimal number as text, built from integers alone: up to 19 digits, a sign and an exponent.
  std::string Decimal() {
    char text[64];
    // The modulus 10^19 still fits in 64 bits and leaves at most 19 digits.
    const unsigned long long digits = Next() % 10000000000000000000ull;
    const char* sign = (Next() & 1) != 0 ? "-" : "";
    // The exponent runs from -50 to 29. Digits 125 with a minus sign and a remainder of 47 give
    // "-125e-3".
    const int exponent = static_cast<int>(Next() % 80) - 50;
    std::snprintf(text, sizeof text, "%s%llue%d", sign, digits, exponent);
    return text;
  }
};

// The sign and payload of a NaN may differ between platforms, so they are dropped. Other values
// keep every bit: 1.0 prints as 3ff0000000000000, and -0.0 stays distinct from 0.0.
std::string Hex(double x) {
  if (std::isnan(x)) return "nan";
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  char text[20];
  std::snprintf(text, sizeof text, "%016" PRIx64, bits);
  return text;
}

// The values go out as bits and extra in decimal at the end, where callers put a status, a count
// or packed flags. It is printed even when it is left at 0.
void Line(const char* kind, const char* name, const double* values, int count, long extra = 0) {
  std::string line = std::string(kind) + " " + name;
  for (int i = 0; i < count; ++i) line += " " + Hex(values[i]);
  line += " " + std::to_string(extra);
  std::puts(line.c_str());
}

void PrintTransf(const char* name, const GTransf& t) {
  // Nine matrix entries, three of the translation and the scaling make 13; the copy below fills
  // the first nine.
  double v[13];
  std::memcpy(v, t.m_matrix.m_matrix, sizeof t.m_matrix.m_matrix);
  v[9] = t.m_translation.m_x;
  v[10] = t.m_translation.m_y;
  v[11] = t.m_translation.m_z;
  v[12] = t.m_scaling;
  // The three flags become decimal digits of one number: rotation 1, reflection 0 and shear 1 end
  // the line with 101.
  Line("angle", name, v, 13, t.m_hasRotation * 100 + t.m_hasReflection * 10 + t.m_hasShear);
}

void PrintTransf2d(const char* name, const GTransf2d& t) {
  const double v[7] = {t.m_matrix.m_matrix[0],
                       t.m_matrix.m_matrix[1],
                       t.m_matrix.m_matrix[2],
                       t.m_matrix.m_matrix[3],
                       t.m_translation.m_x,
                       t.m_translation.m_y,
                       t.m_scaling};
  Line("angle", name, v, 7, t.m_hasRotation * 100 + t.m_hasReflection * 10 + t.m_hasShear);
}

void Angles(Generator& g) {
  // Declarators are initialised in order, so a is drawn before b. Adding, removing or moving a
  // draw here changes all the inputs that follow.
  const double a = g.Angle(), b = g.Angle();
  const GUnitVector u = g.Axis(), w = g.Axis();
  const GPosition p = g.Position();
  const GPosition2d p2 = {p.m_x, p.m_y};
  Line("angle", "input", &a, 1);
  Line("angle", "Rotation", Rotation(a, u).m_matrix, 9);
  Line("angle", "Rotation2d", Rotation2d(a).m_matrix, 4);
  const GTransf t = RotateTransf(a, u), tp = RotateTransf(b, w, p);
  PrintTransf("RotateTransf", t);
  PrintTransf("RotateTransf(p)", tp);
  PrintTransf("product", t * tp);
  // A turn about the z axis maps planes of constant z to themselves, so it has a counterpart in
  // two dimensions.
  PrintTransf2d("Convert2d", RotateTransf(a, {0, 0, 1}, p).Convert2d());
  const GTransf2d t2 = RotateTransf2d(a), t2p = RotateTransf2d(b, p2);
  PrintTransf2d("RotateTransf2d", t2);
  PrintTransf2d("RotateTransf2d(p)", t2p);
  PrintTransf2d("product2d", t2 * t2p);
  long status = 0;
  G4x4 g4 = {}, g4p = {};
  Rotate4x4(a, u, g4, &status);
  Line("angle", "Rotate4x4", g4.m_matrix, 16, status);
  Rotate4x4(b, w, p, g4p, &status);
  Line("angle", "Rotate4x4(p)", g4p.m_matrix, 16, status);
  double angles[4];
  GPosition position;
  // The return value travels as a fourth double beside the three angles, so it is compared too.
  angles[3] = static_cast<double>(GetRotAngles(t * tp, &angles[0], &angles[1], &angles[2], position));
  Line("angle", "GetRotAngles", angles, 4);
  G4x4 product = g4 * g4p;
  const long converted = GetRotationAngles(product, &angles[0], &angles[1], &angles[2]);
  // The conversion result takes the tens and the rotation flag the units: 0 and 1 print as 1.
  Line("angle", "GetRotationAngles", angles, 3, converted * 10 + product.HasRotation());
  GTransf2d fromG4x4 = {};
  const long status2d = ConvertG4x4ToGTransf2d(product, fromG4x4);
  PrintTransf2d("ConvertG4x4ToGTransf2d", fromG4x4);
  const double rotAngle[2] = {GiveRotAngle(t2 * t2p, &status), static_cast<double>(status2d)};
  Line("angle", "GiveRotAngle", rotAngle, 2);
  const GVector v1 = g.Vector(), v2 = g.Vector();
  const GVector2d w1 = g.Vector2d(), w2 = g.Vector2d();
  const double given[2] = {GiveAngle(v1, v2), GiveAngle(w1, w2)};
  Line("angle", "GiveAngle", given, 2);
}

// The text a writer leaves on a temporary stream, each line prefixed.
template <class T>
void PrintWritten(const char* name, const T& value) {
  FILE* stream = std::tmpfile();
  // A missing stream still prints a line, so the output shows it instead of silently lacking the
  // text.
  if (stream == nullptr) {
    std::printf("text %s no stream\n", name);
    return;
  }
  long status = 0;
  GPrint_to_File(stream, value, &status);
  // C requires a repositioning between writing to a stream and reading from it.
  std::rewind(stream);
  char line[512];
  while (std::fgets(line, sizeof line, stream) != nullptr) {
    // The search stops at the newline or at the terminator, so a last line without a newline is
    // kept whole.
    line[std::strcspn(line, "\n")] = '\0';
    std::printf("text %s |%s\n", name, line);
  }
  std::printf("text %s status %ld\n", name, status);
  std::fclose(stream);
}

// A reader fed with text built from the generator; the fields it fills, in hex.
template <class T>
void PrintRead(const char* name, const std::string& text, T& value, const double* fields, int count) {
  FILE* stream = std::tmpfile();
  if (stream == nullptr) {
    std::printf("text %s no stream\n", name);
    return;
  }
  std::fputs(text.c_str(), stream);
  std::rewind(stream);
  long status = 0;
  GRead_from_File(stream, value, &status);
  std::fclose(stream);
  Line("text", name, fields, count, status);
}

std::string Numbers(Generator& g, int count) {
  std::string text;
  // Every third number ends a line, so readers meet both separators: four numbers give three on
  // the first line and one on the second.
  for (int i = 0; i < count; ++i) text += g.Decimal() + (i % 3 == 2 ? "\n" : " ");
  return text;
}

void Text(Generator& g) {
  double value = g.Between(-1.0, 1.0);
  for (int k = static_cast<int>(g.Next() % 12); k > 0; --k) value *= 10.0;  // not pow, which is the platform's
  // Decimals run from -3 to 16, so rounding to the left of the decimal point is covered too.
  const int decimals = static_cast<int>(g.Next() % 20) - 3;
  char rounding[128];
  double rounded = 0;
  IMRoundValue(value, decimals, &rounded, sizeof rounding, rounding);
  Line("text", "IMRoundValue input", &value, 1, decimals);
  std::printf("text IMRoundValue %s |%s\n", Hex(rounded).c_str(), rounding);

  const GUnitVector u = g.Axis();
  const GPosition p = g.Position(), q = g.Position();
  const double angles[3] = {g.Angle(), g.Angle(), g.Angle()};
  const double scale = g.Between(0.1, 10);
  const GTransf t = RotateTransf(angles[0], u, p) * ScaleTransf(scale);
  const GTransf2d t2 = RotateTransf2d(angles[1], {p.m_x, p.m_y});
  G4x4 g4;
  long status = 0;
  Rotate4x4(angles[2], u, q, g4, &status);
  // The fourth position is replaced by the first further down, but its draw still advances the
  // generator; without it all later inputs would change.
  GPosition points[4] = {p, q, g.Position(), g.Position()};
  // The first three are the bore line's front, back and radius, the last two the fence's front and
  // back.
  const double depths[5] = {g.Between(0, 100), -g.Between(0, 100), g.Between(0, 1), g.Between(0, 50),
                            -g.Between(0, 50)};
  const GBoreLine line = BuildBoreLine(p, u, depths[0], depths[1], depths[2]);
  GBoreCone cone;
  BuildBoreCone(line, q, cone, &status);
  points[3] = points[0];  // a closed fence
  GPosition fencePoints[4];
  // The fence starts with no positions and an array with room for the four that are built into it.
  GPtFence fence = {0, fencePoints, {0, 0, 1}, 0, 0};
  BuildPtFence(4, points, u, depths[3], depths[4], fence, &status);
  GPtFrustum frustum = {fence, q};
  GRtPrism prism = {t, points, 4, g.Between(0, 10)};
  PrintWritten("G4x4", g4);
  PrintWritten("GBoreLine", line);
  PrintWritten("GBoreCone", cone);
  PrintWritten("GBox", BuildBox(4, points));
  PrintWritten("GBox2d", GBox2d{{p.m_x, p.m_y}, {q.m_x, q.m_y}});
  PrintWritten("GMatrix2d", t2.m_matrix);
  PrintWritten("GMatrix", t.m_matrix);
  PrintWritten("GTransf", t);
  PrintWritten("GTransf2d", t2);
  PrintWritten("GPtFence", fence);
  PrintWritten("GPtFrustum", frustum);
  PrintWritten("GRtPrism", prism);

  const std::string flags = " 1 0 1\n";
  PrintRead("read G4x4", Numbers(g, 16), g4, g4.m_matrix, 16);
  GBoreLine readLine;
  // One pointer stands for nine numbers: point, direction, front, back and radius must lie in the
  // struct as consecutive doubles.
  PrintRead("read GBoreLine", Numbers(g, 9), readLine, &readLine.m_point.m_x, 9);
  GBoreCone readCone;
  PrintRead("read GBoreCone", Numbers(g, 12), readCone, &readCone.m_boreLine.m_point.m_x, 12);
  GBox box;
  PrintRead("read GBox", Numbers(g, 6), box, &box.m_low.m_x, 6);
  GBox2d box2d;
  PrintRead("read GBox2d", Numbers(g, 4), box2d, &box2d.m_low.m_x, 4);
  GMatrix2d m2;
  PrintRead("read GMatrix2d", Numbers(g, 4), m2, m2.m_matrix, 4);
  GMatrix m;
  PrintRead("read GMatrix", Numbers(g, 9), m, m.m_matrix, 9);
  GTransf readTransf;
  PrintRead("read GTransf", Numbers(g, 13) + flags, readTransf, readTransf.m_matrix.m_matrix, 13);
  GTransf2d readTransf2d;
  PrintRead("read GTransf2d", Numbers(g, 7) + flags, readTransf2d, readTransf2d.m_matrix.m_matrix, 7);
  GPosition readPoints[3];
  GPtFence readFence = {0, readPoints, {0, 0, 0}, 0, 0};
  // Three positions take 9 numbers, the direction 3 and the depths 2, which makes 14. The leading
  // count must not exceed the room in readPoints.
  PrintRead("read GPtFence", "3\n" + Numbers(g, 14), readFence, &readPoints[0].m_x, 9);
  Line("text", "read GPtFence rest", &readFence.m_direction.m_x, 3, readFence.m_numPoints);
  GPtFrustum readFrustum = {{0, readPoints, {0, 0, 0}, 0, 0}, {0, 0, 0}};
  // The eye adds 3 numbers to the fence's 14. The positions land in the same readPoints, so the
  // fence's had to be printed before.
  PrintRead("read GPtFrustum", "3\n" + Numbers(g, 17), readFrustum, &readPoints[0].m_x, 9);
  Line("text", "read GPtFrustum eye", &readFrustum.m_eyePoint.m_x, 3);
  GRtPrism readPrism = {{}, readPoints, 0, 0};
  // Drawn in a statement of its own, because the operands of + may be evaluated in either order
  // and the call below draws again.
  const std::string prismTransf = Numbers(g, 13);
  PrintRead("read GRtPrism", prismTransf + flags + "3\n" + Numbers(g, 10), readPrism, &readPoints[0].m_x, 9);
  Line("text", "read GRtPrism height", &readPrism.m_height, 1, readPrism.m_numPoints);
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is no number gives 0, and nothing is printed.
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  Generator g;
  for (int i = 0; i < count; ++i) Angles(g);
  // The text rounds continue the same generator, so their inputs depend on count: 1000 gives 100
  // rounds after 1000 of angles, and a count below 10 gives none.
  for (int i = 0; i < count / 10; ++i) Text(g);
  return 0;
}
