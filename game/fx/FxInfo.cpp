/*
 * Fills a definition field by field and can resize one in place; the values are stored unchecked,
 * and they take effect only when spawnFx reads them.
 */
#include "game/fx/FxInfo.h"

#include <utility>

// Many neighbouring parameters share the type FxRange or bool, so two swapped arguments still
// compile and only show on screen. Adding a field means changing this list, the header and every
// row of the table.
FxInfo::FxInfo(Vec2i count_, FxRange delay_, FxRange life_, FxEmitMode mode_, float spread_, FxRange radius_,
               Vec2 ellipse_, FxRange offset_, FxRange travel_, std::string sprite_, bool isSequence_,
               bool randomFrame_, Vec2 origin_, FxTrack positionTrack_, bool alignToDirection_, FxRange angle_,
               FxRange spin_, FxTrack angleTrack_, FxRange scale_, FxRange xScale_, FxRange yScale_,
               FxRange endScale_, FxRange endXScale_, FxRange endYScale_, bool additiveEndScale_,
               FxTrack scaleTrack_, std::string colour_, bool randomColour_, bool fadeAlpha_, FxRange alpha_,
               FxRange alphaEnd_, FxTrack alphaTrack_)
    : count(count_), delay(delay_), life(life_), mode(mode_), spread(spread_), radius(radius_),
      ellipse(ellipse_), offset(offset_), travel(travel_), sprite(std::move(sprite_)), isSequence(isSequence_),
      randomFrame(randomFrame_), origin(origin_), positionTrack(positionTrack_),
      alignToDirection(alignToDirection_), angle(angle_), spin(spin_), angleTrack(angleTrack_), scale(scale_),
      xScale(xScale_), yScale(yScale_), endScale(endScale_), endXScale(endXScale_), endYScale(endYScale_),
      additiveEndScale(additiveEndScale_), scaleTrack(scaleTrack_), colour(std::move(colour_)),
      randomColour(randomColour_), fadeAlpha(fadeAlpha_), alpha(alpha_), alphaEnd(alphaEnd_),
      alphaTrack(alphaTrack_)
{
}

void FxInfo::scaleBy(float f)
{
    // Both ends are multiplied, so a fixed value (min = max) stays fixed. Calls add up: scaleBy(2)
    // twice makes a radius of 24 into 96.
    auto scaleRange = [f](FxRange& r) {
        r.min *= f;
        r.max *= f;
    };
    for (FxRange* r : {&radius, &offset, &travel, &scale, &endScale}) scaleRange(*r);
    // Without additiveEndScale the per-axis ranges are pure ratios and keep the sprite's
    // proportions, so they are left alone. Counts, times, angles and the ellipse are not touched
    // in either case.
    if (additiveEndScale)
        for (FxRange* r : {&xScale, &yScale, &endXScale, &endYScale}) scaleRange(*r);
}
