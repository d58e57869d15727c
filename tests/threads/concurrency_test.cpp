// Pure operations called from several threads at once on shared, read-only inputs, while no setting changes: every
// thread gets exactly the answers of a single thread. The ThreadSanitizer build runs this suite too, and must find
// no race.
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/canonical_values.h"
#include "support/comma_locale.h"
#include "support/fences.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"

namespace {

constexpr int kThreads = 4;
constexpr std::size_t kSamples = 200;
// Fences of these sizes: within the local scratch of the box test and the ranges, and above each.
constexpr int kFenceCorners[] = {4, 9, 150};

// The shared inputs, made once before any thread starts and only read afterwards.
struct Scene {
  std::vector<GTransf> transfs;
  std::vector<G4x4> matrices;
  std::vector<GBox> boxes;
  std::vector<GBoreLine> lines;
  std::vector<GPosition> positions;
  std::vector<fences::OwnedFence> fences;
  std::vector<GTransf2d> transfs2d;
  std::vector<unsigned char> treeMemory;  // a box tree over boxes, which every thread queries
  GBoxTree tree;
};

Scene MakeScene() {
  std::mt19937_64 engine(20261223);
  Scene scene;
  for (std::size_t i = 0; i < kSamples; ++i) {
    scene.transfs.push_back(random_geometry::RigidMotionWithScale(engine));
    G4x4 m;
    m = scene.transfs.back();
    m.m_matrix[3] = random_geometry::Uniform(engine, -0.1, 0.1);  // some perspective, so that nothing is affine only
    scene.matrices.push_back(m);
    const GPosition a = random_geometry::Position(engine, 10);
    const GPosition b = random_geometry::Position(engine, 10);
    scene.boxes.push_back(BuildBox(a, b));
    scene.lines.push_back(BuildBoreLine(random_geometry::Position(engine, 10), random_geometry::Direction(engine),
                                        random_geometry::Uniform(engine, 0, 20),
                                        random_geometry::Uniform(engine, -20, 0),
                                        random_geometry::Uniform(engine, 0, 1)));
    scene.positions.push_back(random_geometry::Position(engine, 10));
    const GPosition2d centre = {random_geometry::Uniform(engine, -10, 10), random_geometry::Uniform(engine, -10, 10)};
    scene.transfs2d.push_back(RotateTransf2d(random_geometry::Uniform(engine, -3, 3), centre) *
                              ScaleTransf2d(random_geometry::Uniform(engine, 0.25, 4)));
  }
  for (std::size_t i = 0; i < kSamples / 10; ++i)
    for (int corners : kFenceCorners) scene.fences.push_back(fences::RandomConvexFence(engine, corners));
  scene.treeMemory.resize(BoxTreeBytes(kSamples));
  long status;
  BuildBoxTree(scene.boxes.data(), kSamples, scene.treeMemory.data(),
               static_cast<unsigned long>(scene.treeMemory.size()), scene.tree, &status);
  return scene;
}

// The answers of one pass, as raw doubles, so that threads can be compared bit for bit.
class Answers {
 public:
  template <class T>
  void Add(const T& value) {
    static_assert(sizeof value % sizeof(double) == 0, "records of doubles");
    const std::size_t at = out_.size();
    out_.resize(at + sizeof value / sizeof(double));
    std::memcpy(out_.data() + at, &value, sizeof value);
  }
  void Add(int value) { out_.push_back(value); }
  void Add(unsigned char value) { out_.push_back(value); }
  void Add(const GTransf2d& t) {
    Add(t.m_matrix);
    Add(t.m_translation);
    Add(t.m_scaling);
    Add(t.m_hasRotation + 2 * t.m_hasReflection);
  }
  const std::vector<double>& Doubles() const { return out_; }

