/*
 * Multiplies the stored matrix on the right by each new step, so turning and scaling keep tx and
 * ty.
 */
#include "engine/core/Affine2.h"

#include <cmath>

// A quarter turn of the identity takes (1, 0) to (0, 1).
Affine2 Affine2::rotated(float angle) const
{
    const float cs = std::cos(angle);
    const float sn = std::sin(angle);
    return fromValues(a * cs + b * sn, -a * sn + b * cs, c * cs + d * sn, -c * sn + d * cs, tx, ty);
}

Affine2 Affine2::scaled(float sx, float sy) const
{
    return fromValues(a * sx, b * sy, c * sx, d * sy, tx, ty);
}

Affine2 Affine2::translated(float x, float y) const
{
    return fromValues(a, b, c, d, a * x + b * y + tx, c * x + d * y + ty);
}
