#pragma once
// What a move touched. The sides name the side of the obstacle that was met:
// 1 top (the entity landed on it), 2 right (the obstacle was on the entity's
// left), 4 bottom (a ceiling), 8 left (the obstacle was on the entity's right).
// The normal is the renormalised sum of the unit normals of every contact.

#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"

inline constexpr int32_t kSideTop = 1;
inline constexpr int32_t kSideRight = 2;
inline constexpr int32_t kSideBottom = 4;
inline constexpr int32_t kSideLeft = 8;

struct ContactInfo {
    bool    touched = false;
    int32_t sides = 0;
    Vec2    normal;

    // Records one contact: touched, the side ORed in, the normal summed and renormalised.
    void add(int32_t side, Vec2 sideNormal)
    {
        touched = true;
        sides |= side;
        normal = (normal + sideNormal).normalized();
    }
    // Adds every contact of another record (nothing when it touched nothing).
    void merge(const ContactInfo& other)
    {
        if (!other.touched) return;
        touched = true;
        sides |= other.sides;
        normal = (normal + other.normal).normalized();
    }
};

// "top," "right," "bottom," "left," for the bits 1, 2, 4, 8 that are set, in that order.
std::string collisionSidesText(int32_t sides);