 private:
  std::vector<double> out_;
};

void Add3d(const Scene& s, Answers& a) {
  for (std::size_t i = 0; i < kSamples; ++i) {
    const std::size_t j = (i + 1) % kSamples;
    GPosition p = s.positions[i];
    p *= s.transfs[i];
    a.Add(p);
    a.Add(s.positions[i] * s.matrices[i]);
    a.Add(s.boxes[i] * s.transfs[i]);
    a.Add(s.transfs[i] * s.boxes[i]);
    a.Add(s.boxes[i] * s.matrices[i]);
    a.Add(s.boxes[i] | s.boxes[j]);
    a.Add(s.boxes[i] & s.boxes[j]);
    a.Add(s.lines[i] && s.boxes[j]);
    a.Add((s.lines[i] & s.boxes[j]).m_point);
    a.Add(BoreLineRange(s.lines[i]));
    a.Add((s.lines[i] * s.transfs[j]).m_direction);
    const GTransf composed = s.transfs[i] * s.transfs[j];
    a.Add(composed.m_matrix);
    a.Add(static_cast<int>(composed.m_hasRotation));
    a.Add(s.transfs[i].Inverse().m_translation);
    a.Add(s.matrices[i].Inverse());
    GTransf converted;
    a.Add(static_cast<int>(ConvertG4x4ToGTransf(s.matrices[j], converted)));
    a.Add(s.lines[i] * s.matrices[j]);
    a.Add(s.matrices[j] * s.lines[i]);
    a.Add(BoreConeRange({s.lines[i], s.positions[j]}));
  }
}

// The fences' own operations read the shared positions; a mapping maps a copy of its own. The prisms stand on the
// fences' polygons.
void AddFencesAndPrisms(const Scene& s, Answers& a) {
  for (std::size_t f = 0; f < s.fences.size(); ++f) {
    const GPtFence& fence = s.fences[f].fence;
    const GBox& box = s.boxes[f % kSamples];
    const GPosition& point = s.positions[f % kSamples];
    const GTransf& t = s.transfs[f % kSamples];
    a.Add(fence && box);
    a.Add(PtFenceRange(fence));
    a.Add(PtFrustumRange({fence, point}));
    std::vector<GPosition> planePoints(fence.m_numPoints + 1);
    std::vector<GUnitVector> planeNormals(fence.m_numPoints + 1);
    fence.FindPlanes(planePoints.data(), planeNormals.data());
    int inside;
    long status;
    IsPtInPtFence(fence, planePoints.data(), planeNormals.data(), point, &inside, &status);
    a.Add(inside);
    fences::OwnedFence mapped = s.fences[f];
    mapped.fence *= t;
    a.Add(PtFenceRange(mapped.fence));
    GRtPrism prism = {t, fence.m_points, fence.m_numPoints, 2};
    a.Add(RtPrismRange(prism));
    G4x4 similarity;
    similarity = s.transfs[(f + 1) % kSamples];
    prism *= similarity;
    a.Add(prism.m_transf.m_matrix);
  }
}

// The batch box tests over all the scene's boxes, into each thread's own hits: a bore line's, a clip volume's (the
// faces of a box about the origin) and a fence's, whose planes are on the heap above seven; and the batch mappings.
void AddBatchTests(const Scene& s, Answers& a) {
  std::vector<unsigned char> hits(kSamples);
  GBox around = BuildBox(-5, -5, -5, 5, 5, 5);
  GClipVolume volume;
  ConvertGBoxToGClipVolume(&around, &volume);
  for (std::size_t i = 0; i < kSamples; ++i) {
    const std::size_t j = (i + 1) % kSamples;
    a.Add(static_cast<double>(HitBoxes(s.lines[i], s.boxes.data(), kSamples, hits.data())));
    a.Add(hits[j]);
    a.Add(static_cast<double>(HitBoxes(volume * s.transfs[i], s.boxes.data(), kSamples, hits.data())));
    a.Add(hits[i]);
    const GPtFence& fence = s.fences[i % s.fences.size()].fence;
    a.Add(static_cast<double>(HitBoxes(fence, s.boxes.data(), kSamples, hits.data())));
    a.Add(hits[j]);
  }
  // The batch mappings of the shared positions and boxes into each thread's own arrays.
  std::vector<GPosition> points(kSamples);
  std::vector<GBox> boxes(kSamples);
  for (std::size_t i = 0; i < kSamples; i += 10) {
    MapPositions(s.positions.data(), kSamples, s.transfs[i], points.data());
    MapPositions(s.matrices[i], points.data(), kSamples, points.data());
    a.Add(points[i]);
    MapBoxes(s.boxes.data(), kSamples, s.transfs[i], boxes.data());
    MapBoxes(s.matrices[i], boxes.data(), kSamples, boxes.data());
    a.Add(boxes[i]);
  }
}

// The box tree's queries on one tree of the scene's boxes, into each thread's own indices.
void AddBoxTreeQueries(const Scene& s, Answers& a) {
  std::vector<unsigned long> indices(kSamples);
  GBox around = BuildBox(-5, -5, -5, 5, 5, 5);
  GClipVolume volume;
  ConvertGBoxToGClipVolume(&around, &volume);
  for (std::size_t i = 0; i < kSamples; i += 8) {
    const std::size_t j = (i + 1) % kSamples;
    a.Add(static_cast<double>(QueryBoxTree(s.tree, s.lines[i], indices.data(), kSamples)));
    a.Add(static_cast<double>(indices[0]));
    a.Add(static_cast<double>(QueryBoxTree(s.tree, volume * s.transfs[i], indices.data(), kSamples)));
    a.Add(static_cast<double>(QueryBoxTree(s.tree, s.fences[i % s.fences.size()].fence, indices.data(), kSamples)));
    a.Add(static_cast<double>(QueryBoxTree(s.tree, s.boxes[j], indices.data(), kSamples)));
    a.Add(static_cast<double>(indices[0]));
    unsigned long index = 0;
    double entry = 0;
    a.Add(PickBoxTree(s.tree, s.lines[i], &index, &entry));
    a.Add(static_cast<double>(index));
    a.Add(entry);
  }
}

// Clip volumes: the faces of the scene's boxes, turned by its transformations.
void AddClipVolumes(const Scene& s, Answers& a) {
  for (std::size_t i = 0; i < kSamples; ++i) {
    const std::size_t j = (i + 1) % kSamples;
    GBox box = s.boxes[i];
    GClipVolume faces;
    ConvertGBoxToGClipVolume(&box, &faces);
    const GClipVolume volume = faces * s.transfs[i];
    a.Add(volume >> s.boxes[j]);
    a.Add(volume && s.boxes[j]);
    int inside;
    long status;
    IsPtInClipVolume(volume, s.positions[j], &inside, &status);
    a.Add(inside);
    a.Add(ClipVolumeRange(volume));
    a.Add((volume * 1.5).m_planes);
  }
}

// The plane, on the x and y of the scene's positions and boxes.
void AddPlane(const Scene& s, Answers& a) {
  for (std::size_t i = 0; i < kSamples; ++i) {
    const std::size_t j = (i + 1) % kSamples;
    const GTransf2d& t = s.transfs2d[i];
    const GTransf2d& u = s.transfs2d[j];
    const GPosition2d p = {s.positions[i].m_x, s.positions[i].m_y};
    const GBox2d box = {{s.boxes[i].m_low.m_x, s.boxes[i].m_low.m_y}, {s.boxes[i].m_high.m_x, s.boxes[i].m_high.m_y}};
    a.Add(p * t);
    a.Add(p ^ t);
    a.Add(t * u);
    a.Add(box * t);
    a.Add(BuildUnitVector2d(p.m_x, p.m_y) * t);
    long status;
    a.Add(GiveRotAngle(t, &status));
  }
}

// A stream of the calling thread's own: a file of the working folder named for the test and the thread, removed on
// closing (the tests run side by side, each in a process of its own, in one folder). (tmpfile() of Wine's C runtime
// can give two threads one name, so that one of them fails.)
class OwnStream {
 public:
  OwnStream(int thread, const char* what)
      : name_(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              std::to_string(thread) + "_" + what + ".txt") {
    stream_ = std::fopen(name_.c_str(), "w+b");
  }
  ~OwnStream() {
    if (stream_ != nullptr) std::fclose(stream_);
    std::remove(name_.c_str());
  }
  OwnStream(const OwnStream&) = delete;
  OwnStream& operator=(const OwnStream&) = delete;
  std::FILE* get() const { return stream_; }

