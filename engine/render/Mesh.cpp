/*
 * Builds indexed triangle meshes and looks after their derived data, normals and bounds. The
 * shapes come from three helpers that append to a mesh: flat quads, a profile turned about y, and
 * flat discs. Each helper offsets its indices by the vertex count it finds on entry, so several
 * calls can build up one mesh. After positions change, validate() or recalculateBounds() drops the
 * cached box, and the next bounds() call measures it again.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Corners must go round counter-clockwise as seen from the side n points to, since n is stored as
// given and not checked against them.
void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  auto base = static_cast<uint32_t>(m.positions.size());
  for (Vec3 p : {a, b, c, d}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution about y: profile points (radius, y, normal radius part, normal y part).
struct ProfilePoint {
  float r, y, nr, ny;
};

void revolve(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  auto base = static_cast<uint32_t>(m.positions.size());
  // One column more than segments: the last repeats the first one's place, so no index wraps round
  // at the seam. With base 0 and 24 segments a row has 25 vertices, and row 1, s 2 gives i0 27, i1
  // 28, i2 52, i3 53.
  auto cols = static_cast<uint32_t>(segments + 1);
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= segments; ++s) {
      float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(a), sn = std::sin(a);
      m.positions.emplace_back(p.r * sn, p.y, p.r * c);
      m.normals.push_back(normalizedOrZero(Vec3(p.nr * sn, p.ny, p.nr * c)));
    }
  }
  for (uint32_t row = 0; row + 1 < profile.size(); ++row) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      uint32_t i0 = base + row * cols + s, i1 = i0 + 1, i2 = i0 + cols, i3 = i2 + 1;
      // Profile rows run from the bottom up; counter-clockwise seen from outside.
      m.indices.insert(m.indices.end(), {i0, i1, i3, i0, i3, i2});
    }
  }
}

void addDisc(Mesh& m, float radius, float y, bool up, int segments) {
  auto centre = static_cast<uint32_t>(m.positions.size());
  Vec3 n(0.f, up ? 1.f : -1.f, 0.f);
  m.positions.emplace_back(0.f, y, 0.f);
  m.normals.push_back(n);
  for (int s = 0; s <= segments; ++s) {
    float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    m.positions.emplace_back(radius * std::sin(a), y, radius * std::cos(a));
    m.normals.push_back(n);
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
    uint32_t a = centre + 1 + s, b = a + 1;
    // Rim points run counter-clockwise seen from above, so the downward disc swaps a and b.
    if (up)
      m.indices.insert(m.indices.end(), {centre, a, b});
    else
      m.indices.insert(m.indices.end(), {centre, b, a});
  }
}
}  // namespace

bool Bounds::contains(Vec3 p) const {
  Vec3 d = glm::abs(p - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

void Bounds::encapsulate(Vec3 p) {
  Vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

Bounds Bounds::transformed(const Mat4& m) const {
  Vec3 c = Vec3(m * Vec4(center, 1.f));
  Mat4 a = m;
  Vec3 e{0.f};
  // Absolute values add up the farthest reach along each axis, so the result encloses the turned
  // box. A quarter turn about y takes extents (1, 2, 3) to (3, 2, 1); 45 degrees takes (1, 1, 1)
  // to about (1.41, 1, 1.41).
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) e[row] += std::fabs(a[col][row]) * extents[col];
  return {c, e};
}

void Mesh::recalculateNormals() {
  normals.assign(positions.size(), Vec3(0.f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // The cross product is twice the triangle's area long, which gives the weighting. Sums are
    // kept per index, so coinciding positions with different indices keep separate normals.
    Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) n = normalizedOrZero(n);
}

void Mesh::validate() {
  std::vector<uint32_t> kept;
  kept.reserve(indices.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < positions.size() && b < positions.size() && c < positions.size()) kept.insert(kept.end(), {a, b, c});
  }
  indices = std::move(kept);
  // Needs the filtered indices, so it comes after them. Normals whose count already matches are
  // left as they are.
  if (normals.size() != positions.size()) recalculateNormals();
  recalculateBounds();
}

Bounds Mesh::bounds() const {
  if (!boundsKnown_) {
    bounds_ = {};
    if (!positions.empty()) {
      // Starts from a real point, because a default box sits at the origin and would stay inside
      // the result: a single position (5, 0, 0) would give a box from 0 to 5.
      bounds_ = {positions[0], Vec3(0.f)};
      for (const Vec3& p : positions) bounds_.encapsulate(p);
    }
    boundsKnown_ = true;
  }
  return bounds_;
}

void Mesh::recalculateBounds() { boundsKnown_ = false; }

std::shared_ptr<const Mesh> Mesh::primitive(PrimitiveType type) {
  static std::shared_ptr<const Mesh> cache[6];
  auto i = static_cast<size_t>(type);
  // A value outside the enum shares the box's slot, matching the switch's default. A new type
  // needs a larger cache as well as a case.
  if (i >= 6) i = 0;
  if (!cache[i]) {
    switch (type) {
      case PrimitiveType::Sphere: cache[i] = std::make_shared<Mesh>(makeSphere()); break;
      case PrimitiveType::Capsule: cache[i] = std::make_shared<Mesh>(makeCapsule()); break;
      case PrimitiveType::Cylinder: cache[i] = std::make_shared<Mesh>(makeCylinder()); break;
      case PrimitiveType::Plane: cache[i] = std::make_shared<Mesh>(makePlane()); break;
      case PrimitiveType::Quad: cache[i] = std::make_shared<Mesh>(makeQuad()); break;
      default: cache[i] = std::make_shared<Mesh>(makeBox()); break;
    }
  }
  return cache[i];
}

Mesh Mesh::makeBox(Vec3 size) {
  Mesh m;
  Vec3 h = size * 0.5f;
  float x = h.x, y = h.y, z = h.z;
  // Four vertices per face, 24 in all, because a corner shared by three faces needs three normals.
  addQuad(m, {x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}, kRight);
  addQuad(m, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-x, -y, -z}, kLeft);
  addQuad(m, {-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}, kUp);
  addQuad(m, {-x, -y, z}, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, kDown);
  addQuad(m, {x, -y, z}, {x, y, z}, {-x, y, z}, {-x, -y, z}, kForward);
  addQuad(m, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}, kBack);
  return m;
}

Mesh Mesh::makeSphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    // Runs from -90 to +90 degrees, bottom up as revolve() expects. At the poles the radius is all
    // but zero, so one triangle of each quad there collapses.
    float a = -kPi * 0.5f + kPi * static_cast<float>(r) / static_cast<float>(rings);
    profile.push_back({radius * std::cos(a), radius * std::sin(a), std::cos(a), std::sin(a)});
  }
  Mesh m;
  revolve(m, profile, segments);
  return m;
}

Mesh Mesh::makeCapsule(float radius, float height, int segments, int ringsPerCap) {
  segments = std::max(segments, 3);
  ringsPerCap = std::max(ringsPerCap, 1);
  // Half the straight part: height 2 with radius 0.5 leaves 0.5. A height below twice the radius
  // gives 0, and the shape becomes a sphere.
  float half = std::max(height * 0.5f - radius, 0.f);
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= ringsPerCap; ++r) {
    float a = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(r) / static_cast<float>(ringsPerCap);
    profile.push_back({radius * std::cos(a), -half + radius * std::sin(a), std::cos(a), std::sin(a)});
  }
  // The equator is entered twice, at -half and at half; revolve() joins those two rows into the
  // straight side.
  for (int r = 0; r <= ringsPerCap; ++r) {
    float a = kPi * 0.5f * static_cast<float>(r) / static_cast<float>(ringsPerCap);
    profile.push_back({radius * std::cos(a), half + radius * std::sin(a), std::cos(a), std::sin(a)});
  }
  Mesh m;
  revolve(m, profile, segments);
  return m;
}

Mesh Mesh::makeCylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  float h = height * 0.5f;
  Mesh m;
  // Side and discs have separate rim vertices, so their normals stay at right angles and the edge
  // looks sharp.
  revolve(m, {{radius, -h, 1.f, 0.f}, {radius, h, 1.f, 0.f}}, segments);
  addDisc(m, radius, h, true, segments);
  addDisc(m, radius, -h, false, segments);
  return m;
}

Mesh Mesh::makePlane(float size) {
  Mesh m;
  float h = size * 0.5f;
  addQuad(m, {-h, 0.f, -h}, {-h, 0.f, h}, {h, 0.f, h}, {h, 0.f, -h}, kUp);
  return m;
}

Mesh Mesh::makeQuad(float size) {
  Mesh m;
  float h = size * 0.5f;
  addQuad(m, {-h, -h, 0.f}, {-h, h, 0.f}, {h, h, 0.f}, {h, -h, 0.f}, kBack);
  return m;
}

}  // namespace engine
