// Sine, cosine and tangent of an angle in degrees, by our own arithmetic.
// The desktop's and the browser's C libraries differ in the last bit of
// these, and a match must play out alike on both.
#pragma once

namespace engine {

struct CosSin {
  float cos = 1;
  float sin = 0;
};

CosSin cosSinOfDegrees(float degrees);
float tanOfDegrees(float degrees);

}  // namespace engine
