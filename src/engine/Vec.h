// Small value types for positions, velocities and sizes.
#pragma once

#include <cmath>

namespace engine {

// Gives the engine plain vectors and a whole-number size that start at zero and are passed by
// value. The arithmetic operators return new values and leave their operands alone. Equality
// compares each member exactly, so two results that differ by a rounding error are unequal.
struct Vec2 {
  float x = 0;
  float y = 0;

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  // The factor stands on the right: v * 2 compiles, 2 * v does not.
  friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr bool operator==(Vec3 a, Vec3 b) = default;

  // Component-wise product, used for composing scales.
  constexpr Vec3 scaled(Vec3 s) const { return {x * s.x, y * s.y, z * s.z}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Size {
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(Size a, Size b) = default;
};

}  // namespace engine
