// Pure operations called from several threads at once on shared, read-only inputs, while no setting changes: every
// thread gets exactly the answers of a single thread. The ThreadSanitizer build runs this suite too, and must find
// no race.
#include <cstddef>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "support/canonical_values.h"
#include "support/fences.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"

namespace {

constexpr int kThreads = 4;
constexpr std::size_t kSamples = 200;

// The shared inputs, made once before any thread starts and only read afterwards.
struct Scene {
  std::vector<GTransf> transfs;
  std::vector<G4x4> matrices;
  std::vector<GBox> boxes;
  std::vector<GBoreLine> lines;
  std::vector<GPosition> positions;
  GClipVolume volume;  // the volume of a box about the origin
  fences::OwnedFence fence = fences::RandomConvexFence(*std::make_unique<std::mt19937_64>(20261224), 7);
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
  }
  GBox around = BuildBox(-5, -5, -5, 5, 5, 5);
  ConvertGBoxToGClipVolume(&around, &scene.volume);
  return scene;
}

// Every answer of one pass over the scene, as raw doubles, so that threads can be compared bit for bit.
std::vector<double> Answers(const Scene& s) {
  std::vector<double> out;
  const auto add = [&out](const auto& value) {
    static_assert(sizeof value % sizeof(double) == 0, "records of doubles");
    const std::size_t at = out.size();
    out.resize(at + sizeof value / sizeof(double));
    std::memcpy(out.data() + at, &value, sizeof value);
  };
  std::vector<unsigned char> hits(kSamples);  // each thread's own
  for (std::size_t i = 0; i < kSamples; ++i) {
    const std::size_t j = (i + 1) % kSamples;
    GPosition p = s.positions[i];
    p *= s.transfs[i];
    add(p);
    add(s.positions[i] * s.matrices[i]);
    add(s.boxes[i] * s.transfs[i]);
    add(s.transfs[i] * s.boxes[i]);
    add(s.boxes[i] * s.matrices[i]);
    add(s.boxes[i] | s.boxes[j]);
    add(s.boxes[i] & s.boxes[j]);
    add(static_cast<double>(s.lines[i] && s.boxes[j]));
    add((s.lines[i] & s.boxes[j]).m_point);
    add(BoreLineRange(s.lines[i]));
    add(static_cast<double>(HitBoxes(s.lines[i], s.boxes.data(), kSamples, hits.data())));
    add(static_cast<double>(hits[j]));
    add(static_cast<double>(HitBoxes(s.volume, s.boxes.data(), kSamples, hits.data())));
    add(static_cast<double>(hits[i]));
    add(static_cast<double>(HitBoxes(s.fence.fence, s.boxes.data(), kSamples, hits.data())));
    add(static_cast<double>(hits[j]));
    add((s.lines[i] * s.transfs[j]).m_direction);
    const GTransf composed = s.transfs[i] * s.transfs[j];
    add(composed.m_matrix);
    add(static_cast<double>(composed.m_hasRotation));
    add(s.transfs[i].Inverse().m_translation);
    add(s.matrices[i].Inverse());
    GTransf converted;
    add(static_cast<double>(ConvertG4x4ToGTransf(s.matrices[j], converted)));
  }
  return out;
}

class ConcurrencyTest : public KernelTest {};

TEST_F(ConcurrencyTest, ThreadsGetTheAnswersOfOneThread) {
  const Scene scene = MakeScene();
  const std::vector<double> reference = Answers(scene);
  std::vector<std::vector<double>> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&scene, &results, t] {
      for (int round = 0; round < 5; ++round) results[t] = Answers(scene);
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(results[t].size(), reference.size()) << t;
    EXPECT_EQ(std::memcmp(results[t].data(), reference.data(), reference.size() * sizeof(double)), 0) << t;
  }
}

}  // namespace