 private:
  std::string name_;
  std::FILE* stream_;
};

// The shortest text that reads back as the value, with a point whatever the locale.
std::string Shortest(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The text form, each thread on streams of its own: a G4x4 written and read back, a fence read from its numbers.
void AddText(const Scene& s, int thread, Answers& a) {
  for (std::size_t i = 0; i < kSamples; i += 10) {
    const OwnStream matrixStream(thread, "matrix"), numbersStream(thread, "numbers");
    std::FILE* matrix = matrixStream.get();
    std::FILE* numbers = numbersStream.get();
    if (matrix == nullptr || numbers == nullptr) {
      a.Add(-1);
    } else {
      long status;
      GPrint_to_File(matrix, s.matrices[i], &status);
      std::rewind(matrix);
      G4x4 m = {};
      GRead_from_File(matrix, m, &status);
      a.Add(m);
      a.Add(static_cast<int>(status));
      const GPosition& p = s.positions[i];
      const std::string xyz = Shortest(p.m_x) + " " + Shortest(p.m_y) + " " + Shortest(p.m_z);
      std::fputs(("4 " + xyz + " 1 0 0 0 1 0 " + xyz + " 0 0 1 2 -1\n").c_str(), numbers);
      std::rewind(numbers);
      GPosition points[4] = {};
      GPtFence fence = {0, points, {}, 0, 0};
      GRead_from_File(numbers, fence, &status);
      a.Add(static_cast<int>(status));
      for (const GPosition& point : points) a.Add(point);
      a.Add(fence.m_direction);
    }
  }
}

// Every answer of one pass, on the given thread.
std::vector<double> AllAnswers(const Scene& s, int thread) {
  Answers a;
  for (auto family : {Add3d, AddFencesAndPrisms, AddBatchTests, AddBoxTreeQueries, AddClipVolumes, AddPlane}) family(s, a);
  AddText(s, thread, a);
  return a.Doubles();
}

class ConcurrencyTest : public KernelTest {};

TEST_F(ConcurrencyTest, ThreadsGetTheAnswersOfOneThread) {
  const Scene scene = MakeScene();
  const std::vector<double> reference = AllAnswers(scene, kThreads);
  // Nothing is reported: the test's recording sink is not made for threads (the library's own discards the message).
  ASSERT_EQ(sink::Count(), 0u);
  std::vector<std::vector<double>> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&scene, &results, t] {
      for (int round = 0; round < 5; ++round) results[t] = AllAnswers(scene, t);
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(results[t].size(), reference.size()) << t;
    EXPECT_EQ(std::memcmp(results[t].data(), reference.data(), reference.size() * sizeof(double)), 0) << t;
  }
}

// The text form under a locale whose decimal separator is a comma, set before the threads start: every thread
// writes and reads the C locale's numbers, the answers of a single thread under the C locale.
TEST_F(ConcurrencyTest, TextFormUnderACommaLocale) {
  if (!CommaLocale::Available()) GTEST_SKIP() << "the build made no comma locale";
  const Scene scene = MakeScene();
  Answers reference;
  AddText(scene, kThreads, reference);
  CommaLocale comma;
  ASSERT_TRUE(comma.Active());
  std::vector<std::vector<double>> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&scene, &results, t] {
      Answers answers;
      AddText(scene, t, answers);
      results[t] = answers.Doubles();
    });
  for (std::thread& thread : threads) thread.join();
  const std::vector<double> expected = reference.Doubles();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(results[t].size(), expected.size()) << t;
    EXPECT_EQ(std::memcmp(results[t].data(), expected.data(), expected.size() * sizeof(double)), 0) << t;
  }
}

}  // namespace
