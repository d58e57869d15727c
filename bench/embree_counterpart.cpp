// Embree over the boxes as user geometry: the scene build, the bounds of each box, and the all-hits ray query.
#include "embree_counterpart.h"

#include <embree3/rtcore.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace bench {

namespace {

// Finds the boxes along a line by letting Embree traverse its tree in float and deciding each
// candidate box in double. Build gives Embree the address of geometry_, through which Bounds reads
// the boxes during the commit and Intersect during the queries, so the caller's array has to
// outlive both. AllHits sends the line and the output vector along in a HitContext. Down and Up
// round outward, so that narrowing to float does not shrink a box.
float Down(double x) {
  const float f = static_cast<float>(x);
  return static_cast<double>(f) > x ? std::nextafter(f, -HUGE_VALF) : f;
}
// 0.1 becomes the float 0.1000000015, already above it, and is returned as it is; Down steps from
// there to 0.0999999940.
float Up(double x) {
  const float f = static_cast<float>(x);
  return static_cast<double>(f) < x ? std::nextafter(f, HUGE_VALF) : f;
}

// The widening must match Intersect's: a box missed by these bounds is not offered to the exact
// test.
void Bounds(const RTCBoundsFunctionArguments* args) {
  const auto& data = *static_cast<const EmbreeScene::Geometry*>(args->geometryUserPtr);
  const GBox& b = data.boxes[args->primID];
  RTCBounds& o = *args->bounds_o;
  o.lower_x = Down(b.m_low.m_x - data.r);
  o.lower_y = Down(b.m_low.m_y - data.r);
  o.lower_z = Down(b.m_low.m_z - data.r);
  o.upper_x = Up(b.m_high.m_x + data.r);
  o.upper_y = Up(b.m_high.m_y + data.r);
  o.upper_z = Up(b.m_high.m_z + data.r);
}

// The query's context: the line in double precision and where the hits go.
struct HitContext {
  // Must stay the first member: Embree hands back a pointer to it, which Intersect casts to the
  // whole HitContext.
  RTCIntersectContext base;
  const GBoreLine* line;
  std::vector<unsigned>* hits;
};

// The textbook slab test of the widened box; the hit is recorded and the ray left as it is, so that the traversal
// goes on to every box along it.
void Intersect(const RTCIntersectFunctionNArguments* args) {
  // AllHits traces single rays, so entry 0 is the only one to look at.
  if (!args->valid[0]) return;
  const auto& data = *static_cast<const EmbreeScene::Geometry*>(args->geometryUserPtr);
  const HitContext& context = *reinterpret_cast<const HitContext*>(args->context);
  const GBoreLine& line = *context.line;
  const GBox& b = data.boxes[args->primID];
  const double p[3] = {line.m_point.m_x, line.m_point.m_y, line.m_point.m_z};
  const double d[3] = {line.m_direction.m_x, line.m_direction.m_y, line.m_direction.m_z};
  const double lo[3] = {b.m_low.m_x, b.m_low.m_y, b.m_low.m_z}, hi[3] = {b.m_high.m_x, b.m_high.m_y, b.m_high.m_z};
  double tmin = std::min(line.m_front, line.m_back), tmax = std::max(line.m_front, line.m_back);
  for (int k = 0; k < 3; ++k) {
    const double l = lo[k] - data.r, h = hi[k] + data.r;
    // A line parallel to the slab has no crossings to compute, and a point on the face would give
    // 0/0; being between the faces decides.
    if (d[k] == 0) {
      if (p[k] < l || p[k] > h) return;
      continue;
    }
    const double t1 = (l - p[k]) / d[k], t2 = (h - p[k]) / d[k];
    // The inner min and max order the crossings for either sign of d. With l = 2, h = 4, p = 0 and
    // d = -1 they are -2 and -4, so limits 0 to 10 shrink to tmin 0 and tmax -2, a miss.
    tmin = std::max(tmin, std::min(t1, t2));
    tmax = std::min(tmax, std::max(t1, t2));
    if (tmin > tmax) return;
  }
  context.hits->push_back(args->primID);
}

bool Monitor(void* user, ssize_t bytes, bool) {
  *static_cast<long long*>(user) += bytes;
  // True lets Embree go on with the allocation.
  return true;
}

}  // namespace

EmbreeScene::EmbreeScene(int threads) {
  const std::string config = threads > 0 ? "threads=" + std::to_string(threads) : "";
  RTCDevice device = rtcNewDevice(config.c_str());
  rtcSetDeviceMemoryMonitorFunction(device, Monitor, &bytes_);
  device_ = device;
}

EmbreeScene::~EmbreeScene() {
  // Null when Build was never called; the scene goes before its device.
  if (scene_ != nullptr) rtcReleaseScene(static_cast<RTCScene>(scene_));
  rtcReleaseDevice(static_cast<RTCDevice>(device_));
}

void EmbreeScene::Build(const GBox* boxes, std::size_t count, double r) {
  if (scene_ != nullptr) rtcReleaseScene(static_cast<RTCScene>(scene_));
  // Set before the commit below, which calls Bounds.
  geometry_ = {boxes, r};
  RTCDevice device = static_cast<RTCDevice>(device_);
  RTCScene scene = rtcNewScene(device);
  RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_USER);
  rtcSetGeometryUserPrimitiveCount(geometry, static_cast<unsigned>(count));
  rtcSetGeometryUserData(geometry, &geometry_);
  rtcSetGeometryBoundsFunction(geometry, Bounds, nullptr);
  rtcSetGeometryIntersectFunction(geometry, Intersect);
  rtcCommitGeometry(geometry);
  rtcAttachGeometry(scene, geometry);
  // The scene holds its own reference since the attach, so the geometry lives on with it.
  rtcReleaseGeometry(geometry);
  rtcCommitScene(scene);
  scene_ = scene;
}

std::size_t EmbreeScene::AllHits(const GBoreLine& line, std::vector<unsigned>& hits) const {
  hits.clear();
  HitContext context;
  rtcInitIntersectContext(&context.base);
  context.line = &line;
  context.hits = &hits;
  RTCRayHit rayhit = {};
  rayhit.ray.org_x = static_cast<float>(line.m_point.m_x);
  rayhit.ray.org_y = static_cast<float>(line.m_point.m_y);
  rayhit.ray.org_z = static_cast<float>(line.m_point.m_z);
  rayhit.ray.dir_x = static_cast<float>(line.m_direction.m_x);
  rayhit.ray.dir_y = static_cast<float>(line.m_direction.m_y);
  rayhit.ray.dir_z = static_cast<float>(line.m_direction.m_z);
  rayhit.ray.tnear = static_cast<float>(std::max(0.0, std::min(line.m_front, line.m_back)));
  rayhit.ray.tfar = static_cast<float>(std::max(line.m_front, line.m_back));
  rayhit.ray.mask = ~0u;
  rayhit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
  rtcIntersect1(static_cast<RTCScene>(scene_), &context.base, &rayhit);
  // Traversal reports boxes in the order of its tree, not of their indices.
  std::sort(hits.begin(), hits.end());
  return hits.size();
}

}  // namespace bench
