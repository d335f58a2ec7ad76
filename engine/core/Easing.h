#pragma once
// Easing curves over t in [0, 1]. Plain functions so that effect definitions
// and timelines can hold them as pointers (EasingFunction).

using EasingFunction = float (*)(float t);

float easeOne(float t);       // 1
float easeZero(float t);      // 0
float easeReverse(float t);   // 1 - t
float easeOutSine(float t);   // quarter sine: fast start, soft landing
float easePulse(float t);     // 0 at both ends, 1 in the middle
float easeInOutSine(float t); // soft at both ends
// From 0 to 1; a positive amount rises above 1 before settling (about 1.13
// at t = 0.8 for amount 1). Takes an amount, so it is no EasingFunction.
float easeOvershoot(float t, float amount);
