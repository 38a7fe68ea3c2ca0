#pragma once
// Triangle meshes: the primitive shapes, and meshes that content builds from points.
//
// Primitive sizes: box 1 x 1 x 1, sphere diameter 1, capsule and cylinder 2 tall with radius 0.5
// (along y), plane 10 x 10 in x-z facing +y, quad 1 x 1 in x-y facing -z. All are centred on the
// object's origin.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine {

/// An axis-aligned box.
struct Bounds {
  Vec3 center{0.f};
  Vec3 extents{0.f};  // half size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.f; }
  bool contains(Vec3 p) const;
  void encapsulate(Vec3 p);
  /// The box around this one moved by a matrix.
  Bounds transformed(const Mat4& m) const;
};

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

class Mesh {
 public:
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;    // one per position; recalculateNormals() fills them
  std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

  /// Smooth normals from the triangles (area weighted).
  void recalculateNormals();
  /// Keeps only indices that name a position and whole triangles; fills missing normals.
  void validate();
  /// The box around the positions, worked out on first use; call recalculateBounds() after
  /// changing the positions of a mesh already drawn.
  Bounds bounds() const;
  void recalculateBounds();
  size_t triangleCount() const { return indices.size() / 3; }

  /// The shared primitive of a type (built once).
  static std::shared_ptr<const Mesh> primitive(PrimitiveType type);
  static Mesh makeBox(Vec3 size = Vec3(1.f));
  static Mesh makeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
  static Mesh makeCapsule(float radius = 0.5f, float height = 2.f, int segments = 24, int ringsPerCap = 8);
  static Mesh makeCylinder(float radius = 0.5f, float height = 2.f, int segments = 24);
  static Mesh makePlane(float size = 10.f);
  static Mesh makeQuad(float size = 1.f);

 private:
  mutable Bounds bounds_;
  mutable bool boundsKnown_ = false;
};

}  // namespace engine
