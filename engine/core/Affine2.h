#pragma once
// 2D affine transform mapping (x, y) to (a·x + b·y + tx, c·x + d·y + ty). The
// composing operations work in local coordinates: the new operation applies first.

#include "engine/core/Vec2.h"

struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    constexpr Affine2() = default;
    static constexpr Affine2 fromValues(float a, float b, float c, float d, float tx, float ty)
    {
        Affine2 m;
        m.a = a; m.b = b; m.c = c; m.d = d; m.tx = tx; m.ty = ty;
        return m;
    }

    Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Affine2 rotated(float angle) const;
    Affine2 scaled(float sx, float sy) const;
    Affine2 translated(float x, float y) const;
};

inline constexpr Affine2 identityTransform{};
